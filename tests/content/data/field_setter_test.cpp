// Data files set described fields by name; what cannot be set is named.

#include "content/data/field_setter.h"
#include "engine/core/world.h"
#include "game/player/fps_player.h"

#include <gtest/gtest.h>

namespace {

// Applies JSON settings to a scene object through content::applyFields and checks both outcomes:
// values of several kinds land in the component's fields, and a bad setting returns false with an
// exact message. Each test builds its own Fixture, so no field value carries over from one case to
// the next. The references in Fixture point into its world, which therefore has to be declared
// first.
struct Fixture {
    engine::World world;
    engine::SceneObject& panel = world.createObject("MissionCompletePanel");
    engine::SceneObject& player = world.createObject("FPS Player");
    game::FPSPlayer& fps = player.addComponent<game::FPSPlayer>();

    bool apply(const char* text, std::string& error) {
        // The target is the player object, so the part of a key before the dot is looked up among
        // that object's components. The text itself must be valid JSON, since parse throws on
        // anything else.
        return content::applyFields(player, nlohmann::json::parse(text), error);
    }
};

TEST(FieldSetter, SetsFieldsOfEveryKind) {
    Fixture f;
    std::string error;
    ASSERT_TRUE(f.apply(R"({"FPSPlayer.hitPoints": 150, "FPSPlayer.regenerateHealth": true,
                            "FPSPlayer.PainColor": [1, 0, 0], "FPSPlayer.TotalEnemies": [0, 4, 5],
                            "FPSPlayer.MissionCompletePanel": "MissionCompletePanel", "FPSPlayer.WinMissions": 3})",
                        error))
        << error;
    EXPECT_FLOAT_EQ(f.fps.hitPoints, 150.0f);
    EXPECT_TRUE(f.fps.regenerateHealth);
    EXPECT_EQ(f.fps.PainColor, engine::Color::red());
    EXPECT_EQ(f.fps.TotalEnemies, (std::vector<int>{0, 4, 5}));
    // The setting was only a string. The field must end up pointing at the very object of that
    // name which the fixture created beforehand.
    EXPECT_EQ(f.fps.MissionCompletePanel.get(), &f.panel);
    EXPECT_EQ(f.fps.WinMissions, 3);
}

struct BadSetting {
    const char* json;
    const char* error;
};

class BadSettings : public testing::TestWithParam<BadSetting> {};

TEST_P(BadSettings, AreRefusedWithTheReason) {
    Fixture f;
    std::string error;
    EXPECT_FALSE(f.apply(GetParam().json, error));
    // Compared in full, so the wording, the quoting and the quoted value are all fixed by the
    // table.
    EXPECT_EQ(error, GetParam().error);
}

// A key without a dot fails on its form, before any component matters. "hitpoints" differs from
// the real field only in case, so names are case-sensitive.
INSTANTIATE_TEST_SUITE_P(
    Table, BadSettings,
    testing::Values(
        BadSetting{R"({"hitPoints": 1})", "\"hitPoints\" is not of the form \"Type.field\""},
        BadSetting{R"({"Weapon.damage": 1})", "\"Weapon.damage\": 'FPS Player' has no Weapon component"},
        BadSetting{R"({"FPSPlayer.hitpoints": 1})", "\"FPSPlayer.hitpoints\": FPSPlayer has no field 'hitpoints'"},
        BadSetting{R"({"FPSPlayer.hitPoints": "full"})", "\"FPSPlayer.hitPoints\" expects a number, got \"full\""},
        BadSetting{R"({"FPSPlayer.WinMissions": 2.5})", "\"FPSPlayer.WinMissions\" expects a whole number, got 2.5"},
        BadSetting{R"({"FPSPlayer.TotalEnemies": [1, "x"]})",
                   "\"FPSPlayer.TotalEnemies\" expects a list of whole numbers, got [1, \"x\"]"},
        BadSetting{R"({"FPSPlayer.MissionCompletePanel": "Nowhere"})",
                   "\"FPSPlayer.MissionCompletePanel\" expects the name of an object in the scene, got \"Nowhere\""},
        BadSetting{R"([1])", "field settings must be an object of \"Type.field\": value, got [1]"}));

}  // namespace
