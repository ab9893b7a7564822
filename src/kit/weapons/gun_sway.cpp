/*
 * Places the holder each frame at its rest position plus a trail from turning the view and a bob
 * from walking. start() has to record rest_ first; lateUpdate() builds on it, not on the last
 * position, so offsets never pile up. Only trail_, phase_ and the last look carry over between
 * frames.
 */
#include "kit/weapons/gun_sway.h"

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/time/clock.h"
#include "kit/player/mouse_look.h"
#include "kit/player/movement_controller.h"
#include "kit/player/sights_controller.h"
#include "kit/weapons/weapon.h"
#include "kit/weapons/weapon_inventory.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace kit {

namespace {
float wrapDegrees(float d) {
    // Gives the shortest equivalent turn, from -180 to 180: yaw going from 359 to 1 differs by
    // -358, which becomes 2.
    return std::remainder(d, 360.0f);
}
}  // namespace

void GunSway::start() {
    rest_ = transform().localPosition();
    if (!inventory) inventory = object().getComponent<WeaponInventory>();
}

void GunSway::lateUpdate() {
    const engine::Clock& clock = time();
    float dt = clock.deltaTime;
    // The look is not recorded here either, so a turn made while time stands still counts in the
    // next running frame.
    if (dt <= 0.0f) return;
    const SightsController* aim = sights.get();
    const bool zoomed = aim && aim->zoomed;
    const WeaponInventory* weapons = inventory.get();
    const Weapon* weapon = weapons ? weapons->CurrentWeaponBehaviorComponent.get() : nullptr;
    float swayAmount = weapon ? (zoomed ? weapon->swayAmountZoomed : weapon->swayAmountUnzoomed) : 1.0f;

    // The trail: the gun lags each turn of the view and settles back.
    if (const MouseLook* look = mouseLook.get()) {
        glm::vec2 now{look->inputX, look->inputY};
        // The first look is only stored; measured against the zero start it would count as one
        // huge turn.
        if (looked_) {
            glm::vec2 turn{wrapDegrees(now.x - lastLook_.x), now.y - lastLook_.y};
            trail_ -= turn * lookSway * swayAmount;
        }
        lastLook_ = now;
        looked_ = true;
    }
    // Exponential decay settles alike at any frame rate: at 8 per second a 1/60 s frame keeps
    // about 0.875 of the trail.
    trail_ *= std::exp(-swaySettle * dt);
    float length = glm::length(trail_);
    // Scaling both axes together keeps the direction: a trail of 0.06 with a limit of 0.03 is
    // halved.
    if (length > maxSway) trail_ *= maxSway / length;

    // The bob: a figure of eight while walking, wider when running; a slow breath at rest.
    const MovementController* w = walker.get();
    bool moving = w && w->moving;
    bool running = w && w->sprintActive;
    float bobX = weapon ? (running ? weapon->sprintBobAmountX : weapon->walkBobAmountX) : 1.0f;
    float bobY = weapon ? (running ? weapon->sprintBobAmountY : weapon->walkBobAmountY) : 1.0f;
    float amount = moving ? (running ? sprintBob : walkBob) : idleBreath * (weapon ? weapon->idleSwayAmt : 1.0f);
    // Wraps after two full turns because the sideways sine runs at half the phase; wrapping after
    // one would swing it to the same side every time.
    phase_ = std::fmod(phase_ + dt * (moving ? bobRate * (running ? 1.4f : 1.0f) : 1.2f), 6.2831853f * 2.0f);
    glm::vec3 bob{std::sin(phase_ * 0.5f) * amount * bobX, std::sin(phase_) * amount * 0.6f * bobY, 0.0f};
    if (zoomed) bob *= 0.2f;

    transform().setLocalPosition(rest_ + glm::vec3(trail_.x, trail_.y, 0.0f) + bob);
}

void GunSway::describe(engine::Describe<GunSway>& d) {
    d.field("inventory", &GunSway::inventory);
    d.field("mouseLook", &GunSway::mouseLook);
    d.field("walker", &GunSway::walker);
    d.field("lookSway", &GunSway::lookSway);
    d.field("maxSway", &GunSway::maxSway);
    d.field("swaySettle", &GunSway::swaySettle);
    d.field("walkBob", &GunSway::walkBob);
    d.field("sprintBob", &GunSway::sprintBob);
    d.field("bobRate", &GunSway::bobRate);
    d.field("idleBreath", &GunSway::idleBreath);
    d.field("sights", &GunSway::sights);
}

}  // namespace kit
