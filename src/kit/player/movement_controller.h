#pragma once
// The first-person movement controller on the player object. Each frame it
// takes the move intents (strafe, forward), walks, runs, crouches, goes prone
// and jumps over the ground with gravity, refuses slopes too steep to climb
// and keeps inside the playing area's rim. The object's position is the
// player's feet; placing the object elsewhere (a teleport) is simply where
// the next step starts from.
//
// The flags for water, climbing and bullet time (`holdingBreath`,
// `drowning`, `hideWeapon`, `moveSpeedMult`, `proneMove`) are written only
// when what they stand for changes, so a value another part writes holds.

#include "engine/core/describe.h"
#include "engine/physics/layers.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace kit {

class InputIntents;
class WeaponInventory;

class MovementController : public engine::Component {
    DH_COMPONENT(MovementController)
public:
    // ---- what the player, the weapons and the sights read and write ----
    float inputX = 0.0f;         // strafe intent this frame, -1..1
    float inputY = 0.0f;         // forward intent this frame, -1..1
    bool cancelSprint = false;   // set by others: no sprint until the sprint control is let go
    bool holdingBreath = false;  // head under water
    bool drowning = false;
    bool proneMove = false;   // lying down (written on going prone and on getting up)
    bool hideWeapon = false;  // climbing or swimming lowers the weapon
    bool lowerGunForClimb = false;
    bool lowerGunForSwim = false;
    bool holdingObject = false;
    bool canRun = false;  // the sprint control is held and nothing stops a sprint
    bool sprintActive = false;
    bool sprintReload = false;  // reloading may go on while sprinting
    bool forwardSprintOnly = true;
    float sprintStopTime = 0.0f;  // time since start when the last sprint ended
    bool moving = false;
    bool prone = false;
    bool crouched = false;
    bool grounded = true;
    bool jumping = false;
    float fallingDistance = 0.0f;  // how far the current fall has gone
    float midPos = 1.6f;           // eye height above the feet right now
    float standingCamHeight = 1.6f;
    bool proneRisen = false;       // getting up from prone, eye not yet back up
    float playerHeightMod = 0.0f;  // extra height of a taller player (lengthens reach)
    float moveSpeedMult = 1.0f;    // bullet time speeds the player up
    float travelled = 0.0f;        // metres walked over the ground since start (teleports not counted)
    bool movementLocked = false;   // no walking, running or jumping (a dead player); gravity still holds

    // ---- tuning ----
    float walkSpeed = 4.0f;  // metres per second
    float sprintSpeed = 7.5f;
    float crouchSpeed = 2.0f;
    float proneSpeed = 1.0f;
    float acceleration = 60.0f;  // metres per second², so a step starts within a few frames
    float jumpSpeed = 4.5f;
    float gravity = 20.0f;
    float slopeLimit = 45.0f;  // degrees; steeper ground cannot be walked up
    float crouchCamHeight = 1.0f;
    float proneCamHeight = 0.4f;
    float camHeightSpeed = 4.0f;  // metres per second the eye moves when crouching
    engine::LayerMask groundMask = engine::layerBit(0);
    glm::vec2 rimCenter{0.0f};                     // x, z
    float rimRadius = 0.0f;                        // 0: no rim
    engine::Ref<engine::SceneObject> eyeObject;    // raised and lowered with crouch and prone
    engine::Ref<WeaponInventory> weaponInventory;  // asked to reload mid-sprint; found under the player if unset

    glm::vec3 velocity() const { return velocity_; }

    void start() override;
    void update() override;

    static void describe(engine::Describe<MovementController>& d);

private:
    struct GroundHit {
        bool found = false;
        float height = 0.0f;
    };
    GroundHit groundAt(glm::vec3 feet) const;
    void readIntents(const InputIntents* intents);
    void updateStance(const InputIntents* intents);
    void updateSprint(const InputIntents* intents);
    void reloadWhileSprinting(const InputIntents* intents);
    glm::vec3 walkTarget(glm::vec3 from, glm::vec3 step, float currentGround) const;
    float stanceSpeed() const;
    float eyeHeightTarget() const;

    engine::Ref<InputIntents> intents_;
    glm::vec3 velocity_{0.0f};
    float fallStartHeight_ = 0.0f;
    bool proneHeldBefore_ = false;
};

}  // namespace kit
