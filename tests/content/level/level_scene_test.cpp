// The real level scene, built from the shipped data: each mission opens its
// own setup at its own start point, and a death clears the markers it leaves.

#include "content/level/mission_data.h"
#include "content/scenes.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/ui/label.h"
#include "game/menus/main_menue.h"
#include "game/player/fps_player.h"
#include "game/progress/character_damage.h"
#include "game/scenario_hooks.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

namespace {

// Puts one mission's real scene into a world of its own. The mission is selected before scene 1 is
// loaded, because the load builds the level for whichever mission is current; selecting afterwards
// would leave the choice out of the build. The single tick of a sixtieth of a second gives the new
// objects one frame before a test looks at them. selectMission takes no world, so the choice lives
// outside this struct and is replaced when the next Level is made.
struct Level {
    engine::World world;
    explicit Level(int mission) {
        content::registerGameScenes(world);
        EXPECT_TRUE(game::selectMission(mission));
        world.scenes().loadNow(1);
        world.tick(1.0f / 60.0f);
    }
    engine::SceneObject& object(const char* name) {
        engine::SceneObject* o = world.find(name);
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }
};

TEST(LevelScene, EachMissionOpensItsOwnSetupAtItsStart) {
    content::MissionsData data = content::loadMissionsFile();
    ASSERT_EQ(data.error, "");
    for (int n = 1; n <= 17; ++n) {
        SCOPED_TRACE(n);
        // The log ring outlives each Level, so it is emptied before the scene is built. An error
        // logged for mission 3 would otherwise also fail the check at the end of mission 4, and
        // clearing it after the build would hide errors from loading.
        engine::log::clearRing();
        Level level(n);
        const content::MissionData& mission = data.missions[static_cast<std::size_t>(n)];
        glm::vec3 at = level.object("FPS Player").transform().position();
        EXPECT_LT(glm::distance(at, mission.start), 1e-3f);
        for (int other = 1; other <= 17; ++other) {
            // All 17 setups exist in every level and only the chosen one is active, so the lookup
            // has to reach inactive objects too.
            engine::SceneObject* setup = level.world.findAny("Mission " + std::to_string(other));
            ASSERT_NE(setup, nullptr);
            EXPECT_EQ(setup->activeInHierarchy(), other == n) << other;
        }
        // Every deer of the mission stands on its own, tagged as the data says.
        for (const content::DeerData& deer : mission.deer) {
            engine::SceneObject& d = level.object(deer.name.c_str());
            // A null parent means the deer is at the top of the scene, not under its "Mission n"
            // object.
            EXPECT_EQ(d.parent(), nullptr) << deer.name;
            EXPECT_EQ(d.tag(), deer.tag) << deer.name;
        }
        EXPECT_EQ(level.world.findWithTag("TotalEnemies")->getComponent<engine::Label>()->text,
                  std::to_string(mission.killTarget));
        EXPECT_FALSE(engine::log::contains("[error]"));
    }
}

TEST(LevelScene, ADeathRemovesTheFirstHeadMarkerAndArrow) {
    Level level(3);
    auto marker = [&](const char* name, const char* tag) -> engine::SceneObject& {
        engine::SceneObject& o = level.world.createObject(name);
        o.setTag(tag);
        return o;
    };
    // A Ref turns false once its object is destroyed, which lets the checks below ask about
    // markers that may be gone.
    engine::Ref<engine::SceneObject> head1 = marker("head 1", "Head");
    engine::Ref<engine::SceneObject> head2 = marker("head 2", "Head");
    engine::Ref<engine::SceneObject> arrow1 = marker("arrow 1", "arrow");
    auto* stag = level.object("STAG 1").getComponent<game::CharacterDamage>();

    stag->ApplyDamage(10.0f, {}, {}, {}, false, false, {}, 0.0f);
    level.world.tick(1.0f / 60.0f);
    EXPECT_TRUE(head1 && head2 && arrow1) << "a wound removes nothing";

    // One death takes one marker of each tag: of the two heads the one made first goes and the
    // other stays.
    stag->ApplyDamage(1000.0f, {}, {}, {}, false, false, {}, 0.0f);
    level.world.tick(1.0f / 60.0f);
    EXPECT_FALSE(head1);
    EXPECT_TRUE(head2);
    EXPECT_FALSE(arrow1);

    // The fallen body hit again clears the next ones, and still pays nothing.
    int coins = level.object("FPS Player").getComponent<game::FPSPlayer>()->PlayerCoins;
    // The coins were read after the kill, so any pay for it is already in the number, and equality
    // shows this hit adds none.
    stag->ApplyDamage(5.0f, {}, {}, {}, false, false, {}, 0.0f);
    level.world.tick(1.0f / 60.0f);
    EXPECT_FALSE(head2);
    EXPECT_EQ(level.object("FPS Player").getComponent<game::FPSPlayer>()->PlayerCoins, coins);
}

}  // namespace
