// The SDL device and the fall back to silent mixing when it cannot open. SDL's
// dummy driver runs a real device thread without a sound card.

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/log/log.h"

#include "audio_test_support.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace engine {
namespace {

TEST(SdlAudioDevice, MixesOnTheDeviceThreadAndSoundsEnd) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    World world({.headless = false});
    AudioSystem& audio = audioOf(world);
    ASSERT_EQ(audio.deviceName(), "sdl");

    auto& source = world.createObject("speaker").addComponent<AudioSource>();
    auto& clip = audio.addClip(testing::constantClip("beep", 2400, 0.3f));
    source.clip = &clip;
    source.play();
    source.playScheduled(audio.dspTime() + 0.02);
    for (int i = 0; i < 50; ++i) source.playOneShot(&clip, 0.1f);  // commands pile up while the device runs
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (source.isPlaying() && std::chrono::steady_clock::now() < deadline) {
        world.tick(testing::kFrame);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_FALSE(source.isPlaying());
    EXPECT_GT(audio.dspTime(), 0.05);
    EXPECT_EQ(audio.playCount(clip), 52);
}

TEST(SdlAudioDevice, FallsBackToSilentMixingWithAWarning) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    log::clearRing();
    World world({.headless = false});
    AudioSystem& audio = audioOf(world);
    EXPECT_EQ(audio.deviceName(), "null");
    EXPECT_TRUE(log::contains("no sound device"));
    world.tick(0.5f);
    EXPECT_DOUBLE_EQ(audio.dspTime(), 0.1);  // one frame is at most 0.1 s
}

}  // namespace
}  // namespace engine
