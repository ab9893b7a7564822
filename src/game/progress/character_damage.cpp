/*
 * Takes damage for a creature and turns its death into mission progress. Each hit lowers
 * hitPoints, stopping at zero, and the hit that reaches zero either counts as a kill or, on an
 * object tagged Not Flesh, may schedule game over. Tallies, targets and coins live on the
 * FPSPlayer, which start looks up and ApplyDamage looks up again if it is missing. When the target
 * is met, completion comes back to this component by a delayed call and is then handed to the
 * player.
 */
#include "game/progress/character_damage.h"

#include "engine/core/world.h"
#include "engine/prefs/preference_store.h"
#include "engine/ui/label.h"
#include "game/menus/main_menue.h"
#include "game/player/fps_player.h"
#include "game/progress/coins.h"
#include "game/progress/extra_work.h"
#include "game/progress/mission_catalogue.h"
#include "game/progress/pref_keys.h"
#include "game/wildlife/dear_controller.h"
#include "kit/hud/label_text.h"

#include <algorithm>

namespace game {

namespace {
constexpr int kForbiddenKillRule = 6;

engine::Label* labelOf(const engine::Ref<engine::SceneObject>& object) {
    auto* o = object.get();
    return o ? o->getComponent<engine::Label>() : nullptr;
}

// Without a mission manager the rule does not apply, so a forbidden kill fails nothing.
bool forbiddenKillFails(engine::World& world) {
    ExtraWork* manager = findMissionManager(world);
    return manager && manager->LevelNo == kForbiddenKillRule;
}

FPSPlayer* playerOf(engine::World& world) {
    engine::SceneObject* object = world.find("FPS Player");
    return object ? object->getComponent<FPSPlayer>() : nullptr;
}
}  // namespace

void CharacterDamage::onEnable() {
    initialHitPoints = hitPoints;
}

void CharacterDamage::start() {
    CoinsPerHead = 10;
    FPSPlayerInstance = playerOf(world());
    TotalEnemiesTextInstance = world().findWithTag("TotalEnemies");
    KilledEnemiesTextInstance = world().findWithTag("KilledEnemies");
    // A mission without an entry in the targets gives null, and the label keeps its text.
    if (auto* player = FPSPlayerInstance.get())
        if (const int* target = missionEntry(player->TotalEnemies, MainMenue::LevelNo))
            kit::setNumber(labelOf(TotalEnemiesTextInstance), *target);
}

void CharacterDamage::ApplyDamage(float damage, glm::vec3, glm::vec3, engine::Ref<engine::SceneObject>, bool, bool,
                                  engine::Ref<engine::Component>, float) {
    bool forbidden = object().compareTag("Not Flesh");
    auto* deer = object().getComponent<DearController>();
    // Checked before any damage, so a body is not counted or paid for twice.
    if (hitPoints <= 0.0f) {
        // Hitting a body that already fell: the markers go, and shooting a forbidden one again fails at once.
        removeFirstTagged("Head");
        removeFirstTagged("arrow");
        if (forbidden && forbiddenKillFails(world()))
            if (FPSPlayer* player = playerOf(world())) player->GameOverFunc();
        return;
    }
    if (deer) {
        // Set on the killing hit as well, before the death handling below.
        deer->idle = false;
        deer->getHit = true;
        deer->delay = kHitReactionSeconds;
    }
    // Stopping at zero means overkill leaves no negative health: 30 - 50 gives 0.
    hitPoints = std::max(hitPoints - damage, 0.0f);
    if (hitPoints > 0.0f) return;

    if (deer) {
        deer->die = true;
        deer->dieing();
    }
    // A forbidden kill earns no coins and no tally. It fails the mission after a delay only when
    // the manager's LevelNo is 6; otherwise just a head marker goes.
    if (forbidden) {
        removeFirstTagged("Head");
        if (forbiddenKillFails(world()))
            if (FPSPlayer* player = playerOf(world())) player->callLater("GameOverFunc", kForbiddenKillFailDelay);
        return;
    }
    // A hit can come before this receiver's start (a script, a first-frame shot).
    if (!FPSPlayerInstance) FPSPlayerInstance = playerOf(world());
    // The tally uses the menu's LevelNo, while the forbidden rule reads the manager's.
    if (FPSPlayer* player = FPSPlayerInstance.get()) countKill(*player, MainMenue::LevelNo);
}

// Coins are paid and stored even when the mission has no tally entry; the labels and the
// completion check need their entries.
void CharacterDamage::countKill(FPSPlayer& player, int mission) {
    int* killed = missionEntry(player.KilledEnemies, mission);
    if (killed) *killed += 1;
    player.PlayerCoins = addCoins(player.PlayerCoins, CoinsPerHead);
    kit::setNumber(player.PlayerCoinsText.get(), player.PlayerCoins);
    // Written at each kill, so the coins are kept without waiting for the mission to end.
    prefs::write(world().prefs(), prefs::PlayerCoins, player.PlayerCoins);

    removeFirstTagged("Head");
    removeFirstTagged("arrow");

    const int* target = missionEntry(player.TotalEnemies, mission);
    if (target) kit::setNumber(labelOf(TotalEnemiesTextInstance), *target);
    if (killed) kit::setNumber(labelOf(KilledEnemiesTextInstance), *killed);
    // With a target of 5, the fifth kill schedules completion 3 seconds later.
    if (killed && target && *killed >= *target) callLater("MissionCompleteFunc", kCompletionDelay);
}

// Removes a single object per call, the one the lookup returns, and does nothing if there is none.
void CharacterDamage::removeFirstTagged(const char* tag) {
    if (engine::SceneObject* found = world().findWithTag(tag)) world().destroy(*found);
}

void CharacterDamage::MissionCompleteFunc() {
    if (auto* player = FPSPlayerInstance.get()) player->MissionCompleteFunc();
}

// Delayed calls use method names as strings, so renaming MissionCompleteFunc means changing it
// here and in countKill.
void CharacterDamage::describe(engine::Describe<CharacterDamage>& d) {
    d.field("hitPoints", &CharacterDamage::hitPoints);
    d.field("initialHitPoints", &CharacterDamage::initialHitPoints);
    d.field("CoinsPerHead", &CharacterDamage::CoinsPerHead);
    d.field("TotalEnemiesTextInstance", &CharacterDamage::TotalEnemiesTextInstance);
    d.field("KilledEnemiesTextInstance", &CharacterDamage::KilledEnemiesTextInstance);
    d.method("ApplyDamage", &CharacterDamage::ApplyDamage);
    d.method("MissionCompleteFunc", &CharacterDamage::MissionCompleteFunc);
}

}  // namespace game
