/*
 * Plays one clip through one slot, adding its frames to a block that other voices share. render()
 * handles time, cutting the block into spans at a scheduled start, a stop or the end of a gain
 * ramp; renderSpan() handles the clip, moving the read position and picking the fast loop or the
 * careful path for the last frame. Gains changed during play and stops without a sample number go
 * through short ramps, and a voice becomes free when its fade or its clip runs out.
 */
#include "engine/audio/mixer_voice.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace engine {

namespace {
constexpr int kRampFrames = 64;  // about 1.3 ms: long enough not to click, short enough not to smear
// One clip frame in 32.32 fixed point: the upper 32 bits of a position are the frame index, the
// lower 32 the fraction. Position 2.5 is 2.5 times this value.
constexpr double kFixedOne = 4294967296.0;
constexpr float kMaxPitch = 16.0f;

// Float frames are read as they are; 16-bit ones are interpolated in steps,
// then scaled once.
template <typename Sample>
inline float scaled(float interpolated, float unit) {
    if constexpr (std::is_same_v<Sample, float>)
        return interpolated;
    else
        return interpolated * unit;
}
}  // namespace

double MixerVoice::position() const {
    return static_cast<double>(position_) / kFixedOne;
}

void MixerVoice::start(const MixCommand& c) {
    generation_ = c.generation;
    samples_ = c.samples;
    pcm16_ = c.pcm16;
    pcmStep_ = c.pcmStep;
    frames_ = c.frames;
    channels_ = c.channels;
    rateRatio_ = c.rateRatio;
    paused_ = false;
    fadingOut_ = false;
    rampLeft_ = 0;
    stopSample_ = kNever;
    startSample_ = c.atSample;
    scheduled_ = c.atSample >= 0;
    state_ = scheduled_ ? State::Waiting : State::Playing;
    // Current and target gains start equal, so a new voice begins at full level without a ramp.
    gainLeft_ = targetLeft_ = c.params.gainLeft;
    gainRight_ = targetRight_ = c.params.gainRight;
    loop_ = c.params.loop;
    pitch_ = c.params.pitch;
    setStep();
    // Comes last because the clamp in seek() needs the new frames_.
    seek(c.position);
}

// The clip's length itself is allowed: from there a looping voice wraps to the first frame and any
// other ends at its next rendered span.
void MixerVoice::seek(double frame) {
    double clamped = std::clamp(frame, 0.0, static_cast<double>(frames_));
    position_ = static_cast<std::uint64_t>(clamped * kFixedOne);
}

void MixerVoice::setStep() {
    float pitch = std::isfinite(pitch_) ? std::clamp(pitch_, 0.0f, kMaxPitch) : 0.0f;
    // Pitch 2 with a rate ratio of 0.5 gives exactly one clip frame per mixed frame. A pitch that
    // is negative or not finite became 0 above, which holds the voice.
    step_ = static_cast<std::uint64_t>(std::llround(static_cast<double>(pitch) * rateRatio_ * kFixedOne));
}

void MixerVoice::setParams(const VoiceParams& p) {
    pitch_ = p.pitch;
    loop_ = p.loop;
    setStep();
    // New gains during a fade-out would replace its zero target and bring a stopped voice back.
    if (fadingOut_) return;
    // Compared with the target, not the current gain, so repeating the same values does not
    // restart a running ramp.
    if (p.gainLeft == targetLeft_ && p.gainRight == targetRight_) return;
    targetLeft_ = p.gainLeft;
    targetRight_ = p.gainRight;
    rampLeft_ = kRampFrames;
    // Ramps from the gain reached so far, so a change in mid-ramp makes no jump. From 1.0 to 0.5
    // each frame adds -0.5 / 64.
    rampStepLeft_ = (targetLeft_ - gainLeft_) / kRampFrames;
    rampStepRight_ = (targetRight_ - gainRight_) / kRampFrames;
}

void MixerVoice::beginFadeOut() {
    fadingOut_ = true;
    targetLeft_ = targetRight_ = 0.0f;
    rampLeft_ = kRampFrames;
    rampStepLeft_ = -gainLeft_ / kRampFrames;
    rampStepRight_ = -gainRight_ / kRampFrames;
}

