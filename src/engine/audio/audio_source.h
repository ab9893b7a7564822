#pragma once
// AudioSource: plays clips from an object. Its own clip (play, playScheduled,
// stop, pause) is one voice at a time; one-shots sound beside it and never
// stop or replace it. Settings are read every frame, so changing volume,
// pitch or pan takes effect on a playing sound. Disabling the source (or
// its object) stops everything it plays.

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/describe.h"

#include <string>

namespace engine {

class AudioSource final : public Component {
    DH_COMPONENT(AudioSource)
public:
    Ref<AudioClip> clip;
    float volume = 1.0f;  // 0..1
    float pitch = 1.0f;   // playback speed; 0 holds the sound still
    bool loop = false;
    float spatialBlend = 0.0f;  // 0: 2D, 1: placed in the world relative to the listener
    float panStereo = 0.0f;     // -1 left .. 1 right
    bool mute = false;
    bool playOnAwake = false;    // play when enabled
    float minDistance = 1.0f;    // full level inside this distance (3D)
    float maxDistance = 500.0f;  // the rolloff stops here (3D)

    // Starts the clip from the beginning (or from a time set while stopped); a
    // sound already playing is replaced.
    void play();
    // Starts the clip exactly at that audio-clock time (AudioSystem::dspTime).
    // A sound already playing goes on until then.
    void playScheduled(double dspTime);
    void playOneShot(Ref<AudioClip> oneShot, float volumeScale = 1.0f);
    void stop();  // the clip and the one-shots
    void pause();
    void unpause();
    bool isPlaying() const;  // the source's own clip, not counting one-shots or a pause
    // Play position of the own clip, seconds.
    double time() const;
    void setTime(double seconds);

    static void describe(Describe<AudioSource>& d);

    void onEnable() override;
    void onDisable() override;

private:
    friend class AudioSystem;
    bool playingIsPossible() const;
    // Reflection needs non-const operations.
    bool isPlayingNow() { return isPlaying(); }
    double timeNow() { return time(); }

    double startTime_ = 0.0;  // where the next play() begins
};

}  // namespace engine
