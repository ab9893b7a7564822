/*
 * Watches the "Response" number of the deer's animator and acts only when it enters or leaves the
 * running value: entering plays the snort once and starts the looping hooves, leaving stops the
 * source. giveDeerVoiceAndShadow() adds the audio source before the voice, which looks its
 * components up on the same object.
 */
#include "content/deer/deer_voice.h"

#include "content/landscape/prop_meshes.h"
#include "content/world_sounds.h"
#include "engine/animation/state_animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"
#include "game/progress/pref_keys.h"

namespace content {

namespace {
// These must match the animator's "Response" numbers.
constexpr int kRunning = 3;
constexpr int kDead = 6;
}  // namespace

void DeerVoice::start() {
    animator_ = object().getComponent<engine::StateAnimator>();
    source_ = object().getComponent<engine::AudioSource>();
    snort_ = deerSnortClip(world());
    hooves_ = deerHoovesClip(world());
}

void DeerVoice::update() {
    if (!animator_) animator_ = object().getComponent<engine::StateAnimator>();
    if (!source_) source_ = object().getComponent<engine::AudioSource>();
    engine::StateAnimator* animator = animator_.get();
    engine::AudioSource* source = source_.get();
    if (!animator || !source) return;
    int response = animator->getInteger("Response");
    bool running = response == kRunning;
    // Only a change gets past here, so 3, 3, 3 snorts once and 3, 0, 3 twice. A deer already
    // running at its first update counts as a change too.
    if (running == running_) return;
    running_ = running;
    if (running) {
        if (engine::AudioClip* snort = snort_.get()) source->playOneShot(*snort, 1.0f);
        ++snorts;
        source->clip = hooves_;
        source->loop = true;
        source->play();
    } else if (response != kDead || source->isPlaying()) {
        source->stop();
    }
}

void DeerVoice::describe(engine::Describe<DeerVoice>& d) {
    d.field("snorts", &DeerVoice::snorts);
}

void giveDeerVoiceAndShadow(engine::SceneObject& deer) {
    auto& source = deer.addComponent<engine::AudioSource>();
    source.spatialBlend = 1.0f;
    source.minDistance = 6.0f;
    source.maxDistance = 160.0f;
    // The preference is read once, when the deer is built: a saved value of 0.5 gives a volume of
    // 0.4.
    source.volume = 0.8f * game::prefs::read(deer.world().prefs(), game::prefs::SoundValue);
    deer.addComponent<DeerVoice>();

    // One mesh, made on the first call, serves the shadows of all deer.
    static const std::shared_ptr<const engine::Mesh> blob = blobShadowMesh();
    engine::World& world = deer.world();
    engine::SceneObject& shadow = world.createObject("Shadow", &deer);
    shadow.transform().setLocalPosition({0.0f, 0.04f, 0.0f});
    // Longer along z because the deer's body lies along that axis.
    shadow.transform().setLocalScale({0.75f, 1.0f, 1.35f});
    auto& r = shadow.addComponent<engine::MeshRenderer>();
    r.mesh = blob;
    r.shading = engine::Shading::Transparent;
    r.drawDistance = 120.0f;
}

}  // namespace content
