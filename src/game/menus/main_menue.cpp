#include "game/menus/main_menue.h"

#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/prefs/preference_store.h"
#include "engine/ui/label.h"
#include "game/ads/ads_manager.h"
#include "game/progress/pref_keys.h"
#include "kit/hud/label_text.h"

namespace game {

namespace {
engine::AudioSource* sourceAt(const std::vector<engine::Ref<engine::AudioSource>>& list, std::size_t i) {
    return i < list.size() ? list[i].get() : nullptr;
}
}  // namespace

void MainMenue::start() {
    engine::PreferenceStore& store = world().prefs();
    if (auto* button = PlayButton.get()) button->setActive(false);

    delayInKestroRewarded = prefs::read(store, prefs::DelayTime);
    // A balance of exactly 0 reads like a first run: the player gets the starting coins again.
    if (prefs::read(store, prefs::PlayerCoins) == 0) {
        Coins = kStartingCoins;
        prefs::write(store, prefs::PlayerCoins, kStartingCoins);
    }
    if (prefs::read(store, prefs::GameSensitivityFinal) <= kLowestSensitivity)
        prefs::write(store, prefs::GameSensitivityFinal, kDefaultSensitivity);
    world().clock().timeScale = 1.0f;

    // Every menu start falls back to the first weapon as the loadout.
    prefs::write(store, prefs::weaponOwned(prefs::kWeaponNames[0]), 1);
    prefs::write(store, prefs::CurrentWeapon, prefs::kWeaponNames[0]);
    if (auto* button = PlayButton.get()) button->setActive(true);

    Coins = prefs::read(store, prefs::PlayerCoins);
    CoinsTextFunc();

    float music = prefs::read(store, prefs::MusicValue);
    for (auto& source : SoundMusicAudioSource)
        if (auto* s = source.get()) s->volume = music;

    if (prefs::read(store, prefs::PlaymodeStore) == 1) {
        if (auto* panel = StorePanel.get()) panel->setActive(true);
        if (auto* panel = MainPanel.get()) panel->setActive(false);
        prefs::write(store, prefs::PlaymodeStore, 0);
    }
    if (auto* ads = AdsManager::Instance(world())) ads->ShowBannerAtBottom();
}

void MainMenue::update() {
    delayInKestroRewarded -= time().deltaTime;
    prefs::write(world().prefs(), prefs::DelayTime, delayInKestroRewarded);
}

void MainMenue::CoinsTextFunc() {
    for (auto& label : CoinsText) kit::setNumber(label.get(), Coins);
    prefs::write(world().prefs(), prefs::PlayerCoins, Coins);
}

void MainMenue::ResetFunc() {
    click();
    engine::PreferenceStore& store = world().prefs();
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
    for (auto& source : SoundMusicAudioSource)
        if (auto* s = source.get()) s->volume = 1.0f;
}

void MainMenue::click() {
    auto* source = sourceAt(SoundMusicAudioSource, 1);
    if (source && SoundMusicAudioClip.size() > 1 && SoundMusicAudioClip[1]) source->playOneShot(SoundMusicAudioClip[1]);
}

void MainMenue::describe(engine::Describe<MainMenue>& d) {
    d.field("MainPanel", &MainMenue::MainPanel);
    d.field("StorePanel", &MainMenue::StorePanel);
    d.field("PlayButton", &MainMenue::PlayButton);
    d.field("Coins", &MainMenue::Coins);
    d.field("CoinsText", &MainMenue::CoinsText);
    d.field("SoundMusicAudioSource", &MainMenue::SoundMusicAudioSource);
    d.field("SoundMusicAudioClip", &MainMenue::SoundMusicAudioClip);
    d.field("delayInKestroRewarded", &MainMenue::delayInKestroRewarded);
    d.method("CoinsTextFunc", &MainMenue::CoinsTextFunc);
    d.method("ResetFunc", &MainMenue::ResetFunc);
}

}  // namespace game
