#pragma once
// The saved-data format: every key the game keeps in the preference store,
// with its type and the value a missing key reads as. Every read passes the
// key's own missing value, so callers never repeat it.

#include "engine/core/value.h"

#include <optional>
#include <string_view>

namespace engine {
class PreferenceStore;
}

namespace game::prefs {

struct IntKey {
    std::string_view name;
    int missing;
};
struct FloatKey {
    std::string_view name;
    float missing;
};
struct TextKey {
    std::string_view name;
    std::string_view missing;
};

inline constexpr IntKey PlayerCoins{"PlayerCoins", 0};
inline constexpr IntKey LevelCompletes{"LevelCompletes", 0};
inline constexpr TextKey CurrentWeapon{"CurrentWeapon", ""};
inline constexpr IntKey PlaymodeStore{"PlaymodeStore", 0};
inline constexpr FloatKey MusicValue{"MusicValue", 1.0f};
inline constexpr FloatKey SoundValue{"SoundValue", 1.0f};
inline constexpr FloatKey GameSensitivityFinal{"GameSensitivityFinal", 0.0f};
inline constexpr IntKey AutomaticFiringbool{"AutomaticFiringbool", 1};
inline constexpr FloatKey DelayTime{"DelayTime", 0.0f};
inline constexpr IntKey CountKestroVideo{"CountKestroVideo", 0};

// The weapon catalogue; each name is also the weapon's ownership key (1 = owned).
inline constexpr std::string_view kWeaponNames[] = {"M1911", "Shotgun", "MP5", "AK47", "M4", "Sniper", "Frag Grenade"};
inline constexpr IntKey weaponOwned(std::string_view weapon) {
    return {weapon, 0};
}

int read(const engine::PreferenceStore& store, IntKey key);
float read(const engine::PreferenceStore& store, FloatKey key);
std::string_view read(const engine::PreferenceStore& store, TextKey key);
void write(engine::PreferenceStore& store, IntKey key, int value);
void write(engine::PreferenceStore& store, FloatKey key, float value);
void write(engine::PreferenceStore& store, TextKey key, std::string_view value);

// The missing value of a key the game knows, typed as the key (for tools
// such as the scenario runner); empty for a key the game never uses.
std::optional<engine::Value> missingValueOf(std::string_view key);

}  // namespace game::prefs
