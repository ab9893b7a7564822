#pragma once
// The seventeen mission setups of the level (switched off until chosen) and
// their start points, from the mission data.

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

// Deer settings ("Type.field" entries) that cannot be applied are reported
// in `error` (the first one, naming the mission and deer); the rest still build.
MissionSetups buildMissionSetups(engine::World& world, const MissionsData& data, std::string& error);

}  // namespace content
