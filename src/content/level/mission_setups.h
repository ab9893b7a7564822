#pragma once
// The seventeen mission setups of the level (switched off until chosen) and
// their start points, from the mission data.

#include <functional>
#include <string>
#include <vector>

namespace engine {
class SceneObject;
class World;
}  // namespace engine

namespace content {

struct MissionsData;

struct MissionSetups {
    // Indexed by mission number; entry 0 stays empty.
    std::vector<engine::SceneObject*> setups;
    std::vector<engine::SceneObject*> startPoints;
};

// Height of the ground at (x, z); deer, their paths and the start points stand on it.
using GroundHeight = std::function<float(float x, float z)>;

// Deer settings ("Type.field" entries) that cannot be applied are reported
// in `error` (the first one, naming the mission and deer); the rest still build.
// Without `ground` heights are taken as the data gives them.
MissionSetups buildMissionSetups(engine::World& world, const MissionsData& data, std::string& error,
                                 const GroundHeight& ground = {});

}  // namespace content
