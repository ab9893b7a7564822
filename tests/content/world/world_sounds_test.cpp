// The ground's and the deer's sounds: a footstep for what is underfoot, a
// snort when a deer breaks into a run and hooves while it runs.

#include "content/world_sounds.h"
#include "content/deer/deer_builder.h"
#include "content/deer/deer_voice.h"
#include "content/landscape/landscape.h"
#include "content/level/ground_sounds.h"
#include "content/menu/menu_music.h"
#include "content/sounds.h"

#include "engine/animation/state_animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/world.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(WorldSounds, EverySurfaceAndSettingHasItsOwnSound) {
    engine::World world;
    std::set<engine::AudioClip*> clips;
    // Walks the surfaces by number, which covers them all only while Water is the last one and the
    // values have no gaps.
    for (int s = 0; s <= static_cast<int>(content::GroundSurface::Water); ++s) {
        engine::AudioClip* clip = content::footstepClip(world, static_cast<content::GroundSurface>(s));
        ASSERT_NE(clip, nullptr);
        EXPECT_GT(clip->length(), 0.05f);
        clips.insert(clip);
    }
    for (const content::Setting& setting : content::allSettings()) {
        engine::AudioClip* loop = content::ambienceClip(world, setting.ambience);
        ASSERT_NE(loop, nullptr);
        EXPECT_GT(loop->length(), 8.0f);
        clips.insert(loop);
    }
    // Seven footsteps and one loop per setting, all different: with five settings that is 12. Two
    // of them sharing a clip would make the set smaller. A new surface changes the 7.
    EXPECT_EQ(clips.size(), 7u + content::allSettings().size());
    EXPECT_EQ(content::footstepClip(world, content::GroundSurface::Snow),
              content::footstepClip(world, content::GroundSurface::Snow));  // made once
    EXPECT_GT(content::levelMusicClip(world)->length(), 20.0f);
    // The one menu loop: the long, calm outdoor one.
    EXPECT_NEAR(content::menuMusicClip(world)->length(), content::kMenuMusicSeconds, 0.01f);
}

TEST(WorldSounds, FootstepsFollowTheGroundUnderfoot) {
    content::LandscapeSettings settings;
    settings.size = 320.0f;
    settings.hillHeight = 3.0f;
    // No trees and low hills keep the plan simple, with a single pond to stand in.
    settings.treeCount = 0;
    settings.look = *content::findSetting("misty lakeside");
    // Set after the look is assigned, because that assignment overwrites the cover and would undo
    // the 1.
    settings.look.cover.ponds = 1;
    settings.coverRadius = 120.0f;
    content::LandscapePlan plan = content::planLandscape(settings);
    ASSERT_EQ(plan.ponds.size(), 1u);
    engine::World world;
    content::buildLandscape(world, plan);
    engine::SceneObject& player = world.createObject("FPS Player");
    content::attachFootsteps(player, nullptr);
    auto* steps = player.getComponent<content::GroundFootsteps>();
    // Mud is the answer for ground that is not water. It is passed to surfaceUnder below, so the
    // dry point must give it back and the wet one must override it.
    steps->ground = content::GroundSurface::Mud;
    world.tick(1.0f / 60.0f);

    glm::vec2 pond = plan.ponds[0].center;
    // The pond's centre is a 2D point, so its y is the world's z. The feet are put 0.3 below the
    // water's level.
    glm::vec3 inWater{pond.x, plan.ponds[0].level - 0.3f, pond.y};
    EXPECT_EQ(content::surfaceUnder(world, inWater, steps->ground, &player), content::GroundSurface::Water);
    // Three radii from the centre is well past the shore: for a radius of 10 that is 30 m out. The
    // height is then read from the plan so that the point lies on the ground.
    glm::vec3 dry{pond.x + plan.ponds[0].radius * 3.0f, 0.0f, pond.y};
    dry.y = plan.heights.heightAt(dry.x, dry.z);
    EXPECT_EQ(content::surfaceUnder(world, dry, steps->ground, &player), content::GroundSurface::Mud);

    player.transform().setPosition(inWater);
    // The message goes to the player by name, and the counter shows that the footsteps component
    // received it once.
    player.send("PlayFootstep");
    EXPECT_EQ(steps->steps, 1);
}

TEST(WorldSounds, ADeerSnortsWhenItBreaksIntoARunAndDrumsWhileItRuns) {
    engine::World world;
    content::DeerBlueprint blueprint;
    blueprint.name = "STAG 1";
    engine::SceneObject& deer = content::DeerBuilder().build(world, blueprint);
    content::giveDeerVoiceAndShadow(deer);
    auto* voice = deer.getComponent<content::DeerVoice>();
    auto* animator = deer.getComponent<engine::StateAnimator>();
    auto* source = deer.getComponent<engine::AudioSource>();
    ASSERT_TRUE(voice && animator && source);
    EXPECT_NE(world.find("STAG 1/Shadow"), nullptr);
    world.tick(1.0f / 60.0f);
    // Response 3 sets the deer running. Two ticks follow before the checks, so the count of 1 also
    // shows that the snort is not repeated on each frame of the run.
    animator->setInteger("Response", 3);
    world.tick(1.0f / 60.0f);
    world.tick(1.0f / 60.0f);
    EXPECT_EQ(voice->snorts, 1);
    EXPECT_TRUE(source->isPlaying());
    // The deer's source holds the hooves clip, so the snort is checked through the voice's counter
    // instead.
    EXPECT_EQ(source->clip.get(), content::deerHoovesClip(world));
    // Leaving the run must silence the hooves within one tick and must not cause another snort.
    animator->setInteger("Response", 2);
    world.tick(1.0f / 60.0f);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(voice->snorts, 1);
}

}  // namespace
