#pragma once
// The kit's props in the level: in every mission an explosive barrel and a
// breakable crate a little way from the start (never nearer than 20 m to any
// mission's start point), and a broad shade tree with fruit in it. Each
// mission's props sit under its setup, so they show with their mission.

#include "content/level/mission_setups.h"

#include <glm/vec3.hpp>

#include <vector>

namespace engine {
class SceneObject;
class World;
}  // namespace engine

namespace content {

struct MissionsData;
struct MechanicsSounds;

inline constexpr float kExplosivePropMinStartDistance = 20.0f;

struct MissionProps {
    // Indexed by mission number; entry 0 stays empty.
    std::vector<engine::SceneObject*> barrels;
    std::vector<engine::SceneObject*> shadeTrees;
};

// Where the barrel of `mission` stands: 25 m from its start toward its first
// deer, turned until it is at least 20 m from every start point.
glm::vec3 barrelSpot(const MissionsData& data, int mission);

engine::SceneObject& buildExplosiveBarrel(engine::World& world, engine::SceneObject& parent, glm::vec3 position,
                                          const MechanicsSounds& sounds);

MissionProps placeMissionProps(engine::World& world, const MissionSetups& setups, const MissionsData& data,
                               const GroundHeight& ground, const MechanicsSounds& sounds);

}  // namespace content
