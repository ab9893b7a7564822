#pragma once
// Where the scene props stand. In mission 1's setup: a hiker walking its four
// waypoints past "Target" markers, an armed one-shot flee on one of the
// deer, and a cart gliding to a fixed marker. In the level: an owl on a post
// that watches the player, and a ledge whose climbing collider a trigger
// switches on. In the showcase: a signpost driven by keys A, B and C. Every
// prop in the level keeps at least 20 m from mission 1's start point.

#include "content/level/mission_setups.h"

#include <glm/vec3.hpp>

namespace engine {
class SceneObject;
class World;
}  // namespace engine

namespace content {

struct MissionsData;

inline constexpr float kPropMinStartDistance = 20.0f;

void placeLevelSceneProps(engine::World& world, const MissionSetups& setups, const MissionsData& data,
                          const GroundHeight& ground, engine::SceneObject& player);

// `at` is a spot on the showcase's ground in view of its start.
void placeShowcaseProps(engine::World& world, glm::vec3 at);

}  // namespace content
