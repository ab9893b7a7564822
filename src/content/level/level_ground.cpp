#include "content/level/level_ground.h"

#include "content/landscape/tree_meshes.h"
#include "content/level/ground_sounds.h"
#include "content/level/mission_data.h"
#include "content/level/start_view.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/navigation/nav_build_settings.h"
#include "engine/navigation/nav_geometry.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/navigation_system.h"

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include <cstdlib>

namespace content {

namespace {

// Big enough for a herd's paths (they keep within about 180 m of the start)
// with the rising rim beyond them.
constexpr float kGroundSize = 480.0f;
constexpr float kTrunkHeight = 4.0f;

// The start point is kept clear of everything solid for kStartClearing
// metres; grass and flowers may grow up to a couple of metres from it.
constexpr float kStartClearing = 20.0f;
constexpr float kStartCover = 2.5f;
// Sight lines from the start to the herd are kept free of trees and props.
constexpr float kSightLane = 4.0f;

const Setting& settingOf(const MissionData& mission) {
    const Setting* s = findSetting(mission.setting);
    return s ? *s : defaultSetting();
}

LandscapeSettings settingsFor(const MissionData& mission, int missionNumber) {
    const Setting& look = settingOf(mission);
    LandscapeSettings s;
    s.seed = static_cast<std::uint32_t>(1000 + missionNumber);
    s.size = kGroundSize;
    s.cellSize = 2.5f;
    s.look = look;
    s.hillHeight = look.hillHeight;
    s.rimHeight = 40.0f;
    s.treeCount = look.trees.count;
    s.forestRadius = kGroundSize * 0.5f;
    s.calmRadius = 150.0f;
    s.coverRadius = 190.0f;
    s.grassRadius = 110.0f;
    s.solidTrees = true;
    // Trees and props stay off the start point, off every deer path, and off
    // the lines from the start to the deer within sight.
    s.clearings.push_back({{0.0f, 0.0f}, kStartClearing, kStartCover});
    for (const DeerData& deer : mission.deer) {
        glm::vec3 local = deer.blueprint.position - mission.start;
        s.clearings.push_back({{local.x, local.z}, 6.0f});
        for (const auto& path : deer.blueprint.paths)
            for (glm::vec3 p : path) {
                glm::vec3 q = p - mission.start;
                s.clearings.push_back({{q.x, q.z}, 4.0f});
            }
        glm::vec2 to{local.x, local.z};
        float length = glm::length(to);
        if (length > kSightDistance + 5.0f) continue;
        for (float along = kStartClearing; along < length; along += kSightLane)
            s.clearings.push_back({to * (along / length), kSightLane, 0.0f});
    }
    return s;
}

// The landscape is planned around the origin; the mission's area is elsewhere.
void moveTo(LandscapePlan& plan, glm::vec3 centre) {
    glm::vec3 offset{centre.x, 0.0f, centre.z};
    plan.heights.origin += offset;
    for (TreePlacement& tree : plan.trees) tree.position += offset;
    for (PropPlacement& prop : plan.props) prop.position += offset;
    for (Pond& pond : plan.ponds) pond.center += glm::vec2(offset.x, offset.z);
}

engine::NavGeometry navGeometry(const LandscapePlan& plan) {
    engine::NavGeometry g;
    g.terrain = navHeightfield(plan.heights);
    g.obstacles.reserve(plan.trees.size());
    for (const TreePlacement& tree : plan.trees) {
        engine::NavObstacle trunk;
        trunk.shape = engine::NavObstacleShape::Cylinder;
        trunk.radius = trunkRadius(tree.kind) * tree.scale;
        trunk.height = kTrunkHeight * tree.scale;
        trunk.center = tree.position + glm::vec3(0.0f, trunk.height * 0.5f, 0.0f);
        g.obstacles.push_back(trunk);
    }
    // Deer walk round rocks and fallen logs; grass, flowers and bushes they walk through.
    for (const PropPlacement& prop : plan.props) {
        engine::NavObstacle o;
        if (prop.kind == PropKind::Rock) {
            o.shape = engine::NavObstacleShape::Cylinder;
            o.radius = kRockRadius * 0.85f * prop.scale;
            o.height = kRockRadius * 1.2f * prop.scale;
            o.center = prop.position + glm::vec3(0.0f, o.height * 0.5f, 0.0f);
        } else if (prop.kind == PropKind::Log) {
            o.shape = engine::NavObstacleShape::Capsule;
            o.radius = kLogRadius * prop.scale;
            o.height = kLogLength * prop.scale;
            o.center = prop.position + glm::vec3(0.0f, kLogRadius * 0.6f * prop.scale, 0.0f);
            // Lying along the log's own z: its standing axis turned down, then by its heading.
            o.rotation = engine::eulerToQuat({90.0f, prop.yawDegrees, 0.0f});
        } else {
            continue;
        }
        g.obstacles.push_back(o);
    }
    return g;
}

engine::NavBuildSettings navSettings() {
    engine::NavBuildSettings s;
    // Deer are big and the hills are gentle: coarser cells build fast enough for a level load.
    s.agentRadius = 0.6f;
    s.cellSize = 0.5f;
    s.cellHeight = 0.2f;
    s.agentMaxClimb = 0.8f;
    return s;
}

}  // namespace

namespace {
std::filesystem::path navigationCacheDir() {
    if (const char* dir = std::getenv("DEERHUNT_NAV_CACHE"); dir && *dir) return dir;
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg && xdg[0] == '/')
        return std::filesystem::path(xdg) / "deerhunt" / "navigation";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".cache" / "deerhunt" / "navigation";
    return std::filesystem::temp_directory_path() / "deerhunt-navigation";
}

std::string navigationFileName(int missionNumber) {
    return fmt::format("mission-{}.navmesh", missionNumber);
}
}  // namespace

