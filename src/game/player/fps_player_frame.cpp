// FPSPlayer's frame: the back key and the panels, the saved countdown, the
// live settings, the kit's pause controls, bullet time, zoom, regeneration,
// hunger and thirst, the crosshair and the use ray, in that order.

#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/prefs/preference_store.h"
#include "engine/ui/slider.h"
#include "game/player/fps_player.h"
#include "game/player/input_control.h"
#include "game/progress/extra_work.h"
#include "game/progress/pref_keys.h"
#include "kit/player/mouse_look.h"
#include "kit/player/movement_controller.h"
#include "kit/player/sights_controller.h"
#include "kit/weapons/weapon.h"
#include "kit/weapons/weapon_inventory.h"

#include <vector>

namespace game {

namespace {
// A panel whose parent is inactive counts as hidden, and so does an empty reference.
bool isShown(const engine::Ref<engine::SceneObject>& panel) {
    auto* p = panel.get();
    return p && p->activeInHierarchy();
}

// An index past the end gives null, the same as an empty reference, so callers need a single null
// test. In settingsStep slot 0 is the level music and slot 1 the clicks.
engine::AudioSource* music(const std::vector<engine::Ref<engine::AudioSource>>& sources, std::size_t i) {
    return i < sources.size() ? sources[i].get() : nullptr;
}
}  // namespace

// The inventory's current weapon wins; WeaponBehaviorComponent is the fallback when there is no
// inventory or it has no current weapon. The result can still be null, so callers must test it, as
// zoomStep does.
kit::Weapon* FPSPlayer::heldWeapon() const {
    if (auto* inventory = PlayerWeaponsComponent.get())
        if (kit::Weapon* current = inventory->CurrentWeaponBehaviorComponent.get()) return current;
    return WeaponBehaviorComponent.get();
}

void FPSPlayer::update() {
    escapeStep();
    if (isShown(PausePanel) || isShown(GameOverPanelInstace) || isShown(MissionCompletePanel)) headshotCount();
    // Playing time, kept across runs; it counts only while time runs.
    delayInKestroRewarded -= time().deltaTime;
    prefs::write(world().prefs(), prefs::DelayTime, delayInKestroRewarded);
    if (isShown(SettingPanel)) settingsStep();
    kitMenuStep();
    pauseButtonStep();
    bulletTimeStep();
    // zoomStep measures presses against zoomDelay, so the value for the current sights mode has to
    // be in place before it runs.
    if (auto* sights = IronsightsComponent.get()) zoomDelay = sights->delayForMode();
    regenerationStep();
    needsStep();
    zoomStep();
    crosshairSizeStep();
    UpdateHitmarker();
    crosshairVisibilityStep();
    crosshairAlphaStep();
    useTimingStep();
    useRayStep();
    auto* input = InputComponent.get();
    pickUpBtnState = !(input && input->useHold);
}

bool FPSPlayer::escapeStep() {
    if (!world().controls().keyUp("Escape")) return false;
    // The briefing holds the back key too: pausing over it would leave it stuck open.
    for (const auto* panel : {&SettingPanel, &VaultPanel, &MissionCompletePanel, &CompletePanel, &failPanel,
                              &GameOverPanelInstace, &QuitPanel, &MissionPanel})
        if (isShown(*panel)) return false;
    // counter remembers what the key did last: at 0 the next release pauses, at 1 it resumes.
    // PausePanel is not among the blocking panels above, so a release while it is shown still gets
    // here.
    if (counter == 1) {
        ResumeFunc();
        counter = 0;
    } else if (counter == 0) {
        PauseFunc();
        counter = 1;
    }
    return true;
}

void FPSPlayer::settingsStep() {
    engine::PreferenceStore& store = world().prefs();
    engine::AudioSource* levelMusic = music(SoundMusicAudioSource, 0);
    if (auto* slider = MusicSlider.get()) {
        float volume = slider->value;
        if (levelMusic) levelMusic->volume = volume;
        prefs::write(store, prefs::MusicValue, levelMusic ? levelMusic->volume : volume);
    }
    if (auto* slider = SoundSlider.get()) {
        float volume = slider->value;
        // Kept between frames: the panel open is a steady frame too.
        sourceScratch_.clear();
        if (auto* holder = FPSWeaponObj.get()) holder->getComponentsInChildren(sourceScratch_, true);
        allAudioSources.assign(sourceScratch_.begin(), sourceScratch_.end());
        for (engine::AudioSource* source : sourceScratch_) source->volume = volume;
        // Saved once a frame, weapons or not, so the setting sticks either way.
        prefs::write(store, prefs::SoundValue, volume);
        if (auto* clicks = music(SoundMusicAudioSource, 1)) clicks->volume = volume;
    }
    auto* camera = FPSCameraInstance.get();
    // MouseLookComponent is used only when there is no camera instance. A camera without a
    // MouseLook gives null, which skips the slider and logs instead of falling back.
    auto* look = camera ? camera->getComponent<kit::MouseLook>() : MouseLookComponent.get();
    if (auto* slider = SensitivitySlider.get(); slider && look) {
        look->sensitivity = slider->value;
        prefs::write(store, prefs::GameSensitivityFinal, look->sensitivity);
    } else if (!look) {
        logMissingOnce(kMissingSettingsPart, "no mouse-look on FPSCameraInstance: the sensitivity slider is skipped");
    }
}

void FPSPlayer::kitMenuStep() {
    auto* input = InputComponent.get();
    if (!input || !input->menuPress) return;
    engine::Component* menu = MainMenuComponent.get();
    if (!menu) {
        logMissingOnce(kMissingKitMenu, "no kit pause menu on the camera pivot: the main-menu control is skipped");
        return;
    }
    if (menuDisplayed) {
        menu->setEnabled(false);
        paused = false;
        menuDisplayed = false;
    } else {
        menu->setEnabled(true);
        menuDisplayed = true;
    }
    engine::Clock& clock = world().clock();
    // Opening while time runs stores the scale and freezes. Opening over a kit pause skips the
    // store, since menuTime would take the frozen scale of 0 and closing could not restart time.
    // Closing has cleared paused above, so with the scale at 0 it takes the else branch and
    // restores menuTime.
    if (clock.timeScale > 0.0f || paused) {
        if (!paused) menuTime = clock.timeScale;
        clock.timeScale = 0.0f;
    } else {
        clock.timeScale = menuTime;
    }
}

void FPSPlayer::pauseButtonStep() {
    auto* input = InputComponent.get();
    if (!input || !input->pausePress || menuDisplayed) return;
    engine::Clock& clock = world().clock();
    engine::AudioSource* levelMusic = music(SoundMusicAudioSource, 0);
    if (clock.timeScale > 0.0f) {
        paused = true;
        if (levelMusic) levelMusic->stop();
        // The scale is saved before it is zeroed, so slowed time survives a pause: pausing at 0.5
        // stores 0.5, and the next press restores 0.5 rather than 1.
        pauseTime = clock.timeScale;
        clock.timeScale = 0.0f;
    } else if (paused) {
        // Only our own pause is undone: a panel that froze time keeps it frozen.
        paused = false;
        if (levelMusic) levelMusic->play();
        clock.timeScale = pauseTime;
    }
}

// One key serves as both toggle and hold. With a delay of 0.2 at scale 1, a press at 10.0 zooms
// in; release at 10.1 comes within the delay, so the zoom stays until another press, while release
// at 10.5 is past it and zooms out.
void FPSPlayer::zoomStep() {
    auto* input = InputComponent.get();
    kit::Weapon* w = heldWeapon();
    auto* sights = IronsightsComponent.get();
    auto* walker = FPSWalkerComponent.get();
    float t = now();
    float scale = time().timeScale;
    bool zoomHold = input && input->zoomHold;
    bool proneMove = walker && walker->proneMove;
    bool hideWeapon = walker && walker->hideWeapon;
    bool reloading = sights && sights->reloading;

    // Once blockState is set, a held key cannot zoom until it is released and pressed again.
    if (!zoomHold) blockState = false;
    if (zoomHold && w && w->canZoom && !blockState && !reloading && !proneMove && !hideWeapon) {
        // The two state flags make each branch act once per change, so a key held for many frames
        // toggles on the first one only. Losing a condition during the hold, such as by starting a
        // reload, ends the press just like a release.
        if (!zoomStartState) {
            zoomStart = t;
            zoomStartState = true;
            zoomEndState = false;
            if (zoomEnd - zoomStart < zoomDelay * scale) zoomed = !zoomed;
        }
    } else if (!zoomEndState) {
        zoomEnd = t;
        zoomEndState = true;
        zoomStartState = false;
        if (zoomEnd - zoomStart > zoomDelay * scale) zoomed = false;
    }
    if (proneMove) {
        zoomStartState = false;
        zoomed = false;
        zoomEndState = true;
    }
    if (zoomed) {
        zoomBtnState = false;
    } else if (!zoomBtnState) {
        // zoomBtnState limits this to the first unzoomed frame, so zoomStopTime marks when the
        // zoom ended and is not pushed forward afterwards.
        zoomStopTime = t;
        zoomBtnState = true;
    }
    if (sights) {
        sights->zoomed = zoomed;
        sights->weapon = w;
    }
}

}  // namespace game
