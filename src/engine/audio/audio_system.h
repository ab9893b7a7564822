#pragma once
// AudioSystem: the world's sound. It owns the mixer and the device (SDL, or
// the null device for headless runs and when no sound device opens), keeps
// the voices that sources play, sends their settings to the mixer each
// frame, and counts how often each clip started playing.
//
// The audio clock, dspTime(), is seconds of mixed audio. Headless it moves
// with the frame clock; with a sound card it moves with the card.

#include "engine/audio/audio_clip.h"
#include "engine/audio/mix_command.h"
#include "engine/core/world.h"

#include <glm/vec3.hpp>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioDevice;
class AudioListener;
class AudioSource;
class Mixer;
class NullAudioDevice;

class AudioSystem final : public System {
public:
    // Headless worlds get the null device; others try the sound card first.
    explicit AudioSystem(World& world);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    double dspTime() const;
    std::string_view deviceName() const;

    // Keeps a clip for the world's life and lets scripts find it by name.
    AudioClip& addClip(std::shared_ptr<AudioClip> clip);
    AudioClip* findClip(std::string_view name) const;
    // The clip kept under `name`; the first asking makes it with `make` and
    // keeps it in 16-bit frames (kept sounds are the bulk of a scene's
    // memory). Null when `make` gives null.
    AudioClip* keepMade(std::string_view name, const std::function<std::shared_ptr<AudioClip>()>& make);

    // A 3D one-shot at a place, with no source object (impacts, shell drops).
    void playClipAtPoint(const AudioClip& clip, glm::vec3 position, float volume = 1.0f);

    // How often a clip started playing: play, one-shots, and scheduled starts
    // once they actually started.
    int playCount(const AudioClip& clip) const;
    // Summed over clips of that name; empty when no clip of that name is known
    // (never played, not kept by addClip, not on any source).
    std::optional<int> playCount(std::string_view clipName) const;

    // Tests: with the null device, mixed frames are appended to `sink`
    // (interleaved stereo) until called with null. False with any other device.
    bool captureOutput(std::vector<float>* sink);

    void beginFrame(World& world) override;
    void endFrame(World& world) override;

private:
    friend class AudioSource;
    friend class AudioListener;

    enum class Role : std::uint8_t { Main, OneShot, AtPoint, Ending };
    struct Voice {
        bool busy = false;
        bool paused = false;
        bool waiting = false;  // scheduled, not started yet
        Role role = Role::Main;
        std::uint32_t generation = 0;
        Ref<AudioSource> owner;
        Ref<const AudioClip> clip;
        std::shared_ptr<const ClipSamples> samples;  // keeps the frames alive for the mixer
        float volumeScale = 1.0f;
        glm::vec3 position{0.0f};  // AtPoint
        int tally = -1;            // counted when a scheduled start happens
        VoiceParams sent;
    };
    struct Tally {
        std::shared_ptr<LifeToken> clip;  // held so the address is never reused
        std::string name;
        int count = 0;
    };

    // For AudioSource. dspTime < 0: at once.
    void startClip(AudioSource& source, double dspTime);
    void startOneShot(AudioSource& source, const AudioClip& clip, float volumeScale);
    void stopSource(AudioSource& source);
    void pauseSource(AudioSource& source, bool paused);
    bool isPlaying(const AudioSource& source) const;
    bool clipTime(const AudioSource& source, double& seconds) const;
    bool seekClip(AudioSource& source, double seconds);
    void addListener(AudioListener& listener);
    void removeListener(AudioListener& listener);

    struct VoiceStart {
        Role role = Role::Main;
        AudioSource* owner = nullptr;
        float volumeScale = 1.0f;
        double startFrame = 0.0;
        std::int64_t atSample = -1;  // -1: at once
        glm::vec3 position{0.0f};    // AtPoint
    };
    void startVoice(const AudioClip& clip, const VoiceStart& start);
    int mainVoiceOf(const AudioSource& source) const;
    void endVoice(int slot, std::int64_t atSample);
    VoiceParams paramsOf(const Voice& voice) const;
    int tallyOf(const AudioClip& clip);
    void send(const MixCommand& command);
    void flushBacklog();
    void readEvents();
    void refreshListener();

    World& world_;
    std::unique_ptr<Mixer> mixer_;
    std::array<Voice, kMaxVoices> voices_{};
    std::vector<MixCommand> backlog_;  // commands the full queue could not take yet, in order
    std::vector<Tally> tallies_;
    std::vector<std::shared_ptr<AudioClip>> library_;
    std::vector<Ref<AudioListener>> listeners_;
    bool haveListener_ = false;
    glm::vec3 listenerPosition_{0.0f};
    glm::vec3 listenerRight_{1.0f, 0.0f, 0.0f};
    bool warnedFull_ = false;
    NullAudioDevice* nullDevice_ = nullptr;
    std::unique_ptr<AudioDevice> device_;  // last: it goes first, while the mixer still exists
};

// The world's audio system, added on first use.
AudioSystem& audioOf(World& world);

// For the scenario runner's `played CLIP`: the count of the clip of that name,
// or of a clip object (empty when `clip` is not an audio clip).
std::optional<int> audioPlayCount(World& world, std::string_view clipName);
std::optional<int> audioPlayCount(World& world, const Object& clip);

}  // namespace engine
