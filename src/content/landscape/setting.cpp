/*
 * Holds the ready-made looks a landscape can take: ground palette, tree mix, ground cover, sky,
 * hill height, surface and ambience. Each look is built by its own function, which starts from
 * defaults, takes the common cover counts and then overrides what makes it different. The looks
 * are built once into one table, which the lookup functions share without copying. The plain look
 * stands apart from that table and is made afresh on each call.
 */
#include "content/landscape/setting.h"

#include <array>

namespace content {

namespace {

using engine::Color;

// Only counts are set here; colours and ponds keep the defaults of GroundCover. Callers must
// assign this before changing single cover fields, or their changes are overwritten.
GroundCover someOfEverything() {
    GroundCover c;
    c.grassTufts = 2200;
    c.flowers = 300;
    c.bushes = 110;
    c.rocks = 60;
    c.logs = 20;
    return c;
}

// Keeps the common 2200 tufts, 110 bushes, 60 rocks and 20 logs, but raises the flowers from 300
// to 700. The bush colour is left at its default.
Setting springMeadow() {
    Setting s;
    s.cover = someOfEverything();
    s.name = "spring meadow";
    s.palette = {{0.3f, 0.5f, 0.17f},   {0.46f, 0.58f, 0.22f}, {0.4f, 0.34f, 0.22f},
                 {0.46f, 0.45f, 0.42f}, {0.46f, 0.45f, 0.42f}, 38.0f};
    // The shares add up to 1 in each look of the table, so raising one kind means lowering another
    // to keep that.
    s.trees.share = {0.25f, 0.15f, 0.45f, 0.15f, 0.0f, 0.0f};
    s.trees.crownA = {0.34f, 0.52f, 0.2f, 1.0f};
    s.trees.crownB = {0.52f, 0.68f, 0.26f, 1.0f};
    s.trees.count = 420;
    s.cover.grass = {0.38f, 0.6f, 0.2f, 1.0f};
    s.cover.flowers = 700;
    s.cover.flowerColors = {{{0.98f, 0.88f, 0.25f, 1.0f}, {0.97f, 0.97f, 0.97f, 1.0f}, {0.85f, 0.4f, 0.75f, 1.0f}}};
    s.cover.ponds = 1;
    // Filled by position, here and in the other looks: a member added or moved in the sky's type
    // shifts the values after it, and many would still compile.
    s.sky = {{0.24f, 0.48f, 0.82f, 1.0f},
             {0.74f, 0.84f, 0.92f, 1.0f},
             {0.36f, 0.36f, 0.28f, 1.0f},
             {0.74f, 0.84f, 0.92f, 1.0f},
             80.0f,
             420.0f,
             0.55f,
             50.0f,
             -30.0f,
             {1.0f, 0.97f, 0.88f, 1.0f},
             1.05f,
             1.0f};
    s.hillHeight = 12.0f;
    s.surface = GroundSurface::Grass;
    s.ambience = Ambience::MeadowBirds;
    return s;
}

// The densest forest of the table with 650 trees, and more logs than the other looks. Flowers drop
// from the common 300 to 60.
Setting autumnForest() {
    Setting s;
    s.cover = someOfEverything();
    s.name = "autumn forest";
    s.palette = {{0.42f, 0.3f, 0.14f}, {0.55f, 0.38f, 0.15f}, {0.32f, 0.24f, 0.16f},
                 {0.42f, 0.4f, 0.37f}, {0.42f, 0.4f, 0.37f},  40.0f};
    s.trees.share = {0.1f, 0.15f, 0.45f, 0.3f, 0.0f, 0.0f};
    s.trees.crownA = {0.74f, 0.3f, 0.1f, 1.0f};
    s.trees.crownB = {0.88f, 0.62f, 0.14f, 1.0f};
    s.trees.count = 650;
    s.cover.grass = {0.55f, 0.45f, 0.2f, 1.0f};
    s.cover.bush = {0.6f, 0.3f, 0.12f, 1.0f};
    s.cover.flowers = 60;
    s.cover.flowerColors = {{{0.85f, 0.3f, 0.15f, 1.0f}, {0.95f, 0.65f, 0.2f, 1.0f}, {0.7f, 0.2f, 0.2f, 1.0f}}};
    s.cover.logs = 30;
    s.sky = {{0.36f, 0.5f, 0.7f, 1.0f},
             {0.85f, 0.78f, 0.64f, 1.0f},
             {0.34f, 0.28f, 0.2f, 1.0f},
             {0.8f, 0.72f, 0.58f, 1.0f},
             50.0f,
             330.0f,
             0.5f,
             28.0f,
             60.0f,
             {1.0f, 0.8f, 0.55f, 1.0f},
             1.1f,
             1.3f};
    s.hillHeight = 16.0f;
    s.surface = GroundSurface::Leaves;
    s.ambience = Ambience::ForestWind;
    return s;
}

Setting snowyWinter() {
    Setting s;
    s.cover = someOfEverything();
    s.name = "snowy winter";
    // The fourth and fifth colours differ only in this look; the others repeat the fourth.
    s.palette = {{0.9f, 0.92f, 0.96f}, {0.8f, 0.84f, 0.9f},  {0.7f, 0.72f, 0.78f},
                 {0.4f, 0.41f, 0.45f}, {0.97f, 0.98f, 1.0f}, 26.0f};
    // Three kinds get no share at all, and the crown colours stay at their defaults.
    s.trees.share = {0.0f, 0.1f, 0.0f, 0.0f, 0.65f, 0.25f};
    s.trees.count = 480;
    s.cover.grassTufts = 700;
    s.cover.grass = {0.62f, 0.6f, 0.5f, 1.0f};
    s.cover.bush = {0.45f, 0.4f, 0.36f, 1.0f};
    // With no flowers to place, no flower colours are set either.
    s.cover.flowers = 0;
    s.cover.rocks = 80;
    s.cover.ponds = 1;  // frozen: the water is pale ice
    s.sky = {{0.5f, 0.6f, 0.75f, 1.0f},
             {0.86f, 0.88f, 0.92f, 1.0f},
             {0.7f, 0.72f, 0.76f, 1.0f},
             {0.86f, 0.88f, 0.92f, 1.0f},
             30.0f,
             260.0f,
             0.62f,
             18.0f,
             150.0f,
             {1.0f, 0.93f, 0.86f, 1.0f},
             0.75f,
             0.8f};
    s.hillHeight = 18.0f;
    s.surface = GroundSurface::Snow;
    s.ambience = Ambience::WinterWind;
    return s;
}

// The most open look: 110 trees, the fewest in the table, on the lowest hills, with the most grass
// tufts to make up for it.
Setting goldenGrassland() {
    Setting s;
    s.cover = someOfEverything();
    s.name = "golden grassland";
    s.palette = {{0.72f, 0.6f, 0.3f},  {0.8f, 0.7f, 0.38f},  {0.55f, 0.42f, 0.26f},
                 {0.6f, 0.52f, 0.42f}, {0.6f, 0.52f, 0.42f}, 40.0f};
    s.trees.share = {0.05f, 0.0f, 0.75f, 0.0f, 0.0f, 0.2f};
    s.trees.crownA = {0.42f, 0.46f, 0.2f, 1.0f};
    s.trees.crownB = {0.6f, 0.6f, 0.3f, 1.0f};
    s.trees.count = 110;
    s.cover.grassTufts = 2600;
    s.cover.grass = {0.85f, 0.72f, 0.38f, 1.0f};
    s.cover.bush = {0.55f, 0.5f, 0.28f, 1.0f};
    s.cover.flowers = 90;
    s.cover.flowerColors = {{{0.9f, 0.45f, 0.15f, 1.0f}, {0.95f, 0.85f, 0.6f, 1.0f}, {0.6f, 0.35f, 0.6f, 1.0f}}};
    s.cover.rocks = 90;
    s.cover.logs = 8;
    s.sky = {{0.2f, 0.45f, 0.85f, 1.0f},
             {0.88f, 0.85f, 0.74f, 1.0f},
             {0.5f, 0.42f, 0.3f, 1.0f},
             {0.88f, 0.84f, 0.72f, 1.0f},
             120.0f,
             520.0f,
             0.5f,
             62.0f,
             -120.0f,
             {1.0f, 0.96f, 0.82f, 1.0f},
             1.2f,
             1.0f};
    s.hillHeight = 10.0f;
    s.surface = GroundSurface::DryGrass;
    s.ambience = Ambience::Cicadas;
    return s;
}

Setting mistyLakeside() {
    Setting s;
    s.cover = someOfEverything();
    s.name = "misty lakeside";
    s.palette = {{0.3f, 0.42f, 0.25f},  {0.38f, 0.44f, 0.28f}, {0.36f, 0.32f, 0.24f},
                 {0.36f, 0.36f, 0.36f}, {0.36f, 0.36f, 0.36f}, 40.0f};
    s.trees.share = {0.35f, 0.35f, 0.1f, 0.2f, 0.0f, 0.0f};
    s.trees.crownA = {0.24f, 0.36f, 0.2f, 1.0f};
    s.trees.crownB = {0.42f, 0.5f, 0.26f, 1.0f};
    s.trees.count = 520;
    s.cover.grass = {0.3f, 0.45f, 0.24f, 1.0f};
    s.cover.bush = {0.25f, 0.38f, 0.22f, 1.0f};
    s.cover.flowers = 80;
    s.cover.flowerColors = {{{0.9f, 0.9f, 0.95f, 1.0f}, {0.55f, 0.55f, 0.9f, 1.0f}, {0.9f, 0.75f, 0.5f, 1.0f}}};
    // The only look that sets a pond radius; the others with ponds use the default one.
    s.cover.ponds = 3;
    s.cover.pondRadius = 22.0f;
    s.sky = {{0.22f, 0.22f, 0.4f, 1.0f},
             {0.9f, 0.58f, 0.45f, 1.0f},
             {0.2f, 0.2f, 0.24f, 1.0f},
             {0.62f, 0.55f, 0.58f, 1.0f},
             25.0f,
             230.0f,
             1.0f,
             8.0f,
             200.0f,
             {1.0f, 0.62f, 0.4f, 1.0f},
             1.0f,
             1.6f};
    s.hillHeight = 11.0f;
    s.surface = GroundSurface::Mud;
    s.ambience = Ambience::LakeDusk;
    return s;
}

// Built on the first call and kept until the program ends, so references, spans and pointers into
// it stay valid. C++ makes this first build happen once even with several threads. The order
// matters, as the first entry is the default. A new look needs the array size raised in both
// places; a size larger than the list would leave a default Setting at the end.
const std::array<Setting, 5>& table() {
    static const std::array<Setting, 5> settings{springMeadow(), autumnForest(), snowyWinter(), goldenGrassland(),
                                                 mistyLakeside()};
    return settings;
}

}  // namespace

// A view into the table, in table order; nothing is copied.
std::span<const Setting> allSettings() {
    return table();
}

// The match is exact, including case and spaces. An unknown name gives null, and so does "plain",
// because that look is not in the table; callers must check before using the result.
const Setting* findSetting(std::string_view name) {
    for (const Setting& s : table())
        if (s.name == name) return &s;
    return nullptr;
}

// Everything but the name keeps its default. It returns a copy of its own, so a caller may change
// it freely, and LandscapeSettings and LandscapePlan start from it.
Setting plainSetting() {
    Setting s;
    s.name = "plain";
    return s;
}

// This is the spring meadow, not the plain look; reordering the table changes it.
const Setting& defaultSetting() {
    return table().front();
}

}  // namespace content
