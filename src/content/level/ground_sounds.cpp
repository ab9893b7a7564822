/*
 * Chooses and plays the sounds of the ground. A footstep casts a ray down through the player,
 * turns what it hits into a surface, and plays that surface's clip on the player's audio source;
 * the ambience is a separate looping object. Both scale with the player's sound volume, which a
 * footstep reads each time and the ambience once, when it is built.
 */
#include "content/level/ground_sounds.h"

#include "content/landscape/landscape.h"
#include "content/level/level_ground.h"
#include "content/world_sounds.h"
#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "game/progress/pref_keys.h"

#include <vector>

namespace content {

GroundSurface surfaceOf(const engine::SceneObject& object, GroundSurface ground) {
    if (object.tag() == kWaterTag) return GroundSurface::Water;
    if (object.name() == "Rock" || object.name() == "Log") return GroundSurface::Rock;
    return ground;
}

GroundSurface surfaceUnder(engine::World& world, glm::vec3 position, GroundSurface ground,
                           const engine::SceneObject* ignore) {
    std::vector<engine::RaycastHit> hits;  // a step now and then, not every frame
    // Starts 1 m above the position and reaches 1.5 m below it, so a foot slightly sunk into the
    // ground still finds it.
    engine::physicsOf(world).raycastAll(position + glm::vec3(0.0f, 1.0f, 0.0f), {0.0f, -1.0f, 0.0f}, 2.5f,
                                        engine::kAllLayers, hits, true);
    for (const engine::RaycastHit& hit : hits) {
        // The player's own colliders lie in the ray's path too; without this they would end the
        // search.
        if (!hit.object || hit.root == ignore) continue;
        // A hit that differs from the setting's ground decides at once. A trigger that doesn't
        // differ is looked through, while a solid hit ends the search: on snow, a water trigger
        // above the bed gives Water.
        if (GroundSurface s = surfaceOf(*hit.object, ground); s != ground) return s;
        if (!hit.collider || !hit.collider->isTrigger) break;  // the ground itself, or something standing on it
    }
    return ground;
}

void GroundFootsteps::PlayFootstep() {
    engine::World& w = world();
    GroundSurface surface = surfaceUnder(w, object().transform().position(), ground, &object());
    engine::AudioClip* clip = footstepClip(w, surface);
    std::vector<engine::AudioSource*> sources;
    object().getComponents(sources);
    if (sources.empty() || !clip) return;
    // The last source is the one attachFootsteps added; another added after it would be used
    // instead. Steps without a clip or source are not counted.
    sources.back()->playOneShot(*clip, volume * game::prefs::read(w.prefs(), game::prefs::SoundValue));
    ++steps;
}

void GroundFootsteps::describe(engine::Describe<GroundFootsteps>& d) {
    d.field("ground", &GroundFootsteps::ground);
    d.field("volume", &GroundFootsteps::volume);
    d.field("steps", &GroundFootsteps::steps);
    d.method("PlayFootstep", &GroundFootsteps::PlayFootstep);
}

void attachFootsteps(engine::SceneObject& player, const LevelGround* ground) {
    player.addComponent<engine::AudioSource>();
    auto& steps = player.addComponent<GroundFootsteps>();
    // Without a ground, or with mission 0, the component keeps its default, Grass.
    if (ground && ground->mission != 0) steps.ground = ground->plan.look.surface;
}

void buildAmbience(engine::World& world, const Setting& setting) {
    auto& source = world.createObject("Ambience").addComponent<engine::AudioSource>();
    source.clip = ambienceClip(world, setting.ambience);
    source.loop = true;
    // The world's sounds follow the player's sound volume (the music has its own).
    source.volume = 0.6f * game::prefs::read(world.prefs(), game::prefs::SoundValue);
    source.playOnAwake = true;
}

}  // namespace content
