/*
 * Prepares the player when the level starts and registers its members by name. start() loads the
 * saved coins, frees the player from its rig root, looks up the parts it works with, resets the
 * clock and then starts the fade and the on-screen readouts. The order counts: the rig is detached
 * before parts are looked up, and later lookups lean on earlier ones. Parts already assigned are
 * kept, and some missing optional ones are logged once instead of stopping the start.
 * readHealthOverlay ties the health texts to the current hit points, and describe hands part of
 * the registration to describeScreens and describeRig.
 */
#include "game/player/fps_player.h"

#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/math/rounding.h"
#include "engine/physics/physics_world.h"
#include "engine/prefs/preference_store.h"
#include "engine/ui/label.h"
#include "game/player/input_control.h"
#include "game/progress/pref_keys.h"
#include "kit/hud/health_text.h"
#include "kit/hud/label_text.h"
#include "kit/npc/npc_registry.h"
#include "kit/player/camera_control.h"
#include "kit/player/mouse_look.h"
#include "kit/player/movement_controller.h"
#include "kit/player/sights_controller.h"
#include "kit/weapons/weapon.h"
#include "kit/weapons/weapon_effects.h"
#include "kit/weapons/weapon_inventory.h"
#include "kit/world/world_recenter.h"

#include <utility>

