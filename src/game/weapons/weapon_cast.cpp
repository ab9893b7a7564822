// FireOneShot and its casts: spread directions, the gun's ray (and its
// continuation through water), the melee sphere cast, projectiles from the
// pool, and the automatic-fire probe.
#include "engine/animation/animation.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/physics/rigid_body.h"
#include "engine/random/random.h"
#include "engine/render/camera.h"
#include "game/player/fps_player.h"
#include "game/player/input_control.h"
#include "game/progress/extra_work.h"
#include "game/weapons/player_weapons.h"
#include "game/weapons/weapon_anim.h"
#include "game/weapons/weapon_behavior.h"
#include "game/weapons/weapon_rig.h"
#include "game/wildlife/dear_controller.h"
#include "kit/pool/object_pool.h"
#include "kit/projectiles/arrow_projectile.h"
#include "kit/projectiles/grenade_projectile.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace game {

namespace {
constexpr float kAimFallbackDistance = 20.0f;
constexpr engine::LayerMask kAllButPlayer = ~engine::layerBit(2);

engine::LayerMask maskOf(int bits) {
    return static_cast<engine::LayerMask>(bits);
}
}  // namespace

// Each call draws a fresh random direction, so every pellet scatters separately. With shotSpread
// 3, hip fire keeps 3, semi-auto gives 1.5, zoomed gives 1, and zoomed semi-auto gives 0.6; a
// zoomed melee weapon gets no zoom reduction. Crouching then takes a quarter off, so 1 becomes
// 0.75. The result is not normalised.
glm::vec3 WeaponBehavior::SprayDirection() {
    float spread = shotSpread;
    bool semi = fireModeSelectable && semiAuto;
    if (playerZoomed(*this) && !isMelee())
        spread = semi ? spread / 5.0f : spread / 3.0f;
    else if (semi)
        spread *= 0.5f;
    WalkerState walker;
    readWalker(*this, walker);
    shotSpreadAmt = walker.crouched ? spread * 0.75f : spread;
    float growth = 1.0f;
    // Growth stays at 1.2 up to shotsBeforeRecoil, then climbs with each further shot. With a
    // threshold of 4 and bulletsJustFired at 6, it is 3 to the power 1.2, about 3.74, divided by
    // aimDirRecoilIncrease, which must therefore not be zero.
    if (useRecoilIncrease) {
        growth =
            bulletsJustFired > shotsBeforeRecoil
                ? std::pow(static_cast<float>(bulletsJustFired + 1 - shotsBeforeRecoil), 1.2f) / aimDirRecoilIncrease
                : 1.2f;
    }
    engine::Random& random = world().random();
    float u1 = random.value01();
    float u2 = random.value01();
    // Maps the draws from 0..1 to -1..1, so x and y fall within plus or minus growth times spread
    // while z stays 1. The scatter fills a square around the forward axis, not a circle.
    glm::vec3 local{growth * shotSpreadAmt * (1.0f - 2.0f * u1), growth * shotSpreadAmt * (1.0f - 2.0f * u2), 1.0f};
    return object().transform().transformDirection(local);
}

void WeaponBehavior::FireOneShot() {
    // Cancels a swing that is still waiting for its delay, so a new attack replaces the old one
    // and the two cannot both land.
    stopRoutine("FireOneShot");
    bool melee = isMelee() || meleeActive;
    if (!melee) {
        // A gun's shot has nothing to wait for: it runs to its end now, with no routine to keep.
        fireOneShotBody();
        return;
    }
    startRoutine("FireOneShot", meleeShot());
}

