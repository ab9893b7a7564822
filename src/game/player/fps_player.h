#pragma once
// FPSPlayer: the player of the level scene (object "FPS Player"). Its health
// and damage live in player/vitals.cpp and player/health_display.cpp, the
// mission outcome screens in progress/mission_outcome.cpp, start-up and the
// frame in player/fps_player.cpp.

#include "engine/audio/audio_clip.h"
#include "engine/core/describe.h"
#include "engine/math/color.h"
#include "engine/physics/raycast_hit.h"
#include "engine/ui/painter.h"
#include "engine/ui/picture.h"

#include <glm/vec3.hpp>

#include <memory>
#include <string>
#include <vector>

namespace engine {
class AudioSource;
class Collider;
class Label;
class ScreenOverlay;
class Slider;
class Toggle;
}  // namespace engine

namespace kit {
class CameraControl;
class HealthText;
class HungerText;
class MouseLook;
class MovementController;
class NpcBrain;
class NpcRegistry;
class SightsController;
class ThirstText;
class Weapon;
class WeaponEffects;
class WeaponInventory;
class WeaponPivot;
class WorldRecenter;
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

    // ---- the rig (set-up, player/fps_player.cpp) ----
    engine::Ref<InputControl> InputComponent;
    engine::Ref<kit::Weapon> WeaponBehaviorComponent;
    engine::Ref<kit::MovementController> FPSWalkerComponent;
    engine::Ref<kit::CameraControl> CameraControlComponent;
    engine::Ref<kit::SightsController> IronsightsComponent;
    engine::Ref<kit::WorldRecenter> WorldRecenterComponent;
    engine::Ref<kit::MouseLook> MouseLookComponent;
    engine::Ref<kit::WeaponPivot> WeaponPivotComponent;
    engine::Ref<engine::SceneObject> weaponObj;
    engine::Ref<kit::WeaponEffects> WeaponEffectsComponent;
    engine::Ref<kit::WeaponInventory> PlayerWeaponsComponent;
    engine::Ref<engine::Component> MainMenuComponent;  // the kit pause menu, when the rig has one
    engine::Ref<engine::SceneObject> NPCMgrObj;
    engine::Ref<kit::NpcRegistry> NPCRegistryComponent;
    std::vector<engine::Ref<engine::AudioSource>> aSources;
    engine::Ref<engine::AudioSource> hitmarkfx;
    bool removeRigRoot = true;
    bool showHelpText = true;
    bool showHealth = true;
    engine::Ref<engine::SceneObject> helpGuiObj;
    engine::Ref<engine::SceneObject> helpGuiObjInstance;
    engine::Ref<engine::SceneObject> MissionPanel;  // the briefing also holds the back key

    // ---- frame loop (player/fps_player_frame.cpp, player/use_ray.cpp) ----
    int counter = 0;  // back key: 0 pauses next, 1 resumes next
    bool menuDisplayed = false;
    float menuTime = 0.0f;
    float pauseTime = 0.0f;
    float zoomStart = -2.0f;
    float zoomEnd = 0.0f;
    bool zoomStartState = false;
    bool zoomEndState = false;
    float zoomDelay = 0.4f;
    bool zoomBtnState = true;
    float zoomStopTime = 0.0f;
    bool useState = false;
    float usePressTime = 0.0f;
    float useReleaseTime = -8.0f;
    bool pressButtonUpState = false;
    engine::Ref<engine::Collider> objToPickup;
    bool pickUpBtnState = true;
    engine::RaycastHit hit;   // the use ray (and the crosshair's aim ray)
    engine::RaycastHit hit2;  // the long command ray
    int rayMask = 0;
    float reachDistance = 2.1f;
    bool canBackstab = false;
    engine::Ref<kit::NpcBrain> AIComponent;
    float moveCommandedTime = 0.0f;
    std::shared_ptr<engine::Picture> pickupTex;
    std::shared_ptr<engine::Picture> pickupReticle;
    std::shared_ptr<engine::Picture> swapReticle;
    std::shared_ptr<engine::Picture> noPickupReticle;
    bool useSwapReticle = true;
    std::vector<engine::Ref<engine::AudioSource>> allAudioSources;

    // ---- crosshair and hit marker (player/crosshair.cpp) ----
    engine::Ref<engine::SceneObject> CrosshairGuiObj;
    engine::Ref<engine::SceneObject> CrosshairGuiObjInstance;
    engine::Ref<engine::SceneObject> hitmarkerGuiObj;
    engine::Ref<engine::SceneObject> hitmarkerGuiObjInstance;
    engine::Ref<engine::ScreenOverlay> CrosshairGuiTexture;
    engine::Ref<engine::ScreenOverlay> hitmarkerGuiTexture;
    std::shared_ptr<engine::Picture> aimingReticle;
    std::shared_ptr<engine::Picture> hitmarkerReticle;
    engine::Color reticleColor = engine::Color::white();
    engine::Color pickupReticleColor = engine::Color::white();
    engine::Color hitmarkerColor = engine::Color::white();
    bool crosshairEnabled = true;
    float crosshairSize = 0.04f;  // edge length as a share of the screen width
    engine::PixelRect crossRect;
    float oldWidth = 0.0f;
    bool crosshairVisibleState = true;
    bool crosshairTextureState = false;
    bool dzAiming = false;
    bool raycastCrosshair = false;
    glm::vec3 camCrosshairPos{0.0f};
    glm::vec3 crosshairPos{0.5f, 0.5f, 0.0f};
    engine::Ref<engine::AudioClip> hitMarker;

