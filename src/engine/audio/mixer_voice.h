#pragma once
// One clip sounding inside the mixer: its read position (resampled by pitch
// with linear interpolation), its gains with short ramps so changes do not
// click, and its scheduled start and stop. Used on the mixing thread only.
//
// A voice nobody can hear (both gains 0 with no ramp under way, or a block
// rendered without a buffer) only moves its read position on, frame for
// frame as mixing would, so it costs next to nothing and is heard from the
// right place, and ends at the right sample, once it is mixed again.

#include "engine/audio/mix_command.h"

#include <cstdint>

namespace engine {

class MixerVoice {
public:
    enum class State : std::uint8_t { Free, Waiting, Playing };

    struct BlockResult {
        bool started = false;  // a scheduled start happened in this block
        bool ended = false;    // the voice is free again
    };

    State state() const { return state_; }
    std::uint32_t generation() const { return generation_; }
    // Read position in clip frames.
    double position() const;

    void start(const MixCommand& command);
    void stop(std::int64_t atSample);
    void setParams(const VoiceParams& params);
    void seek(double frame);
    void setPaused(bool paused) { paused_ = paused; }
    void release() { state_ = State::Free; }

    // Adds the voice into `stereo` for the block that begins at mixer sample
    // `blockStart`; with a null `stereo` the block passes unheard.
    BlockResult render(float* stereo, int frames, std::int64_t blockStart);

private:
    // Renders up to `count` frames (null `stereo`: unheard); fewer when a
    // clip without loop runs out.
    int renderSpan(float* stereo, int count);
    // What rendering `count` frames inside the clip does to the position and gains, without the sound.
    void skipSafe(int count, bool ramp);
    template <typename Sample>
    void renderSafeOf(const Sample* s, float unit, float* stereo, int count, bool ramp);
    template <typename Sample, int Channels, bool Ramp>
    void renderSafe(const Sample* s, float unit, float* stereo, int count);
    float valueAt(std::int64_t index) const;
    void renderOneFrame(float* stereo);
    void beginFadeOut();
    void setStep();

    State state_ = State::Free;
    bool paused_ = false;
    bool scheduled_ = false;
    bool fadingOut_ = false;
    bool loop_ = false;
    std::uint8_t channels_ = 1;
    std::uint32_t generation_ = 0;
    const float* samples_ = nullptr;
    const std::int16_t* pcm16_ = nullptr;
    float pcmStep_ = 0.0f;
    std::int64_t frames_ = 0;
    double rateRatio_ = 1.0;
    float pitch_ = 1.0f;
    std::uint64_t position_ = 0;  // clip frames, 32.32 fixed point
    std::uint64_t step_ = 0;      // per mixed frame, same format
    std::int64_t startSample_ = -1;
    std::int64_t stopSample_ = kNever;
    float gainLeft_ = 0.0f, gainRight_ = 0.0f;
    float targetLeft_ = 0.0f, targetRight_ = 0.0f;
    float rampStepLeft_ = 0.0f, rampStepRight_ = 0.0f;
    int rampLeft_ = 0;  // frames of ramp still to go
};

}  // namespace engine
