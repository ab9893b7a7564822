// A spent case flies from the pool, clinks once on its first touch of the
// ground however it bounces, and goes back to the pool after its lifetime.

#include "kit/effects/shell_ejection.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/synth.h"
#include "engine/core/world.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/physics/rigid_body.h"
#include "kit/pool/object_pool.h"

#include <gtest/gtest.h>

namespace {

struct ShellWorld {
    engine::World world{engine::WorldOptions{.seed = 5}};
    kit::ObjectPool* pool = nullptr;
    engine::AudioClip* clink = nullptr;
    // The index addEntry returns. It is used to spawn copies, to count them with copiesOf, and is
    // also stored in each ejected case.
    int entry = 0;

    ShellWorld() {
        engine::SceneObject& ground = world.createObject("Ground");
        // The slab is 1 high and centred at -0.5, so its top face lies at y = 0 and a case spawned
        // at 1.2 has that far to fall.
        ground.transform().setPosition({0.0f, -0.5f, 0.0f});
        ground.addComponent<engine::BoxCollider>().size = {40.0f, 1.0f, 40.0f};

        clink = &engine::audioOf(world).addClip(engine::synth::click("clink"));
        engine::SceneObject& shell = world.createObject("Shell");
        shell.addComponent<engine::BoxCollider>().size = {0.02f, 0.02f, 0.04f};
        auto& body = shell.addComponent<engine::RigidBody>();
        body.mass = 0.04f;
        shell.addComponent<engine::AudioSource>();
        // Set before the shell is handed to the pool as the template, so the copies that fly carry
        // the clip whose plays the tests count.
        shell.addComponent<kit::ShellEjection>().dropSound = clink;

        pool = &world.createObject("ObjectPool").addComponent<kit::ObjectPool>();
        entry = pool->addEntry(shell, 2);
        world.tick(1.0f / 60.0f);
    }

    // An impulse divided by the mass of 0.04 gives the launch speed: 1 m/s sideways and 2 m/s up.
    // The returned reference stays readable after the case goes back to the pool, because the copy
    // is deactivated there and not destroyed.
    kit::ShellEjection& eject(float lifetime) {
        engine::SceneObject* copy = pool->spawn(entry, {0.0f, 1.2f, 0.0f}, glm::quat(1, 0, 0, 0));
        EXPECT_NE(copy, nullptr);
        copy->getComponent<engine::RigidBody>()->addForce({0.04f, 0.08f, 0.0f}, engine::ForceMode::Impulse);
        auto& shell = *copy->getComponent<kit::ShellEjection>();
        shell.RBPoolIndex = entry;
        shell.InitializeShell(0.25f, 0.25f, lifetime);
        return shell;
    }

    // The cast drops any part of a frame: 0.2 s is 12 frames, while 0.01 s would be none.
    void run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) world.tick(1.0f / 60.0f);
    }
};

TEST(ShellEjection, ClinksOnceOnFirstTouchThenReturnsToThePool) {
    ShellWorld w;
    kit::ShellEjection& shell = w.eject(3.0f);
    EXPECT_TRUE(shell.flying);
    EXPECT_FALSE(shell.landed);
    // At 2 m/s upwards the case is near the top of its arc after 0.2 s.
    w.run(0.2f);
    EXPECT_FALSE(shell.landed) << "still in the air, rising and falling on gravity alone";
    EXPECT_EQ(engine::audioOf(w.world).playCount(*w.clink), 0);

    // This brings the total to 1.5 s, past a landing at roughly 0.74 s under ordinary gravity but
    // well short of the 3 s lifetime.
    w.run(1.3f);
    EXPECT_TRUE(shell.landed);
    EXPECT_EQ(engine::audioOf(w.world).playCount(*w.clink), 1);
    EXPECT_TRUE(shell.object().activeSelf());
    EXPECT_GT(shell.object().transform().position().x, 0.05f) << "thrown sideways";

    w.run(2.0f);
    EXPECT_EQ(engine::audioOf(w.world).playCount(*w.clink), 1) << "bounces and rolling make no more sound";
    EXPECT_FALSE(shell.object().activeSelf()) << "back in the pool after its lifetime";
    EXPECT_FALSE(shell.flying);
}

TEST(ShellEjection, APooledCaseIsLentOutAgainAndFliesAfresh) {
    ShellWorld w;
    kit::ShellEjection& first = w.eject(0.5f);
    w.run(1.0f);
    ASSERT_FALSE(first.object().activeSelf());
    kit::ShellEjection& second = w.eject(5.0f);
    kit::ShellEjection& third = w.eject(5.0f);
    // The pool holds two copies and the first is back, so two more cases fit without growing it.
    EXPECT_EQ(w.pool->copiesOf(w.entry), 2u) << "no copies made in play";
    // Either order is accepted, since the test does not depend on which free copy the pool lends
    // first.
    EXPECT_TRUE(&second == &first || &third == &first) << "the returned copy is reused";
    EXPECT_FALSE(first.landed);
    // No frame has run since the spawn, so the new lifetime must still be whole, with nothing left
    // over from the earlier 0.5 s flight.
    EXPECT_FLOAT_EQ(first.lifeLeft, 5.0f);
}

}  // namespace