std::filesystem::path navigationFileFor(int missionNumber) {
    std::filesystem::path shipped = std::filesystem::path(DEERHUNT_BAKED_NAV_DIR) / navigationFileName(missionNumber);
    std::error_code ec;
    if (std::filesystem::is_regular_file(shipped, ec)) return shipped;
    return navigationCacheDir() / navigationFileName(missionNumber);
}

bool bakeNavigation(const std::filesystem::path& dir) {
    MissionsData data = loadMissionsFile();
    if (!data.error.empty()) {
        engine::log::error("{}", data.error);
        return false;
    }
    for (int n = 1; n < static_cast<int>(data.missions.size()); ++n)
        prepareLevelGround(data.missions[static_cast<std::size_t>(n)], n, dir / navigationFileName(n));
    return true;
}

std::filesystem::path navigationCacheFileFor(int missionNumber) {
    return navigationCacheDir() / navigationFileName(missionNumber);
}

std::shared_ptr<LevelGround> prepareLevelGround(const MissionData& mission, int missionNumber,
                                                const std::filesystem::path& navFile,
                                                const std::filesystem::path& rebuiltNavFile) {
    auto ground = std::make_shared<LevelGround>();
    ground->mission = missionNumber;
    ground->plan = planLandscape(settingsFor(mission, missionNumber));
    moveTo(ground->plan, mission.start);
    ground->navMesh =
        engine::NavMesh::loadOrBuild(navGeometry(ground->plan), navSettings(), navFile, {}, rebuiltNavFile).mesh;
    return ground;
}

void buildLevelGround(engine::World& world, LevelGround& ground) {
    if (ground.mission == 0) return;
    buildLandscape(world, ground.plan);
    world.createObject("Start View").addComponent<StartView>();
    buildAmbience(world, ground.plan.look);
    if (ground.navMesh) engine::navigationOf(world).setMesh(std::move(ground.navMesh));
}

}  // namespace content