// Starts the animations first and casts only after the swing delay. castPellet reads the camera at
// that later moment, so the blow lands where the player is looking then, not where the swing
// began.
engine::Routine WeaponBehavior::meleeShot() {
    WalkerState walker;
    readWalker(*this, walker);
    if (meleeActive && walker.sprintActive) co_await engine::seconds(0.15f);
    hitCount = 0;
    engine::Animation* camera = CameraAnimationComponent.get();
    engine::Animation* clips = WeaponAnimationComponent.get();
    // swingSide alternates the swings: false plays left and sets it, true plays right and clears
    // it. A possible backstab goes straight to the right swing. The offhand melee always takes
    // this branch but leaves swingSide alone, so it does not disturb the alternation.
    if ((!swingSide && !playerCanBackstab(*this)) || meleeActive) {
        rewindFade(camera, "CameraMeleeSwingLeft", 1.6f, 0.35f);
        if (meleeActive) {
            rewindFade(clips, "Melee", meleeAnimSpeed, 0.1f);
        } else {
            rewindFade(clips, "MeleeSwingLeft", fireAnimSpeed, 0.1f);
            swingSide = true;
        }
    } else {
        rewindFade(camera, "CameraMeleeSwingRight", 1.7f, 0.35f);
        rewindFade(clips, "MeleeSwingRight", fireAnimSpeed, 0.1f);
        swingSide = false;
    }
    co_await engine::seconds(meleeActive ? offhandMeleeDelay : meleeSwingDelay);
    castPellets();
}

// Only guns and projectile weapons get here, since FireOneShot sends melee to meleeShot, so a
// swing costs no ammunition. Fire has already checked that the counter reduced here is above zero.
void WeaponBehavior::fireOneShotBody() {
    hitCount = 0;
    // Weapons that reload spend from the magazine; the others draw straight from the reserve.
    if (doReload)
        bulletsLeft -= 1;
    else
        ammo -= 1;
    if (burstFire) burstShotsFired += 1;
    // The pellets leave along the view as it was when the trigger broke; the
    // kick turns the camera after them, so it cannot throw this shot off its aim.
    castPellets();
    if (useWeaponKick) {
        rewindFade(WeaponAnimationComponent.get(), "Fire", fireAnimSpeed, fireAnimFadeSpeed);
        WeaponKick();
    }
}

void WeaponBehavior::castPellets() {
    if (projectileCount < 1) return;
    // An offhand melee makes a single cast even when the weapon's projectileCount is higher, as on
    // a shotgun.
    bool quickMelee = meleeActive;
    for (float pellet = 0.0f; pellet < static_cast<float>(projectileCount); pellet += 1.0f) {
        castPellet();
        if (quickMelee) return;
    }
}

// Reads playerObj without a check, so callers must have made sure it is set; castPellet does so
// before any cast.
glm::vec3 WeaponBehavior::chestPoint() const {
    const engine::Transform& player = playerObj->transform();
    return player.position() + player.up() * 0.8f;
}

void WeaponBehavior::aimFromChest(glm::vec3 aimPoint) {
    glm::vec3 toAim = aimPoint - chestPoint();
    // When the aim point coincides with the chest, lookDirection keeps its last value, because
    // normalising a zero vector would give NaN.
    if (glm::dot(toAim, toAim) > 0.0f) lookDirection = glm::normalize(toAim);
}

void WeaponBehavior::castPellet() {
    engine::SceneObject* camera = mainCamTransform.get();
    if (!camera || !playerObj) return;
    // Stored in the member because the melee, gun and projectile casts all read this pellet's
    // direction from there.
    direction = SprayDirection();
    bool melee = isMelee() || meleeActive;
    // A first-person bullet flies from the eye: the aim point from the chest
    // comes from its own cast, with no second cast to find it.
    if (!melee && projectilePoolIndex == 0 && !thirdPerson(*this)) {
        gunCast();
        return;
    }
    // The aim point, seen from the chest.
    engine::PhysicsWorld& physics = engine::physicsOf(world());
    glm::vec3 eye = camera->transform().position();
    glm::vec3 forward = camera->transform().forward();
    glm::vec3 chest = chestPoint();
    // Starts the ray as far ahead of the eye as the chest is from it. With a third-person camera 3
    // units behind the player, the first 3 units are skipped, so things between camera and player
    // do not become the aim point.
    glm::vec3 from = eye + forward * glm::distance(eye, chest);
    // The sum is not normalised. When both parts are near unit length and nearly parallel it is
    // about 2 long, which puts the fallback point about 40 units out rather than 20.
    glm::vec3 aimDir = forward + direction;
    engine::RaycastHit hit;
    aimFromChest(physics.raycast(from, aimDir, range, maskOf(bulletMask), hit) ? hit.point
                                                                               : eye + aimDir * kAimFallbackDistance);
    if (melee)
        meleeCast();
    else if (projectilePoolIndex == 0)
        gunCast();
    else
        projectileShot();
}

