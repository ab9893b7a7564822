// How a deer reacts: to hits (AwareNow and the relax sequence), to the
// player's distance (ExecuteNormalBehaviour), and its death.

#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "game/player/fps_player.h"
#include "game/progress/character_damage.h"
#include "game/progress/extra_work.h"
#include "game/wildlife/dear_controller.h"

namespace game {

namespace {
FPSPlayer* playerOf(engine::World& world) {
    engine::SceneObject* object = world.find("FPS Player");
    return object ? object->getComponent<FPSPlayer>() : nullptr;
}
}  // namespace

void DearController::AwareNow() {
    if (!getHit || delay <= 0.0f) {
        getHit = false;
        return;
    }
    if (missionRule() == kRuleDieInHitReaction) {
        if (auto* damage = damage_.get(); damage && damage->hitPoints <= 0.0f) {
            idle = false;
            die = true;
            dieing();
            // Going on would put the hit pose over the death pose and send the body off along its escape path.
            return;
        }
    }
    gettingHit();
    walk = false;
    run = false;
    stopMover();
    if (delay > kHitReactionEnd) return;

    getHit = false;
    walk = false;
    delay = kAfterHitReaction;
    if (distancemeasur <= kNearDistance) {
        changeSpeed(deerRunSpeed);
        run = true;
        running();
        setPath(kPathEscape);
    } else {
        setPath(kPathEscape);
        // Escapes do not cancel each other: each one gets its own sequence.
        startRoutine("BeRelaxed", BeRelaxed());
    }
}

engine::Routine DearController::BeRelaxed() {
    run = true;
    running();
    changeSpeed(deerRunSpeed);
    co_await engine::seconds(kRelaxSeconds);
    // A deer killed during its escape stays in its death pose.
    if (die) co_return;
    changeSpeed(kWalkSpeed);
    walk = true;
    run = false;
    walking();
}

void DearController::ExecuteNormalBehaviour() {
    const float d = distanceToPlayer();
    if (!NormalBehaviour) return;
    if (d <= kNearDistance && ijazat) {
        if (missionRule() == kRuleKeepAway)
            if (FPSPlayer* player = playerOf(world())) player->GameOverFunc();
        allow = false;
        changeSpeed(deerRunSpeed);
        setPath(kPathFlee);
        ijazat = false;
        idle = false;
        walk = false;
        run = true;
        running();
    } else if (d > kFarDistance && !ijazat) {
        // Calms down on whatever path it is on.
        walk = true;
        walking();
        run = false;
        changeSpeed(kWalkSpeed);
        ijazat = true;
    }
}

void DearController::dieing() {
    if (!die) return;
    setResponse(kDeathPose);
    idle = false;
    walk = false;
    run = false;
    world().destroy(object(), kRemoveAfterDeathSeconds);
    if (engine::SceneObject* headPart = head.get()) world().destroy(*headPart);
    if (missionRule() == kRuleKeepAway)
        if (ExtraWork* manager = missionManager_.get())
            if (engine::Image* warning = manager->WarningPanel.get()) warning->setEnabled(false);
}

void DearController::DecreasePlayerHealthFunc() {
    if (FPSPlayer* player = playerOf(world()))
        player->ApplyDamage(PlayerDamage, engine::Ref<engine::SceneObject>(object()), false);
}

}  // namespace game
