// FPSPlayer's settings panel in the level and the settings half of its start
// (CurrentStatusOfGame). The live slider step while the panel is open belongs
// to the player's frame loop.

#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/prefs/preference_store.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "game/ads/ads_manager.h"
#include "game/player/fps_player.h"
#include "game/player/input_control.h"
#include "game/progress/pref_keys.h"
#include "game/weapons/weapon_behavior.h"
#include "kit/hud/label_text.h"
#include "kit/player/mouse_look.h"

#include <vector>

namespace game {

namespace {
constexpr float kLevelDefaultVolume = 0.8f;
constexpr float kDefaultSensitivity = 4.0f;
constexpr float kAutomaticFiringRestoreDelay = 1.0f;
constexpr float kAutomaticSniperFireRate = 1.5f;
constexpr float kAutomaticPistolFireRate = 0.2f;

bool shown(const engine::Ref<engine::SceneObject>& panel) {
    // An unset reference counts as hidden, so callers need no null test of their own.
    auto* p = panel.get();
    return p && p->activeInHierarchy();
}
void setShown(const engine::Ref<engine::SceneObject>& panel, bool on) {
    if (auto* p = panel.get()) p->setActive(on);
}
engine::AudioSource* sourceAt(const std::vector<engine::Ref<engine::AudioSource>>& list, std::size_t i) {
    // An index past the end and an unset entry both give nullptr, so one test at the call covers
    // both.
    return i < list.size() ? list[i].get() : nullptr;
}
void setSlider(const engine::Ref<engine::Slider>& slider, float value) {
    if (auto* s = slider.get()) s->setValueWithoutNotify(value);
}
}  // namespace

// Copies the saved values into the level once: owned weapons, coins, volumes and look sensitivity,
// with the sliders following. Overlays are only switched off here, so the overlay of a weapon that
// is not owned keeps the state it already had.
void FPSPlayer::CurrentStatusOfGame() {
    engine::PreferenceStore& store = world().prefs();
    // Ownership: the loadout shows the weapons the player owns.
    for (std::size_t i = 0; i < std::size(prefs::kWeaponNames) && i < UnEquipeButtons.size(); ++i)
        if (prefs::read(store, prefs::weaponOwned(prefs::kWeaponNames[i])) == 1)
            if (auto* overlay = UnEquipeButtons[i].get()) overlay->setActive(false);
    PlayerCoins = prefs::read(store, prefs::PlayerCoins);
    kit::setNumber(PlayerCoinsText.get(), PlayerCoins);

    float sound = prefs::read(store, prefs::SoundValue);
    // The sound value goes to the audio sources found under the weapon holder. The slider is set
    // even when there is no holder, because it shows the saved value and not a source's volume.
    if (auto* holder = FPSWeaponObj.get()) {
        std::vector<engine::AudioSource*> sources;
        holder->getComponentsInChildren(sources, true);
        for (engine::AudioSource* s : sources) s->volume = sound;
    }
    setSlider(SoundSlider, sound);

    float music = prefs::read(store, prefs::MusicValue);
    // Both of the first two sources take the music value. The music slider then copies source 0,
    // so it stays untouched if that source is missing.
    for (std::size_t i = 0; i < 2; ++i)
        if (auto* s = sourceAt(SoundMusicAudioSource, i)) s->volume = music;
    if (auto* s = sourceAt(SoundMusicAudioSource, 0)) setSlider(MusicSlider, s->volume);

    float sensitivity = prefs::read(store, prefs::GameSensitivityFinal);
    applyLookSensitivity(sensitivity);
    setSlider(SensitivitySlider, sensitivity);

    // Called by name after one second; the string has to match the name registered in
    // describeLevelSettings.
    callLater("AutomaticFiringPlayerPref", kAutomaticFiringRestoreDelay);
}

void FPSPlayer::AutomaticFiringPlayerPref() {
    // Only a saved 1 means on; any other value counts as off.
    bool on = prefs::read(world().prefs(), prefs::AutomaticFiringbool) == 1;
    // The toggle must be set before AutomaticFiringToggleFunc runs, because that function takes
    // its state from the toggle and writes it back to the store.
    if (auto* toggle = AutomaticFiringToggle.get()) toggle->setIsOnWithoutNotify(on);
    if (auto* input = InputComponent.get()) input->AutomaticFiring = on;
    AutomaticFiringToggleFunc();
}

// Takes the toggle as the single source of truth and passes its state on to the saved value, the
// input component and the fire button. A missing toggle counts as off and is saved as 0.
void FPSPlayer::AutomaticFiringToggleFunc() {
    auto* toggle = AutomaticFiringToggle.get();
    bool on = toggle && toggle->isOn;
    prefs::write(world().prefs(), prefs::AutomaticFiringbool, on ? 1 : 0);
    auto* input = InputComponent.get();
    if (input) {
        input->AutomaticFiring = on;
        // The fire button is shown only while automatic firing is off.
        if (auto* fire = input->FireButton.get()) fire->setActive(!on);
    }
    if (!on) return;
    // Automatic firing makes the sniper and the pistol fire by themselves at a usable pace;
    // switching it off again leaves those values until the level reloads.
    kit::Weapon* inHand = WeaponBehaviorComponent.get();
    // The cast gives null when the weapon in hand is not a WeaponBehavior. The pistol's fire-mode
    // flags are then skipped, while fireRate is still set through the base class.
    auto* weapon = dynamic_cast<WeaponBehavior*>(inHand);
    auto* drop = inHand ? inHand->weaponDropObj.get() : nullptr;
    // The weapon is recognised by the name of its drop object, so one without a drop keeps its
    // values. A non-null drop also proves that inHand is non-null, which the fireRate writes below
    // rely on.
    if (!drop) return;
    if (drop->name() == "Pickup_Sniper") {
        inHand->fireRate = kAutomaticSniperFireRate;
    } else if (drop->name() == "Pickup_M1911") {
        if (weapon) {
            weapon->semiAuto = false;
            weapon->burstFire = false;
            weapon->fireModeSelectable = true;
            weapon->burstAndAuto = true;
        }
        inHand->fireRate = kAutomaticPistolFireRate;
    }
}

// These defaults differ from the menu's: volumes go to 0.8 and automatic firing goes off, where
// MainMenue uses 1.0 and on. The toggle changes silently and its function is then called directly,
// which saves the 0 and brings the fire button back.
void FPSPlayer::DefaultSliderValues() {
    screenClick(0);
    if (auto* s = MusicSlider.get()) s->setValue(kLevelDefaultVolume);
    if (auto* s = SoundSlider.get()) s->setValue(kLevelDefaultVolume);
    if (auto* s = SensitivitySlider.get()) s->setValue(kDefaultSensitivity);
    if (auto* toggle = AutomaticFiringToggle.get()) toggle->setIsOnWithoutNotify(false);
    AutomaticFiringToggleFunc();
}

// Freezes the level by setting timeScale to 0 and swaps the play controls for the settings panel.
// BackSettingFunc undoes these steps, so a change to one needs its counterpart in the other.
void FPSPlayer::SettingFunc() {
    screenClick(0);
    if (auto* music = sourceAt(SoundMusicAudioSource, 0)) music->stop();
    world().clock().timeScale = 0.0f;
    setShown(SettingPanel, true);
    setShown(playmodePanel, false);
    if (auto* ads = AdsManager::Instance(world())) ads->ShowBannerAtBottom();
}

void FPSPlayer::BackSettingFunc() {
    screenClick(0);
    // With no pause, fail or complete panel showing, the settings were opened from play, so music,
    // time and controls come back. Otherwise one of those panels is still waiting underneath, and
    // the level has to stay frozen with the controls hidden.
    if (!shown(pausePanel) && !shown(failPanel) && !shown(CompletePanel)) {
        if (auto* music = sourceAt(SoundMusicAudioSource, 0)) music->play();
        world().clock().timeScale = 1.0f;
        setShown(SettingPanel, false);
        setShown(playmodePanel, true);
    } else {
        world().clock().timeScale = 0.0f;
        setShown(SettingPanel, false);
    }
    if (auto* ads = AdsManager::Instance(world())) ads->HideBanner();
}

void FPSPlayer::applyLookSensitivity(float sensitivity) {
    auto* camera = FPSCameraInstance.get();
    // MouseLookComponent is used only when there is no camera reference; with a camera, its own
    // MouseLook component decides.
    kit::MouseLook* look = camera ? camera->getComponent<kit::MouseLook>() : MouseLookComponent.get();
    if (look) look->sensitivity = sensitivity;
}

void FPSPlayer::describeLevelSettings(engine::Describe<FPSPlayer>& d) {
    d.method("CurrentStatusOfGame", &FPSPlayer::CurrentStatusOfGame);
    d.method("AutomaticFiringPlayerPref", &FPSPlayer::AutomaticFiringPlayerPref);
    d.method("AutomaticFiringToggleFunc", &FPSPlayer::AutomaticFiringToggleFunc);
    d.method("DefaultSliderValues", &FPSPlayer::DefaultSliderValues);
    d.method("SettingFunc", &FPSPlayer::SettingFunc);
    d.method("BackSettingFunc", &FPSPlayer::BackSettingFunc);
}

}  // namespace game
