#pragma once
// The sounds the ground makes: a footstep for what the foot lands on, and
// the setting's ambience loop.
//
// The movement controller asks for a step by sending "PlayFootstep" to the
// player object (or calling GroundFootsteps::PlayFootstep): the component
// looks under the player (water, rock or log, else the setting's own
// ground) and plays that footstep on its own audio source.

#include "content/landscape/setting.h"
#include "engine/core/describe.h"

#include <glm/vec3.hpp>

namespace engine {
class AudioClip;
class World;
}  // namespace engine

namespace content {

struct LevelGround;

// What a hit object is made of, for footsteps and impacts: water (tagged
// "Water"), rock (rocks and fallen logs), else the setting's own ground.
GroundSurface surfaceOf(const engine::SceneObject& object, GroundSurface ground);

// What a foot at `position` lands on, given the setting's own ground.
GroundSurface surfaceUnder(engine::World& world, glm::vec3 position, GroundSurface ground,
                           const engine::SceneObject* ignore = nullptr);

class GroundFootsteps : public engine::Component {
    DH_COMPONENT(GroundFootsteps)
public:
    GroundSurface ground = GroundSurface::Grass;  // the setting's own
    float volume = 0.7f;
    int steps = 0;  // how many were played

    void PlayFootstep();

    static void describe(engine::Describe<GroundFootsteps>& d);
};

// Gives the player its footsteps on this ground (its own audio source, added last).
void attachFootsteps(engine::SceneObject& player, const LevelGround* ground);

// The setting's ambience, looping from the level's start ("Ambience").
void buildAmbience(engine::World& world, const Setting& setting);

}  // namespace content
