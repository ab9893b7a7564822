// FPSPlayer's pause and result screens: pause, resume, home, restart, next,
// the quit dialog and the two link buttons.

#include "engine/audio/audio_source.h"
#include "engine/core/routine.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/system/links.h"
#include "engine/system/quit.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "game/ads/ads_manager.h"
#include "game/menus/main_menue.h"
#include "game/menus/scene_indices.h"
#include "game/player/fps_player.h"
#include "game/progress/mission_catalogue.h"
#include "game/weapons/weapon_behavior.h"
#include "kit/player/movement_controller.h"

namespace game {

namespace {
constexpr float kRestartFadeSeconds = 2.0f;

// A missing panel counts as not shown, and so does one that is active itself under an inactive
// parent.
bool shown(const engine::Ref<engine::SceneObject>& panel) {
    auto* p = panel.get();
    return p && p->activeInHierarchy();
}
void setShown(const engine::Ref<engine::SceneObject>& panel, bool on) {
    if (auto* p = panel.get()) p->setActive(on);
}
// Gives null for an index past the end as well as for an empty reference, so callers need one
// test. In this file source 0 carries the music and source 1 the clicks.
engine::AudioSource* sourceAt(const std::vector<engine::Ref<engine::AudioSource>>& list, std::size_t i) {
    return i < list.size() ? list[i].get() : nullptr;
}
}  // namespace

// Clip 0 is the click of the screen buttons, clip 1 that of the two link buttons. A missing source
// or clip leaves the click silent.
void FPSPlayer::screenClick(std::size_t clip) {
    auto* source = sourceAt(SoundMusicAudioSource, 1);
    if (source && clip < SoundMusicAudioClip.size() && SoundMusicAudioClip[clip])
        source->playOneShot(SoundMusicAudioClip[clip]);
}

void FPSPlayer::PauseFunc() {
    // A repeated pause stops here, before it can click again or ask for another ad.
    if (shown(PausePanel)) return;
    screenClick(0);
    // The click just started plays on the other source, so stopping the music does not cut it off.
    if (auto* music = sourceAt(SoundMusicAudioSource, 0)) music->stop();
    setShown(PausePanel, true);
    // Hiding the play panel and stopping the clock each make BackgroundPause see a level that is
    // not in play, so losing focus on this screen does not pause a second time.
    setShown(playmodePanel, false);
    currentLevelText();
    world().clock().timeScale = 0.0f;
    if (auto* ads = AdsManager::Instance(world())) {
        ads->ShowBannerAtBottom();
        ads->ShowKestroOrInterstitialAd();
    }
}

// Undoes PauseFunc: the clock runs, the music stopped there starts again, the two panels swap back
// and the banner goes.
void FPSPlayer::ResumeFunc() {
    world().clock().timeScale = 1.0f;
    // A resume while the music plays (the back key after a settings round) must not restart it.
    if (auto* music = sourceAt(SoundMusicAudioSource, 0); music && !music->isPlaying()) music->play();
    screenClick(0);
    setShown(PausePanel, false);
    setShown(playmodePanel, true);
    if (auto* ads = AdsManager::Instance(world())) ads->HideBanner();
}

void FPSPlayer::HomeFunc() {
    // Home can be pressed from the pause screen, where the time scale is 0; it is put back before
    // the menu is loaded.
    world().clock().timeScale = 1.0f;
    screenClick(0);
    world().scenes().load(kMenuScene);
}

void FPSPlayer::RestartFunc() {
    world().clock().timeScale = 1.0f;
    world().scenes().reloadActive();
    // Instance() may give null, so a level without an ads manager still restarts.
    if (auto* ads = AdsManager::Instance(world())) ads->HideBanner();
}

namespace {
// The loading panel gets one drawn frame before the level is torn down.
engine::Routine loadAfterOneFrame(engine::World& world, int scene) {
    // Both the world reference and the scene number are held by the coroutine itself, so the
    // number stays valid after NextFunc has returned.
    co_await engine::nextFrame();
    world.scenes().load(scene);
}
}  // namespace

void FPSPlayer::NextFunc() {
    setShown(loadingPanel, true);
    screenClick(0);
    world().clock().timeScale = 1.0f;
    // There is no eighteenth mission: after the last one the game goes home.
    int scene = kLevelScene;
    // LevelNo is static and so survives the scene load, which is how the next level knows its
    // mission. At mission 4 it becomes 5 and the level scene loads again; at kLastMission or above
    // it stays as it is and the menu loads.
    if (MainMenue::LevelNo >= kLastMission)
        scene = kMenuScene;
    else
        MainMenue::LevelNo += 1;
    startRoutine("NextFunc", loadAfterOneFrame(world(), scene));
    if (auto* ads = AdsManager::Instance(world())) ads->HideBanner();
}

// The argument picks the step of the quit dialog: 1 opens it, 2 closes it and asks for an ad, 3
// quits. Other values do nothing.
void FPSPlayer::ExitQuick(int q) {
    switch (q) {
        case 1:
            setShown(QuitPanel, true);
            break;
        case 2:
            setShown(QuitPanel, false);
            if (auto* ads = AdsManager::Instance(world())) ads->ShowKestroOrInterstitialAd();
            break;
        case 3:
            engine::requestQuit();
            break;
        default:
            break;
    }
}

void FPSPlayer::RateUsFunc() {
    engine::openExternalLink(appStoreLink, world().headless());
    screenClick(1);
}

void FPSPlayer::MoreGames() {
    engine::openExternalLink(developerLink, world().headless());
    screenClick(1);
}

// Asks for the same ad as PauseFunc does, but leaves the clock, panels and banner alone.
void FPSPlayer::pauseAd() {
    if (auto* ads = AdsManager::Instance(world())) ads->ShowKestroOrInterstitialAd();
}

// Restarts behind a two-second fade to black, where RestartFunc reloads the scene at once.
void FPSPlayer::RestartMap() {
    world().clock().timeScale = 1.0f;
    startLevelFade(engine::Color::black(), kRestartFadeSeconds, true);
    // Input held at the moment of the restart is dropped, so the player does not walk, sprint or
    // fire on from it during the fade.
    if (auto* walker = FPSWalkerComponent.get()) {
        walker->inputX = 0.0f;
        walker->inputY = 0.0f;
        walker->cancelSprint = true;
    }
    // The reference is to a more general component type; if it is empty or holds something other
    // than a WeaponBehavior, the cast gives null and the step is skipped.
    if (auto* weapon = dynamic_cast<WeaponBehavior*>(WeaponBehaviorComponent.get())) weapon->shooting = false;
}

// Each string is the name a member is known by outside the code, so renaming a member here does
// not rename it for whoever looks it up by string. The settings and loadout parts add their own
// entries at the end.
void FPSPlayer::describeScreens(engine::Describe<FPSPlayer>& d) {
    d.field("playmodePanel", &FPSPlayer::playmodePanel);
    d.field("pausePanel", &FPSPlayer::pausePanel);
    d.field("failPanel", &FPSPlayer::failPanel);
    d.field("CompletePanel", &FPSPlayer::CompletePanel);
    d.field("QuitPanel", &FPSPlayer::QuitPanel);
    d.field("loadingPanel", &FPSPlayer::loadingPanel);
    d.field("SettingPanel", &FPSPlayer::SettingPanel);
    d.field("VaultPanel", &FPSPlayer::VaultPanel);
    d.field("UnEquipedPanel", &FPSPlayer::UnEquipedPanel);
    d.field("EquipeButtons", &FPSPlayer::EquipeButtons);
    d.field("UnEquipeButtons", &FPSPlayer::UnEquipeButtons);
    d.field("AllWeapons", &FPSPlayer::AllWeapons);
    d.field("SoundMusicAudioClip", &FPSPlayer::SoundMusicAudioClip);
    d.field("MusicSlider", &FPSPlayer::MusicSlider);
    d.field("SoundSlider", &FPSPlayer::SoundSlider);
    d.field("SensitivitySlider", &FPSPlayer::SensitivitySlider);
    d.field("AutomaticFiringToggle", &FPSPlayer::AutomaticFiringToggle);
    d.field("FPSWeaponObj", &FPSPlayer::FPSWeaponObj);
    d.field("FPSCameraInstance", &FPSPlayer::FPSCameraInstance);
    d.field("appStoreLink", &FPSPlayer::appStoreLink);
    d.field("developerLink", &FPSPlayer::developerLink);
    d.method("PauseFunc", &FPSPlayer::PauseFunc);
    d.method("ResumeFunc", &FPSPlayer::ResumeFunc);
    d.method("HomeFunc", &FPSPlayer::HomeFunc);
    d.method("RestartFunc", &FPSPlayer::RestartFunc);
    d.method("NextFunc", &FPSPlayer::NextFunc);
    d.method("ExitQuick", &FPSPlayer::ExitQuick);
    d.method("RateUsFunc", &FPSPlayer::RateUsFunc);
    d.method("MoreGames", &FPSPlayer::MoreGames);
    d.method("pauseAd", &FPSPlayer::pauseAd);
    d.method("RestartMap", &FPSPlayer::RestartMap);
    describeLevelSettings(d);
    describeLevelLoadout(d);
}

}  // namespace game
