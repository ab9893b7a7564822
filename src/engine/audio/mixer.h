#pragma once
// The mixer: a fixed set of voices added into one stereo stream at kMixRate.
// The main thread sends commands and reads events, positions and the sample
// clock; the mixing thread (the device callback, or the main thread itself
// for headless runs) calls mix(). The two sides share only lock-free queues
// and atomics, and mix() never allocates or locks.

#include "engine/audio/mix_command.h"
#include "engine/audio/mixer_voice.h"
#include "engine/audio/spsc_queue.h"

#include <array>
#include <atomic>
#include <cstdint>

namespace engine {

class Mixer {
public:
    static constexpr std::size_t kCommandCapacity = 1024;
    // A slot is reused only after its end was read, so it reports at most a
    // start and an end between two reads: this can never fill.
    static constexpr std::size_t kEventCapacity = 4 * kMaxVoices;

    // Main thread. False when the command queue is full.
    bool submit(const MixCommand& command) { return commands_.push(command); }
    bool canSubmit() const { return !commands_.full(); }
    bool nextEvent(MixEvent& event) { return events_.pop(event); }
    // Samples mixed so far: the audio clock.
    std::int64_t samplesMixed() const { return mixed_.load(std::memory_order_acquire); }
    // Read position of a slot's voice in clip frames, as of the last mix.
    double voicePosition(int slot) const {
        return positions_[static_cast<std::size_t>(slot)].load(std::memory_order_relaxed);
    }

    // Mixing thread: writes `frames` stereo frames (interleaved, left first).
    void mix(float* stereo, int frames) noexcept;
    // Mixing thread, when nobody listens: everything mix() does (commands,
    // positions, starts, ends, the clock) except making the sound.
    void advance(int frames) noexcept;

private:
    void apply(const MixCommand& command);
    // Null `stereo`: unheard.
    void run(float* stereo, int frames) noexcept;

    SpscQueue<MixCommand, kCommandCapacity> commands_;
    SpscQueue<MixEvent, kEventCapacity> events_;
    std::array<MixerVoice, kMaxVoices> voices_{};
    std::array<std::atomic<double>, kMaxVoices> positions_{};
    std::atomic<std::int64_t> mixed_{0};
    std::int64_t clock_ = 0;  // the mixing thread's own copy of mixed_
};

}  // namespace engine
