#pragma once
// The weapons' own sounds, made in code once per run and kept by the world's
// audio system: a report per gun that a player tells apart (pistol crack,
// shotgun boom, SMG rattle, two rifle cracks, the sniper's heavy report with
// its echo), the empty click, the ready/cock sound, the melee swish, and the
// impact sounds by surface.

#include <array>

namespace engine {
class AudioClip;
class World;
}  // namespace engine

namespace content {

struct WeaponSounds {
    std::array<engine::AudioClip*, 7> fire{};  // by catalogue slot; the grenade has none
    engine::AudioClip* noAmmo = nullptr;       // the weapons' empty click, their own clip
    engine::AudioClip* ready = nullptr;        // raised and cocked
    engine::AudioClip* melee = nullptr;
    // By kit::Surface: dirt, grass, wood, flesh, water, stone.
    std::array<engine::AudioClip*, 6> impact{};
};

WeaponSounds weaponSounds(engine::World& world);

}  // namespace content
