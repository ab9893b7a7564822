// data/weapons.json: values set by field name, and every value the loader
// cannot use reported with the file, the weapon and the field.

#include "content/weapons/weapons_data.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "game/progress/pref_keys.h"
#include "game/weapons/weapon_behavior.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Parses a JSON text, applies the values of one weapon to a fresh behaviour and keeps both kinds
// of complaint for the tests. A file that cannot be read as a whole sets error, and then nothing
// is applied and problems stays empty. Single bad values leave error empty and add to problems
// instead. A test that expects problems therefore relies on the text having the right overall
// shape.
struct Loaded {
    engine::World world;
    game::WeaponBehavior* weapon = nullptr;
    std::vector<std::string> problems;
    std::string error;

    explicit Loaded(std::string_view text) {
        weapon = &world.createObject("M1911").addComponent<game::WeaponBehavior>();
        content::WeaponsData data = content::parseWeaponsData(text, "data/weapons.json");
        error = data.error;
        if (error.empty()) problems = content::applyWeaponValues(*weapon, "M1911", data);
    }
    bool reported(std::string_view part) const {
        for (const std::string& p : problems)
            if (p.find(part) != std::string::npos) return true;
        return false;
    }
};

TEST(WeaponsData, SetsFieldsByName) {
    Loaded l(R"({"weapons": {"M1911": {"damage": 34, "fireRate": 0.25, "semiAuto": true,
             "bulletsPerClip": 8, "bulletMask": [0, 13, 15], "gunAnglesTarget": [0, -2, 0]}}})");
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(l.problems.empty()) << l.problems.front();
    EXPECT_EQ(l.weapon->damage, 34);
    EXPECT_FLOAT_EQ(l.weapon->fireRate, 0.25f);
    EXPECT_TRUE(l.weapon->semiAuto);
    EXPECT_EQ(l.weapon->bulletsPerClip, 8);
    // The list of layers becomes one bit per layer: 1 + 8192 + 32768 = 40961.
    EXPECT_EQ(l.weapon->bulletMask, (1 << 0) | (1 << 13) | (1 << 15));
    EXPECT_FLOAT_EQ(l.weapon->gunAnglesTarget.y, -2.0f);
}

TEST(WeaponsData, ReportsEachBadValueWithFileWeaponAndField) {
    const struct {
        const char* values;
        const char* field;
        const char* says;
    } cases[] = {
        {R"("damage": "lots")", "damage", "expects a number"},
        {R"("damage": -5)", "damage", "negative"},
        {R"("damage": 3.5)", "damage", "whole number"},
        {R"("fireRate": -0.1)", "fireRate", "negative"},
        {R"("semiAuto": 1)", "semiAuto", "true or false"},
        {R"("bulletMask": [0, 40])", "bulletMask", "layer numbers"},
        {R"("noSuchField": 1)", "noSuchField", "no such field"},
    };
    for (const auto& c : cases) {
        // The fragment is wrapped to make a complete file, with the three closing braces ending
        // the weapon, the weapon list and the root.
        Loaded l(std::string(R"({"weapons": {"M1911": {)") + c.values + "}}}");
        // Exactly one problem is required, so a value reported twice fails too. ASSERT leaves the
        // test here, which keeps front() below from reading an empty list.
        ASSERT_EQ(l.problems.size(), 1u) << c.values;
        const std::string& p = l.problems.front();
        EXPECT_NE(p.find("data/weapons.json"), std::string::npos) << p;
        EXPECT_NE(p.find("\"M1911\""), std::string::npos) << p;
        // The quotes are part of the search, so a longer field name that contains this one does
        // not match.
        EXPECT_NE(p.find(std::string("\"") + c.field + "\""), std::string::npos) << p;
        EXPECT_NE(p.find(c.says), std::string::npos) << p;
        // The default stays when a value is refused.
        EXPECT_EQ(l.weapon->damage, 10) << c.values;
    }
}

// These two fields are set to 0 when negative, unlike damage, where -5 is refused and the default
// of 10 stays.
TEST(WeaponsData, ANegativeUpperBoundIsTakenAsZeroAndReported) {
    Loaded l(R"({"weapons": {"M1911": {"bulletsPerClip": -3, "maxAmmo": -1}}})");
    EXPECT_EQ(l.weapon->bulletsPerClip, 0);
    EXPECT_EQ(l.weapon->maxAmmo, 0);
    EXPECT_TRUE(l.reported("\"bulletsPerClip\": -3 is negative; taken as 0"));
    EXPECT_TRUE(l.reported("\"maxAmmo\": -1 is negative; taken as 0"));
}

// The cases go from the outside in: a root that is no object, a weapon list that is a number, a
// weapon that is a number, and text that breaks off.
TEST(WeaponsData, AWronglyShapedFileIsOneClearError) {
    for (const char* text : {R"([1, 2])", R"({"weapons": 3})", R"({"weapons": {"M1911": 5}})", R"({"weapons": )"}) {
        Loaded l(text);
        EXPECT_NE(l.error.find("data/weapons.json"), std::string::npos) << text << ": " << l.error;
    }
}

// The names come from the game's own list, so a weapon added there without usable data in the file
// is meant to show up here.
TEST(WeaponsData, TheShippedFileHasEveryWeaponAndNoBadValue) {
    engine::World world;
    content::WeaponsData data = content::loadWeaponsFile();
    ASSERT_TRUE(data.error.empty()) << data.error;
    for (std::string_view name : game::prefs::kWeaponNames) {
        auto& weapon = world.createObject(std::string(name)).addComponent<game::WeaponBehavior>();
        std::vector<std::string> problems = content::applyWeaponValues(weapon, name, data);
        EXPECT_TRUE(problems.empty()) << problems.front();
        // A full magazine from the start: nothing reloads by itself.
        if (weapon.doReload) {
            EXPECT_EQ(weapon.bulletsLeft, weapon.bulletsPerClip) << name;
        }
    }
}

}  // namespace
