#pragma once
// data/weapons.json: each weapon's scene values by field name, keyed by the
// weapon's catalogue name ("M1911", "Shotgun", ...). Values that cannot be
// used are reported with the file, the weapon and the field, and skipped:
// a non-number for a number, an unknown field, and a negative number where
// only 0 or more makes sense. A negative upper bound (magazine size, most
// ammunition) is set to 0 instead, so nothing reloads from nothing.

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace game {
class WeaponBehavior;
}

namespace content {

struct WeaponsData {
    std::string file;                                   // for messages: "data/weapons.json"
    std::string error;                                  // the file could not be read or has the wrong shape
    nlohmann::json weapons = nlohmann::json::object();  // name -> {field: value}
};

WeaponsData loadWeaponsFile();
// For tests: the text stands for the file named `fileLabel`.
WeaponsData parseWeaponsData(std::string_view text, std::string_view fileLabel);

// Sets one weapon's values from the data; returns the problems, one message each.
std::vector<std::string> applyWeaponValues(game::WeaponBehavior& weapon, std::string_view weaponName,
                                           const WeaponsData& data);

}  // namespace content
