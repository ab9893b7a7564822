/*
 * Moves the player once per frame from the intents, in a fixed order. Stance and sprint come first
 * because they choose the speed; the horizontal velocity then approaches that speed, and jump and
 * gravity change the vertical one. The resulting step is checked against the slope and the rim
 * before the ground under the new position decides between standing and falling. The eye height
 * follows the stance last. velocity_ and grounded carry over from frame to frame and link one step
 * to the next.
 */
#include "kit/player/movement_controller.h"

#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "kit/player/input_intents.h"
#include "kit/weapons/weapon.h"
#include "kit/weapons/weapon_inventory.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>

namespace kit {

namespace {
constexpr float kStepHeight = 0.6f;  // the ground is looked for from this far above the feet
constexpr float kGroundSnap = 0.3f;  // a walker stays on ground that drops away this little
constexpr float kProbeFromAbove = 1000.0f;
constexpr float kIntentThreshold = 0.1f;

// std::clamp would let a NaN through, and it would then spread into the velocity and the position,
// so a value that is not finite becomes 0.
float clampUnit(float v) {
    return std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f;
}
}  // namespace

// References that are already set are kept; only empty ones are looked up. The eye starts at
// standing height, so nothing has to rise in the first frame.
void MovementController::start() {
    if (!intents_) intents_ = object().getComponent<InputIntents>();
    if (!weaponInventory) weaponInventory = object().getComponentInChildren<WeaponInventory>(true);
    midPos = standingCamHeight;
}

// Looks for ground with up to two downward rays. The first starts 0.6 above the feet and reaches
// 50 below them, so it also finds a step up to 0.6 higher. Only if it misses does the second run,
// from 1000 above the feet to 1000 below. When both miss, found stays false and the height means
// nothing.
MovementController::GroundHit MovementController::groundAt(glm::vec3 feet) const {
    engine::PhysicsWorld& physics = engine::physicsOf(world());
    engine::RaycastHit hit;
    const glm::vec3 down{0.0f, -1.0f, 0.0f};
    if (physics.raycast(feet + glm::vec3(0.0f, kStepHeight, 0.0f), down, kStepHeight + 50.0f, groundMask, hit, false))
        return {true, hit.point.y};
    // Below the ground (a teleport into a hill): look again from high above.
    if (physics.raycast(feet + glm::vec3(0.0f, kProbeFromAbove, 0.0f), down, kProbeFromAbove * 2.0f, groundMask, hit,
                        false))
        return {true, hit.point.y};
    return {};
}

void MovementController::readIntents(const InputIntents* intents) {
    inputX = intents && !movementLocked ? clampUnit(intents->moveX) : 0.0f;
    inputY = intents && !movementLocked ? clampUnit(intents->moveY) : 0.0f;
}

void MovementController::updateStance(const InputIntents* intents) {
    bool proneHeld = intents && intents->proneHold;
    // Only the change from released to held toggles prone; without the remembered state a held
    // control would flip it every frame.
    if (proneHeld && !proneHeldBefore_) {
        prone = !prone;
        proneMove = prone;  // only on going down or getting up
        if (!prone) proneRisen = true;
    }
    proneHeldBefore_ = proneHeld;
    // Prone wins over crouch, so the two are not both true.
    crouched = !prone && intents && intents->crouchHold;
    if (intents && intents->jumpPress && prone) {
        prone = false;
        proneMove = false;
        proneRisen = true;
    }
}

void MovementController::updateSprint(const InputIntents* intents) {
    bool sprintHeld = intents && intents->sprintHold;
    // Letting go of the control is what lifts a cancelled sprint.
    if (!sprintHeld) cancelSprint = false;
    bool firing = intents && intents->fireHold;
    canRun = sprintHeld && !cancelSprint && !crouched && !prone && !firing;
    bool ahead = forwardSprintOnly ? inputY > kIntentThreshold
                                   : std::abs(inputX) > kIntentThreshold || std::abs(inputY) > kIntentThreshold;
    bool sprint = canRun && ahead;
    // Written only in the frame a sprint ends, so the time stays put until the next sprint is
    // over.
    if (sprintActive && !sprint) sprintStopTime = static_cast<float>(time().time);
    sprintActive = sprint;
    reloadWhileSprinting(intents);
}

// Runs after sprintActive is set for this frame, because it acts only during a sprint. If the
// weapon accepts the reload, it takes back the sprint that updateSprint has just granted and
// records the stop time itself.
void MovementController::reloadWhileSprinting(const InputIntents* intents) {
    if (!sprintActive || !intents || !intents->reloadPress) return;
    const WeaponInventory* inventory = weaponInventory.get();
    Weapon* weapon = inventory ? inventory->CurrentWeaponBehaviorComponent.get() : nullptr;
    if (!weapon || !weapon->CheckForReload()) return;
    // The reload began: the sprint ends until the sprint control is let go.
    cancelSprint = true;
    canRun = false;
    sprintActive = false;
    sprintStopTime = static_cast<float>(time().time);
}

// The order sets the priority: prone, then crouch, then sprint, then walking. eyeHeightTarget puts
// prone and crouch in the same order.
float MovementController::stanceSpeed() const {
    if (prone) return proneSpeed;
    if (crouched) return crouchSpeed;
    if (sprintActive) return sprintSpeed;
    return walkSpeed;
}

float MovementController::eyeHeightTarget() const {
    if (prone) return proneCamHeight;
    if (crouched) return crouchCamHeight;
    return standingCamHeight;
}

// Returns the part of the step that the slope allows: the whole step, else its x part, else its z
// part, else no movement. The rise is measured from the ground under the current feet. With a
// limit of 45 degrees the tangent is 1, so a step of 0.1 may climb 0.1. Level or falling ground
// passes, and so does a spot where no ground is found.
glm::vec3 MovementController::walkTarget(glm::vec3 from, glm::vec3 step, float currentGround) const {
    float maxRise = std::tan(glm::radians(slopeLimit));
    auto climbable = [&](glm::vec3 delta) {
        glm::vec3 to = from + glm::vec3(delta.x, 0.0f, delta.z);
        GroundHit g = groundAt(to);
        if (!g.found) return true;
        float run = std::sqrt(delta.x * delta.x + delta.z * delta.z);
        return run <= 0.0f || (g.height - currentGround) <= maxRise * run;
    };
    // Up a steep slope: slide along it on whichever axis still climbs.
    if (climbable(step)) return step;
    if (glm::vec3 alongX{step.x, 0.0f, 0.0f}; climbable(alongX)) return alongX;
    if (glm::vec3 alongZ{0.0f, 0.0f, step.z}; climbable(alongZ)) return alongZ;
    return glm::vec3(0.0f);
}

void MovementController::update() {
    // A locked player is handled as if there were no input: sprint and crouch end and the wish
    // becomes zero, but prone stays as it was and gravity still runs.
    const InputIntents* intents = movementLocked ? nullptr : intents_.get();
    readIntents(intents);
    float dt = time().deltaTime;
    // The velocity is divided by dt further down, so a frame without time has to stop here. The
    // move inputs are already refreshed by then, while stance and position stay unchanged.
    if (dt <= 0.0f) return;

    updateStance(intents);
    updateSprint(intents);
    glm::vec2 wish{inputX, inputY};
    // Keeps diagonals from being faster: (1, 1) has length 1.41 and becomes about (0.71, 0.71).
    // Shorter wishes are left alone, so half a push gives half the speed.
    if (float len = glm::length(wish); len > 1.0f) wish /= len;
    moving = glm::length(wish) > kIntentThreshold;

    engine::Transform& t = transform();
    glm::vec3 forward = t.forward();
    forward.y = 0.0f;
    // Facing straight up or down leaves almost no horizontal part, and normalizing that would give
    // useless values, so +z stands in.
    forward = glm::length(forward) > 1e-4f ? glm::normalize(forward) : glm::vec3(0.0f, 0.0f, 1.0f);
    // The forward direction turned a quarter about the up axis: forward (0, 0, 1) gives right (1,
    // 0, 0).
    glm::vec3 right{forward.z, 0.0f, -forward.x};
    float speed = stanceSpeed() * std::max(moveSpeedMult, 0.0f);
    glm::vec3 target = (right * wish.x + forward * wish.y) * speed;
    glm::vec3 horizontal{velocity_.x, 0.0f, velocity_.z};
    glm::vec3 change = target - horizontal;
    // Largest change of speed in this frame: 60 * 0.02 = 1.2 metres per second, so walking speed 4
    // is reached from rest in four such frames. A multiplier below 1 lowers the target speed but
    // not this limit.
    float maxChange = acceleration * std::max(moveSpeedMult, 1.0f) * dt;
    if (float len = glm::length(change); len > maxChange) change *= maxChange / len;
    horizontal += change;

    glm::vec3 feet = t.position();
    // Taken before moving, as the reference height for the slope test.
    GroundHit here = groundAt(feet);
    if (grounded && intents && intents->jumpPress && !prone) {
        velocity_.y = jumpSpeed;
        grounded = false;
        jumping = true;
    }
    // Also applied on the ground, where the landing branch below resets it to 0 in the same frame.
    velocity_.y -= gravity * dt;

    glm::vec3 step = horizontal * dt;
    // The slope limit holds only while standing on ground; in the air the step is used as it is.
    if (grounded && here.found) step = walkTarget(feet, step, here.height);
    glm::vec3 next = feet + step + glm::vec3(0.0f, velocity_.y * dt, 0.0f);
    if (rimRadius > 0.0f) {
        glm::vec2 offset = glm::vec2(next.x, next.z) - rimCenter;
        // Beyond the rim the position is pulled straight back onto the circle: at distance 12 with
        // a radius of 10 the offset shrinks by 10/12.
        if (float d = glm::length(offset); d > rimRadius) {
            offset *= rimRadius / d;
            next.x = rimCenter.x + offset.x;
            next.z = rimCenter.y + offset.y;
        }
    }
    // Derived from the allowed step, so speed refused by a slope is lost and does not build up
    // against it.
    velocity_.x = step.x / dt;
    velocity_.z = step.z / dt;

    GroundHit ground = groundAt(next);
    if (!ground.found) {
        // Nothing underneath at all: hold the height rather than fall forever.
        next.y = feet.y;
        velocity_.y = 0.0f;
        // Lands when the feet reach the ground, or follows ground that drops slightly: 0.2 lower
        // is stepped down at once, 0.5 lower starts a fall. The snap needs grounded, which a jump
        // has already cleared, so it cannot pull a jump back down.
        grounded = true;
    } else if (next.y <= ground.height || (grounded && velocity_.y <= 0.0f && next.y <= ground.height + kGroundSnap)) {
        next.y = ground.height;
        velocity_.y = 0.0f;
        grounded = true;
        jumping = false;
        fallingDistance = 0.0f;
    } else {
        if (grounded) fallStartHeight_ = feet.y;
        grounded = false;
        fallingDistance = std::max(0.0f, fallStartHeight_ - next.y);
    }
    // Counts the horizontal distance after the slope and rim corrections, so pushing against
    // either adds only what was really covered.
    travelled += glm::length(glm::vec2(next.x - feet.x, next.z - feet.z));
    t.setPosition(next);

    float eye = eyeHeightTarget();
    float eyeStep = camHeightSpeed * dt;
    // Moves the eye at a steady rate and stops exactly at the target. From 1.6 to 1.0 at 4 metres
    // per second takes 0.15 s.
    midPos = midPos < eye ? std::min(midPos + eyeStep, eye) : std::max(midPos - eyeStep, eye);
    // Cleared only at full standing height, so getting up into a crouch keeps it set until the
    // player stands.
    if (proneRisen && midPos >= standingCamHeight) proneRisen = false;
    if (auto* eyeObj = eyeObject.get()) {
        glm::vec3 local = eyeObj->transform().localPosition();
        // Writes only on a change and keeps the eye object's own x and z.
        if (local.y != midPos) eyeObj->transform().setLocalPosition({local.x, midPos, local.z});
    }
}

// Registers public state and tuning by name; the private velocity_, fallStartHeight_ and
// proneHeldBefore_ are not among the entries.
void MovementController::describe(engine::Describe<MovementController>& d) {
    d.field("inputX", &MovementController::inputX);
    d.field("inputY", &MovementController::inputY);
    d.field("cancelSprint", &MovementController::cancelSprint);
    d.field("holdingBreath", &MovementController::holdingBreath);
    d.field("drowning", &MovementController::drowning);
    d.field("proneMove", &MovementController::proneMove);
    d.field("hideWeapon", &MovementController::hideWeapon);
    d.field("lowerGunForClimb", &MovementController::lowerGunForClimb);
    d.field("lowerGunForSwim", &MovementController::lowerGunForSwim);
    d.field("holdingObject", &MovementController::holdingObject);
    d.field("canRun", &MovementController::canRun);
    d.field("sprintActive", &MovementController::sprintActive);
    d.field("sprintReload", &MovementController::sprintReload);
    d.field("weaponInventory", &MovementController::weaponInventory);
    d.field("forwardSprintOnly", &MovementController::forwardSprintOnly);
    d.field("sprintStopTime", &MovementController::sprintStopTime);
    d.field("moving", &MovementController::moving);
    d.field("prone", &MovementController::prone);
    d.field("crouched", &MovementController::crouched);
    d.field("grounded", &MovementController::grounded);
    d.field("jumping", &MovementController::jumping);
    d.field("fallingDistance", &MovementController::fallingDistance);
    d.field("midPos", &MovementController::midPos);
    d.field("standingCamHeight", &MovementController::standingCamHeight);
    d.field("proneRisen", &MovementController::proneRisen);
    d.field("playerHeightMod", &MovementController::playerHeightMod);
    d.field("moveSpeedMult", &MovementController::moveSpeedMult);
    d.field("travelled", &MovementController::travelled);
    d.field("movementLocked", &MovementController::movementLocked);
    d.field("walkSpeed", &MovementController::walkSpeed);
    d.field("sprintSpeed", &MovementController::sprintSpeed);
    d.field("crouchSpeed", &MovementController::crouchSpeed);
    d.field("proneSpeed", &MovementController::proneSpeed);
    d.field("acceleration", &MovementController::acceleration);
    d.field("jumpSpeed", &MovementController::jumpSpeed);
    d.field("gravity", &MovementController::gravity);
    d.field("slopeLimit", &MovementController::slopeLimit);
    d.field("crouchCamHeight", &MovementController::crouchCamHeight);
    d.field("proneCamHeight", &MovementController::proneCamHeight);
    d.field("rimCenter", &MovementController::rimCenter);
    d.field("rimRadius", &MovementController::rimRadius);
    d.field("eyeObject", &MovementController::eyeObject);
}

}  // namespace kit
