/*
 * Runs a fixed pool of voices on the game side and mirrors them to the Mixer through commands and
 * events. startClip, startOneShot and playClipAtPoint each fill a VoiceStart and meet in
 * startVoice, which claims a slot and sends Start. The mixer answers with events, from which
 * readEvents counts scheduled starts and frees slots. In between, endFrame compares each voice's
 * settings with those last sent and passes on the changes. Slot and generation together name a
 * voice on both sides, and the backlog keeps commands in order when the mixer takes no more.
 */
#include "engine/audio/audio_system.h"

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/mixer.h"
#include "engine/audio/null_audio_device.h"
#include "engine/audio/sdl_audio_device.h"
#include "engine/audio/spatial_mix.h"
#include "engine/log/log.h"

#include <algorithm>
#include <cmath>

namespace engine {

AudioSystem::AudioSystem(World& world) : world_(world), mixer_(std::make_unique<Mixer>()) {
    backlog_.reserve(256);
    listeners_.reserve(4);
    tallies_.reserve(128);  // a clip's first play in a level does not grow the table mid-frame
    if (!world.headless()) {
        std::string error;
        device_ = SdlAudioDevice::open(*mixer_, error);
        if (!device_) log::warning("no sound device ({}); sound is mixed silently", error);
    }
    // Reached in headless worlds and when the sound device failed to open, so device_ is set from
    // here on.
    if (!device_) {
        auto null = std::make_unique<NullAudioDevice>(*mixer_);
        // A plain pointer to the device that device_ owns; it stays null with a real sound device,
        // which is how captureOutput tells them apart.
        nullDevice_ = null.get();
        device_ = std::move(null);
    }
}

AudioSystem::~AudioSystem() {
    // The device thread must stop reading voices before their frames are let go.
    device_.reset();
}

AudioSystem& audioOf(World& world) {
    if (AudioSystem* audio = world.findSystem<AudioSystem>()) return *audio;
    return world.addSystem<AudioSystem>(world);
}

double AudioSystem::dspTime() const {
    // The clock counts mixed output, not frame time: 96000 samples at 48000 per second read as 2
    // s.
    return static_cast<double>(mixer_->samplesMixed()) / kMixRate;
}

std::string_view AudioSystem::deviceName() const {
    return device_->name();
}

bool AudioSystem::captureOutput(std::vector<float>* sink) {
    if (!nullDevice_) return false;
    nullDevice_->setCapture(sink);
    return true;
}

// ---- clips and counts ------------------------------------------------------

AudioClip& AudioSystem::addClip(std::shared_ptr<AudioClip> clip) {
    library_.push_back(std::move(clip));
    return *library_.back();
}

AudioClip* AudioSystem::findClip(std::string_view name) const {
    for (const auto& clip : library_)
        if (clip->name() == name) return clip.get();
    return nullptr;
}

AudioClip* AudioSystem::keepMade(std::string_view name, const std::function<std::shared_ptr<AudioClip>()>& make) {
    // make runs only when no clip of this name is kept. A null result is passed on and not stored,
    // so the next call tries again.
    if (AudioClip* kept = findClip(name)) return kept;
    std::shared_ptr<AudioClip> made = AudioClip::toPcm16(make());
    return made ? &addClip(std::move(made)) : nullptr;
}

// Returns an index rather than a reference, because a waiting voice holds on to it while the table
// may grow and move.
int AudioSystem::tallyOf(const AudioClip& clip) {
    const LifeToken* token = clip.lifeToken().get();
    for (std::size_t i = 0; i < tallies_.size(); ++i)
        if (tallies_[i].clip.get() == token) return static_cast<int>(i);
    tallies_.push_back({clip.lifeToken(), clip.name(), 0});
    return static_cast<int>(tallies_.size() - 1);
}

int AudioSystem::playCount(const AudioClip& clip) const {
    for (const auto& t : tallies_)
        if (t.clip.get() == clip.lifeToken().get()) return t.count;
    return 0;
}

namespace {
bool sourceHoldsClipNamed(const World& world, std::string_view clipName) {
    std::vector<AudioSource*> sources;
    for (const auto& object : world.objects()) {
        sources.clear();
        object->getComponents(sources);
        for (const AudioSource* s : sources)
            if (s->clip && s->clip->name() == clipName) return true;
    }
    return false;
}
}  // namespace

std::optional<int> AudioSystem::playCount(std::string_view clipName) const {
    // A name is known when the library, a tally or some source in the world has it; a known clip
    // that has not played gives 0, an unknown one gives empty.
    bool known = findClip(clipName) != nullptr;
    int sum = 0;
    for (const auto& t : tallies_) {
        if (t.name != clipName) continue;
        known = true;
        sum += t.count;
    }
    if (!known && !sourceHoldsClipNamed(world_, clipName)) return std::nullopt;
    return sum;
}

std::optional<int> audioPlayCount(World& world, std::string_view clipName) {
    if (auto* audio = world.findSystem<AudioSystem>()) return audio->playCount(clipName);
    if (sourceHoldsClipNamed(world, clipName)) return 0;
    return std::nullopt;
}

std::optional<int> audioPlayCount(World& world, const Object& clip) {
    auto* audioClip = dynamic_cast<const AudioClip*>(&clip);
    if (!audioClip) return std::nullopt;
    auto* audio = world.findSystem<AudioSystem>();
    return audio ? audio->playCount(*audioClip) : 0;
}

// ---- voices ------------------------------------------------------------------

void AudioSystem::send(const MixCommand& command) {
    // Once one command waits, later ones must queue behind it, or a Stop could overtake the Start
    // it belongs to.
    if (!backlog_.empty() || !mixer_->submit(command)) backlog_.push_back(command);
}

void AudioSystem::flushBacklog() {
    std::size_t sent = 0;
    while (sent < backlog_.size() && mixer_->submit(backlog_[sent])) ++sent;
    // Only the accepted front part is erased; the rest keeps its order for the next flush.
    backlog_.erase(backlog_.begin(), backlog_.begin() + static_cast<std::ptrdiff_t>(sent));
}

VoiceParams AudioSystem::paramsOf(const Voice& voice) const {
    VoiceSettings s;
    s.volumeScale = voice.volumeScale;
    // A sound at a point has no source to read from: its loudness comes from volumeScale alone,
    // and it is fully placed in the world.
    if (voice.role == Role::AtPoint) {
        s.volume = 1.0f;
        s.spatialBlend = 1.0f;
        s.position = voice.position;
    } else if (const AudioSource* src = voice.owner.get()) {
        s.volume = src->volume;
        s.pitch = src->pitch;
        // One-shots ignore the source's loop setting, as nothing but a stop would end them.
        s.loop = voice.role == Role::Main && src->loop;
        s.mute = src->mute;
        s.panStereo = src->panStereo;
        s.spatialBlend = src->spatialBlend;
        s.minDistance = src->minDistance;
        s.maxDistance = src->maxDistance;
        if (s.spatialBlend > 0.0f) s.position = src->transform().position();
    }
    ListenerPose pose{listenerPosition_, listenerRight_};
    // Without an enabled listener the pose is null, and voiceParams has to cope with that.
    return voiceParams(s, haveListener_ ? &pose : nullptr);
}

void AudioSystem::startVoice(const AudioClip& clip, const VoiceStart& start) {
    // An empty clip takes no slot and is not counted as played.
    if (clip.frameCount() <= 0) return;
    int slot = -1;
    for (int i = 0; i < kMaxVoices && slot < 0; ++i)
        if (!voices_[static_cast<std::size_t>(i)].busy) slot = i;
    if (slot < 0) {
        // Warns once per shortage; readEvents clears the flag when a voice is freed.
        if (!warnedFull_) log::warning("all {} voices are sounding; '{}' is not played", kMaxVoices, clip.name());
        warnedFull_ = true;
        return;
    }
    Voice& v = voices_[static_cast<std::size_t>(slot)];
    v.busy = true;
    v.paused = false;
    // A start sample of 0 or more means scheduled; the voice then waits until the mixer reports
    // Started.
    v.waiting = start.atSample >= 0;
    v.role = start.role;
    // Slots are reused, so the new number lets late events of the slot's previous voice be told
    // apart and ignored.
    ++v.generation;
    v.owner.reset(start.owner);
    v.clip.reset(&clip);
    // The command below carries bare pointers into these frames, so the voice shares ownership
    // until the mixer reports that it is done.
    v.samples = clip.data();
    v.volumeScale = start.volumeScale;
    v.position = start.position;
    // A sound starting now needs the listener's present pose, not the one left from the end of the
    // last frame.
    if (!v.waiting) refreshListener();
    v.sent = paramsOf(v);

    int tally = tallyOf(clip);
    // A scheduled play is counted only once it really starts, so one ended before its time leaves
    // the count alone; -1 means nothing is left to count.
    v.tally = v.waiting ? tally : -1;
    if (!v.waiting) ++tallies_[static_cast<std::size_t>(tally)].count;

    MixCommand c;
    c.kind = MixCommand::Kind::Start;
    c.slot = static_cast<std::uint8_t>(slot);
    c.generation = v.generation;
    c.params = v.sent;
    if (v.samples->format == SampleFormat::Pcm16) {
        c.pcm16 = v.samples->pcm16.data();
        c.pcmStep = v.samples->pcmStep;
    } else {
        c.samples = v.samples->interleaved.data();
    }
    c.frames = v.samples->frames;
    c.channels = static_cast<std::uint8_t>(v.samples->channels);
    // Clip frames per output frame: a 24000 Hz clip gives 0.5, so each of its frames lasts two
    // output frames.
    c.rateRatio = static_cast<double>(v.samples->sampleRate) / kMixRate;
    c.atSample = start.atSample;
    c.position = start.startFrame;
    send(c);
}

void AudioSystem::endVoice(int slot, std::int64_t atSample) {
    Voice& v = voices_[static_cast<std::size_t>(slot)];
    // A voice already told to end is left alone, so it gets a single Stop.
    if (!v.busy || v.role == Role::Ending) return;
    // The slot stays busy until the mixer confirms the end, but the voice no longer counts as the
    // source's main one. A successor can therefore start in another slot while this one still
    // sounds.
    v.role = Role::Ending;
    MixCommand c;
    c.kind = MixCommand::Kind::Stop;
    c.slot = static_cast<std::uint8_t>(slot);
    c.generation = v.generation;
    c.atSample = atSample;
    send(c);
}

int AudioSystem::mainVoiceOf(const AudioSource& source) const {
    for (int i = 0; i < kMaxVoices; ++i) {
        const Voice& v = voices_[static_cast<std::size_t>(i)];
        if (v.busy && v.role == Role::Main && v.owner.get() == &source) return i;
    }
    return -1;
}

void AudioSystem::startClip(AudioSource& source, double dspTime) {
    // 1.5 s becomes sample 72000; -1 stands for at once, both in the Stop for the old voice and in
    // the Start for the new one.
    std::int64_t atSample = dspTime < 0.0 ? -1 : std::llround(dspTime * kMixRate);
    // A scheduled sound takes over from the one playing at the moment it starts.
    if (int old = mainVoiceOf(source); old >= 0) endVoice(old, atSample);
    AudioClip* clip = source.clip.get();
    // Tested after the old voice was ended, so playing with no clip set still silences the current
    // sound.
    if (!clip) return;
    VoiceStart start;
    start.owner = &source;
    // Counted in the clip's own frames: 0.5 s into a 44100 Hz clip is frame 22050.
    start.startFrame = source.startTime_ * clip->sampleRate();
    start.atSample = atSample;
    // The set position serves one start only.
    source.startTime_ = 0.0;
    startVoice(*clip, start);
}

// No other voice is ended here, so repeated one-shots overlap, each in its own slot.
void AudioSystem::startOneShot(AudioSource& source, const AudioClip& clip, float volumeScale) {
    VoiceStart start;
    start.role = Role::OneShot;
    start.owner = &source;
    start.volumeScale = volumeScale;
    startVoice(clip, start);
}

// The voice has no owner, so it plays on whatever happens to the caller's object, at the position
// given here.
void AudioSystem::playClipAtPoint(const AudioClip& clip, glm::vec3 position, float volume) {
    VoiceStart start;
    start.role = Role::AtPoint;
    start.volumeScale = volume;
    start.position = position;
    startVoice(clip, start);
}

void AudioSystem::stopSource(AudioSource& source) {
    for (int i = 0; i < kMaxVoices; ++i) {
        const Voice& v = voices_[static_cast<std::size_t>(i)];
        if (v.busy && v.owner.get() == &source) endVoice(i, -1);
    }
}

void AudioSystem::pauseSource(AudioSource& source, bool paused) {
    for (int i = 0; i < kMaxVoices; ++i) {
        Voice& v = voices_[static_cast<std::size_t>(i)];
        // Voices already in the wanted state are skipped, so repeated calls send nothing.
        // One-shots are paused along with the main clip.
        if (!v.busy || v.role == Role::Ending || v.owner.get() != &source || v.paused == paused) continue;
        v.paused = paused;
        MixCommand c;
        c.kind = paused ? MixCommand::Kind::Pause : MixCommand::Kind::Resume;
        c.slot = static_cast<std::uint8_t>(i);
        c.generation = v.generation;
        send(c);
    }
}

bool AudioSystem::isPlaying(const AudioSource& source) const {
    int slot = mainVoiceOf(source);
    return slot >= 0 && !voices_[static_cast<std::size_t>(slot)].paused;
}

bool AudioSystem::clipTime(const AudioSource& source, double& seconds) const {
    int slot = mainVoiceOf(source);
    if (slot < 0) return false;
    const Voice& v = voices_[static_cast<std::size_t>(slot)];
    // The mixer's position is in clip frames, hence the clip's own rate. A waiting voice reads 0,
    // even if it will begin further in.
    seconds = v.waiting ? 0.0 : mixer_->voicePosition(slot) / v.samples->sampleRate;
    return true;
}

bool AudioSystem::seekClip(AudioSource& source, double seconds) {
    int slot = mainVoiceOf(source);
    if (slot < 0) return false;
    const Voice& v = voices_[static_cast<std::size_t>(slot)];
    MixCommand c;
    c.kind = MixCommand::Kind::Seek;
    c.slot = static_cast<std::uint8_t>(slot);
    c.generation = v.generation;
    // Negative times seek to the start; there is no upper limit on this side.
    c.position = std::max(0.0, seconds) * v.samples->sampleRate;
    send(c);
    return true;
}

// ---- listener ----------------------------------------------------------------

void AudioSystem::addListener(AudioListener& listener) {
    // Taking out an old entry first prevents duplicates and moves a re-enabled listener to the
    // end, where it has priority.
    removeListener(listener);
    listeners_.emplace_back(&listener);
}

void AudioSystem::removeListener(AudioListener& listener) {
    // Entries whose listener no longer exists are swept out on the same pass.
    std::erase_if(listeners_, [&](const Ref<AudioListener>& r) { return !r || r.get() == &listener; });
}

void AudioSystem::refreshListener() {
    haveListener_ = false;
    // Searched from the back, so the listener enabled last wins and dead entries are passed over.
    for (auto it = listeners_.rbegin(); it != listeners_.rend(); ++it) {
        if (const AudioListener* l = it->get()) {
            listenerPosition_ = l->transform().position();
            listenerRight_ = l->transform().right();
            haveListener_ = true;
            return;
        }
    }
}

// ---- the frame ---------------------------------------------------------------

void AudioSystem::readEvents() {
    MixEvent e;
    while (mixer_->nextEvent(e)) {
        Voice& v = voices_[e.slot];
        // An event for an earlier voice in this slot must not touch the one there now.
        if (!v.busy || v.generation != e.generation) continue;
        if (e.kind == MixEvent::Kind::Started) {
            v.waiting = false;
            if (v.tally >= 0) ++tallies_[static_cast<std::size_t>(v.tally)].count;
            // Cleared so that the same play cannot be counted twice.
            v.tally = -1;
            continue;
        }
        // Any event other than Started means the mixer is done with the voice, so the frames can
        // be released and the slot reused.
        v.busy = false;
        v.owner.reset();
        v.clip.reset();
        v.samples.reset();
        warnedFull_ = false;
    }
}

void AudioSystem::beginFrame(World&) {
    flushBacklog();
    readEvents();
}

void AudioSystem::endFrame(World& world) {
    flushBacklog();
    // Done before the loop so that all voices are placed against the same, current listener pose.
    refreshListener();
    for (int i = 0; i < kMaxVoices; ++i) {
        Voice& v = voices_[static_cast<std::size_t>(i)];
        if (!v.busy || v.role == Role::Ending) continue;
        // Sounds at a point have no owner, so the check for a lost source would cut them off at
        // once.
        if (v.role != Role::AtPoint) {
            const AudioSource* src = v.owner.get();
            // Taking the clip away (or giving another) ends the source's own sound.
            if (!src || (v.role == Role::Main && src->clip.get() != v.clip.get())) {
                endVoice(i, -1);
                continue;
            }
        }
        VoiceParams p = paramsOf(v);
        // Setting changes are skipped rather than queued when the mixer is full or commands are
        // waiting. sent then keeps the old values, so the difference shows up again next frame and
        // only the newest settings go out.
        if (p == v.sent || !backlog_.empty() || !mixer_->canSubmit()) continue;
        MixCommand c;
        c.kind = MixCommand::Kind::SetParams;
        c.slot = static_cast<std::uint8_t>(i);
        c.generation = v.generation;
        c.params = p;
        mixer_->submit(c);
        v.sent = p;
    }
    // The null device mixes inside this call, so reading events afterwards frees voices that ended
    // in this very frame.
    device_->frameEnded(world.time().unscaledDeltaTime);
    readEvents();
}

}  // namespace engine
