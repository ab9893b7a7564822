/*
 * Makes a landscape in two stages: planLandscape() works out plain data from the settings and
 * seed, and buildLandscape() turns that data into scene objects, meshes and colliders. Planning
 * runs in a fixed order, because ponds are dug into the height grid in place and trees and props
 * then read the dug heights and keep away from the water. Ponds, trees and props each draw from a
 * random stream of their own, so asking for more trees leaves the props where they were. Stored
 * heights are relative to the terrain's origin, while positions of trees and props are in world
 * space.
 */
#include "content/landscape/landscape.h"

#include "content/landscape/noise.h"
#include "content/landscape/prop_meshes.h"
#include "content/landscape/terrain_chunks.h"

#include "engine/core/world.h"
#include "engine/navigation/nav_geometry.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/physics/terrain_collider.h"
#include "engine/render/atmosphere.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/procedural_mesh.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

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
constexpr float kTrunkColliderHeight = 4.0f;

// Eases from 0 to 1 with no slope at either end, so blended zones show no crease. Input outside 0
// to 1 is clamped, which lets callers pass raw ratios; 0.25 gives 0.0625 * 2.5, about 0.16.
float smooth01(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// Fills a square grid centred on the world's x and z origin, row by row along z, so a sample sits
// at z * samples + x. The loops that dig, paint and shade the ground rely on this order.
TerrainHeights shapeTerrain(const LandscapeSettings& s) {
    TerrainHeights t;
    float cell = std::max(s.cellSize, 0.1f);
    // There is one more sample than cells: size 100 with cell 2 gives 50 cells and 51 samples. At
    // least two samples remain even when the size is below one cell.
    int samples = std::max(2, static_cast<int>(std::round(std::max(s.size, cell) / cell)) + 1);
    t.samplesX = t.samplesZ = samples;
    t.cellSize = cell;
    // Taken from the rounded grid rather than the requested size, so the grid stays centred: size
    // 100 with cell 3 gives 33 cells and a half width of 49.5.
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
            // The larger of the two axis distances makes the rim follow the square border instead
            // of a circle. It is 0 at the centre and 1 on the outermost samples.
            float edge = std::max(std::abs(wx), std::abs(wz)) / half;
            float rim = smooth01((edge - 0.62f) / 0.38f);
            // Near the centre the hills calm down and the ground dips gently, so
            // one sees across the middle from there.
            float calm = 1.0f, dip = 0.0f;
            // A radius of zero or less turns the calm middle off and also avoids dividing by zero.
            if (s.calmRadius > 0.0f) {
                float d = std::sqrt(wx * wx + wz * wz) / s.calmRadius;
                calm = 0.3f + 0.7f * smooth01(d);
                // This is added to the height: 0 at the centre, 0.75 halfway out, and 3 from the
                // calm radius onwards. The middle therefore ends up 3 m lower than its
                // surroundings.
                dip = std::min(d, 1.0f) * std::min(d, 1.0f) * 3.0f;
            }
            // Squaring the rim delays its rise: at edge 0.81 the rim is 0.5, so only a quarter of
            // rimHeight is added. The calming factor leaves dip and rim alone.
            float h = (hills * s.hillHeight + bumps * 1.2f) * calm + dip + rim * rim * s.rimHeight;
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

// Picks a kind by weight, with pick running from 0 to 1. The shares need not sum to 1, and
// negative ones count as zero. With shares 2, 1, 1 and pick 0.6, the walk starts at 2.4, drops to
// 0.4, then to -0.6, which selects index 1. The shares must be in the order of TreeKind.
TreeKind pickTree(const TreeMix& mix, float pick) {
    float total = 0.0f;
    for (float share : mix.share) total += std::max(share, 0.0f);
    if (total <= 0.0f) return TreeKind::Pine;
    float at = pick * total;
    for (std::size_t k = 0; k < mix.share.size(); ++k) {
        at -= std::max(mix.share[k], 0.0f);
        if (at < 0.0f) return static_cast<TreeKind>(k);
    }
    // Reached when pick is 1 or rounding leaves a remainder that never falls below zero.
    return TreeKind::Pine;
}

// The margin widens each pond, so callers can keep the size of what they place off the shore.
bool inPond(const std::vector<Pond>& ponds, glm::vec2 p, float margin) {
    for (const Pond& pond : ponds)
        if (glm::distance(p, pond.center) < pond.radius + margin) return true;
    return false;
}

// Ponds sit in hollows dug into the ground, away from clearings and each other.
std::vector<Pond> digPonds(const LandscapeSettings& s, TerrainHeights& t) {
    std::vector<Pond> ponds;
    ScatterRandom random(0xB0D5ull * 7919ull + s.seed);
    float r = s.look.cover.pondRadius;
    // Staying three radii inside the border leaves room for the bowl, which reaches 1.5 radii. On
    // land too small for that the reach turns negative, each candidate fails the length test
    // below, and no pond is dug.
    float reach = std::min(s.coverRadius, std::min(t.width(), t.depth()) * 0.5f - r * 3.0f);
    // The 400 tries bound the search, so fewer ponds than requested may come back.
    for (int i = 0; i < 400 && static_cast<int>(ponds.size()) < s.look.cover.ponds; ++i) {
        glm::vec2 p{random.range(-reach, reach), random.range(-reach, reach)};
        // The first pond is looked for ahead of the centre first, where it shows from the start.
        if (ponds.empty() && i < 200) {
            // With x as the first argument the angle is measured from +z, which matches sin for x
            // and cos for z below. The spread of 0.6 radians is about 34 degrees to either side.
            float turn = std::atan2(s.viewDirection.x, s.viewDirection.y) + random.range(-0.6f, 0.6f);
            float along = random.range(45.0f + r, 100.0f + r);
            p = {std::sin(turn) * along, std::cos(turn) * along};
        }
        if (glm::length(p) > reach || glm::length(p) < 40.0f + r) continue;
        bool clear = true;
        // The digging changes ground out to 1.5 radii, so this distance keeps clearings level.
        for (const Clearing& c : s.clearings) clear = clear && glm::distance(p, c.center) > c.radius + r * 1.5f;
        // With equal radii, centres end up at least four radii apart, while two bowls together
        // reach three. One pond therefore never digs into another's rim.
        if (!clear || inPond(ponds, p, r * 3.0f)) continue;
        glm::vec3 n = t.normalAt(p.x, p.y);
        // A normal with y 0.94 belongs to a slope of about 20 degrees.
        if (n.y < 0.94f) continue;  // ponds lie in the flat
        // The origin's height is taken off so that the level can be compared with the stored
        // heights. All levels are read before any digging starts.
        ponds.push_back({p, r, t.heightAt(p.x, p.y) - t.origin.y});
    }
    for (const Pond& pond : ponds) {
        // A bowl whose rim stands 0.4 m above the water at the pond's radius,
        // blending back into the land within another half radius.
        for (int z = 0; z < t.samplesZ; ++z)
            for (int x = 0; x < t.samplesX; ++x) {
                glm::vec2 w{t.origin.x + static_cast<float>(x) * t.cellSize,
                            t.origin.z + static_cast<float>(z) * t.cellSize};
                float d = glm::distance(w, pond.center) / pond.radius;
                if (d > 1.5f) continue;
                float& h = t.heights[static_cast<std::size_t>(z) * static_cast<std::size_t>(t.samplesX) +
                                     static_cast<std::size_t>(x)];
                // At the centre this is 2 m below the water. The ground crosses the water level
                // where 1 - d * d is one sixth, at about 0.91 of the radius, so the shore lies
                // inside the nominal circle.
                float bowl = pond.level + 0.4f - 2.4f * std::max(1.0f - d * d, 0.0f);
                // Up to d = 1 the bowl replaces the land entirely; at 1.25 the two are mixed half
                // and half, and at 1.5 the land is unchanged, so no step is left at the cut-off
                // above.
                h = glm::mix(bowl, h, smooth01((d - 1.0f) / 0.5f));
            }
    }
    return ponds;
}

// Grass and flowers near the middle; bushes, rocks and logs over the whole
// cover, off clearings, ponds and steep ground.
std::vector<PropPlacement> scatterProps(const LandscapeSettings& s, const TerrainHeights& t,
                                        const std::vector<Pond>& ponds) {
    const GroundCover& cover = s.look.cover;
    std::vector<PropPlacement> props;
    props.reserve(static_cast<std::size_t>(cover.grassTufts + cover.flowers + cover.bushes + cover.rocks + cover.logs));
    ScatterRandom random(0xC0FEull * 104729ull + s.seed);
    // All kinds draw from the same random stream, so the order of the calls below is part of the
    // result: a different number of grass tufts also moves the flowers, bushes, rocks and logs for
    // the same seed.
    auto scatter = [&](PropKind kind, int count, float reach, float clearingMargin) {
        reach = std::min(reach, std::min(t.width(), t.depth()) * 0.5f);
        // Grass and flowers thicken towards the middle, where the player starts.
        bool thickInMiddle = kind == PropKind::GrassTuft || kind == PropKind::Flower;
        // Twenty tries per wanted item end the loop on crowded or steep land, where fewer are
        // placed than asked for.
        for (int i = 0, placed = 0; i < count * 20 && placed < count; ++i) {
            glm::vec2 p{random.range(-reach, reach), random.range(-reach, reach)};
            if (thickInMiddle) {
                // An even draw of the radius, without a square root, does the thickening: half of
                // the candidates fall within half the reach, which is only a quarter of the area.
                float turn = random.range(0.0f, 6.2831853f), r = reach * random.unit();
                p = {std::cos(turn) * r, std::sin(turn) * r};
            }
            if (glm::length(p) > reach || inPond(ponds, p, 1.5f)) continue;
            bool clear = true;
            bool small = kind == PropKind::GrassTuft || kind == PropKind::Flower;
            for (const Clearing& c : s.clearings) {
                // A clearing's coverRadius of zero or more sets its own limit for grass and
                // flowers. A negative one means there is none, and the clearing's radius plus the
                // margin applies, as it does for the big things.
                float keepOff = small && c.coverRadius >= 0.0f ? c.coverRadius : c.radius + clearingMargin;
                clear = clear && glm::distance(p, c.center) >= keepOff;
            }
            if (!clear) continue;
            glm::vec3 n = t.normalAt(p.x, p.y);
            // This turns away slopes steeper than about 37 degrees; rocks may lie on them.
            if (n.y < 0.8f && kind != PropKind::Rock) continue;
            PropPlacement prop;
            prop.kind = kind;
            prop.position = {p.x, t.heightAt(p.x, p.y), p.y};
            prop.yawDegrees = random.range(0.0f, 360.0f);
            float shade = random.range(0.85f, 1.12f);
            switch (kind) {
                case PropKind::GrassTuft:
                    prop.scale = random.range(0.7f, 1.4f);
                    prop.color = {cover.grass.r * shade, cover.grass.g * shade, cover.grass.b * shade, 1.0f};
                    break;
                case PropKind::Flower: {
                    prop.scale = random.range(0.9f, 1.4f);
                    // The factor stays just under 3, so the index is 0, 1 or 2 even if the draw
                    // returns exactly 1.
                    prop.color = cover.flowerColors[static_cast<std::size_t>(random.unit() * 2.999f)];
                    break;
                }
                case PropKind::Bush:
                    prop.scale = random.range(0.7f, 1.5f);
                    prop.color = {cover.bush.r * shade, cover.bush.g * shade, cover.bush.b * shade, 1.0f};
                    break;
                case PropKind::Rock:
                    prop.scale = random.range(0.5f, 2.2f);
                    // Sunk in proportion to its size, so a large rock does not perch on uneven
                    // ground.
                    prop.position.y -= 0.15f * prop.scale;
                    prop.color = {shade, shade, shade * random.range(0.95f, 1.05f), 1.0f};
                    break;
                case PropKind::Log:
                    prop.scale = random.range(0.8f, 1.3f);
                    prop.color = {shade, shade, shade, 1.0f};
                    break;
            }
            props.push_back(prop);
            ++placed;
        }
    };
    // Small things may grow up to a clearing's edge; big ones keep a couple of metres off.
    scatter(PropKind::GrassTuft, cover.grassTufts, s.grassRadius, 0.0f);
    scatter(PropKind::Flower, cover.flowers, s.grassRadius, 0.0f);
    scatter(PropKind::Bush, cover.bushes, s.coverRadius, 1.5f);
    scatter(PropKind::Rock, cover.rocks, s.coverRadius, 2.5f);
    scatter(PropKind::Log, cover.logs, s.coverRadius, 3.0f);
    return props;
}

// Draws random points and discards those that fail a test, cheapest tests first. Each draw
// advances the stream, so adding, removing or reordering one changes the trees that follow for the
// same seed. Trees are not kept apart from each other.
std::vector<TreePlacement> scatterTrees(const LandscapeSettings& s, const TerrainHeights& t,
                                        const std::vector<Pond>& ponds) {
    std::vector<TreePlacement> trees;
    trees.reserve(static_cast<std::size_t>(std::max(s.treeCount, 0)));
    ScatterRandom random(0x7EE5ull * 1000003ull + s.seed);
    float reach = std::min(s.forestRadius, std::min(t.width(), t.depth()) * 0.5f);
    // Tries run out before the count on land that is mostly bare or steep.
    int tries = std::max(s.treeCount, 0) * 40;
    for (int i = 0; i < tries && static_cast<int>(trees.size()) < s.treeCount; ++i) {
        glm::vec2 p{random.range(-reach, reach), random.range(-reach, reach)};
        if (glm::length(p) > reach || inClearing(s.clearings, p) || inPond(ponds, p, 3.0f)) continue;
        // Forest in patches: dense where the noise is high, meadows where it is low.
        float density = fractalNoise(p.x / 90.0f, p.y / 90.0f, s.seed + 31u, 3) * 0.5f + 0.5f;
        // Turns density into a chance: none at 0.28 or below, one half at 0.48, certain from 0.68
        // up. The soft range between gives the patches ragged edges instead of an outline.
        if (random.unit() > smooth01((density - 0.28f) / 0.4f)) continue;
        glm::vec3 n = t.normalAt(p.x, p.y);
        // Rise over run, worked out from the unit normal: y of 0.8 gives 0.6 / 0.8 = 0.75. The
        // lower bound on the divisor keeps a vertical face from dividing by zero.
        float slope = std::sqrt(std::max(1.0f - n.y * n.y, 0.0f)) / std::max(n.y, 1e-3f);
        if (slope > s.maxTreeSlope) continue;
        TreePlacement tree;
        // Set 0.1 into the ground so the foot of the trunk shows no gap on a slope.
        tree.position = {p.x, t.heightAt(p.x, p.y) - 0.1f, p.y};
        tree.scale = random.range(0.75f, 1.35f);
        tree.yawDegrees = random.range(0.0f, 360.0f);
        float pick = random.unit();
        tree.kind = pickTree(s.look.trees, pick);
        float shade = random.range(0.82f, 1.12f);
        // Only green gets a second variation, which shifts the hue slightly as well as the
        // brightness.
        tree.tint = {shade, shade * random.range(0.95f, 1.05f), shade, 1.0f};
        trees.push_back(tree);
    }
    return trees;
}

glm::u8vec4 toBytes(glm::vec3 c) {
    // The clamp has to come before the casts, since converting a float outside a byte's range is
    // undefined. The casts cut off fractions, so 0.5 becomes 127.
    glm::vec3 b = glm::clamp(c, 0.0f, 1.0f) * 255.0f;
    return {static_cast<std::uint8_t>(b.r), static_cast<std::uint8_t>(b.g), static_cast<std::uint8_t>(b.b), 255};
}

// The ground's splat, per vertex: the main colour and a dry one mixed by a
// noise mask, earth in the hollows and round the ponds, rock on steep ground
// and the setting's own colour on the heights (snow caps in winter). Trees,
// rocks and bushes darken the ground under them: soft contact shadows that
// cost nothing to draw.
void paintTerrain(engine::Mesh& mesh, const LandscapePlan& plan) {
    const TerrainHeights& t = plan.heights;
    const GroundPalette& c = plan.look.palette;
    const std::uint32_t seed = plan.seed;
    for (engine::Vertex& v : mesh.vertices) {
        // Vertices are relative to the terrain object; adding the origin gives the world
        // coordinates in which ponds are stored.
        glm::vec3 world = v.position + t.origin;
        float patch = fractalNoise(world.x / 40.0f, world.z / 40.0f, seed + 13u, 3) * 0.5f + 0.5f;
        glm::vec3 colour = glm::mix(c.lush, c.dry, smooth01((patch - 0.35f) / 0.4f));
        colour *= 0.9f + 0.2f * (fractalNoise(world.x / 9.0f, world.z / 9.0f, seed + 17u, 2) * 0.5f + 0.5f);
        // Earth starts 4 m below the origin's height and reaches its full 60% at 10 m below; at 7
        // m the mix is 30%.
        colour = glm::mix(colour, c.earth, smooth01((-4.0f - (world.y - t.origin.y)) / 6.0f) * 0.6f);
        // Rock begins at a slope of about 31 degrees and is complete at about 42.
        float steep = smooth01((0.86f - v.normal.y) / 0.12f);
        float high = smooth01((world.y - t.origin.y - c.highFrom) / 12.0f);
        colour = glm::mix(colour, c.rock, steep);
        // On fully steep ground the high colour is held to half strength, so cliffs still show
        // rock through it.
        colour = glm::mix(colour, c.high, high * (1.0f - steep * 0.5f));
        for (const Pond& pond : plan.ponds) {
            float d = glm::distance(glm::vec2(world.x, world.z), pond.center) / pond.radius;
            // Full strength, 85%, holds out to the pond's radius and fades to nothing at 1.35
            // radii, inside the dug area.
            colour = glm::mix(colour, c.earth * 0.8f, smooth01((1.35f - d) / 0.35f) * 0.85f);
        }
        v.color = toBytes(colour);
    }
}

// Darkens the ground's vertices within `radius` of `at`, most at the centre.
void shadeGround(engine::Mesh& mesh, const TerrainHeights& t, glm::vec2 at, float radius, float strength) {
    glm::vec2 local = at - glm::vec2(t.origin.x, t.origin.z);
    // Only samples in the square around the circle are visited, clipped to the grid, so the cost
    // depends on the radius and not on the size of the land.
    int x0 = std::max(0, static_cast<int>(std::floor((local.x - radius) / t.cellSize)));
    int x1 = std::min(t.samplesX - 1, static_cast<int>(std::ceil((local.x + radius) / t.cellSize)));
    int z0 = std::max(0, static_cast<int>(std::floor((local.y - radius) / t.cellSize)));
    int z1 = std::min(t.samplesZ - 1, static_cast<int>(std::ceil((local.y + radius) / t.cellSize)));
    for (int z = z0; z <= z1; ++z)
        for (int x = x0; x <= x1; ++x) {
            glm::vec2 p{static_cast<float>(x) * t.cellSize, static_cast<float>(z) * t.cellSize};
            float f = 1.0f - smooth01(glm::distance(p, local) / radius);
            if (f <= 0.0f) continue;
            engine::Vertex& v = mesh.vertices[static_cast<std::size_t>(z) * static_cast<std::size_t>(t.samplesX) +
                                              static_cast<std::size_t>(x)];
            // With strength 0.4 the centre keeps 0.6 of its colour and a point halfway out keeps
            // 0.8; alpha is left as it was.
            float keep = 1.0f - strength * f;
            v.color = glm::u8vec4(glm::vec4(v.color) * glm::vec4(keep, keep, keep, 1.0f));
        }
}

void shadeUnderThings(engine::Mesh& mesh, const LandscapePlan& plan) {
    for (const TreePlacement& tree : plan.trees)
        shadeGround(mesh, plan.heights, {tree.position.x, tree.position.z}, 3.2f * tree.scale, 0.4f);
    for (const PropPlacement& prop : plan.props)
        if (prop.kind == PropKind::Rock || prop.kind == PropKind::Bush || prop.kind == PropKind::Log)
            shadeGround(mesh, plan.heights, {prop.position.x, prop.position.z}, 1.6f * prop.scale, 0.3f);
}

}  // namespace

// The seed and look are kept in the plan because painting the ground needs the same noise seed and
// palette later, when the settings are no longer passed along.
LandscapePlan planLandscape(const LandscapeSettings& settings) {
    LandscapePlan plan;
    plan.seed = settings.seed;
    plan.look = settings.look;
    plan.solidTrees = settings.solidTrees;
    plan.heights = shapeTerrain(settings);
    plan.ponds = digPonds(settings, plan.heights);
    plan.trees = scatterTrees(settings, plan.heights, plan.ponds);
    plan.props = scatterProps(settings, plan.heights, plan.ponds);
    return plan;
}

// Columns run along x and rows along z, the order in which the heights are stored. The origin goes
// along because the heights are measured from it.
engine::NavHeightfield navHeightfield(const TerrainHeights& heights) {
    engine::NavHeightfield nav;
    nav.columns = heights.samplesX;
    nav.rows = heights.samplesZ;
    nav.cellSize = heights.cellSize;
    nav.origin = heights.origin;
    nav.heights = heights.heights;
    return nav;
}

namespace {

void buildSky(engine::World& world, LandscapeObjects& out, const LandscapePlan& plan) {
    const SkyLook& look = plan.look.sky;
    out.sky = &world.createObject("Sky", out.root);
    auto& air = out.sky->addComponent<engine::Atmosphere>();
    air.zenithColor = look.zenith;
    air.horizonColor = look.horizon;
    air.groundColor = look.ground;
    air.fogColor = look.fog;
    air.fogStart = look.fogStart;
    air.fogEnd = look.fogEnd;
    air.ambientIntensity = look.ambient;
    air.sunSize = look.sunSize;

    const TerrainHeights& t = plan.heights;
    out.sun = &world.createObject("Sun", out.root);
    // Turned this way, +z is the direction the light travels. At elevation 40 and heading 0 it
    // points downwards with y about -0.64, so stepping back against it puts the sun above the
    // land.
    glm::quat turn = engine::eulerToQuat({look.sunElevation, look.sunHeading, 0.0f});
    glm::vec3 centre = t.origin + glm::vec3(t.width() * 0.5f, 0.0f, t.depth() * 0.5f);
    // Up the way the light comes from: a line cast from a point to the sun
    // says whether that point stands in shade.
    out.sun->transform().setPositionAndRotation(centre - (turn * glm::vec3(0.0f, 0.0f, 1.0f)) * kSunDistance, turn);
    auto& sun = out.sun->addComponent<engine::Light>();
    sun.type = engine::LightType::Directional;
    sun.color = look.sunColor;
    sun.intensity = look.sunIntensity;
}

void buildTrees(engine::World& world, LandscapeObjects& out, const LandscapePlan& plan) {
    out.trees = &world.createObject("Trees", out.root);
    auto meshes = makeTreeMeshes(plan.look.trees.crownA, plan.look.trees.crownB);
    for (const TreePlacement& tree : plan.trees) {
        engine::SceneObject& o = world.createObject("Tree", out.trees);
        o.transform().setPosition(tree.position);
        o.transform().setEulerAngles({0.0f, tree.yawDegrees, 0.0f});
        o.transform().setLocalScale(glm::vec3(tree.scale));
        auto& r = o.addComponent<engine::MeshRenderer>();
        // The meshes are made once and shared by all trees of a kind; the list is indexed by the
        // kind's number, so its order has to follow TreeKind.
        const TreeMeshes& m = meshes[static_cast<std::size_t>(tree.kind)];
        r.mesh = m.near;
        r.farMesh = m.far;
        r.farDistance = kTreeFarDistance;
        r.drawDistance = kTreeDrawDistance;
        r.color = tree.tint;
        if (plan.solidTrees) {
            auto& trunk = o.addComponent<engine::CapsuleCollider>();
            trunk.radius = trunkRadius(tree.kind);
            trunk.height = kTrunkColliderHeight;
            // Raised by half its height, the capsule starts at the tree's foot instead of reaching
            // underground.
            trunk.center = {0.0f, kTrunkColliderHeight * 0.5f, 0.0f};
        }
    }
}

// How far each kind of cover is drawn: grass and flowers only close by.
float drawDistanceOf(PropKind kind) {
    switch (kind) {
        case PropKind::GrassTuft:
            return 45.0f;
        case PropKind::Flower:
            return 40.0f;
        case PropKind::Bush:
            return 160.0f;
        case PropKind::Rock:
            return 220.0f;
        case PropKind::Log:
            return 120.0f;
    }
    return 100.0f;
}

void buildProps(engine::World& world, LandscapeObjects& out, const LandscapePlan& plan) {
    // With nothing to place, no parent object is made and out.props is left as it was.
    if (plan.props.empty()) return;
    out.props = &world.createObject("Ground Cover", out.root);
    PropMeshes meshes = makePropMeshes();
    // Names and both mesh lists are indexed by the kind's number, so a new or moved PropKind needs
    // all of them changed together.
    static constexpr const char* kNames[kPropKinds] = {"Grass", "Flower", "Bush", "Rock", "Log"};
    for (const PropPlacement& prop : plan.props) {
        auto k = static_cast<std::size_t>(prop.kind);
        engine::SceneObject& o = world.createObject(kNames[k], out.props);
        o.transform().setPosition(prop.position);
        o.transform().setEulerAngles({0.0f, prop.yawDegrees, 0.0f});
        o.transform().setLocalScale(glm::vec3(prop.scale));
        auto& r = o.addComponent<engine::MeshRenderer>();
        r.mesh = meshes.near[k];
        r.farMesh = meshes.far[k];
        // Grass and flowers stop being drawn at 45 and 40, before this distance, so their far
        // meshes never come into use.
        r.farDistance = 60.0f;
        r.drawDistance = drawDistanceOf(prop.kind);
        r.color = prop.color;
        // The solidTrees switch covers rocks and logs as well. Grass, flowers and bushes get no
        // collider either way.
        if (!plan.solidTrees) continue;
        if (prop.kind == PropKind::Rock) {
            auto& c = o.addComponent<engine::SphereCollider>();
            // At scale 1 this is 0.68, a little inside the visible rock, so its uneven outline
            // does not stop things at a distance.
            c.radius = kRockRadius * 0.85f;
            c.center = {0.0f, 0.1f, 0.0f};
        } else if (prop.kind == PropKind::Log) {
            auto& c = o.addComponent<engine::CapsuleCollider>();
            c.radius = kLogRadius;
            c.height = kLogLength;
            // Axis 2 is z, the direction a log lies along.
            c.direction = 2;
            c.center = {0.0f, kLogRadius * 0.6f, 0.0f};
        }
    }
}

void buildWater(engine::World& world, LandscapeObjects& out, const LandscapePlan& plan) {
    if (plan.ponds.empty()) return;
    out.water = &world.createObject("Ponds", out.root);
    auto disc = waterDiscMesh();
    bool frozen = plan.look.surface == GroundSurface::Snow;
    engine::Color tint = frozen ? engine::Color{0.78f, 0.86f, 0.94f, 0.92f} : engine::Color{0.2f, 0.34f, 0.4f, 0.82f};
    // The sky shows in the water: lighter and bluer towards the horizon colour.
    const engine::Color& sky = plan.look.sky.horizon;
    if (!frozen)
        tint = {tint.r * 0.6f + sky.r * 0.25f, tint.g * 0.6f + sky.g * 0.25f, tint.b * 0.6f + sky.b * 0.3f, tint.a};
    for (const Pond& pond : plan.ponds) {
        engine::SceneObject& o = world.createObject("Water", out.water);
        o.setTag(kWaterTag);
        o.setLayer(kWaterLayer);
        // The pond's level is relative to the terrain, so the origin's height is added back here.
        o.transform().setPosition({pond.center.x, plan.heights.origin.y + pond.level, pond.center.y});
        // The disc is stretched to the pond's full radius, where the ground stands 0.4 m higher,
        // so its edge is hidden in the bank.
        o.transform().setLocalScale({pond.radius, 1.0f, pond.radius});
        auto& r = o.addComponent<engine::MeshRenderer>();
        r.mesh = disc;
        r.shading = engine::Shading::Transparent;
        r.color = tint;
        // The water is a trigger a metre deep: casts and feet find it, nothing stands on it.
        auto& volume = o.addComponent<engine::BoxCollider>();
        volume.isTrigger = true;
        // The x and z sizes grow with the object's scale: for radius 12 the box is 19.2 m wide
        // under a 24 m disc.
        volume.size = {1.6f, 1.0f, 1.6f};
        volume.center = {0.0f, -0.5f, 0.0f};
    }
}

}  // namespace

LandscapeObjects buildLandscape(engine::World& world, const LandscapePlan& plan, engine::SceneObject* parent) {
    const TerrainHeights& t = plan.heights;
    LandscapeObjects out;
    out.root = &world.createObject("Landscape", parent);

    out.terrain = &world.createObject("Terrain", out.root);
    out.terrain->transform().setPosition(t.origin);
    engine::Mesh ground = engine::makeTerrain(t.samplesX, t.samplesZ, t.cellSize, t.heights);
    paintTerrain(ground, plan);
    // Shading multiplies the colours that painting has written, so it must follow it; the other
    // way round the shadows would be overwritten. Both come before the cut into chunks, since the
    // shading needs the whole grid.
    shadeUnderThings(ground, plan);
    for (const TerrainChunk& chunk : cutTerrainChunks(ground, t.samplesX, t.samplesZ, kCellsPerChunk, kSkirtDepth)) {
        auto& r = world.createObject("Terrain Chunk", out.terrain).addComponent<engine::MeshRenderer>();
        r.mesh = chunk.near;
        r.farMesh = chunk.far;
        r.farDistance = kChunkFarDistance;
        r.shading = engine::Shading::Ground;
    }
    // Collision uses the full height grid as one piece, so it does not change when a chunk
    // switches to its far mesh.
    out.terrain->addComponent<engine::TerrainCollider>().setHeights(t.samplesX, t.samplesZ, t.heights,
                                                                    {t.width(), t.depth()});
    buildSky(world, out, plan);
    buildTrees(world, out, plan);
    buildProps(world, out, plan);
    buildWater(world, out, plan);
    return out;
}

}  // namespace content
