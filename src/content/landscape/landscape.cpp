#include "content/landscape/landscape.h"

#include "content/landscape/noise.h"
#include "content/landscape/terrain_chunks.h"

#include "engine/core/world.h"
#include "engine/navigation/nav_geometry.h"
#include "engine/physics/terrain_collider.h"
#include "engine/render/atmosphere.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/procedural_mesh.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <memory>

namespace content {

namespace {

constexpr int kCellsPerChunk = 32;
constexpr float kSkirtDepth = 6.0f;
constexpr float kChunkFarDistance = 150.0f;  // from the chunk's centre
constexpr float kTreeFarDistance = 70.0f;
// Beyond this a tree is a few pixels deep in the fog; the hills still show.
constexpr float kTreeDrawDistance = 320.0f;

float smooth01(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

TerrainHeights shapeTerrain(const LandscapeSettings& s) {
    TerrainHeights t;
    float cell = std::max(s.cellSize, 0.1f);
    int samples = std::max(2, static_cast<int>(std::round(std::max(s.size, cell) / cell)) + 1);
    t.samplesX = t.samplesZ = samples;
    t.cellSize = cell;
    float half = static_cast<float>(samples - 1) * cell * 0.5f;
    t.origin = {-half, 0.0f, -half};
    t.heights.resize(static_cast<std::size_t>(samples) * static_cast<std::size_t>(samples));
    for (int z = 0; z < samples; ++z)
        for (int x = 0; x < samples; ++x) {
            float wx = t.origin.x + static_cast<float>(x) * cell;
            float wz = t.origin.z + static_cast<float>(z) * cell;
            // Broad hills, finer bumps on top, and a rim that closes the horizon.
            float hills = fractalNoise(wx / 170.0f, wz / 170.0f, s.seed, 4);
            float bumps = fractalNoise(wx / 28.0f, wz / 28.0f, s.seed + 7u, 2);
            float edge = std::max(std::abs(wx), std::abs(wz)) / half;
            float rim = smooth01((edge - 0.62f) / 0.38f);
            float h = hills * s.hillHeight + bumps * 1.2f + rim * rim * s.rimHeight;
            t.heights[static_cast<std::size_t>(z) * static_cast<std::size_t>(samples) + static_cast<std::size_t>(x)] =
                h;
        }
    return t;
}

bool inClearing(const std::vector<Clearing>& clearings, glm::vec2 p) {
    for (const Clearing& c : clearings)
        if (glm::distance(p, c.center) < c.radius) return true;
    return false;
}

std::vector<TreePlacement> scatterTrees(const LandscapeSettings& s, const TerrainHeights& t) {
    std::vector<TreePlacement> trees;
    trees.reserve(static_cast<std::size_t>(std::max(s.treeCount, 0)));
    ScatterRandom random(0x7EE5ull * 1000003ull + s.seed);
    float reach = std::min(s.forestRadius, std::min(t.width(), t.depth()) * 0.5f);
    // Tries run out before the count on land that is mostly bare or steep.
    int tries = std::max(s.treeCount, 0) * 40;
    for (int i = 0; i < tries && static_cast<int>(trees.size()) < s.treeCount; ++i) {
        glm::vec2 p{random.range(-reach, reach), random.range(-reach, reach)};
        if (glm::length(p) > reach || inClearing(s.clearings, p)) continue;
        // Forest in patches: dense where the noise is high, meadows where it is low.
        float density = fractalNoise(p.x / 90.0f, p.y / 90.0f, s.seed + 31u, 3) * 0.5f + 0.5f;
        if (random.unit() > smooth01((density - 0.28f) / 0.4f)) continue;
        glm::vec3 n = t.normalAt(p.x, p.y);
        float slope = std::sqrt(std::max(1.0f - n.y * n.y, 0.0f)) / std::max(n.y, 1e-3f);
        if (slope > s.maxTreeSlope) continue;
        TreePlacement tree;
        tree.position = {p.x, t.heightAt(p.x, p.y) - 0.1f, p.y};
        tree.scale = random.range(0.75f, 1.35f);
        tree.yawDegrees = random.range(0.0f, 360.0f);
        float pick = random.unit();
        tree.kind = pick < 0.5f ? TreeKind::Pine : pick < 0.75f ? TreeKind::Fir : TreeKind::Broadleaf;
        float shade = random.range(0.82f, 1.12f);
        tree.tint = {shade, shade * random.range(0.95f, 1.05f), shade, 1.0f};
        trees.push_back(tree);
    }
    return trees;
}

glm::u8vec4 toBytes(glm::vec3 c) {
    glm::vec3 b = glm::clamp(c, 0.0f, 1.0f) * 255.0f;
    return {static_cast<std::uint8_t>(b.r), static_cast<std::uint8_t>(b.g), static_cast<std::uint8_t>(b.b), 255};
}

// Grass in two shades, dry earth low down, rock on steep or high ground.
void paintTerrain(engine::Mesh& mesh, const TerrainHeights& t, std::uint32_t seed) {
    const glm::vec3 lush{0.26f, 0.42f, 0.16f}, dry{0.5f, 0.53f, 0.28f};
    const glm::vec3 earth{0.42f, 0.36f, 0.25f}, rock{0.45f, 0.44f, 0.41f};
    for (engine::Vertex& v : mesh.vertices) {
        glm::vec3 world = v.position + t.origin;
        float patch = fractalNoise(world.x / 40.0f, world.z / 40.0f, seed + 13u, 3) * 0.5f + 0.5f;
        glm::vec3 c = glm::mix(lush, dry, smooth01((patch - 0.35f) / 0.4f));
        c *= 0.9f + 0.2f * (fractalNoise(world.x / 9.0f, world.z / 9.0f, seed + 17u, 2) * 0.5f + 0.5f);
        c = glm::mix(c, earth, smooth01((-4.0f - world.y) / 6.0f) * 0.6f);
        float steep = smooth01((0.86f - v.normal.y) / 0.12f);
        float high = smooth01((world.y - 38.0f) / 12.0f);
        c = glm::mix(c, rock, std::max(steep, high));
        v.color = toBytes(c);
    }
}

}  // namespace

LandscapePlan planLandscape(const LandscapeSettings& settings) {
    LandscapePlan plan;
    plan.seed = settings.seed;
    plan.heights = shapeTerrain(settings);
    plan.trees = scatterTrees(settings, plan.heights);
    return plan;
}

engine::NavHeightfield navHeightfield(const TerrainHeights& heights) {
    engine::NavHeightfield nav;
    nav.columns = heights.samplesX;
    nav.rows = heights.samplesZ;
    nav.cellSize = heights.cellSize;
    nav.origin = heights.origin;
    nav.heights = heights.heights;
    return nav;
}

LandscapeObjects buildLandscape(engine::World& world, const LandscapePlan& plan, engine::SceneObject* parent) {
    const TerrainHeights& t = plan.heights;
    LandscapeObjects out;
    out.root = &world.createObject("Landscape", parent);

    out.terrain = &world.createObject("Terrain", out.root);
    out.terrain->transform().setPosition(t.origin);
    engine::Mesh ground = engine::makeTerrain(t.samplesX, t.samplesZ, t.cellSize, t.heights);
    paintTerrain(ground, t, plan.seed);
    for (const TerrainChunk& chunk : cutTerrainChunks(ground, t.samplesX, t.samplesZ, kCellsPerChunk, kSkirtDepth)) {
        auto& r = world.createObject("Terrain Chunk", out.terrain).addComponent<engine::MeshRenderer>();
        r.mesh = chunk.near;
        r.farMesh = chunk.far;
        r.farDistance = kChunkFarDistance;
    }
    out.terrain->addComponent<engine::TerrainCollider>().setHeights(t.samplesX, t.samplesZ, t.heights,
                                                                    {t.width(), t.depth()});

    out.sky = &world.createObject("Sky", out.root);
    out.sky->addComponent<engine::Atmosphere>();

    out.sun = &world.createObject("Sun", out.root);
    out.sun->transform().setEulerAngles({42.0f, -35.0f, 0.0f});
    auto& sun = out.sun->addComponent<engine::Light>();
    sun.type = engine::LightType::Directional;
    sun.color = {1.0f, 0.95f, 0.85f, 1.0f};
    sun.intensity = 1.05f;

    out.trees = &world.createObject("Trees", out.root);
    auto meshes = makeTreeMeshes();
    for (const TreePlacement& tree : plan.trees) {
        engine::SceneObject& o = world.createObject("Tree", out.trees);
        o.transform().setPosition(tree.position);
        o.transform().setEulerAngles({0.0f, tree.yawDegrees, 0.0f});
        o.transform().setLocalScale(glm::vec3(tree.scale));
        auto& r = o.addComponent<engine::MeshRenderer>();
        const TreeMeshes& m = meshes[static_cast<std::size_t>(tree.kind)];
        r.mesh = m.near;
        r.farMesh = m.far;
        r.farDistance = kTreeFarDistance;
        r.drawDistance = kTreeDrawDistance;
        r.color = tree.tint;
    }
    return out;
}

}  // namespace content