void MixerVoice::stop(std::int64_t atSample) {
    if (atSample >= 0) {
        // Only noted here; render() acts on it when the block reaches that sample.
        stopSample_ = atSample;
        return;
    }
    // A voice that is not heard yet, or is held, has nothing to fade.
    if (state_ == State::Waiting || paused_) {
        state_ = State::Free;
        return;
    }
    // A second stop must not restart the fade, or repeated stops would stretch it.
    if (!fadingOut_) beginFadeOut();
}

MixerVoice::BlockResult MixerVoice::render(float* stereo, int frames, std::int64_t blockStart) {
    BlockResult result;
    // A paused voice also ignores its start and stop samples; if they pass meanwhile, they are
    // handled in the first block after it resumes.
    if (state_ == State::Free || paused_) return result;
    int at = 0;
    if (state_ == State::Waiting) {
        // With a block of 512 from sample 1000, a start at 1512 belongs to the next block, while
        // one at 1200 begins at offset 200.
        if (startSample_ >= blockStart + frames) return result;
        // A start already in the past begins at once.
        at = static_cast<int>(std::max<std::int64_t>(0, startSample_ - blockStart));
        // Stopped at or before its start: it ends without ever reporting a start.
        if (stopSample_ <= startSample_) {
            state_ = State::Free;
            result.ended = true;
            return result;
        }
        state_ = State::Playing;
        result.started = scheduled_;
    }
    while (at < frames) {
        int end = frames;
        // A stop at offset 300 of 512 first renders up to 300, then the next pass begins the fade
        // there, so the sound lasts up to 64 frames past the stop. A stop already in the past
        // fades at once.
        if (stopSample_ != kNever && !fadingOut_) {
            std::int64_t stopAt = stopSample_ - blockStart;
            if (stopAt <= at) {
                beginFadeOut();
            } else if (stopAt < frames) {
                end = static_cast<int>(stopAt);
            }
        }
        // Ending the span with the ramp keeps the ramp flag constant for all of renderSpan().
        if (rampLeft_ > 0) end = std::min(end, at + rampLeft_);
        int count = end - at;
        int done = renderSpan(stereo ? stereo + 2 * at : nullptr, count);
        if (rampLeft_ > 0) {
            rampLeft_ -= done;
            if (rampLeft_ <= 0) {
                // Set exactly, since the summed steps may miss the target by a rounding error and
                // a gain of nearly zero would still count as heard.
                gainLeft_ = targetLeft_;
                gainRight_ = targetRight_;
                if (fadingOut_) done = -1;  // faded out: finished
            }
        }
        // A short count means the clip ran out; the -1 set above takes the same way out after a
        // fade.
        if (done < count) {
            state_ = State::Free;
            result.ended = true;
            return result;
        }
        at = end;
    }
    return result;
}

// Returns how many frames were done, fewer than asked only when the clip is empty or a voice that
// does not loop reaches its end.
int MixerVoice::renderSpan(float* stereo, int count) {
    bool ramp = rampLeft_ > 0;
    // Must come before the division by step_ below. The full count is returned so that a fade
    // still runs down and a held voice can be stopped.
    if (step_ == 0) {
        // Held still: silent, the position stays; only the gain ramp goes on.
        if (ramp) {
            gainLeft_ += rampStepLeft_ * static_cast<float>(count);
            gainRight_ += rampStepRight_ * static_cast<float>(count);
        }
        return count;
    }
    // Ends even a looping voice, as wrapping would take the remainder by zero.
    if (frames_ <= 0) return 0;
    const bool heard = stereo && (ramp || gainLeft_ != 0.0f || gainRight_ != 0.0f);
    const std::uint64_t end = static_cast<std::uint64_t>(frames_) << 32;
    const std::uint64_t safeLimit = static_cast<std::uint64_t>(frames_ - 1) << 32;
    int k = 0;
    while (k < count) {
        if (position_ < safeLimit) {
            // Far enough from the end that both interpolation points exist.
            std::uint64_t safe = (safeLimit - position_ + step_ - 1) / step_;
            // The division rounds up to count the steps that begin below the limit: 10 frames,
            // position 7.5 and step 1 give 2, for 7.5 and 8.5.
            int n = static_cast<int>(std::min<std::uint64_t>(static_cast<std::uint64_t>(count - k), safe));
            if (!heard) {
                skipSafe(n, ramp);
                k += n;
                continue;
            }
            float* out = stereo + 2 * k;
            if (pcm16_)
                renderSafeOf(pcm16_, pcmStep_, out, n, ramp);
            else
                renderSafeOf(samples_, 1.0f, out, n, ramp);
            k += n;
            continue;
        }
        if (position_ >= end) {
            if (!loop_) return k;
            // The remainder keeps the fraction, so loops stay in time: 10.25 in a clip of 10
            // frames goes on at 0.25.
            position_ %= end;
            continue;
        }
        if (heard) renderOneFrame(stereo + 2 * k);
        if (ramp) {
            gainLeft_ += rampStepLeft_;
            gainRight_ += rampStepRight_;
        }
        position_ += step_;
        if (loop_ && position_ >= end) position_ %= end;
        ++k;
    }
    return k;
}

