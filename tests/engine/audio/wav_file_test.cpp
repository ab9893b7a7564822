// WAV files: what goes out comes back, and damaged or unsupported files are
// refused with a message naming the file.

#include "engine/audio/wav_file.h"

#include "engine/log/log.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace engine {
namespace {

// Builds a 44100 Hz sine followed by two samples near the ends of the range. The total must be a
// whole number of frames: stereo gives 602 + 2 = 604 samples, or 302 frames, and mono gives 301 +
// 3 = 304. The upper sample is 0.999 because 16-bit audio has no exact +1.0; its largest value is
// 32767.
std::shared_ptr<AudioClip> sampleClip(int channels) {
    std::vector<float> v;
    for (int i = 0; i < 301 * channels; ++i) v.push_back(std::sin(static_cast<float>(i) * 0.37f) * 0.9f);
    v.push_back(-1.0f);
    v.push_back(0.999f);
    if (channels == 1) v.push_back(0.0f);
    return AudioClip::create("tone", channels, std::move(v), 44100);
}

TEST(WavFile, RoundTripKeepsTheSoundThroughAFile) {
    struct Case {
        int channels;
        WavEncoding encoding;
        // Floats must come back exactly. 16-bit samples may be off by half a step of 1/32768,
        // which is the most that rounding to the nearest step can add.
        float tolerance;
    };
    auto dir = std::filesystem::temp_directory_path();
    for (Case c : {Case{1, WavEncoding::Float32, 0.0f}, Case{2, WavEncoding::Float32, 0.0f},
                   Case{1, WavEncoding::Pcm16, 0.5f / 32768}, Case{2, WavEncoding::Pcm16, 0.5f / 32768}}) {
        auto clip = sampleClip(c.channels);
        // The clip's name is later expected to be this file name without folder and extension.
        // Cases with the same channel count share the path, so each one removes its file before
        // the next writes.
        std::string path = (dir / ("deerhunt_wav_roundtrip_" + std::to_string(c.channels) + ".wav")).string();
        ASSERT_TRUE(saveWav(*clip, path, c.encoding));
        WavResult back = loadWav(path);
        std::filesystem::remove(path);
        ASSERT_TRUE(back.clip) << back.error;
        EXPECT_EQ(back.clip->name(), "deerhunt_wav_roundtrip_" + std::to_string(c.channels));
        EXPECT_EQ(back.clip->channels(), c.channels);
        EXPECT_EQ(back.clip->sampleRate(), 44100);
        ASSERT_EQ(back.clip->frameCount(), clip->frameCount());
        for (std::size_t i = 0; i < clip->samples().size(); ++i)
            ASSERT_NEAR(back.clip->samples()[i], clip->samples()[i], c.tolerance) << "sample " << i;
    }
}

// Encodes afresh on each call, so the damage done by one case cannot reach the next.
std::vector<std::uint8_t> goodFile() {
    return encodeWav(*sampleClip(1), WavEncoding::Pcm16);
}

// Writes low byte first, as WAV fields are stored. There is no bounds check: both at and at + 1
// must lie inside the buffer.
void put16(std::vector<std::uint8_t>& b, std::size_t at, std::uint16_t v) {
    b[at] = static_cast<std::uint8_t>(v & 0xFF);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

TEST(WavFile, DamagedOrUnsupportedFilesAreRefusedWithAReason) {
    // Header layout of what encodeWav writes: fmt body at 20, data size at 40.
    struct Case {
        const char* what;
        std::function<void(std::vector<std::uint8_t>&)> damage;
        const char* reason;
    };
    // Each edit leaves the rest of the header as it was, so one change can break several rules at
    // once. Six channels, for example, no longer fit the block size, yet the message must still
    // name the channels. Cutting 101 bytes off the end leaves the data size at 40 promising more
    // than is there, while resizing to 36 ends the file just before the data chunk.
    std::vector<Case> cases = {
        {"empty", [](auto& b) { b.clear(); }, "not a WAV file"},
        {"not RIFF", [](auto& b) { b[0] = 'X'; }, "not a WAV file"},
        {"cut short", [](auto& b) { b.erase(b.end() - 101, b.end()); }, "cut short"},
        {"no data chunk", [](auto& b) { b.resize(36); }, "no data chunk"},
        {"no format chunk", [](auto& b) { b[12] = 'x'; }, "no format chunk"},
        {"24-bit", [](auto& b) { put16(b, 34, 24); }, "24-bit PCM"},
        {"8-bit", [](auto& b) { put16(b, 34, 8); }, "8-bit PCM"},
        {"a-law", [](auto& b) { put16(b, 20, 6); }, "format code 0x6"},
        {"six channels", [](auto& b) { put16(b, 22, 6); }, "6 channels"},
        {"bad block size", [](auto& b) { put16(b, 32, 3); }, "block size 3"},
        {"zero rate", [](auto& b) { b[24] = b[25] = b[26] = b[27] = 0; }, "sample rate is 0"},
    };
    for (const Case& c : cases) {
        auto bytes = goodFile();
        c.damage(bytes);
        WavResult r = decodeWav(bytes, "sounds/gun.wav", "gun");
        EXPECT_FALSE(r.clip) << c.what;
        EXPECT_NE(r.error.find("sounds/gun.wav: "), std::string::npos) << c.what << ": " << r.error;
        EXPECT_NE(r.error.find(c.reason), std::string::npos) << c.what << ": " << r.error;
    }
}

TEST(WavFile, AMissingFileIsReportedAndLogged) {
    // Emptied first, so that a match below can only come from this load.
    log::clearRing();
    WavResult r = loadWav("/nonexistent/deerhunt/steps.wav");
    EXPECT_FALSE(r.clip);
    EXPECT_NE(r.error.find("/nonexistent/deerhunt/steps.wav"), std::string::npos);
    EXPECT_TRUE(log::contains("/nonexistent/deerhunt/steps.wav"));
}

TEST(WavFile, UnknownChunksAreSkippedAndBadFloatsSilenced) {
    auto clip = AudioClip::create("f", 1, {0.5f, std::nanf(""), -0.25f, INFINITY});
    auto bytes = encodeWav(*clip, WavEncoding::Float32);
    // A LIST chunk of odd length (padded) before the data chunk.
    std::vector<std::uint8_t> list = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
    // Offset 36 follows the 12-byte RIFF header and the 24-byte fmt chunk. The inserted chunk
    // states 3 bytes but takes up 4, so a reader that skips only 3 would look for the next chunk
    // one byte early.
    bytes.insert(bytes.begin() + 36, list.begin(), list.end());
    WavResult r = decodeWav(bytes, "f.wav", "f");
    ASSERT_TRUE(r.clip) << r.error;
    // Must hold before the four samples are indexed.
    ASSERT_EQ(r.clip->frameCount(), 4);
    EXPECT_EQ(r.clip->samples()[0], 0.5f);
    EXPECT_EQ(r.clip->samples()[1], 0.0f);
    EXPECT_EQ(r.clip->samples()[2], -0.25f);
    EXPECT_EQ(r.clip->samples()[3], 0.0f);
}

}  // namespace
}  // namespace engine
