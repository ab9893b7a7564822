// HitObject: what one cast does to what it hit, by the layer of the object:
// props take damage, creatures take the weapon's damage, a head takes 1000
// and counts a headshot, a forbidden creature costs the player 1000 health.
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/physics/rigid_body.h"
#include "game/player/fps_player.h"
#include "game/progress/character_damage.h"
#include "game/progress/extra_work.h"
#include "game/weapons/weapon_behavior.h"
#include "kit/props/breakable_object.h"
#include "kit/props/explosive_object.h"
#include "kit/props/falling_fruit.h"
#include "kit/props/mine_explosion.h"
#include "kit/weapons/weapon_effects.h"

namespace game {

namespace {
constexpr int kPropLayer = 0;
constexpr int kBreakableLayer = 1;
constexpr int kBodyLayer = 13;
constexpr int kHeadLayer = 15;
constexpr int kForbiddenLayer = 16;
constexpr float kHeadshotDamage = 1000.0f;
constexpr float kForbiddenPenalty = 1000.0f;
constexpr float kBadgeSeconds = 0.75f;
constexpr int kBodyHitFailsRule = 4;
}  // namespace

// Pushes, damages, then shows effects. dir need not be unit length, and its length scales the
// push: at a fixed step of 0.02 the divisor is 12, so a force of 24 pushes with 2 * dir. Bodies
// without gravity are not pushed.
void WeaponBehavior::HitObject(const engine::RaycastHit& hit, glm::vec3 dir, bool isSecondCast) {
    engine::SceneObject* object = hit.object;
    if (!object || !hit.collider) return;
    FPSPlayer* player = FPSPlayerComponent.get();
    auto hitTime = [&] {
        if (player) player->UpdateHitTime();
    };
    // 1: push loose bodies.
    if (engine::RigidBody* body = hit.rigidBody; body && body->useGravity)
        body->addForceAtPosition(static_cast<float>(force) * dir / (time().fixedDeltaTime * 600.0f), hit.point);
    // 2.
    damageAmt = meleeActive ? offhandMeleeDamage : static_cast<float>(damage);
    glm::vec3 attackerPos = mainCamTransform ? mainCamTransform->transform().position() : glm::vec3(0.0f);

    // 3: by layer.
    switch (object->layer()) {
        case kPropLayer:
            // Tested apart from the chain below, so an object that is both fruit and breakable
            // takes damage twice. The other three exclude each other, with breakable first.
            if (auto* fruit = object->getComponent<kit::FallingFruit>()) {
                fruit->ApplyDamage(damageAmt);
                hitTime();
            }
            if (auto* breakable = object->getComponent<kit::BreakableObject>()) {
                breakable->ApplyDamage(damageAmt);
                hitTime();
            } else if (auto* explosive = object->getComponent<kit::ExplosiveObject>()) {
                explosive->ApplyDamage(damageAmt);
                hitTime();
            } else if (auto* mine = object->getComponent<kit::MineExplosion>()) {
                mine->ApplyDamage(damageAmt);
                hitTime();
            }
            break;
        case kBreakableLayer:
            if (auto* breakable = object->getComponent<kit::BreakableObject>()) {
                breakable->ApplyDamage(damageAmt);
                hitTime();
            }
            break;
        case kBodyLayer: {
            if (auto* creature = object->getComponent<CharacterDamage>()) {
                creature->ApplyDamage(damageAmt, dir, attackerPos, myTransform, true, false, {}, 0.0f);
                hitTime();
            }
            // The rule check does not depend on CharacterDamage: on level 4 a hit on anything in
            // the body layer ends the game, after any damage has been dealt.
            engine::SceneObject* manager = world().findWithTag("ScriptManager");
            ExtraWork* rules = manager ? manager->getComponent<ExtraWork>() : nullptr;
            if (rules && rules->LevelNo == kBodyHitFailsRule && player) player->GameOverFunc();
            break;
        }
        case kHeadLayer:
            // Damage goes to the root, which holds CharacterDamage, not to the head object that
            // was struck. The weapon's own damageAmt plays no part.
            if (hit.root) headshot(*hit.root, dir, attackerPos);
            break;
        case kForbiddenLayer:
            // The creature itself takes no damage here; the penalty goes to the player, and only
            // if the root has a CharacterDamage.
            if (hit.root && hit.root->getComponent<CharacterDamage>()) {
                engine::SceneObject* fpsObject = world().find("FPS Player");
                if (FPSPlayer* fps = fpsObject ? fpsObject->getComponent<FPSPlayer>() : nullptr)
                    fps->ApplyDamage(kForbiddenPenalty, myTransform, false);
            }
            break;
        default:
            break;
    }
    // 4.
    if (isSecondCast) return;
    // 5: effects.
    kit::WeaponEffects* effects = WeaponEffectsComponent.get();
    if (!effects) return;
    bool melee = meleeSwingDelay != 0.0f || meleeActive;
    if (object->compareTag("Flesh")) {
        // hitCount is reset at the start of each shot or swing, so eight pellets into flesh show
        // one impact effect. On other surfaces each pellet shows its own.
        hitCount += 1;
        if (hitCount == 1) effects->ImpactEffects(*hit.collider, hit.point, false, melee, hit.normal);
        return;
    }
    effects->ImpactEffects(*hit.collider, hit.point, false, melee, hit.normal);
    // Triggers get the impact effect but no bullet mark.
    if (!hit.collider->isTrigger) effects->BulletMarks(hit, melee);
}

// The order matters: hitPoints must be read before ApplyDamage, or the killing pellet would find
// the creature already dead and go uncounted. Later pellets still apply damage and refresh the hit
// time, but add no count or badge.
void WeaponBehavior::headshot(engine::SceneObject& root, glm::vec3 dir, glm::vec3 attackerPos) {
    auto* creature = root.getComponent<CharacterDamage>();
    if (!creature) return;
    FPSPlayer* player = FPSPlayerComponent.get();
    // A blast's later pellets into a head that is already dead count nothing more.
    if (creature->hitPoints > 0.0f && player) {
        int before = player->headshot_Count;
        player->headshot_Count += 1;
        engine::log::info("headshot count {} -> {}", before, player->headshot_Count);
        showHeadshotBadge();
    }
    // Only a box collider on the root itself is switched off; colliders on its children stay as
    // they are.
    if (auto* box = root.getComponent<engine::BoxCollider>()) box->setEnabled(false);
    creature->ApplyDamage(kHeadshotDamage, dir, attackerPos, myTransform, true, false, {}, 0.0f);
    if (engine::SceneObject* head = HEAD.get()) world().destroy(*head);
    if (player) player->UpdateHitTime();
}

// Shows a copy of the HeadshotImg template under the object tagged "PlayMode", and does nothing if
// either is absent. The headshot has been counted by then, so a lacking badge does not affect the
// score.
void WeaponBehavior::showHeadshotBadge() {
    engine::SceneObject* badge = HeadshotImg.get();
    engine::SceneObject* playMode = world().findWithTag("PlayMode");
    if (!badge || !playMode) return;
    // One badge at a time: a newer headshot takes the place of the one showing.
    for (engine::SceneObject* child : playMode->children())
        if (child != badge && child->name() == badge->name() && !child->destroyPending()) world().destroy(*child);
    engine::SceneObject& copy =
        world().instantiate(*badge, badge->transform().localPosition(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f), playMode);
    // The loop above finds old badges by name, so the copy must carry the template's exact name or
    // the next headshot would not replace it.
    copy.setName(badge->name());
    // Set again once parented, so the badge sits at the template's local position under its new
    // parent.
    copy.transform().setLocalPosition(badge->transform().localPosition());
    // Activates the copy in case the template is kept inactive.
    copy.setActive(true);
    // The copy removes itself after 0.75 seconds, so nothing needs to keep track of it.
    world().destroy(copy, kBadgeSeconds);
}

}  // namespace game
