// Voices nobody hears are only moved on, not mixed: a mixer that advances
// must keep every position, start, end and the clock exactly where mixing
// would, so a sound is heard from the right place once it is mixed again.

#include "engine/audio/mixer.h"

#include "audio_test_support.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace engine {
namespace {

using testing::CapturingWorld;
using testing::constantClip;
using testing::kFrame;
using testing::rampClip;

MixCommand startOf(const AudioClip& clip, int slot, VoiceParams params, std::int64_t atSample = -1) {
    MixCommand c;
    c.kind = MixCommand::Kind::Start;
    c.slot = static_cast<std::uint8_t>(slot);
    c.generation = 1;
    const ClipSamples& frames = *clip.data();
    if (frames.format == SampleFormat::Pcm16) {
        c.pcm16 = frames.pcm16.data();
        c.pcmStep = frames.pcmStep;
    } else {
        c.samples = frames.interleaved.data();
    }
    c.frames = frames.frames;
    c.channels = static_cast<std::uint8_t>(frames.channels);
    c.rateRatio = static_cast<double>(frames.sampleRate) / kMixRate;
    c.atSample = atSample;
    c.params = params;
    return c;
}

MixCommand commandOf(MixCommand::Kind kind, int slot) {
    MixCommand c;
    c.kind = kind;
    c.slot = static_cast<std::uint8_t>(slot);
    c.generation = 1;
    return c;
}

VoiceParams paramsOf(float gain, float pitch, bool loop) {
    VoiceParams p;
    p.gainLeft = p.gainRight = gain;
    p.pitch = pitch;
    p.loop = loop;
    return p;
}

std::string eventsOf(Mixer& mixer) {
    std::string text;
    MixEvent e;
    while (mixer.nextEvent(e)) text += (e.kind == MixEvent::Kind::Started ? "S" : "E") + std::to_string(e.slot) + " ";
    return text;
}

// One timed command: sent before the block that begins at `atSample`.
struct Timed {
    std::int64_t atSample;
    MixCommand command;
};

TEST(UnheardMix, AdvancingKeepsEveryVoiceWhereMixingWould) {
    auto ramp = rampClip("ramp", 1000);
    auto ramp16 = AudioClip::toPcm16(rampClip("ramp16", 777));
    auto slow = AudioClip::create("slow", 1, std::vector<float>(500, 0.25f), kMixRate / 2);
    auto stereo = AudioClip::create("st", 2, std::vector<float>(2 * 640, 0.5f));

    MixCommand louder = commandOf(MixCommand::Kind::SetParams, 0);
    louder.params = paramsOf(0.9f, 1.3f, false);
    MixCommand hold = commandOf(MixCommand::Kind::SetParams, 2);
    hold.params = paramsOf(0.4f, 0.0f, true);
    MixCommand seek = commandOf(MixCommand::Kind::Seek, 3);
    seek.position = 420.0;
    MixCommand stopLater = commandOf(MixCommand::Kind::Stop, 4);
    stopLater.atSample = 2100;

    const std::vector<Timed> script = {
        {0, startOf(*ramp, 0, paramsOf(0.3f, 1.3f, false))},          // one-shot at a fractional pitch
        {0, startOf(*ramp16, 1, paramsOf(0.0f, 1.7f, true))},         // 16-bit loop, silent
        {0, startOf(*ramp, 2, paramsOf(0.4f, 0.75f, true))},          // loop, then held still
        {0, startOf(*slow, 3, paramsOf(0.5f, 1.0f, true))},           // half-rate clip, then sought
        {333, startOf(*stereo, 4, paramsOf(0.2f, 2.5f, true), 700)},  // scheduled, then stopped
        {333, louder},
        {666, hold},
        {999, seek},
        {1332, startOf(*ramp, 5, paramsOf(0.0f, 3.0f, false))},  // silent one-shot that ends
        {1998, commandOf(MixCommand::Kind::Stop, 2)},
        {1998, stopLater},
    };

    // The same commands through a mixer that mixes and one that only advances,
    // in blocks that do not divide the clips.
    auto mixed = std::make_unique<Mixer>();
    auto advanced = std::make_unique<Mixer>();
    std::vector<float> buffer(2 * 333);
    std::size_t next = 0;
    for (std::int64_t at = 0; at < 3330; at += 333) {
        for (; next < script.size() && script[next].atSample == at; ++next) {
            mixed->submit(script[next].command);
            advanced->submit(script[next].command);
        }
        mixed->mix(buffer.data(), 333);
        advanced->advance(333);
        ASSERT_EQ(advanced->samplesMixed(), mixed->samplesMixed());
        ASSERT_EQ(eventsOf(*advanced), eventsOf(*mixed)) << "block at " << at;
        for (int slot = 0; slot < 6; ++slot)
            ASSERT_EQ(advanced->voicePosition(slot), mixed->voicePosition(slot))
                << "slot " << slot << " block at " << at;
    }
    EXPECT_EQ(next, script.size());

    // Mixed again from here, both sound the same to the last bit.
    std::vector<float> other(buffer.size());
    for (int block = 0; block < 4; ++block) {
        mixed->mix(buffer.data(), 333);
        advanced->mix(other.data(), 333);
        ASSERT_EQ(other, buffer) << "block " << block;
    }
}

TEST(UnheardMix, ASilentVoiceTurnedUpIsHeardFromWhereItWouldBe) {
    // One voice silent for its first 1000 samples, one heard all along; the
    // first must join the second exactly once its gain ramp is over, and both
    // end on the same sample.
    auto clip = rampClip("ramp", 3000);
    for (float pitch : {1.0f, 1.37f}) {
        auto late = std::make_unique<Mixer>();
        auto always = std::make_unique<Mixer>();
        late->submit(startOf(*clip, 0, paramsOf(0.0f, pitch, false)));
        always->submit(startOf(*clip, 0, paramsOf(1.0f, pitch, false)));
        std::vector<float> lateOut, alwaysOut;
        std::vector<float> buffer(2 * 250);
        for (int block = 0; block < 12; ++block) {
            if (block == 4) {
                MixCommand up = commandOf(MixCommand::Kind::SetParams, 0);
                up.params = paramsOf(1.0f, pitch, false);
                late->submit(up);
            }
            late->mix(buffer.data(), 250);
            lateOut.insert(lateOut.end(), buffer.begin(), buffer.end());
            always->mix(buffer.data(), 250);
            alwaysOut.insert(alwaysOut.end(), buffer.begin(), buffer.end());
        }
        for (std::size_t i = 0; i < 2 * 1000; ++i) ASSERT_EQ(lateOut[i], 0.0f) << "pitch " << pitch << " at " << i;
        for (std::size_t i = 2 * (1000 + 64); i < lateOut.size(); ++i)
            ASSERT_EQ(lateOut[i], alwaysOut[i]) << "pitch " << pitch << " at " << i / 2;
        EXPECT_EQ(eventsOf(*late), eventsOf(*always));
        EXPECT_EQ(late->voicePosition(0), always->voicePosition(0));
    }
}

// A headless world that nobody listens to keeps the same audio clock, play
// positions, ends and tallies as one whose mix is captured.
TEST(UnheardMix, AWorldNobodyListensToKeepsTheSameTimeline) {
    struct Run {
        World world;
        AudioSystem& audio = audioOf(world);
        AudioSource* loop = nullptr;
        AudioSource* shot = nullptr;
        AudioSource* far = nullptr;
        std::vector<float> out;

        explicit Run(bool capture) {
            if (capture) audio.captureOutput(&out);
            loop = &speaker(rampClip("loop", 1234));
            loop->loop = true;
            loop->pitch = 1.21f;
            loop->volume = 0.0f;
            shot = &speaker(constantClip("shot", 5000, 0.5f));
            far = &speaker(rampClip("far", 2000));
            far->spatialBlend = 1.0f;
            far->maxDistance = 50.0f;
            far->transform().setPosition({900.0f, 0.0f, 0.0f});
            loop->play();
            far->play();
            shot->playScheduled(0.05);
        }
        ~Run() { audio.captureOutput(nullptr); }
        AudioSource& speaker(std::shared_ptr<AudioClip> clip) {
            auto& s = world.createObject("speaker").addComponent<AudioSource>();
            s.clip = &audio.addClip(std::move(clip));
            return s;
        }
    };
    Run heard(true), unheard(false);
    for (int frame = 0; frame < 40; ++frame) {
        if (frame == 10) {
            heard.loop->volume = unheard.loop->volume = 1.0f;
            heard.far->pitch = unheard.far->pitch = 0.8f;
        }
        if (frame == 25) {
            heard.loop->stop();
            unheard.loop->stop();
        }
        heard.world.tick(kFrame);
        unheard.world.tick(kFrame);
        ASSERT_EQ(unheard.audio.dspTime(), heard.audio.dspTime());
        for (auto member : {&Run::loop, &Run::shot, &Run::far}) {
            ASSERT_EQ((unheard.*member)->isPlaying(), (heard.*member)->isPlaying()) << "frame " << frame;
            ASSERT_EQ((unheard.*member)->time(), (heard.*member)->time()) << "frame " << frame;
        }
    }
    EXPECT_FALSE(heard.shot->isPlaying());  // the one-shot ran out inside the run
    EXPECT_FALSE(heard.far->isPlaying());
    EXPECT_FALSE(heard.out.empty());
    EXPECT_TRUE(unheard.out.empty());
    for (const char* name : {"loop", "shot", "far"})
        EXPECT_EQ(unheard.audio.playCount(name), heard.audio.playCount(name)) << name;
}

}  // namespace
}  // namespace engine
