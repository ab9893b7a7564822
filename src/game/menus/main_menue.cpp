/*
 * Runs the main menu from scene start to the reset button. On start it repairs saved values, sets
 * up weapons and labels, and picks the store or the main panel; each frame it then advances the
 * saved countdown, opens the last padlocks, applies open settings and listens for Escape. State
 * lives both in members and in the preference store: Coins and delayInKestroRewarded are the
 * working copies and are written over the saved ones. Code that changes a saved balance or delay
 * must therefore change the member too, or the next write brings the old value back.
 */
#include "game/menus/main_menue.h"

#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/input/virtual_controls.h"
#include "engine/prefs/preference_store.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "game/ads/ads_manager.h"
#include "game/menus/menu_panels.h"
#include "game/progress/pref_keys.h"
#include "kit/hud/label_text.h"

namespace game {

using menus::setShown;
using menus::shown;

// Saved coins and sensitivity are repaired first, so the weapon set-up and the labels that follow
// run against usable values.
void MainMenue::start() {
    engine::PreferenceStore& store = world().prefs();
    setShown(PlayButton, false);

    // The countdown resumes from where the last frame of an earlier menu saved it.
    delayInKestroRewarded = prefs::read(store, prefs::DelayTime);
    // A balance of exactly 0 reads like a first run: the player gets the starting coins again.
    if (prefs::read(store, prefs::PlayerCoins) == 0) {
        Coins = kStartingCoins;
        prefs::write(store, prefs::PlayerCoins, kStartingCoins);
    }
    // A saved 2.5 or exactly 3.0 becomes 4.0, while 3.1 is kept.
    if (prefs::read(store, prefs::GameSensitivityFinal) <= kLowestSensitivity)
        prefs::write(store, prefs::GameSensitivityFinal, kDefaultSensitivity);
    // Brings the clock back to normal speed, since screens such as the level's settings panel set
    // timeScale to 0.
    world().clock().timeScale = 1.0f;

    DefaulPlayerWeapon();
    WeaponsInHand();
    CoinsTextFunc();
    missionNoTextFunc();

    float music = prefs::read(store, prefs::MusicValue);
    // Every source takes the music value here, the click source at index 1 included; the settings
    // code is what gives that one SoundValue.
    for (auto& source : SoundMusicAudioSource)
        if (auto* s = source.get()) s->volume = music;

    // A one-time request to open on the store. It is cleared at once, so the next menu start shows
    // the main panel again.
    if (prefs::read(store, prefs::PlaymodeStore) == 1) {
        setShown(StorePanel, true);
        setShown(MainPanel, false);
        prefs::write(store, prefs::PlaymodeStore, 0);
    }
    if (auto* ads = AdsManager::Instance(world())) ads->ShowBannerAtBottom();
}

// Settings are applied before Escape is tested. QuitFunc(1) hides the main panel, so the test
// fails on later frames and the dialog is not requested again while it is up.
void MainMenue::update() {
    // The delay is not stopped at zero and runs on into negative values. Saving it each frame lets
    // it continue after a scene change.
    delayInKestroRewarded -= time().deltaTime;
    prefs::write(world().prefs(), prefs::DelayTime, delayInKestroRewarded);
    // By the usual rule 15 completions open missions 1 to 16; this opens the seventeenth as well.
    if (prefs::read(world().prefs(), prefs::LevelCompletes) >= kAllMissionsOpenAt) hideAllLevelLocks();
    if (shown(SettingPanel)) applySettingsWhileOpen();
    // Escape (and the phone's back key) on the main panel asks whether to quit.
    if (shown(MainPanel) && !shown(SettingPanel) && !shown(StorePanel) && world().controls().keyDown("Escape"))
        QuitFunc(1);
}

// Shows the balance and saves it in one step, so a change to Coins needs only this call after it.
// Coins must already hold the real balance, because the saved value is overwritten without being
// read.
void MainMenue::CoinsTextFunc() {
    for (auto& label : CoinsText) kit::setNumber(label.get(), Coins);
    prefs::write(world().prefs(), prefs::PlayerCoins, Coins);
}

// Rewrites the saved progress first, then brings the live members, controls and store displays
// into line with it, so the menu need not be reloaded.
void MainMenue::ResetFunc() {
    click();
    engine::PreferenceStore& store = world().prefs();
    // The first weapon stays owned and becomes the current one, so the player is never left
    // without a weapon; the loop from 1 clears the others.
    prefs::write(store, prefs::weaponOwned(prefs::kWeaponNames[0]), 1);
    for (std::size_t i = 1; i < std::size(prefs::kWeaponNames); ++i)
        prefs::write(store, prefs::weaponOwned(prefs::kWeaponNames[i]), 0);
    prefs::write(store, prefs::CurrentWeapon, prefs::kWeaponNames[0]);
    prefs::write(store, prefs::PlaymodeStore, 0);
    prefs::write(store, prefs::LevelCompletes, 0);
    prefs::write(store, prefs::CountKestroVideo, 0);
    prefs::write(store, prefs::DelayTime, kResetDelayTime);
    prefs::write(store, prefs::MusicValue, 1.0f);
    prefs::write(store, prefs::SoundValue, 1.0f);
    prefs::write(store, prefs::AutomaticFiringbool, 1);
    prefs::write(store, prefs::GameSensitivityFinal, kDefaultSensitivity);
    // The reset starts progress over but keeps the coins the player holds.
    prefs::write(store, prefs::PlayerCoins, Coins);
    // The per-frame countdown carries on from the reset value instead of writing the old one back.
    delayInKestroRewarded = kResetDelayTime;

    // The controls show the values just written; the sensitivity slider stays where it is.
    if (auto* s = MusicSlider.get()) s->setValueWithoutNotify(1.0f);
    if (auto* s = SoundSlider.get()) s->setValueWithoutNotify(1.0f);
    // Music and sound were both reset to 1.0, so one value suits every source, whichever setting
    // it follows.
    for (auto& source : SoundMusicAudioSource)
        if (auto* s = source.get()) s->volume = 1.0f;
    if (auto* toggle = AutomaticFiringToggle.get()) toggle->setIsOnWithoutNotify(true);
    // Ownership goes by the saved keys: the weapons sold back lose their owned look everywhere.
    for (std::size_t i = 1; i < UnEquipeButtons.size(); ++i) setShown(UnEquipeButtons[i], true);
    // Buy is the display's own copy of ownership and has to be cleared along with the saved key.
    // Entry 0 is skipped because that weapon remains owned.
    for (std::size_t i = 1; i < WeaponsArray.size(); ++i) menus::setBuy(WeaponsArray[i], false);
}

// Needs both the source and the clip at index 1; if either is missing the button still works,
// without a sound.
void MainMenue::click() {
    auto* source = menus::sourceAt(SoundMusicAudioSource, 1);
    if (source && SoundMusicAudioClip.size() > 1 && SoundMusicAudioClip[1]) source->playOneShot(SoundMusicAudioClip[1]);
}

void MainMenue::describe(engine::Describe<MainMenue>& d) {
    d.field("MainPanel", &MainMenue::MainPanel);
    d.field("VaultPanel", &MainMenue::VaultPanel);
    d.field("LevelManagerPanel", &MainMenue::LevelManagerPanel);
    d.field("StorePanel", &MainMenue::StorePanel);
    d.field("SettingPanel", &MainMenue::SettingPanel);
    d.field("QuitPanel", &MainMenue::QuitPanel);
    d.field("UnEquipedPanel", &MainMenue::UnEquipedPanel);
    d.field("DonotEnoughCoinsPanel", &MainMenue::DonotEnoughCoinsPanel);
    d.field("NetworkError", &MainMenue::NetworkError);
    d.field("LoadingPanel", &MainMenue::LoadingPanel);
    d.field("PlayButton", &MainMenue::PlayButton);
    d.field("Sliderbar", &MainMenue::Sliderbar);
    d.field("LoadingText", &MainMenue::LoadingText);
    d.field("Coins", &MainMenue::Coins);
    d.field("CoinsText", &MainMenue::CoinsText);
    d.field("SoundMusicAudioSource", &MainMenue::SoundMusicAudioSource);
    d.field("SoundMusicAudioClip", &MainMenue::SoundMusicAudioClip);
    d.field("delayInKestroRewarded", &MainMenue::delayInKestroRewarded);
    d.field("appStoreLink", &MainMenue::appStoreLink);
    d.field("developerLink", &MainMenue::developerLink);
    d.method("PlayFunc", &MainMenue::PlayFunc);
    d.method("BackFunc", &MainMenue::BackFunc);
    d.method("QuitFunc", &MainMenue::QuitFunc);
    d.method("StorePanelFunc", &MainMenue::StorePanelFunc);
    d.method("SettingPanelFunc", &MainMenue::SettingPanelFunc);
    d.method("RateUsFunc", &MainMenue::RateUsFunc);
    d.method("GamePromtionsFunc", &MainMenue::GamePromtionsFunc);
    d.method("AdvertismentButton", &MainMenue::AdvertismentButton);
    d.method("ShowKestroVideoAsRewarded", &MainMenue::ShowKestroVideoAsRewarded);
    d.method("OkNetworkErroFunc", &MainMenue::OkNetworkErroFunc);
    d.method("CoinsTextFunc", &MainMenue::CoinsTextFunc);
    d.method("MoreGamesFunc", &MainMenue::MoreGamesFunc);
    d.method("BackGamePromtionsFunc", &MainMenue::BackGamePromtionsFunc);
    d.method("ResetFunc", &MainMenue::ResetFunc);
    d.method("showLoadProgress", &MainMenue::showLoadProgress);
    // Store, level selection and settings members are registered by their own functions, next to
    // the code that uses them.
    describeStore(d);
    describeLevelSelection(d);
    describeSettings(d);
}

}  // namespace game
