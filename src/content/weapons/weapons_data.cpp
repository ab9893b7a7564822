/*
 * Turns JSON text into checked weapon values and writes them into WeaponBehavior fields by name.
 * Both loaders, from disk and from a string, end in shaped(), which returns either the weapons or
 * an error for the whole source. applyWeaponValues() then tests each field against the component's
 * type information and hands it on alone, so one bad field costs only itself. Problems come back
 * as text for the caller to report.
 */
#include "content/weapons/weapons_data.h"

#include "content/data/data_files.h"
#include "content/data/field_setter.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_info.h"
#include "game/weapons/weapon_behavior.h"

#include <fmt/format.h>

#include <array>

namespace content {

namespace {
using nlohmann::json;

// Upper bounds: a negative one is taken as 0.
constexpr std::array<std::string_view, 2> kUpperBounds = {"bulletsPerClip", "maxAmmo"};
// Layer masks may be written as a list of layer numbers.
constexpr std::array<std::string_view, 1> kMasks = {"bulletMask"};

bool contains(std::span<const std::string_view> names, std::string_view name) {
    for (std::string_view n : names)
        if (n == name) return true;
    return false;
}

// Placements, angles and kicks may point either way; every other number counts up from 0.
bool maySignBeNegative(std::string_view field) {
    return field.find("Position") != std::string_view::npos || field.find("kickBackAmt") != std::string_view::npos ||
           field == "gunAnglesTarget" || field == "shootStartTime" || field == "initialRollAngle" ||
           field == "pullBackAmt";
}

bool isNumberKind(engine::ValueKind kind) {
    return kind == engine::ValueKind::Int || kind == engine::ValueKind::Float;
}

std::string shortDump(const json& value) {
    std::string text = value.dump();
    // Keeps messages short: text over 40 characters becomes its first 37 plus three dots, 40 in
    // all.
    if (text.size() > 40) text.replace(37, std::string::npos, "...");
    return text;
}

WeaponsData shaped(std::optional<json> parsed, std::string file, std::string error) {
    WeaponsData data;
    data.file = std::move(file);
    data.error = std::move(error);
    // The reader has already put its reason in `error`, so that is passed on unchanged.
    if (!parsed) return data;
    // contains() has to come before the square brackets, which on a non-const json object would
    // insert a missing key.
    if (!parsed->is_object() || !parsed->contains("weapons") || !(*parsed)["weapons"].is_object()) {
        data.error = fmt::format("{}: expected an object with \"weapons\": {{\"M1911\": {{...}}, ...}}", data.file);
        return data;
    }
    for (const auto& [name, values] : (*parsed)["weapons"].items()) {
        if (!values.is_object()) {
            data.error = fmt::format("{}: weapon \"{}\": expected an object of field: value, got {}", data.file, name,
                                     shortDump(values));
            return data;
        }
    }
    // Moved only after every weapon has passed, so one malformed entry rejects the whole file and
    // no partial set gets out.
    data.weapons = std::move((*parsed)["weapons"]);
    return data;
}
}  // namespace

WeaponsData loadWeaponsFile() {
    const std::filesystem::path path = dataFile("weapons.json");
    std::string error;
    std::optional<json> parsed = readJsonFile(path, error);
    return shaped(std::move(parsed), displayName(path), std::move(error));
}

// `fileLabel` only names the source in messages; nothing is opened.
WeaponsData parseWeaponsData(std::string_view text, std::string_view fileLabel) {
    std::string error;
    std::optional<json> parsed = parseJson(text, fileLabel, error);
    return shaped(std::move(parsed), std::string(fileLabel), std::move(error));
}

// An empty result means every given field was applied. Fields that the data does not mention are
// not touched.
std::vector<std::string> applyWeaponValues(game::WeaponBehavior& weapon, std::string_view weaponName,
                                           const WeaponsData& data) {
    std::vector<std::string> problems;
    auto found = data.weapons.find(std::string(weaponName));
    if (found == data.weapons.end()) {
        problems.push_back(fmt::format("{}: no values for weapon \"{}\"", data.file, weaponName));
        return problems;
    }
    const engine::TypeInfo& type = weapon.typeInfo();
    for (const auto& [fieldName, given] : found->items()) {
        auto problem = [&](std::string_view what) {
            problems.push_back(
                fmt::format("{}: weapon \"{}\", field \"{}\": {}", data.file, weaponName, fieldName, what));
        };
        const engine::FieldInfo* field = type.field(fieldName);
        if (!field) {
            problem("WeaponBehavior has no such field");
            continue;
        }
        // A copy, because masks and negative bounds are rewritten below while messages still quote
        // `given` as it was written.
        json value = given;
        if (contains(kMasks, fieldName) && value.is_array()) {
            long long bits = 0;
            bool ok = true;
            for (const json& layer : value) {
                if (!layer.is_number_integer() || layer.get<int>() < 0 || layer.get<int>() > 31)
                    ok = false;
                else
                    bits |= 1LL << layer.get<int>();
            }
            if (!ok) {
                problem(fmt::format("expects layer numbers 0 to 31, got {}", shortDump(given)));
                continue;
            }
            // Layer 31 gives 2147483648, too large for an int; going through 32 unsigned bits
            // keeps the pattern and yields a negative int.
            value = static_cast<int>(static_cast<std::uint32_t>(bits));
        } else if (isNumberKind(field->kind) && !field->isList) {
            if (!value.is_number()) {
                problem(fmt::format("expects a number, got {}", shortDump(given)));
                continue;
            }
            // Masks written as a number are let through, since a negative one is a valid bit
            // pattern: -1 has every bit set.
            if (value.get<double>() < 0.0 && !maySignBeNegative(fieldName) && !contains(kMasks, fieldName)) {
                if (contains(kUpperBounds, fieldName)) {
                    problem(fmt::format("{} is negative; taken as 0", shortDump(given)));
                    // Reported but still applied, so a maxAmmo of -5 becomes 0; other negative
                    // numbers are skipped instead.
                    value = 0;
                } else {
                    problem(fmt::format("{} is negative; the value is left at its default", shortDump(given)));
                    continue;
                }
            }
        }
        std::string error;
        json one = json::object();
        // applyFields() takes keys of the form component.field. Passing an object with a single
        // entry ties any error to this field and lets the loop carry on.
        one[std::string("WeaponBehavior.") + fieldName] = value;
        if (!applyFields(weapon.object(), one, error)) problem(error);
    }
    return problems;
}

}  // namespace content