void WeaponBehavior::meleeCast() {
    engine::SceneObject* camera = mainCamTransform.get();
    engine::PhysicsWorld& physics = engine::physicsOf(world());
    WalkerState walker;
    readWalker(*this, walker);
    // Offhand melee has its own reach, so a gun's long range does not apply to a blow struck with
    // it.
    rangeAmt = meleeActive ? offhandMeleeRange : range;
    const engine::CapsuleCollider* body = capsule.get();
    // The sphere is 0.3 of the player's capsule radius; with no capsule that is 0.4 * 0.3 = 0.12.
    float radius = (body ? body->radius : 0.4f) * 0.3f;
    glm::vec3 eye = camera->transform().position();
    glm::vec3 forward = camera->transform().forward();
    engine::LayerMask mask = maskOf(bulletMask);
    engine::RaycastHit hit;
    if (thirdPerson(*this)) {
        float zoom = zoomDistance(*this);
        // The zoom distance is added because the cast starts at the camera, behind the player.
        // With rangeAmt 2, zoom 3 and height modifier 1, the sphere travels 2 + 3 + 1 = 6 units.
        // The thin ray, 5 units long, is tried only if the sphere misses, so one swing gives at
        // most one hit.
        if (physics.sphereCast(eye, radius, forward, rangeAmt + zoom + rangeAmt * walker.playerHeightMod * 0.5f, mask,
                               hit) ||
            physics.raycast(eye, forward, rangeAmt + zoom, mask, hit))
            HitObject(hit, forward, false);
    } else {
        glm::vec3 swing = weaponLookDirection + direction;
        if (physics.sphereCast(eye, radius, swing, rangeAmt + rangeAmt * walker.playerHeightMod * 0.5f, mask, hit) ||
            physics.raycast(eye, swing, rangeAmt, mask, hit))
            HitObject(hit, direction, false);
    }
}

void WeaponBehavior::gunCast() {
    engine::SceneObject* camera = mainCamTransform.get();
    engine::SceneObject* player = playerObj.get();
    engine::PhysicsWorld& physics = engine::physicsOf(world());
    engine::LayerMask mask = maskOf(bulletMask);
    engine::RaycastHit hit;
    if (thirdPerson(*this)) {
        // In third person the shot leaves the chest towards the aim point castPellet found, so
        // cover in front of the player stops it even where the camera sees past.
        glm::vec3 chest = player->transform().position() + player->transform().up() * 0.8f;
        if (physics.raycast(chest, lookDirection, range, mask, hit)) HitObject(hit, lookDirection, false);
        return;
    }
    glm::vec3 eye = camera->transform().position();
    glm::vec3 rayDir = dzAiming(*this) ? weaponLookDirection + direction : direction;
    glm::vec3 hitDir = weaponLookDirection + direction;
    // A miss still updates lookDirection, towards a point along the ray, so it does not keep
    // pointing at an earlier target.
    if (!physics.raycast(eye, rayDir, range, mask, hit)) {
        aimFromChest(eye + rayDir * kAimFallbackDistance);
        return;
    }
    aimFromChest(hit.point);
    // The tag and the surface point are taken before HitObject, so the water test does not depend
    // on what the damage does to the object.
    bool water = hit.object && hit.object->compareTag("Water");
    glm::vec3 surface = hit.point;
    HitObject(hit, hitDir, false);
    if (!water) return;
    // On through the water surface to what lies under it, without effects.
    engine::RaycastHit under;
    // The range starts afresh at the surface: with range 100 and water 30 away, the shot can reach
    // 130 in all. This cast uses liquidMask instead of bulletMask. Passing true skips effects and
    // marks, but damage and push still apply.
    if (physics.raycast(surface, direction, range, maskOf(liquidMask), under)) HitObject(under, hitDir, true);
}

