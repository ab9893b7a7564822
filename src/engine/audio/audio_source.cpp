/*
 * Forwards an object's sound requests to the world's AudioSystem, which owns the voices. Starting
 * a sound adds the system when it is missing; stopping, pausing and queries only look it up, since
 * without it nothing can be sounding. The one piece of playback state kept here is startTime_, a
 * position set while no own clip plays, which startClip uses up on the next start.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio_system.h"
#include "engine/core/world.h"

namespace engine {

// Start requests on a disabled source, or one about to be destroyed, are dropped without a
// message.
bool AudioSource::playingIsPossible() const {
    return isActiveAndEnabled() && !destroyPending();
}

void AudioSource::play() {
    if (!playingIsPossible()) return;
    // A negative time means now, without waiting for the audio clock.
    audioOf(world()).startClip(*this, -1.0);
}

void AudioSource::playScheduled(double dspTime) {
    if (!playingIsPossible()) return;
    // Times before zero are raised to 0, because a negative value would be taken as an immediate
    // play().
    audioOf(world()).startClip(*this, dspTime < 0.0 ? 0.0 : dspTime);
}

void AudioSource::playOneShot(Ref<AudioClip> oneShot, float volumeScale) {
    if (!playingIsPossible()) return;
    if (AudioClip* c = oneShot.get()) audioOf(world()).startOneShot(*this, *c, volumeScale);
}

void AudioSource::stop() {
    // A stop also forgets a position set earlier, so the next play() begins at the start of the
    // clip.
    startTime_ = 0.0;
    if (auto* audio = world().findSystem<AudioSystem>()) audio->stopSource(*this);
}

void AudioSource::pause() {
    if (auto* audio = world().findSystem<AudioSystem>()) audio->pauseSource(*this, true);
}

void AudioSource::unpause() {
    if (auto* audio = world().findSystem<AudioSystem>()) audio->pauseSource(*this, false);
}

bool AudioSource::isPlaying() const {
    auto* audio = world().findSystem<AudioSystem>();
    return audio && audio->isPlaying(*this);
}

double AudioSource::time() const {
    auto* audio = world().findSystem<AudioSystem>();
    // clipTime fails when the source has no voice of its own; the answer is then where the next
    // play() would begin.
    if (double t = 0.0; audio && audio->clipTime(*this, t)) return t;
    return startTime_;
}

void AudioSource::setTime(double seconds) {
    auto* audio = world().findSystem<AudioSystem>();
    // A live voice is moved directly and startTime_ stays as it is, so the seek does not carry
    // over to a later play().
    if (audio && audio->seekClip(*this, seconds)) return;
    startTime_ = seconds < 0.0 ? 0.0 : seconds;
}

void AudioSource::onEnable() {
    if (playOnAwake) play();
}

void AudioSource::onDisable() {
    stop();
}

void AudioSource::describe(Describe<AudioSource>& d) {
    d.field("clip", &AudioSource::clip);
    d.field("volume", &AudioSource::volume);
    d.field("pitch", &AudioSource::pitch);
    d.field("loop", &AudioSource::loop);
    d.field("spatialBlend", &AudioSource::spatialBlend);
    d.field("panStereo", &AudioSource::panStereo);
    d.field("mute", &AudioSource::mute);
    d.field("playOnAwake", &AudioSource::playOnAwake);
    d.field("minDistance", &AudioSource::minDistance);
    d.field("maxDistance", &AudioSource::maxDistance);
    d.method("play", &AudioSource::play);
    d.method("playScheduled", &AudioSource::playScheduled);
    d.method("playOneShot", &AudioSource::playOneShot);
    d.method("stop", &AudioSource::stop);
    d.method("pause", &AudioSource::pause);
    d.method("unpause", &AudioSource::unpause);
    d.method("isPlaying", &AudioSource::isPlayingNow);
    d.method("time", &AudioSource::timeNow);
    d.method("setTime", &AudioSource::setTime);
}

}  // namespace engine
