#include "game/player/fps_player.h"

#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/math/rounding.h"
#include "engine/prefs/preference_store.h"
#include "engine/ui/label.h"
#include "game/player/input_control.h"
#include "game/progress/pref_keys.h"
#include "kit/hud/health_text.h"
#include "kit/hud/label_text.h"
#include "kit/player/camera_control.h"
#include "kit/player/movement_controller.h"
#include "kit/weapons/weapon.h"

namespace game {

namespace {
constexpr float kLevelFadeInSeconds = 2.0f;

bool shown(const engine::Ref<engine::SceneObject>& panel) {
    auto* p = panel.get();
    return p && p->activeInHierarchy();
}
}  // namespace

void FPSPlayer::start() {
    engine::World& w = world();
    engine::PreferenceStore& store = w.prefs();
    delayInKestroRewarded = prefs::read(store, prefs::DelayTime);
    PlayerCoins = prefs::read(store, prefs::PlayerCoins);
    kit::setNumber(PlayerCoinsText.get(), PlayerCoins);

    // The rig: what the scene did not wire, is found where it lives.
    if (!PlayerHealth) PlayerHealth = w.findWithTag("PlayerHealth");
    if (!mainCamTransform) mainCamTransform = w.findWithTag("MainCamera");
    if (!InputComponent) InputComponent = object().getComponent<InputControl>();
    if (!FPSWalkerComponent) FPSWalkerComponent = object().getComponent<kit::MovementController>();
    if (auto* camera = mainCamTransform.get(); camera && !CameraControlComponent)
        CameraControlComponent = camera->getComponent<kit::CameraControl>();
    if (!otherfx) otherfx = object().getComponent<engine::AudioSource>();
    // Pain and death sound the same wherever the player stands.
    if (auto* fx = otherfx.get()) fx->spatialBlend = 0.0f;

    w.clock().timeScale = 1.0f;
    startLevelFade(engine::Color::black(), kLevelFadeInSeconds, false);

    if (auto* original = healthGuiObj.get()) {
        engine::SceneObject& copy = w.instantiate(*original, glm::vec3(0.0f), transform().rotation());
        copy.setActive(true);
        healthGuiObjInstance = copy;
        readHealthOverlay();
    }
    if (auto* readout = PlayerHealth.get())
        kit::setNumber(readout->getComponent<engine::Label>(), engine::roundHalfEven(hitPoints));
}

void FPSPlayer::readHealthOverlay() {
    engine::SceneObject& overlay = *healthGuiObjInstance.get();
    std::vector<kit::HealthText*> texts;
    overlay.getComponentsInChildren(texts, true);
    HealthText2.assign(texts.begin(), texts.end());
    HealthText = texts.empty() ? nullptr : texts.front();
    if (auto* text = HealthText.get()) {
        text->healthGui = hitPoints;
        healthGuiText = text->textElement();
    }
    if (HealthText2.size() > 1)
        if (auto* second = HealthText2[1].get()) second->healthGui = hitPoints;
}

void FPSPlayer::update() {
    // Playing time, kept across runs; it counts only while time runs.
    delayInKestroRewarded -= time().deltaTime;
    prefs::write(world().prefs(), prefs::DelayTime, delayInKestroRewarded);
    regenerationStep();
    if (shown(PausePanel) || shown(GameOverPanelInstace) || shown(MissionCompletePanel)) headshotCount();
}

void FPSPlayer::describe(engine::Describe<FPSPlayer>& d) {
    d.field("hitPoints", &FPSPlayer::hitPoints);
    d.field("maximumHitPoints", &FPSPlayer::maximumHitPoints);
    d.field("invulnerable", &FPSPlayer::invulnerable);
    d.field("showHpUnderZero", &FPSPlayer::showHpUnderZero);
    d.field("regenerateHealth", &FPSPlayer::regenerateHealth);
    d.field("maxRegenHealth", &FPSPlayer::maxRegenHealth);
    d.field("healthRegenDelay", &FPSPlayer::healthRegenDelay);
    d.field("healthRegenRate", &FPSPlayer::healthRegenRate);
    d.field("timeLastDamaged", &FPSPlayer::timeLastDamaged);
    d.field("gotHitTimer", &FPSPlayer::gotHitTimer);
    d.field("PainColor", &FPSPlayer::PainColor);
    d.field("painFadeColor", &FPSPlayer::painFadeColor);
    d.field("painScreenKickAmt", &FPSPlayer::painScreenKickAmt);
    d.field("blockState", &FPSPlayer::blockState);
    d.field("blockAngle", &FPSPlayer::blockAngle);
    d.field("blockParticles", &FPSPlayer::blockParticles);
    d.field("blockParticlesPos", &FPSPlayer::blockParticlesPos);
    d.field("painLittle", &FPSPlayer::painLittle);
    d.field("painBig", &FPSPlayer::painBig);
    d.field("painDrown", &FPSPlayer::painDrown);
    d.field("die", &FPSPlayer::die);
    d.field("dieDrown", &FPSPlayer::dieDrown);
    d.field("otherfx", &FPSPlayer::otherfx);
    d.field("PlayerHealth", &FPSPlayer::PlayerHealth);
    d.field("HealthText", &FPSPlayer::HealthText);
    d.field("HealthText2", &FPSPlayer::HealthText2);
    d.field("healthGuiText", &FPSPlayer::healthGuiText);
    d.field("hitTime", &FPSPlayer::hitTime);
    d.field("hitMarkerState", &FPSPlayer::hitMarkerState);
    d.field("painFadeObj", &FPSPlayer::painFadeObj);
    d.field("levelLoadFadeObj", &FPSPlayer::levelLoadFadeObj);
    d.field("healthGuiObj", &FPSPlayer::healthGuiObj);
    d.field("healthGuiObjInstance", &FPSPlayer::healthGuiObjInstance);
    d.field("mainCamTransform", &FPSPlayer::mainCamTransform);
    d.field("zoomed", &FPSPlayer::zoomed);
    d.field("bulletTimeActive", &FPSPlayer::bulletTimeActive);
    d.field("paused", &FPSPlayer::paused);
    d.field("restarting", &FPSPlayer::restarting);
    d.field("InputComponent", &FPSPlayer::InputComponent);
    d.field("WeaponBehaviorComponent", &FPSPlayer::WeaponBehaviorComponent);
    d.field("FPSWalkerComponent", &FPSPlayer::FPSWalkerComponent);
    d.field("CameraControlComponent", &FPSPlayer::CameraControlComponent);
    d.field("TotalEnemies", &FPSPlayer::TotalEnemies);
    d.field("KilledEnemies", &FPSPlayer::KilledEnemies);
    d.field("PlayerCoins", &FPSPlayer::PlayerCoins);
    d.field("PlayerCoinsText", &FPSPlayer::PlayerCoinsText);
    d.field("headshot_Count", &FPSPlayer::headshot_Count);
    d.field("headshotText", &FPSPlayer::headshotText);
    d.field("PausePanel", &FPSPlayer::PausePanel);
    d.field("GameOverPanelInstace", &FPSPlayer::GameOverPanelInstace);
    d.field("MissionCompletePanel", &FPSPlayer::MissionCompletePanel);
    d.field("PauseLevelNo", &FPSPlayer::PauseLevelNo);
    d.field("FailLevelNo", &FPSPlayer::FailLevelNo);
    d.field("completeLevelNo", &FPSPlayer::completeLevelNo);
    d.field("SoundMusicAudioSource", &FPSPlayer::SoundMusicAudioSource);
    d.field("WinMissions", &FPSPlayer::WinMissions);
    d.field("delayInKestroRewarded", &FPSPlayer::delayInKestroRewarded);
    d.method("ApplyDamage", &FPSPlayer::ApplyDamage);
    d.method("HealPlayer", &FPSPlayer::HealPlayer);
    d.method("Die", &FPSPlayer::Die);
    d.method("UpdateHitTime", &FPSPlayer::UpdateHitTime);
    d.method("MissionCompleteFunc", &FPSPlayer::MissionCompleteFunc);
    d.method("GameOverFunc", &FPSPlayer::GameOverFunc);
    d.method("TimeStop", &FPSPlayer::TimeStop);
    d.method("currentLevelText", &FPSPlayer::currentLevelText);
    d.method("headshotCount", &FPSPlayer::headshotCount);
    describeScreens(d);
}

}  // namespace game