void WeaponBehavior::projectileShot() {
    if (meleeActive) return;
    engine::SceneObject* camera = mainCamTransform.get();
    engine::SceneObject* player = playerObj.get();
    engine::SceneObject* holder = weaponObj.get();
    kit::ObjectPool* pool = holder ? holder->getComponent<kit::ObjectPool>() : nullptr;
    // The level keeps one pool for every effect and projectile; a holder may have its own.
    if (!pool) pool = world().findComponent<kit::ObjectPool>();
    if (!pool) return;
    float spawnAhead = dzAiming(*this) ? 0.5f : projSpawnForward;
    bool third = thirdPerson(*this);
    glm::vec3 position;
    glm::quat rotation;
    if (third) {
        position = player->transform().position() + player->transform().forward() * spawnAhead +
                   player->transform().up() * 0.8f;
        rotation = player->transform().rotation();
    } else {
        position = camera->transform().position() + camera->transform().forward() * spawnAhead;
        rotation = camera->transform().rotation();
    }
    engine::SceneObject* thrown = pool->spawn(projectilePoolIndex, position, rotation);
    // Assigned before the null check, so a failed spawn leaves projectile empty instead of
    // pointing at the previous one.
    projectile = thrown;
    if (!thrown) return;
    engine::PhysicsWorld& physics = engine::physicsOf(world());
    // The projectile appears close to the player, so its collision with the player's own capsule
    // is switched off.
    if (engine::CapsuleCollider* body = capsule.get())
        if (engine::Collider* collider = thrown->getComponentInChildren<engine::Collider>())
            physics.ignoreCollision(*collider, *body, true);
    if (auto* arrow = thrown->getComponent<kit::ArrowProjectile>()) {
        // Must come before the assignments below, so that this shot's values are the ones that
        // stand. At half draw, a damageAdd of 40 adds 20.
        arrow->InitializeProjectile();
        arrow->damageAddAmt = arrow->damageAdd * fireHoldMult;
        // The draw's share itself: (projectileForce x draw) / projectileForce is 0 / 0 at the default force.
        arrow->velFactor = fireHoldMult;
        arrow->objectPoolIndex = projectilePoolIndex;
        const engine::Camera* view = camera ? camera->getComponent<engine::Camera>() : nullptr;
        const bool nearClipClose = view && view->nearClipPlane < 0.1f;
        // Aiming shows the arrow at once. Otherwise it stays hidden for 0.2 seconds in third
        // person or when the near clip plane is under 0.1.
        arrow->visibleDelay = dzAiming(*this) ? 0.0f : (nearClipClose || third) ? 0.2f : 0.0f;
    }
    engine::RigidBody* rigid = thrown->getComponent<engine::RigidBody>();
    projBody = rigid;
    if (rigid) {
        // A pooled body can still carry motion from its last flight, and the impulse below would
        // add to it.
        rigid->setVelocity(glm::vec3(0.0f));
        rigid->setAngularVelocity(glm::vec3(0.0f));
        // With projectileForce 30, minimumProjForce 5 and a half draw, the impulse is 30 * 0.5 + 5
        // = 20. Without pullProjectileForce the draw does not matter.
        float impulse = pullProjectileForce ? projectileForce * fireHoldMult + minimumProjForce : projectileForce;
        projectileForceAmt = impulse;
        rigid->addForce(impulse * (third ? lookDirection : direction), engine::ForceMode::Impulse);
        if (projRotUp > 0.0f || projRotSide > 0.0f) {
            engine::Random& random = world().random();
            rigid->maxAngularVelocity = 10.0f;
            // Each spin is drawn between the set value and one and a half times it, so 4 gives 4
            // to 6.
            rigid->addRelativeTorque(glm::vec3(0.0f, 1.0f, 0.0f) * random.rangeFloat(projRotSide, 1.5f * projRotSide),
                                     engine::ForceMode::Impulse);
            rigid->addRelativeTorque(glm::vec3(1.0f, 0.0f, 0.0f) * random.rangeFloat(projRotUp, 1.5f * projRotUp),
                                     engine::ForceMode::Impulse);
        }
    }
    // Holding the throw burns the fuse down: a fuseTime of 4 gives 4.2 seconds with no hold, 1.2
    // at three quarters and 0.2 at a full hold.
    if (auto* grenade = thrown->getComponent<kit::GrenadeProjectile>())
        grenade->fuseTimeAmt = fuseTime * (1.0f - fireHoldMult) + 0.2f;
    // Must stay after the arrow, impulse and fuse code, which all read fireHoldMult.
    fireHoldTimer = fireHoldMult = 0.0f;
}

