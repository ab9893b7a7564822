#pragma once
// FPSPlayer: the player of the level scene (object "FPS Player"). Its health
// and damage live in player/vitals.cpp and player/health_display.cpp, the
// mission outcome screens in progress/mission_outcome.cpp, start-up and the
// frame in player/fps_player.cpp.

#include "engine/audio/audio_clip.h"
#include "engine/core/describe.h"
#include "engine/math/color.h"
#include "engine/ui/picture.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class AudioSource;
class Label;
class Slider;
class Toggle;
}  // namespace engine

namespace kit {
class CameraControl;
class HealthText;
class MovementController;
class Weapon;
}  // namespace kit

namespace game {

class InputControl;

class FPSPlayer : public engine::Component {
    DH_COMPONENT(FPSPlayer)
public:
    // ---- health (scene tuning values first) ----
    float hitPoints = 100.0f;
    float maximumHitPoints = 200.0f;
    bool invulnerable = false;  // hits land (flash, sound, kick) but take no health
    bool showHpUnderZero = true;
    bool regenerateHealth = false;
    float maxRegenHealth = 100.0f;
    float healthRegenDelay = 7.0f;
    float healthRegenRate = 25.0f;  // per second
    float timeLastDamaged = 0.0f;
    float gotHitTimer = -1.0f;  // no pain sound before this time
    engine::Color PainColor{0.221f, 0.0f, 0.0f, 0.44f};
    engine::Color painFadeColor{0.221f, 0.0f, 0.0f, 0.44f};
    std::shared_ptr<engine::Picture> painTexture;
    float painScreenKickAmt = 0.016f;
    bool blockState = false;
    float blockAngle = 0.0f;
    engine::Ref<engine::SceneObject> blockParticles;
    float blockParticlesPos = 0.0f;
    engine::Ref<engine::AudioClip> painLittle;
    engine::Ref<engine::AudioClip> painBig;
    engine::Ref<engine::AudioClip> painDrown;
    engine::Ref<engine::AudioClip> die;
    engine::Ref<engine::AudioClip> dieDrown;
    engine::Ref<engine::AudioSource> otherfx;
    engine::Ref<engine::SceneObject> PlayerHealth;
    engine::Ref<kit::HealthText> HealthText;
    std::vector<engine::Ref<kit::HealthText>> HealthText2;
    engine::Ref<engine::Label> healthGuiText;
    float hitTime = -10.0f;
    bool hitMarkerState = false;
    engine::Ref<engine::SceneObject> painFadeObj;
    engine::Ref<engine::SceneObject> levelLoadFadeObj;
    engine::Ref<engine::SceneObject> healthGuiObj;
    engine::Ref<engine::SceneObject> healthGuiObjInstance;
    engine::Ref<engine::SceneObject> mainCamTransform;
    bool zoomed = false;
    bool bulletTimeActive = false;
    bool paused = false;
    bool restarting = false;  // a restart is under way: the intents stand still

    // ---- the rig ----
    engine::Ref<InputControl> InputComponent;
    engine::Ref<kit::Weapon> WeaponBehaviorComponent;
    engine::Ref<kit::MovementController> FPSWalkerComponent;
    engine::Ref<kit::CameraControl> CameraControlComponent;

    // ---- mission tally and outcome ----
    std::vector<int> TotalEnemies;   // kill target per mission number
    std::vector<int> KilledEnemies;  // kills per mission number
    int PlayerCoins = 0;             // the level's running balance
    engine::Ref<engine::Label> PlayerCoinsText;
    int headshot_Count = 0;
    std::vector<engine::Ref<engine::Label>> headshotText;
    engine::Ref<engine::SceneObject> PausePanel;
    engine::Ref<engine::SceneObject> GameOverPanelInstace;
    engine::Ref<engine::SceneObject> MissionCompletePanel;
    engine::Ref<engine::Label> PauseLevelNo;
    engine::Ref<engine::Label> FailLevelNo;
    engine::Ref<engine::Label> completeLevelNo;
    std::vector<engine::Ref<engine::AudioSource>> SoundMusicAudioSource;  // 0: music, 1: clicks
    int WinMissions = 0;
    float delayInKestroRewarded = 0.0f;

