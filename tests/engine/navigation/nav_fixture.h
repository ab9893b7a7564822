#pragma once
// A small level for navigation tests: a 40 m x 40 m field, flat or rising
// along +X, with one box across the middle, and a world that runs it.

#include "engine/core/world.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/navigation_system.h"

#include <glm/vec3.hpp>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

namespace navtest {

constexpr float kSize = 40.0f;
constexpr float kSpacing = 0.5f;
constexpr float kDt = 1.0f / 60.0f;

// A wall 12 m wide (along X) and 2 m deep in the middle of the field.
constexpr glm::vec3 kBoxCenter{20.0f, 0.0f, 20.0f};  // y is set on the ground
constexpr glm::vec3 kBoxHalf{6.0f, 1.5f, 1.0f};

struct Field {
    float slope = 0.0f;  // rise per metre along +X
    float ground(float x, float /*z*/) const { return 2.0f + slope * x; }
};

inline engine::NavGeometry fieldGeometry(Field field = {}, bool withBox = true) {
    engine::NavGeometry g;
    auto& t = g.terrain;
    t.columns = t.rows = static_cast<int>(kSize / kSpacing) + 1;
    t.cellSize = kSpacing;
    t.heights.resize(static_cast<std::size_t>(t.columns * t.rows));
    for (int r = 0; r < t.rows; ++r)
        for (int c = 0; c < t.columns; ++c)
            t.heights[static_cast<std::size_t>(r * t.columns + c)] =
                field.ground(static_cast<float>(c) * kSpacing, static_cast<float>(r) * kSpacing);
    if (withBox) {
        engine::NavObstacle box;
        box.center = kBoxCenter;
        box.center.y = field.ground(kBoxCenter.x, kBoxCenter.z) + kBoxHalf.y - 0.2f;
        box.halfExtents = kBoxHalf;
        g.obstacles.push_back(box);
    }
    return g;
}

// Small tiles, so the field has seams inside it (3 x 3 tiles).
inline engine::NavBuildSettings testSettings() {
    engine::NavBuildSettings s;
    s.tileSize = 64;
    return s;
}

inline bool insideBoxFootprint(glm::vec3 p, float margin = 0.0f) {
    return p.x > kBoxCenter.x - kBoxHalf.x - margin && p.x < kBoxCenter.x + kBoxHalf.x + margin &&
           p.z > kBoxCenter.z - kBoxHalf.z - margin && p.z < kBoxCenter.z + kBoxHalf.z + margin;
}

// A path of this test run's own, so that builds testing side by side never share files.
inline std::filesystem::path scratchPath(const std::string& name) {
    return std::filesystem::temp_directory_path() /
           ("deerhunt_nav_" + std::to_string(static_cast<long>(::getpid())) + "_" + name);
}

inline void runFrames(engine::World& world, int frames, float dt = kDt) {
    for (int i = 0; i < frames; ++i) world.tick(dt);
}

// A world whose navigation system has the field's mesh.
struct NavWorld {
    explicit NavWorld(Field f = {}, bool withBox = true) : field(f) {
        engine::navigationOf(world).setMesh(engine::NavMesh::build(fieldGeometry(field, withBox), testSettings()));
    }
    glm::vec3 onGround(float x, float z) const { return {x, field.ground(x, z), z}; }

    Field field;
    engine::World world;
};

}  // namespace navtest
