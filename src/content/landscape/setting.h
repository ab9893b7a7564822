#pragma once
// The kinds of country a mission is played in: a spring meadow, an autumn
// forest, snowy winter, a dry golden grassland, a misty lakeside at dusk.
// Each one is the whole look and sound of a place in one table: the ground's
// colours, what grows and lies on it, the sky, the sun and its angle, the fog,
// the ambience and what feet sound like on it. Missions name theirs in the
// mission data.

#include "engine/math/color.h"

#include <glm/vec3.hpp>

#include <array>
#include <span>
#include <string_view>

namespace content {

// What a foot lands on; the footstep sound follows it.
enum class GroundSurface { Grass, Leaves, Snow, DryGrass, Mud, Rock, Water };

// Which ambience loop a setting plays.
enum class Ambience { MeadowBirds, ForestWind, WinterWind, Cicadas, LakeDusk };

struct GroundPalette {
    glm::vec3 lush{0.26f, 0.42f, 0.16f};   // the main ground colour
    glm::vec3 dry{0.5f, 0.53f, 0.28f};     // patches where the noise mask is high
    glm::vec3 earth{0.42f, 0.36f, 0.25f};  // low ground and hollows
    glm::vec3 rock{0.45f, 0.44f, 0.41f};   // steep or high ground
    glm::vec3 high{0.45f, 0.44f, 0.41f};   // the tops of the rim (snow caps in winter)
    float highFrom = 38.0f;                // metres above the base where `high` starts
};

struct TreeMix {
    // Share of each kind, in the order of TreeKind; they need not add to 1.
    std::array<float, 6> share{0.5f, 0.25f, 0.25f, 0.0f, 0.0f, 0.0f};
    // Crown colours of the broadleaf and the birch kinds.
    engine::Color crownA{0.34f, 0.5f, 0.2f, 1.0f};
    engine::Color crownB{0.5f, 0.64f, 0.26f, 1.0f};
    int count = 500;
};

// How much grows and lies about. All none unless a setting says so.
struct GroundCover {
    int grassTufts = 0;  // around the start point, where the player sees them close up
    int flowers = 0;
    int bushes = 0;
    int rocks = 0;
    int logs = 0;
    engine::Color grass{0.36f, 0.55f, 0.2f, 1.0f};
    engine::Color bush{0.3f, 0.48f, 0.2f, 1.0f};
    std::array<engine::Color, 3> flowerColors{
        {{0.95f, 0.9f, 0.3f, 1.0f}, {0.95f, 0.95f, 0.95f, 1.0f}, {0.75f, 0.45f, 0.9f, 1.0f}}};
    int ponds = 0;  // ponds (or one lake) where the setting has water
    float pondRadius = 14.0f;
};

struct SkyLook {
    engine::Color zenith{0.29f, 0.5f, 0.78f, 1.0f};
    engine::Color horizon{0.72f, 0.8f, 0.86f, 1.0f};
    engine::Color ground{0.36f, 0.34f, 0.3f, 1.0f};
    engine::Color fog{0.72f, 0.8f, 0.86f, 1.0f};
    float fogStart = 60.0f;
    float fogEnd = 400.0f;
    float ambient = 0.55f;
    // Sun: elevation above the horizon and compass heading it shines towards, degrees.
    float sunElevation = 42.0f;
    float sunHeading = -35.0f;
    engine::Color sunColor{1.0f, 0.95f, 0.85f, 1.0f};
    float sunIntensity = 1.05f;
    float sunSize = 1.0f;
};

struct Setting {
    std::string_view name;  // as the mission data names it
    GroundPalette palette;
    TreeMix trees;
    GroundCover cover;
    SkyLook sky;
    float hillHeight = 14.0f;
    GroundSurface surface = GroundSurface::Grass;
    Ambience ambience = Ambience::MeadowBirds;
};

// Every setting, in a fixed order; the first is the default.
std::span<const Setting> allSettings();
// Null when no setting has that name.
const Setting* findSetting(std::string_view name);
const Setting& defaultSetting();
// The landscape's original look: no cover, pine, fir and broadleaf, a blue sky.
Setting plainSetting();

}  // namespace content
