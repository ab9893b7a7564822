#pragma once
// What the main thread tells the mixer and what the mixer tells back. Plain
// values only: they cross threads through lock-free queues.

#include <cstdint>
#include <limits>

namespace engine {

inline constexpr int kMaxVoices = 64;
inline constexpr std::int64_t kNever = std::numeric_limits<std::int64_t>::max();

// How one voice sounds right now; the main thread recomputes it from its
// source and the listener every frame and sends it when it changed.
struct VoiceParams {
    float gainLeft = 1.0f;
    float gainRight = 1.0f;
    float pitch = 1.0f;  // 0 holds the voice still
    bool loop = false;
    friend bool operator==(const VoiceParams&, const VoiceParams&) = default;
};

struct MixCommand {
    enum class Kind : std::uint8_t { Start, Stop, Pause, Resume, SetParams, Seek };
    Kind kind = Kind::Start;
    std::uint8_t slot = 0;
    std::uint32_t generation = 0;  // stale commands for a reused slot are ignored
    VoiceParams params;            // Start, SetParams
    // Start: the frames (kept alive by the main thread until the voice ends),
    // float or, when pcm16 is set, 16-bit values of pcmStep each.
    const float* samples = nullptr;
    const std::int16_t* pcm16 = nullptr;
    float pcmStep = 0.0f;
    std::int64_t frames = 0;
    std::uint8_t channels = 1;
    double rateRatio = 1.0;  // clip rate / mix rate
    // Start: first mixed sample, or -1 for at once. Stop: sample to stop at, -1 for at once.
    std::int64_t atSample = -1;
    double position = 0.0;  // Start, Seek: clip frame to play from
};

struct MixEvent {
    enum class Kind : std::uint8_t { Started, Ended };
    Kind kind = Kind::Ended;
    std::uint8_t slot = 0;
    std::uint32_t generation = 0;
};

}  // namespace engine
