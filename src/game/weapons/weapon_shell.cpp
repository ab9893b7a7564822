// SpawnShell: a spent case from the object pool, thrown out of the ejection
// port (at once, or after the eject delay); the kit's shell ejection flies it
// from there. No coroutine: a shot allocates nothing.
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/physics/rigid_body.h"
#include "engine/random/random.h"
#include "game/player/fps_player.h"
#include "game/weapons/weapon_behavior.h"
#include "game/weapons/weapon_rig.h"
#include "kit/effects/shell_ejection.h"
#include "kit/pool/object_pool.h"
#include "kit/weapons/weapon_pivot.h"

namespace game {

namespace {
engine::SceneObject* ejectionPoint(const WeaponBehavior& w, bool third) {
    // Third person has no body model of its own yet: the port of the weapon serves.
    if (!third && w.shellEjectPositionZoom && playerZoomed(w)) {
        const kit::WeaponPivot* pivot = w.WeaponPivotComponent.get();
        if (!pivot || !pivot->deadzoneZooming) return w.shellEjectPositionZoom.get();
    }
    return w.shellEjectPosition.get();
}
}  // namespace

void WeaponBehavior::SpawnShell() {
    if (shellEjectDelay <= 0.0f) {
        ejectShell();
        return;
    }
    if (pendingShellCount == kPendingShellCapacity) {
        // More cases in the air than the ring holds: the oldest goes now.
        pendingShellFirst = (pendingShellFirst + 1) % kPendingShellCapacity;
        --pendingShellCount;
        ejectShell();
    }
    pendingShellTimes[static_cast<size_t>((pendingShellFirst + pendingShellCount) % kPendingShellCapacity)] =
        now() + shellEjectDelay;
    ++pendingShellCount;
}

void WeaponBehavior::ejectDueShells() {
    // Due times only grow along the ring, so the first not yet due ends the walk.
    while (pendingShellCount > 0 && pendingShellTimes[static_cast<size_t>(pendingShellFirst)] <= now()) {
        pendingShellFirst = (pendingShellFirst + 1) % kPendingShellCapacity;
        --pendingShellCount;
        ejectShell();
    }
}

void WeaponBehavior::ejectShell() {
    const bool third = thirdPerson(*this);
    engine::SceneObject* port = ejectionPoint(*this, third);
    engine::SceneObject* holder = weaponObj.get();
    kit::ObjectPool* pool = holder ? holder->getComponent<kit::ObjectPool>() : nullptr;
    if (!pool) pool = world().findComponent<kit::ObjectPool>();
    if (!port || !pool) return;
    engine::Transform& at = port->transform();
    engine::SceneObject* copy = pool->spawn(shellRBPoolIndex, at.position(), at.rotation());
    if (!copy) return;
    shell = copy;
    shellEjectPos = at.position();

    auto* body = copy->getComponent<engine::RigidBody>();
    if (auto* ejection = copy->getComponent<kit::ShellEjection>()) {
        ejection->playerObj = playerObj;
        ejection->dzAiming = dzAiming(*this);
        if (engine::SceneObject* player = playerObj.get())
            ejection->PlayerRigidbodyComponent = player->getComponent<engine::RigidBody>();
        ejection->WeaponBehaviorComponent = static_cast<engine::Component*>(this);
        ejection->RigidbodyComponent = body;
        ejection->FPSPlayerComponent = FPSPlayerComponent.get();
        ejection->gunObj = object();
        ejection->RBPoolIndex = shellRBPoolIndex;
    }
    if (engine::SceneObject* parent = shellEjectPosition ? shellEjectPosition->parent() : nullptr)
        copy->transform().setParent(&parent->transform(), true);

    glm::vec3 scale = shellScale;
    if (third) scale *= shellScale.x > 3.0f ? 0.75f : 2.0f;
    copy->transform().setLocalScale(scale);

    engine::Random& random = world().random();
    shellEjectDirection = {shellSide * (0.7f + 0.4f * random.value01()), shellUp * (0.6f + 0.5f * random.value01()),
                           shellForward * (0.4f + 0.2f * random.value01())};
    if (body) {
        // Never bounce off the player who fired it.
        if (engine::CapsuleCollider* player = capsule.get())
            if (auto* own = copy->getComponent<engine::Collider>())
                engine::physicsOf(world()).ignoreCollision(*own, *player, true);
        body->setVelocity(glm::vec3(0.0f));
        float force = shellForce;
        if (third && shellScale.x <= 3.0f) force *= 1.5f;
        body->addForce(transform().transformDirection(shellEjectDirection) * force, engine::ForceMode::Impulse);
    }
    if (auto* ejection = copy->getComponent<kit::ShellEjection>())
        ejection->InitializeShell(shellRotateUp, shellRotateSide, static_cast<float>(shellDuration));
}

}  // namespace game
