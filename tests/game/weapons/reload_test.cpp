// The reload state machine: a magazine in one step after reloadTime, bullet
// by bullet as a chain of steps (the first bullet at once), the reasons a
// reload never begins, and CheckForReload's answer to the movement controller.

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/synth.h"
#include "engine/core/world.h"
#include "game/weapons/weapon_behavior.h"
#include "game/weapons/weapon_rig.h"
#include "kit/player/sights_controller.h"

#include <gtest/gtest.h>

namespace {

// Builds a weapon whose clip, reserve and step size are given by the test, starts its Reload
// sequence by hand and lets simulated time pass in ticks of a sixtieth of a second. Each case gets
// a fresh rig, so play counts and world time start over. The constructor has already run the
// settling time when the test body begins, so a reload can be refused for being too early only if
// a shorter settle is passed. Checks made right after reload() see the sequence's first step,
// since no tick has passed yet.
struct ReloadRig {
    engine::World world{engine::WorldOptions{.seed = 17}};
    game::WeaponBehavior* w = nullptr;
    engine::AudioClip* insert = nullptr;
    engine::AudioClip* last = nullptr;

    ReloadRig(int perClip, int toReload, int left, int reserve, float settle = 2.1f) {
        insert = &engine::audioOf(world).addClip(engine::synth::click("insert"));
        last = &engine::audioOf(world).addClip(engine::synth::click("last", 900.0f));
        engine::SceneObject& player = world.createObject("FPS Player");
        auto& sights = player.addComponent<kit::SightsController>();
        sights.setEnabled(false);
        engine::SceneObject& holder = world.createObject("weaponObj", &player);
        for (int i = 0; i < 3; ++i) holder.addComponent<engine::AudioSource>();
        engine::SceneObject& weapon = world.createObject("Weapon", &holder);
        w = &weapon.addComponent<game::WeaponBehavior>();
        // The weapon's own start and frame update are not under test: only its sequences run.
        w->setEnabled(false);
        w->IronsightsComponent = sights;
        game::gatherRig(*w);
        game::gatherAudio(*w, true);
        w->bulletsPerClip = perClip;
        w->bulletsToReload = toReload;
        w->bulletsLeft = left;
        w->ammo = reserve;
        w->reloadTime = 0.5f;
        w->reloadSnd = insert;
        w->reloadLastSnd = last;
        // Puts the last shot far in the past, so that the fireRate check in CheckForReload does
        // not refuse unless a test moves this time.
        w->shootStartTime = -16.0f;
        run(settle);  // by default past the level's first two seconds
    }
    void run(float seconds) {
        // Adding 0.5 rounds to the nearest whole tick, where plain truncation could lose one to
        // float error: 0.45 s gives 27 ticks and 2.1 s gives 126.
        for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i) world.tick(1.0f / 60.0f);
    }
    bool reloading() const { return game::sightsReloading(*w); }
    int played(const engine::AudioClip* clip) { return engine::audioOf(world).playCount(*clip); }
    // The name must match the one the tests pass to isRoutineRunning, or their checks that the
    // sequence has ended would pass without proving anything.
    void reload() { w->startRoutine("Reload", w->Reload()); }
};

// The amount moved is the smaller of the gap and the reserve: 10 of 30 leaves a gap of 20, so a
// reserve of 15 gives 25 and 0, while 50 gives 30 and 30. The two runs look at 27 and 33 ticks, on
// either side of the 0.5 s reloadTime.
TEST(Reload, AMagazineGoesInAfterReloadTimeTakingWhatTheReserveHas) {
    const struct {
        int left, reserve, leftAfter, reserveAfter;
    } cases[] = {{10, 15, 25, 0}, {10, 50, 30, 30}, {0, 30, 30, 0}};
    for (const auto& c : cases) {
        ReloadRig rig(30, 30, c.left, c.reserve);
        rig.reload();
        EXPECT_TRUE(rig.reloading());
        EXPECT_EQ(rig.played(rig.insert), 1);
        rig.run(0.45f);
        EXPECT_EQ(rig.w->bulletsLeft, c.left) << "nothing moves before reloadTime";
        rig.run(0.1f);
        EXPECT_EQ(rig.w->bulletsLeft, c.leftAfter);
        EXPECT_EQ(rig.w->ammo, c.reserveAfter);
        EXPECT_FALSE(rig.reloading());
    }
}

