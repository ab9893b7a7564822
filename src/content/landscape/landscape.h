#pragma once
// A procedural landscape any scene can stand on: rolling hills that rise
// towards the edges (so the world ends in hills, not a cliff), grass, earth
// and rock coloured by height and slope, a sky with fog and a sun, and a
// forest of instanced low-poly trees in patches with clearings.
//
// planLandscape() is pure data and the same for the same settings on every
// machine; the physics terrain and the navigation mesh are built from the
// same TerrainHeights. buildLandscape() turns a plan into scene objects.

#include "content/landscape/ground_cover.h"
#include "content/landscape/setting.h"
#include "content/landscape/terrain_heights.h"
#include "content/landscape/tree_meshes.h"

#include "engine/math/color.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

namespace engine {
class SceneObject;
class World;
struct NavHeightfield;
}  // namespace engine

namespace content {

struct Clearing {
    glm::vec2 center{0.0f};  // world x, z
    float radius = 10.0f;
    // Grass and flowers keep only this far off (they stand in no one's way);
    // below 0, `radius` too.
    float coverRadius = -1.0f;
};

struct LandscapeSettings {
    std::uint32_t seed = 1;
    float size = 640.0f;       // metres along x and z, centred on the origin
    float cellSize = 2.5f;     // metres between height samples
    float hillHeight = 24.0f;  // of the rolling hills inside
    float rimHeight = 45.0f;   // extra rise at the edges
    int treeCount = 1200;
    float forestRadius = 230.0f;      // trees grow within this distance of the centre
    float maxTreeSlope = 0.6f;        // rise per metre; steeper ground stays bare
    std::vector<Clearing> clearings;  // kept free of trees, props and water (start points, paths)
    // The look: ground colours, tree kinds, cover, sky and sun. The default
    // has no cover and the original three kinds of tree.
    Setting look = plainSetting();
    // Within this distance of the centre the hills are gentler and the ground
    // dips a little, so from the centre one sees across it (0: no such bowl).
    float calmRadius = 0.0f;
    float coverRadius = 200.0f;           // bushes, rocks, logs and ponds lie within this
    float grassRadius = 110.0f;           // grass and flowers grow within this
    bool solidTrees = false;              // trunks, rocks and logs get colliders
    glm::vec2 viewDirection{0.0f, 1.0f};  // x, z the start view looks along: the first pond lies that way
};

struct TreePlacement {
    glm::vec3 position{0.0f};  // on the ground
    float scale = 1.0f;
    float yawDegrees = 0.0f;
    TreeKind kind = TreeKind::Pine;
    engine::Color tint = engine::Color::white();
};

struct LandscapePlan {
    std::uint32_t seed = 1;
    TerrainHeights heights;
    std::vector<TreePlacement> trees;
    std::vector<PropPlacement> props;
    std::vector<Pond> ponds;
    Setting look = plainSetting();
    bool solidTrees = false;
};

LandscapePlan planLandscape(const LandscapeSettings& settings);

// The same grid for the navigation mesh builder.
engine::NavHeightfield navHeightfield(const TerrainHeights& heights);

struct LandscapeObjects {
    engine::SceneObject* root = nullptr;     // "Landscape"
    engine::SceneObject* terrain = nullptr;  // "Terrain": mesh and terrain collider
    // "Sun": the directional light, placed far up the way the light comes
    // from, so a line cast towards it tells whether something shades a point.
    engine::SceneObject* sun = nullptr;
    engine::SceneObject* sky = nullptr;    // "Sky": the atmosphere
    engine::SceneObject* trees = nullptr;  // "Trees": one child per tree
    engine::SceneObject* props = nullptr;  // "Ground Cover": grass, flowers, bushes, rocks, logs
    engine::SceneObject* water = nullptr;  // "Water": the ponds (layer 18, tagged "Water"); null without
};

// How far the sun object stands from the landscape's centre.
inline constexpr float kSunDistance = 900.0f;
// The layer and tag of water (the continuation cast of a shot leaves it out).
inline constexpr int kWaterLayer = 18;
inline constexpr const char* kWaterTag = "Water";

LandscapeObjects buildLandscape(engine::World& world, const LandscapePlan& plan, engine::SceneObject* parent = nullptr);

}  // namespace content
