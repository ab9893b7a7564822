/*
 * Passes typed keys on to the preference store: each overload picks the store call for its key
 * type, and the reads add the key's own missing value. missingValueOf goes from a bare name to a
 * typed default without touching the store.
 */
#include "game/progress/pref_keys.h"

#include "engine/prefs/preference_store.h"

namespace game::prefs {

int read(const engine::PreferenceStore& store, IntKey key) {
    return store.getInt(key.name, key.missing);
}
float read(const engine::PreferenceStore& store, FloatKey key) {
    return store.getFloat(key.name, key.missing);
}
std::string_view read(const engine::PreferenceStore& store, TextKey key) {
    return store.getStringView(key.name, key.missing);
}
void write(engine::PreferenceStore& store, IntKey key, int value) {
    store.setInt(key.name, value);
}
void write(engine::PreferenceStore& store, FloatKey key, float value) {
    store.setFloat(key.name, value);
}
void write(engine::PreferenceStore& store, TextKey key, std::string_view value) {
    store.setString(key.name, value);
}

// A key added to the header but not to the lists here gives nullopt; weapon names are picked up
// from kWeaponNames. "AutomaticFiringbool" gives the int 1, "MP5" the int 0 and "MusicValue" the
// float 1.0.
std::optional<engine::Value> missingValueOf(std::string_view key) {
    for (IntKey k : {PlayerCoins, LevelCompletes, PlaymodeStore, AutomaticFiringbool, CountKestroVideo})
        if (k.name == key) return engine::Value::fromInt(k.missing);
    for (std::string_view weapon : kWeaponNames)
        if (weapon == key) return engine::Value::fromInt(weaponOwned(weapon).missing);
    for (FloatKey k : {MusicValue, SoundValue, GameSensitivityFinal, DelayTime})
        if (k.name == key) return engine::Value::fromFloat(k.missing);
    if (CurrentWeapon.name == key) return engine::Value::fromText(std::string(CurrentWeapon.missing));
    return std::nullopt;
}

}  // namespace game::prefs
