#pragma once
// MainMenue: the main menu scene's component. Holds the selected mission for
// the whole process; drives the menu's panels, the quit dialog, the loading
// of the level, the links and the rewarded video (main_menue.cpp,
// menu_navigation.cpp), the store and loadout (menu_store.cpp), the level
// selection (level_selection.cpp) and the settings (menu_settings.cpp).

#include "engine/audio/audio_clip.h"
#include "engine/core/describe.h"

#include <glm/vec3.hpp>

#include <string>
#include <vector>

namespace engine {
class AudioSource;
class Label;
class Slider;
class Toggle;
}  // namespace engine

namespace game {

class MainMenue : public engine::Component {
    DH_COMPONENT(MainMenue)
public:
    // The selected mission, 1 to 17; kept across scene loads, never saved.
    static inline int LevelNo = 1;

    // ---- panels, in draw order ----
    engine::Ref<engine::SceneObject> MainPanel;
    engine::Ref<engine::SceneObject> VaultPanel;
    engine::Ref<engine::SceneObject> LevelManagerPanel;
    engine::Ref<engine::SceneObject> StorePanel;
    engine::Ref<engine::SceneObject> SettingPanel;
    engine::Ref<engine::SceneObject> QuitPanel;
    engine::Ref<engine::SceneObject> UnEquipedPanel;
    engine::Ref<engine::SceneObject> DonotEnoughCoinsPanel;
    engine::Ref<engine::SceneObject> NetworkError;
    engine::Ref<engine::SceneObject> LoadingPanel;

    engine::Ref<engine::SceneObject> PlayButton;
    engine::Ref<engine::Slider> Sliderbar;  // loading progress, 0 to 1
    engine::Ref<engine::Label> LoadingText;
    int Coins = 200;
    std::vector<engine::Ref<engine::Label>> CoinsText;                    // the main panel's first
    std::vector<engine::Ref<engine::AudioSource>> SoundMusicAudioSource;  // 0: music, 1: click
    std::vector<engine::Ref<engine::AudioClip>> SoundMusicAudioClip;      // 0: music, 1: click
    float delayInKestroRewarded = 0.0f;
    std::string appStoreLink;   // RateUsFunc
    std::string developerLink;  // GamePromtionsFunc

    // ---- store and loadout ----
    std::vector<engine::Ref<engine::SceneObject>> AllWeapons;    // the loadout list, weapon i's name
    std::vector<engine::Ref<engine::SceneObject>> WeaponsArray;  // the store's turning displays
    int WeaponIndex = 0;
    std::vector<int> WeaponPrices;
    std::vector<glm::vec3> WeaponInfoValues;  // damage, speed, accuracy as displayed
    engine::Ref<engine::Label> Damage;
    engine::Ref<engine::Label> Speed;
    engine::Ref<engine::Label> Accuracy;
    engine::Ref<engine::Label> Magazine;
    engine::Ref<engine::Label> Bullets;
    engine::Ref<engine::Label> Speciality;
    std::vector<engine::Ref<engine::SceneObject>> Lock;
    engine::Ref<engine::SceneObject> BuyButton;
    engine::Ref<engine::SceneObject> PlayWeaponVault;
    std::vector<engine::Ref<engine::SceneObject>> EquipeButtons;
    std::vector<engine::Ref<engine::SceneObject>> UnEquipeButtons;

    // ---- level selection ----
    std::vector<engine::Ref<engine::SceneObject>> LevelLocks;  // entry i locks mission i + 1
    std::vector<engine::Ref<engine::Label>> missionNoText;

    // ---- settings ----
    engine::Ref<engine::Slider> MusicSlider;
    engine::Ref<engine::Slider> SoundSlider;
    engine::Ref<engine::Slider> SensitivitySlider;
    engine::Ref<engine::Toggle> AutomaticFiringToggle;

    // ---- navigation, links, video ----
    void PlayFunc(std::string Index);
    void BackFunc(std::string Index);
    void QuitFunc(int q);
    void StorePanelFunc(int Index);
    void SettingPanelFunc();
    void RateUsFunc();
    void GamePromtionsFunc();
    void AdvertismentButton(std::string URL);
    void ShowKestroVideoAsRewarded();
    void OkNetworkErroFunc();
    void CoinsTextFunc();
    void MoreGamesFunc() {}
    void BackGamePromtionsFunc() {}
    void ResetFunc();

    // ---- store and loadout ----
    void StoreBuyingFunc(int Index);
    void WeaponBuyFunc();
    void EquipedWeaponsFunc(int Index);
    void UnEquipedWeaponsFunc(int Index);
    void StoreUnEquipedPanelFunc();
    void VaultFunc();
    void DefaulPlayerWeapon();
    void WeaponsInHand();

    // ---- level selection ----
    void LevelsFunc(int level);
    void LevelLockFunc();
    void missionNoTextFunc();

    // The loading panel for a load at `progress` (0 to 0.9 while loading):
    // the bar and "N %" text. One step of the loading sequence.
    void showLoadProgress(float progress);

    // ---- settings ----
    void AutomaticFiringToggleFunc();
    void DefaultSliderValues();

    static constexpr int kStartingCoins = 200;
    static constexpr int kRewardedVideoCoins = 100;
    static constexpr float kLowestSensitivity = 3.0f;  // at or below this, the default comes back
    static constexpr float kDefaultSensitivity = 4.0f;
    static constexpr float kResetDelayTime = -23255.0f;
    static constexpr int kAllMissionsOpenAt = 15;  // completions

    void start() override;
    void update() override;

    static void describe(engine::Describe<MainMenue>& d);

private:
    void click();
    engine::Routine loadingSequence();
    void hideAllLevelLocks();
    void unlockCompletedLevels();
    void settingsSetUp();
    void applySettingsWhileOpen();
    void refreshStore();
    // Whether weapon i is owned, by its saved key.
    bool owns(std::size_t i) const;
    static void describeStore(engine::Describe<MainMenue>& d);
    static void describeLevelSelection(engine::Describe<MainMenue>& d);
    static void describeSettings(engine::Describe<MainMenue>& d);

    std::string loadingText_;  // reused every loading frame
};

}  // namespace game
