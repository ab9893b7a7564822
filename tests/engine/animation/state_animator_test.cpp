// The state animator's parameters, their reflection, and clips switched by
// an integer value.

#include "engine/animation/state_animator.h"
#include "engine/animation/animation.h"
#include "engine/core/world.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Exercises a component that stores named integers, floats and bools and can start animation clips
// when an integer takes a given value. The values are used directly, then through methods looked
// up by name, and last to drive an animation component on the same object. Clip rules are
// registered before the values are set, and a set value starts its clip at once, before any tick.
TEST(StateAnimator, ParametersKeepTheirValuesByNameAndKind) {
    World world;
    auto& a = world.createObject("STAG 1").addComponent<StateAnimator>();
    // An integer that was never set reads as 0, so only hasInteger tells it from a stored 0.
    EXPECT_EQ(a.getInteger("Response"), 0);
    EXPECT_FALSE(a.hasInteger("Response"));
    a.setInteger("Response", 3);
    a.setInteger("move", 2);
    a.setInteger("Response", 6);
    a.setFloat("Response", 0.5f);  // another kind, another value
    a.setBool("alert", true);
    EXPECT_EQ(a.getInteger("Response"), 6);
    EXPECT_EQ(a.getInteger("move"), 2);
    EXPECT_TRUE(a.hasInteger("Response"));
    EXPECT_FLOAT_EQ(a.getFloat("Response"), 0.5f);
    EXPECT_TRUE(a.getBool("alert"));
    // No bool has this name, and the integer 6 stored under it must not read as true.
    EXPECT_FALSE(a.getBool("Response"));
}

TEST(StateAnimator, ScriptsReadAndWriteItByReflection) {
    World world;
    auto& a = world.createObject("STAG 2").addComponent<StateAnimator>();
    const TypeInfo& info = a.typeInfo();
    EXPECT_EQ(info.name, "StateAnimator");
    const MethodInfo* set = info.method("setInteger");
    const MethodInfo* get = info.method("getInteger");
    ASSERT_TRUE(set && get);
    Value args[] = {Value::fromText("Response"), Value::fromInt(4)};
    set->invoke(a, args);
    // The span passes the name alone, as the getter takes no value.
    EXPECT_EQ(get->invoke(a, std::span<const Value>(args, 1)).asInt(), 4);
    EXPECT_EQ(a.getInteger("Response"), 4);
}

TEST(StateAnimator, AnIntegerValueCanCrossFadeAClipWhenItChanges) {
    World world;
    SceneObject& deer = world.createObject("deer");
    auto& animation = deer.addComponent<Animation>();
    for (const char* name : {"Walk", "Run"}) animation.addClip(AnimationClip::create(name, 1.0f, WrapMode::Loop));
    auto& animator = deer.addComponent<StateAnimator>();
    animator.onInteger("Response", 2, "Walk", 0.0f);
    animator.onInteger("Response", 3, "Run", 0.25f);

    animator.setInteger("Response", 2);
    EXPECT_TRUE(animation.isPlaying("Walk"));
    animator.setInteger("Response", 3);
    EXPECT_TRUE(animation.isPlaying("Run"));
    // Three ticks make 0.3 s, past the 0.25 s fade, so Walk has been let go; after two it could
    // still be fading out.
    world.tick(0.1f);
    world.tick(0.1f);
    world.tick(0.1f);
    EXPECT_FALSE(animation.isPlaying("Walk"));
    // A mark in mid-clip: a restart would put the time back to 0.
    animation["Run"].time = 0.5f;
    animator.setInteger("Response", 3);  // unchanged: no new fade, no restart
    EXPECT_FLOAT_EQ(animation["Run"].time, 0.5f);
    animator.setInteger("Response", 6);  // no clip for it
    EXPECT_TRUE(animation.isPlaying("Run"));
}

}  // namespace
}  // namespace engine
