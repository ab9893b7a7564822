/*
 * Runs one block of the audio stream: queued commands are applied first, then each occupied slot
 * is rendered in turn, its starts and ends are queued as events, and last the clock moves on.
 * Heard and unheard blocks share that path, so voices end at the same sample either way. A command
 * takes effect at a block boundary; only a sample number carried inside it can place a start or
 * stop within the block.
 */
#include "engine/audio/mixer.h"

#include <algorithm>

namespace engine {

void Mixer::apply(const MixCommand& c) {
    if (c.slot >= kMaxVoices) return;
    MixerVoice& voice = voices_[c.slot];
    if (c.kind == MixCommand::Kind::Start) {
        voice.start(c);
        return;
    }
    // Generations guard reused slots: a late Stop for generation 4 must not silence generation 5.
    // Start is handled before this test because it sets the generation.
    if (voice.state() == MixerVoice::State::Free || voice.generation() != c.generation) return;
    switch (c.kind) {
        case MixCommand::Kind::Stop:
            voice.stop(c.atSample);
            break;
        case MixCommand::Kind::Pause:
            voice.setPaused(true);
            break;
        case MixCommand::Kind::Resume:
            voice.setPaused(false);
            break;
        case MixCommand::Kind::SetParams:
            voice.setParams(c.params);
            break;
        case MixCommand::Kind::Seek:
            voice.seek(c.position);
            break;
        case MixCommand::Kind::Start:
            break;
    }
    // Stopping a waiting or paused voice frees it on the spot, and run() skips free slots, so its
    // end has to be reported here.
    if (voice.state() == MixerVoice::State::Free) events_.push({MixEvent::Kind::Ended, c.slot, c.generation});
}

void Mixer::mix(float* stereo, int frames) noexcept {
    std::fill(stereo, stereo + 2 * static_cast<std::ptrdiff_t>(frames), 0.0f);
    run(stereo, frames);
    // Clamped only after all voices are summed: two at 0.8 add up to 1.6 and leave as 1.0.
    for (std::ptrdiff_t i = 0; i < 2 * static_cast<std::ptrdiff_t>(frames); ++i)
        stereo[i] = std::clamp(stereo[i], -1.0f, 1.0f);
}

void Mixer::advance(int frames) noexcept {
    run(nullptr, frames);
}

void Mixer::run(float* stereo, int frames) noexcept {
    MixCommand command;
    while (commands_.pop(command)) apply(command);

    for (std::size_t slot = 0; slot < voices_.size(); ++slot) {
        MixerVoice& voice = voices_[slot];
        if (voice.state() == MixerVoice::State::Free) continue;
        MixerVoice::BlockResult r = voice.render(stereo, frames, clock_);
        auto s = static_cast<std::uint8_t>(slot);
        if (r.started) events_.push({MixEvent::Kind::Started, s, voice.generation()});
        if (r.ended) events_.push({MixEvent::Kind::Ended, s, voice.generation()});
        positions_[slot].store(voice.position(), std::memory_order_relaxed);
    }
    clock_ += frames;
    mixed_.store(clock_, std::memory_order_release);
}

}  // namespace engine