// Can return null when no manager is found, so callers check the result.
ExtraWork* WeaponBehavior::missionRules() {
    // Searched for again only once the one found is gone or switched off.
    ExtraWork* rules = missionRules_.get();
    if (!rules || !rules->object().activeInHierarchy()) {
        rules = findMissionManager(world());
        missionRules_ = rules;
    }
    return rules;
}

// Presses and releases the trigger for the player by setting fireHold from what lies ahead. The
// early returns leave fireHold as it was, so bows and grenades stay under manual control.
void WeaponBehavior::WeaponAutomaticallyFiringRaycast() {
    InputControl* input = InputComponent.get();
    if (!input || !input->AutomaticFiring || dropNameIs("Pickup_Bow") || dropNameIs("Pickup_Grenade")) return;
    engine::SceneObject* start = input->AutomaticFiringRaycastStartPoint.get();
    if (!start) return;
    auto marker = [&](bool hitShown) { showProbeMarker(*this, hitShown); };
    engine::RaycastHit hit;
    bool hitSomething = engine::physicsOf(world()).raycast(start->transform().position(), start->transform().forward(),
                                                           range, kAllButPlayer, hit);
    engine::SceneObject* root = hitSomething ? hit.root : nullptr;
    if (root && (root->compareTag("Flesh") || (hit.object && hit.object->name() == "ExplosiveBarrel"))) {
        // The herd rule: the herd takes flight once, the first time a close deer is in the sights.
        ExtraWork* rules = missionRules();
        engine::SceneObject* firstDeer = rules && rules->LevelNo == 3 ? world().findWithTag("Flesh") : nullptr;
        DearController* deer = firstDeer ? firstDeer->getComponent<DearController>() : nullptr;
        if (deer && deer->distancecalculator < 70.0f) {
            char name[8] = "STAG 1";
            for (char n = '1'; n <= '5'; ++n) {
                // Overwrites the digit at index 5, giving "STAG 1" to "STAG 5". The buffer has
                // room for one digit only, so a herd numbered past 9 would need another way to
                // build the name.
                name[5] = n;
                engine::SceneObject* stag = world().find(name);
                DearController* stagDeer = stag ? stag->getComponent<DearController>() : nullptr;
                if (!stagDeer) continue;
                stagDeer->idle = false;
                stagDeer->run = true;
            }
            // Leaving level 3 is what makes the flight happen once. rules cannot be null here,
            // since deer is only found through it.
            rules->LevelNo = 1;
        }
        marker(true);
        input->fireHold = true;
        return;
    }
    // On level 6 a "Not Flesh" target shows the marker but does not pull the trigger; fireHold is
    // left as it stands. If it is held, game over is scheduled 2 seconds later, and the pending
    // check keeps repeated probes from stacking calls.
    if (ExtraWork* rules = root && root->compareTag("Not Flesh") ? missionRules() : nullptr;
        rules && rules->LevelNo == 6) {
        marker(true);
        engine::SceneObject* fpsObject = world().find("FPS Player");
        FPSPlayer* fps = fpsObject ? fpsObject->getComponent<FPSPlayer>() : nullptr;
        if (input->fireHold && fps && !fps->isCallPending("GameOverFunc")) fps->callLater("GameOverFunc", 2.0f);
        return;
    }
    input->fireHold = false;
    marker(false);
}

}  // namespace game
