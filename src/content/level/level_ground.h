#pragma once
// The ground of the mission being played: a landscape around its start
// point (hills that rise at the edges keep the hunt inside), the navigation
// mesh the deer walk on, and the height of the ground for placing things.
// Only the selected mission gets ground; Next and Restart reload the level.

#include "content/landscape/landscape.h"

#include <filesystem>
#include <functional>
#include <memory>

namespace engine {
class NavMesh;
class World;
}  // namespace engine

namespace content {

struct MissionData;

struct LevelGround {
    int mission = 0;  // 0: no ground (no mission data)
    LandscapePlan plan;
    std::unique_ptr<engine::NavMesh> navMesh;

    float heightAt(float x, float z) const { return plan.heights.heightAt(x, z); }
};

// Data only, safe on the loading thread. The navigation mesh is read from
// `navFile` when it was baked from this ground, else built and baked there
// (or, given `rebuiltNavFile`, looked for and rebuilt there instead).
std::shared_ptr<LevelGround> prepareLevelGround(const MissionData& mission, int missionNumber,
                                                const std::filesystem::path& navFile,
                                                const std::filesystem::path& rebuiltNavFile = {});

// Where a mission's baked navigation mesh is read from: the one the build
// baked next to the game when it is there, else $DEERHUNT_NAV_CACHE, else the
// user's cache folder (built and baked there on first play).
std::filesystem::path navigationFileFor(int missionNumber);
// Where a mission's mesh is rebuilt when the file above is stale or damaged:
// always the user's cache, so a shipped file is never rewritten in place.
std::filesystem::path navigationCacheFileFor(int missionNumber);

// Bakes every mission's navigation mesh into `dir`; false when the mission data is bad.
bool bakeNavigation(const std::filesystem::path& dir);

// Scene objects for the ground, and the mesh handed to the world's navigation.
void buildLevelGround(engine::World& world, LevelGround& ground);

}  // namespace content