void MixerVoice::skipSafe(int count, bool ramp) {
    position_ += step_ * static_cast<std::uint64_t>(count);
    if (!ramp) return;
    // Summed frame by frame, as rendering does, so the gains come out the same to the last bit.
    for (int k = 0; k < count; ++k) {
        gainLeft_ += rampStepLeft_;
        gainRight_ += rampStepRight_;
    }
}

// Channel count and ramp are settled once per span, which keeps those tests out of the per-frame
// loop.
template <typename Sample>
void MixerVoice::renderSafeOf(const Sample* s, float unit, float* stereo, int count, bool ramp) {
    if (channels_ == 1) {
        ramp ? renderSafe<Sample, 1, true>(s, unit, stereo, count)
             : renderSafe<Sample, 1, false>(s, unit, stereo, count);
    } else {
        ramp ? renderSafe<Sample, 2, true>(s, unit, stereo, count)
             : renderSafe<Sample, 2, false>(s, unit, stereo, count);
    }
}

template <typename Sample, int Channels, bool Ramp>
void MixerVoice::renderSafe(const Sample* s, float unit, float* stereo, int count) {
    std::uint64_t pos = position_;
    const std::uint64_t step = step_;
    float gl = gainLeft_, gr = gainRight_;
    for (int k = 0; k < count; ++k) {
        // For a stereo clip at 3.25 this is value 6, the left one of frame 3, and a quarter of the
        // way is taken towards frame 4.
        std::size_t i = static_cast<std::size_t>(pos >> 32) * Channels;
        float frac = static_cast<float>(pos & 0xFFFFFFFFu) * (1.0f / 4294967296.0f);
        if constexpr (Channels == 1) {
            auto a = static_cast<float>(s[i]), b = static_cast<float>(s[i + 1]);
            float v = scaled<Sample>(a + (b - a) * frac, unit);
            stereo[2 * k] += v * gl;
            stereo[2 * k + 1] += v * gr;
        } else {
            auto al = static_cast<float>(s[i]), ar = static_cast<float>(s[i + 1]);
            auto bl = static_cast<float>(s[i + 2]), br = static_cast<float>(s[i + 3]);
            float l = scaled<Sample>(al + (bl - al) * frac, unit);
            float r = scaled<Sample>(ar + (br - ar) * frac, unit);
            stereo[2 * k] += l * gl;
            stereo[2 * k + 1] += r * gr;
        }
        if constexpr (Ramp) {
            gl += rampStepLeft_;
            gr += rampStepRight_;
        }
        pos += step;
    }
    // Written back so the next span carries on from the exact position and gains.
    position_ = pos;
    gainLeft_ = gl;
    gainRight_ = gr;
}

// The index counts single values, not frames, so callers multiply by the channel count first.
float MixerVoice::valueAt(std::int64_t index) const {
    return pcm16_ ? static_cast<float>(pcm16_[index]) * pcmStep_ : samples_[index];
}

void MixerVoice::renderOneFrame(float* stereo) {
    // The last frame: it interpolates towards the first one when looping, else towards silence.
    std::int64_t index = static_cast<std::int64_t>(position_ >> 32);
    float frac = static_cast<float>(position_ & 0xFFFFFFFFu) * (1.0f / 4294967296.0f);
    for (int c = 0; c < channels_; ++c) {
        float a = valueAt(index * channels_ + c);
        float b = index + 1 < frames_ ? valueAt((index + 1) * channels_ + c) : (loop_ ? valueAt(c) : 0.0f);
        float v = a + (b - a) * frac;
        if (channels_ == 1) {
            stereo[0] += v * gainLeft_;
            stereo[1] += v * gainRight_;
        } else {
            stereo[c] += v * (c == 0 ? gainLeft_ : gainRight_);
        }
    }
}

}  // namespace engine