namespace game {

namespace {
constexpr float kLevelFadeInSeconds = 2.0f;
// Layer pairs that start() stops from colliding. {12, 12} makes a layer ignore itself, and layer 8
// ignores five others.
constexpr std::pair<int, int> kNonCollidingLayers[] = {{11, 12}, {12, 12}, {8, 2}, {8, 13}, {8, 12}, {8, 11}, {8, 10}};

}  // namespace

// Runs the whole set-up in a fixed order. Values changed by an earlier level, such as the time
// scale, are written again here and not assumed to be at their defaults.
void FPSPlayer::start() {
    engine::World& w = world();
    engine::PreferenceStore& store = w.prefs();
    delayInKestroRewarded = prefs::read(store, prefs::DelayTime);
    // PlayerCoins is a running copy for this level; the label is filled from it at once so it does
    // not show the scene's placeholder.
    PlayerCoins = prefs::read(store, prefs::PlayerCoins);
    kit::setNumber(PlayerCoinsText.get(), PlayerCoins);
    CurrentStatusOfGame();

    if (removeRigRoot) {
        detachRigRoot();
        // Looked up again by tag after the rig has been taken apart; if nothing carries the tag,
        // the reference set before is kept.
        if (engine::SceneObject* readout = w.findWithTag("PlayerHealth")) PlayerHealth = readout;
    }
    if (auto* readout = PlayerHealth.get())
        kit::setNumber(readout->getComponent<engine::Label>(), engine::roundHalfEven(hitPoints));
    // Comes after the detachment, so a camera that sat directly under the rig root is not taken to
    // have that root as its pivot.
    findRig();

    // Pain, death and the hit marker sound the same wherever the player stands.
    std::vector<engine::AudioSource*> sources;
    object().getComponents(sources);
    // Keeps references to every source on this object. The first serves as otherfx and the second
    // as hitmarkfx, but only where the scene assigned none, so the order of the components
    // matters.
    aSources.assign(sources.begin(), sources.end());
    if (!otherfx && !sources.empty()) otherfx = sources[0];
    if (!hitmarkfx && sources.size() > 1) hitmarkfx = sources[1];
    // Either source may still be missing, for instance when the object has fewer than two, so each
    // is tested.
    for (auto* fx : {otherfx.get(), hitmarkfx.get()})
        if (fx) fx->spatialBlend = 0.0f;

    // The configured step, not the current one: a level left in slow motion
    // must not hand its shortened step to the next.
    w.clock().timeScale = 1.0f;
    // bulletTimeStep multiplies this base by the time scale: a step of 0.02 at a scale of 0.35
    // becomes 0.007. Taking an already shortened step as the base would shorten it twice.
    initialFixedTime = engine::Clock::configuredFixedDeltaTime;
    w.clock().fixedDeltaTime = initialFixedTime;
    usePressTime = 0.0f;
    useReleaseTime = -8.0f;

    engine::PhysicsWorld& physics = engine::physicsOf(w);
    for (auto [a, b] : kNonCollidingLayers) physics.ignoreLayerCollision(a, b);

    // The last argument is fadeOut, so false makes this the fade into the level, from black over
    // two seconds.
    startLevelFade(engine::Color::black(), kLevelFadeInSeconds, false);
    makeOverlays();
    makeNeedReadouts();
}

// Removes the object above the player while keeping what was under it. Without a parent it logs
// once and changes nothing.
void FPSPlayer::detachRigRoot() {
    engine::Transform* root = transform().parent();
    if (!root) {
        logMissingOnce(kMissingRigRoot, "no rig root above \"FPS Player\": it stays where it is");
        return;
    }
    engine::SceneObject& rootObject = root->object();
    // All children are released, not just the player, so that none is still under the root when it
    // is destroyed.
    root->detachChildren();
    world().destroy(rootObject);
}

// Fills each empty reference and leaves those already set. The search runs outward from two
// places: the player's own object, and the camera, which leads to its parent pivot, to the camera
// control and from there to the weapon holder. A missing link leaves everything behind it empty,
// so users of these references must test them.
void FPSPlayer::findRig() {
    engine::World& w = world();
    if (!mainCamTransform) mainCamTransform = w.findWithTag("MainCamera");
    engine::SceneObject* camera = mainCamTransform.get();
    if (!IronsightsComponent) IronsightsComponent = object().getComponent<kit::SightsController>();
    if (!InputComponent) InputComponent = object().getComponent<InputControl>();
    if (!FPSWalkerComponent) FPSWalkerComponent = object().getComponent<kit::MovementController>();
    if (!WorldRecenterComponent) WorldRecenterComponent = object().getComponent<kit::WorldRecenter>();
    engine::Transform* pivot = camera ? camera->transform().parent() : nullptr;
    if (pivot && !MouseLookComponent) MouseLookComponent = pivot->object().getComponent<kit::MouseLook>();
    if (camera && !CameraControlComponent) CameraControlComponent = camera->getComponent<kit::CameraControl>();
    // The weapon holder is known through the camera control, so this must follow that lookup and
    // come before the two weapon parts below.
    if (auto* control = CameraControlComponent.get(); control && !weaponObj) weaponObj = control->weaponObj;
    if (auto* holder = weaponObj.get()) {
        if (!WeaponEffectsComponent) WeaponEffectsComponent = holder->getComponent<kit::WeaponEffects>();
        if (!PlayerWeaponsComponent) PlayerWeaponsComponent = holder->getComponent<kit::WeaponInventory>();
    }
    // Looked up by the component's name and held as a plain engine::Component, so this code needs
    // no knowledge of its class.
    if (pivot && !MainMenuComponent) MainMenuComponent = pivot->object().getComponent("MainMenu");
    menuDisplayed = false;
    if (!NPCMgrObj) NPCMgrObj = w.find("NPC Manager");
    // The registry is sought only when the manager object exists; a registry the scene already
    // assigned is used even without it.
    if (auto* manager = NPCMgrObj.get(); manager && !NPCRegistryComponent)
        NPCRegistryComponent = manager->getComponent<kit::NpcRegistry>();
    if (!NPCRegistryComponent)
        logMissingOnce(kMissingNpcRegistry, "no NPC registry on \"NPC Manager\": commands to NPCs are skipped");
    if (!MainMenuComponent)
        logMissingOnce(kMissingKitMenu, "no kit pause menu on the camera pivot: the main-menu control is skipped");
}

// Each kind of missing part has its own bit in loggedMissing_. The first call with bit 2 turns 0
// into 2 and logs; later calls find the bit set and return. A new kind needs an unused power of
// two, or it would silence another message.
void FPSPlayer::logMissingOnce(unsigned bit, const char* what) {
    if (loggedMissing_ & bit) return;
    loggedMissing_ |= bit;
    engine::log::info("FPSPlayer: {}", what);
}

// Requires healthGuiObjInstance to be set, since it is dereferenced without a test. Refills
// HealthText2 from the overlay's children, so calling it again replaces the old list.
void FPSPlayer::readHealthOverlay() {
    engine::SceneObject& overlay = *healthGuiObjInstance.get();
    std::vector<kit::HealthText*> texts;
    overlay.getComponentsInChildren(texts, true);
    HealthText2.assign(texts.begin(), texts.end());
    // HealthText and the first entry of HealthText2 refer to the same component; with no texts
    // found, HealthText is cleared.
    HealthText = texts.empty() ? nullptr : texts.front();
    if (auto* text = HealthText.get()) {
        text->healthGui = hitPoints;
        healthGuiText = text->textElement();
    }
    // The second text needs its own copy of the hit points. Any further ones are kept in the list
    // but not given a value here.
    if (HealthText2.size() > 1)
        if (auto* second = HealthText2[1].get()) second->healthGui = hitPoints;
}

// Ties each member to the name it is registered under. The strings match the member names, odd
// spellings included, so whatever looks a member up by name depends on them staying as they are.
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
    // This method and headshotCount are private in the class; registering them here, inside a
    // member function, still makes them reachable by name.
    d.method("currentLevelText", &FPSPlayer::currentLevelText);
    d.method("headshotCount", &FPSPlayer::headshotCount);
    // The panels and the rig parts are registered by their own functions, so a member absent from
    // this list may be found there.
    describeScreens(d);
    describeRig(d);
}

}  // namespace game