    // ---- bullet time (player/bullet_time.cpp) ----
    bool allowBulletTime = true;
    float bulletTimeSpeed = 0.35f;
    float sloMoMoveSpeed = 2.0f;
    float initialFixedTime = 0.02f;
    bool bullettimefxstate = false;
    engine::Ref<engine::AudioClip> enterBulletTimeFx;
    engine::Ref<engine::AudioClip> exitBulletTimeFx;

    // ---- hunger and thirst (player/needs.cpp) ----
    bool usePlayerHunger = false;
    float hungerPoints = 0.0f;
    float maxHungerPoints = 100.0f;
    float hungerInterval = 7.0f;
    float lastHungerTime = 0.0f;
    float starveInterval = 3.0f;
    float starveDmgAmt = -5.0f;
    float lastStarveTime = 0.0f;
    engine::Ref<engine::SceneObject> hungerGuiObj;
    engine::Ref<engine::SceneObject> hungerGuiObjInstance;
    engine::Ref<kit::HungerText> HungerText;
    std::vector<engine::Ref<kit::HungerText>> HungerText2;
    engine::Ref<engine::Label> HungerGUIText;
    bool usePlayerThirst = false;
    float thirstPoints = 0.0f;
    float maxThirstPoints = 100.0f;
    float thirstInterval = 7.0f;
    float lastThirstTime = 0.0f;
    float thirstDmgInterval = 3.0f;
    float thirstDmgAmt = -5.0f;
    float lastThirstDmgTime = 0.0f;
    engine::Ref<engine::SceneObject> thirstGuiObj;
    engine::Ref<engine::SceneObject> thirstGuiObjInstance;
    engine::Ref<kit::ThirstText> ThirstText;
    std::vector<engine::Ref<kit::ThirstText>> ThirstText2;
    engine::Ref<engine::Label> ThirstGUIText;

    void UpdateHunger(float hungerAmt);
    void UpdateThirst(float thirstAmt);
    void UpdateReticle(bool reticleType);
    void UpdateHitmarker();
    void ActivateBulletTime(float duration);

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
    std::vector<engine::Ref<engine::SceneObject>> AllWeapons;         // scene data only
    std::vector<engine::Ref<engine::AudioClip>> SoundMusicAudioClip;  // 0: screen click, 1: link click
    engine::Ref<engine::Slider> MusicSlider;
    engine::Ref<engine::Slider> SoundSlider;
    engine::Ref<engine::Slider> SensitivitySlider;
    engine::Ref<engine::Toggle> AutomaticFiringToggle;
    engine::Ref<engine::SceneObject> FPSWeaponObj;       // its audio sources follow the sound volume
    engine::Ref<engine::SceneObject> FPSCameraInstance;  // carries the mouse-look
    std::string appStoreLink;                            // RateUsFunc
    std::string developerLink;                           // MoreGames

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
    void lateUpdate() override;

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

    // ---- set-up and frame loop (hunter) ----
    static void describeRig(engine::Describe<FPSPlayer>& d);
    void findRig();
    void detachRigRoot();
    void makeOverlays();
    void makeNeedReadouts();
    bool escapeStep();
    void settingsStep();
    void kitMenuStep();
    void pauseButtonStep();
    void bulletTimeStep();
    void zoomStep();
    void needsStep();
    void hungerTick();
    void thirstTick();
    void showNeedFlash();
    void crosshairSizeStep();
    void crosshairVisibilityStep();
    void crosshairAlphaStep();
    void crosshairPositionStep();
    void useTimingStep();
    void useRayStep();
    void chooseUsableReticle(engine::SceneObject& usable);
    bool useRayBusy() const;
    // Keeps the hit of this frame's use ray by reference: the thing hit may go away.
    void keepHit(bool found);
    engine::Ref<engine::Collider> lastHitCollider_;
    std::vector<engine::AudioSource*> sourceScratch_;
    engine::Routine bulletTimeFor(float duration);
    // The weapon in hand, as the inventory last handed it over.
    kit::Weapon* heldWeapon() const;
    // Once per missing optional part, so a rig without it stays quiet after.
    void logMissingOnce(unsigned bit, const char* what);
    static constexpr unsigned kMissingRigRoot = 1u << 0;
    static constexpr unsigned kMissingNpcRegistry = 1u << 1;
    static constexpr unsigned kMissingKitMenu = 1u << 2;
    static constexpr unsigned kMissingWeapon = 1u << 3;
    static constexpr unsigned kMissingRigPart = 1u << 4;
    static constexpr unsigned kMissingSettingsPart = 1u << 5;
    unsigned loggedMissing_ = 0;

    float now() const;
    std::string numberText_;  // reused for every number this component writes
};

}  // namespace game