    // ---- screens (menus) ----
    // The level's pause, result, settings, loadout, quit and loading panels
    // (game/menus/fps_player_screens.cpp, level_settings.cpp, level_loadout.cpp).
    // pausePanel/PausePanel, failPanel/GameOverPanelInstace and
    // CompletePanel/MissionCompletePanel are two names for one panel each.
    engine::Ref<engine::SceneObject> playmodePanel;
    engine::Ref<engine::SceneObject> pausePanel;
    engine::Ref<engine::SceneObject> failPanel;
    engine::Ref<engine::SceneObject> CompletePanel;
    engine::Ref<engine::SceneObject> QuitPanel;
    engine::Ref<engine::SceneObject> loadingPanel;
    engine::Ref<engine::SceneObject> SettingPanel;
    engine::Ref<engine::SceneObject> VaultPanel;
    engine::Ref<engine::SceneObject> UnEquipedPanel;
    std::vector<engine::Ref<engine::SceneObject>> EquipeButtons;
    std::vector<engine::Ref<engine::SceneObject>> UnEquipeButtons;
    std::vector<engine::Ref<engine::SceneObject>> AllWeapons;  // scene data only
    std::vector<engine::Ref<engine::AudioClip>> SoundMusicAudioClip;  // 0: screen click, 1: link click
    engine::Ref<engine::Slider> MusicSlider;
    engine::Ref<engine::Slider> SoundSlider;
    engine::Ref<engine::Slider> SensitivitySlider;
    engine::Ref<engine::Toggle> AutomaticFiringToggle;
    engine::Ref<engine::SceneObject> FPSWeaponObj;       // its audio sources follow the sound volume
    engine::Ref<engine::SceneObject> FPSCameraInstance;  // carries the mouse-look
    std::string appStoreLink;    // RateUsFunc
    std::string developerLink;   // MoreGames

    void PauseFunc();
    void ResumeFunc();
    void HomeFunc();
    void RestartFunc();
    void NextFunc();
    void ExitQuick(int q);
    void RateUsFunc();
    void MoreGames();
    void RestartMap();
    // Loadout in the level.
    void VaultFunc();
    void EquipedWeaponsFunc(int Index);
    void VaultPlayFunc(std::string Index);
    void UnEquipedWeaponsFunc(int Index);
    void UnEquipedPanelVaultPanelBackFunc();
    void UnEquipedPanelVaultPanelPlayFunc();
    // Settings in the level.
    void CurrentStatusOfGame();
    void AutomaticFiringPlayerPref();
    void AutomaticFiringToggleFunc();
    void DefaultSliderValues();
    void SettingFunc();
    void BackSettingFunc();
    static void describeScreens(engine::Describe<FPSPlayer>& d);

    // ---- vitals ----
    void ApplyDamage(float damage, engine::Ref<engine::SceneObject> attacker, bool isMeleeAttack);
    void HealPlayer(float healAmt, bool isHungryThirsty);
    void Die();
    void UpdateHitTime();
    // Once per frame: regains health after a quiet spell, when enabled.
    void regenerationStep();

    // ---- outcome ----
    void MissionCompleteFunc();
    void GameOverFunc();
    void TimeStop();

    static constexpr float kTimeStopDelay = 1.5f;
    static constexpr float kGameOverAfterDeathDelay = 2.0f;
    static constexpr int kCompletionBonus = 300;

    void start() override;
    void update() override;

    static void describe(engine::Describe<FPSPlayer>& d);

private:
    // ---- screens (menus) ----
    void pauseAd();
    void screenClick(std::size_t clip);
    void applyLookSensitivity(float sensitivity);
    static void describeLevelSettings(engine::Describe<FPSPlayer>& d);
    static void describeLevelLoadout(engine::Describe<FPSPlayer>& d);
    bool nextLoadArmed_ = false;  // NextFunc: the loading panel gets one frame on screen first

    void currentLevelText();
    void headshotCount();
    void updateHealthDisplay(float shownHealth);
    void showPainFlash(float damage);
    void playPainSound(float damage);
    void kickCamera(float damage);
    // Whether the weapon's guard is up for this kind of hit.
    bool blocks(bool isMeleeAttack) const;
    // Takes the hit on the guard when the attacker is inside its cone.
    void block(const engine::SceneObject& attacker, float& damage);
    void startLevelFade(engine::Color color, float seconds, bool fadeOut);
    void stopMusic();
    void scheduleTimeStop();
    void readHealthOverlay();

    float now() const;
    std::string numberText_;  // reused for every number this component writes
};

}  // namespace game