// With one bullet per step, 4 of 6 becomes 5 at once and 6 at 0.5 s, and a further step at 1.0 s
// only resets bulletsReloaded. The routine therefore outlives the reloading flag by one step, so
// the two must not be treated as the same state.
TEST(Reload, BulletByBulletLoadsTheFirstAtOnceAndClosesOneStepAfterTheLast) {
    ReloadRig rig(6, 1, 4, 20);
    rig.reload();
    EXPECT_EQ(rig.w->bulletsLeft, 5) << "the first bullet goes in at once";
    EXPECT_EQ(rig.w->ammo, 19);
    EXPECT_TRUE(rig.reloading());
    EXPECT_EQ(rig.played(rig.insert), 1);
    EXPECT_EQ(rig.played(rig.last), 0);

    rig.run(0.55f);
    EXPECT_EQ(rig.w->bulletsLeft, 6);
    EXPECT_EQ(rig.w->ammo, 18);
    EXPECT_EQ(rig.played(rig.last), 1) << "the last bullet has its own sound";
    EXPECT_FALSE(rig.reloading()) << "reloading clears with the last bullet";
    EXPECT_EQ(rig.w->bulletsReloaded, 2);

    rig.run(0.5f);
    EXPECT_EQ(rig.w->bulletsReloaded, 0) << "the closing step finds the tube full";
    EXPECT_EQ(rig.w->bulletsLeft, 6);
    EXPECT_EQ(rig.w->ammo, 18);
    EXPECT_FALSE(rig.w->isRoutineRunning("Reload"));
}

// Three bullets are missing: one goes in at once and the others at 0.5 s and 1.0 s, which takes
// the reserve from 20 to 17.
TEST(Reload, AStoredZeroStillLoadsOneBulletPerStep) {
    ReloadRig rig(6, 0, 3, 20);
    rig.reload();  // would never return with zero bullets per step
    EXPECT_EQ(rig.w->bulletsLeft, 4);
    rig.run(1.05f);
    EXPECT_EQ(rig.w->bulletsLeft, 6);
    EXPECT_EQ(rig.w->ammo, 17);
    EXPECT_EQ(rig.w->bulletsToReload, 0) << "the stored value is left alone";
    rig.run(1.0f);
    EXPECT_FALSE(rig.w->isRoutineRunning("Reload"));
}

// The clip goes from 2 to 3 at once and to 4 at 0.5 s, which empties the reserve. The sequence
// must end there although two places are still free.
TEST(Reload, RunsOutOfReserveMidwayAndStops) {
    ReloadRig rig(6, 1, 2, 2);
    rig.reload();
    rig.run(1.6f);
    EXPECT_EQ(rig.w->bulletsLeft, 4);
    EXPECT_EQ(rig.w->ammo, 0);
    EXPECT_FALSE(rig.reloading());
    EXPECT_FALSE(rig.w->isRoutineRunning("Reload"));
}

TEST(Reload, NeverBeginsWithoutReserveDuringAStrikeOrInTheLevelsFirstSeconds) {
    {
        ReloadRig rig(30, 30, 5, 0);
        rig.reload();
        EXPECT_FALSE(rig.reloading());
        rig.run(1.0f);
        EXPECT_EQ(rig.w->bulletsLeft, 5);
    }
    {
        ReloadRig rig(30, 30, 5, 40);
        rig.w->meleeActive = true;
        rig.reload();
        EXPECT_FALSE(rig.reloading());
        EXPECT_EQ(rig.played(rig.insert), 0);
    }
    {
        // 90 ticks leave the world at 1.5 s, so the first attempt is refused. The 0.7 s that
        // follow bring it to 2.2 s, and the refused attempt must not block the second.
        ReloadRig rig(30, 30, 5, 40, 1.5f);
        rig.reload();
        EXPECT_FALSE(rig.reloading()) << "the level is still settling in";
        rig.run(0.7f);
        rig.reload();
        EXPECT_TRUE(rig.reloading()) << "after two seconds it may";
    }
}

TEST(CheckForReload, AnswersTrueOnlyWhenItsSequenceBeganReloading) {
    {
        ReloadRig rig(30, 30, 30, 40);
        EXPECT_FALSE(rig.w->CheckForReload()) << "a full magazine";
    }
    {
        ReloadRig rig(30, 30, 10, 0);
        EXPECT_FALSE(rig.w->CheckForReload()) << "no reserve";
    }
    {
        ReloadRig rig(30, 30, 10, 40);
        // Sets the last shot to the present moment, so no time has passed since it.
        rig.w->shootStartTime = static_cast<float>(rig.world.time().time);
        EXPECT_FALSE(rig.w->CheckForReload()) << "a shot within fireRate";
    }
    {
        ReloadRig rig(30, 30, 10, 40);
        rig.w->meleeActive = true;  // passes the checks, but the sequence ends at its first step
        EXPECT_FALSE(rig.w->CheckForReload());
        EXPECT_FALSE(rig.reloading());
    }
    {
        ReloadRig rig(30, 30, 10, 40);
        EXPECT_TRUE(rig.w->CheckForReload());
        EXPECT_TRUE(rig.reloading());
        EXPECT_TRUE(rig.w->sprintReloadState);
        // The answer means that this call began a reload, not that one is in progress, so a second
        // call gives false while the first reload still runs.
        EXPECT_FALSE(rig.w->CheckForReload()) << "already reloading";
    }
}

}  // namespace
