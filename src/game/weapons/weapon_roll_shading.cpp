// Presentation of the weapon in hand: its roll with strafing, sway and bob
// (late in the frame), and its shading, darker while the player stands in
// the shadow of something between the camera and the sun.
#include "engine/core/scene_object.h"
#include "engine/core/value.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "engine/render/mesh_renderer.h"
#include "engine/time/clock.h"
#include "game/player/fps_player.h"
#include "game/weapons/weapon_behavior.h"
#include "game/weapons/weapon_rig.h"
#include "kit/player/movement_controller.h"
#include "kit/player/sights_controller.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {
// The sights' sway values the roll reads, which not every sights controller
// has: read by name, 0 when missing.
float fieldOf(const engine::Component* c, std::string_view name) {
    if (!c) return 0.0f;
    // The lookup goes by the field's name at run time, so renaming the field in the sights
    // controller compiles but makes this read 0.
    const engine::FieldInfo* f = c->typeInfo().field(name);
    return f && f->get ? static_cast<float>(f->get(*c).asFloat()) : 0.0f;
}

// Brings an angle into the range from -180 up to, but not including, 180: 270 becomes -90, and 180
// becomes -180.
float wrapAngle(float degrees) {
    float a = std::fmod(degrees + 180.0f, 360.0f);
    // fmod keeps the sign of its input, so angles below -180 need one more turn: -200 gives -20,
    // then 340, then 160.
    if (a < 0.0f) a += 360.0f;
    return a - 180.0f;
}

// Critically damped easing of an angle toward a target (velocity kept by the caller).
float smoothDampAngle(float current, float target, float& velocity, float smoothTime, float dt) {
    // Picks the equivalent of the target nearest to the current angle, so the easing takes the
    // short way round. From 170 to -170 the target becomes 190, and the result may therefore lie
    // outside -180 to 180.
    target = current + wrapAngle(target - current);
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    // Never past the target.
    if ((target - current > 0.0f) == (out > target)) {
        out = target;
        // out equals target by now, so the velocity becomes 0 and the next call starts from rest.
        velocity = dt > 0.0f ? (out - target) / dt : 0.0f;
    }
    return out;
}

void applyColor(WeaponBehavior& w) {
    for (const auto& material : w.materialList)
        if (engine::MeshRenderer* r = material.get()) r->setColor("_Color", w.smoothedColor);
}

void easeToward(WeaponBehavior& w, engine::Color target) {
    // Covers a share of the remaining distance: a frame of 0.02 seconds moves a tenth of the way,
    // and from 0.2 seconds on the clamp lands exactly on the target.
    w.smoothedColor = engine::lerp(w.smoothedColor, target, std::clamp(w.time().smoothDeltaTime * 5.0f, 0.0f, 1.0f));
    applyColor(w);
}
}  // namespace

void WeaponBehavior::weaponRollStep() {
    const engine::Clock& clock = time();
    // A paused clock must stop here: the model is turned further on each call, so it would go on
    // rolling while time stands still.
    if (!doWeaponRoll || clock.timeScale <= 0.0f || clock.deltaTime <= 0.0f) return;
    engine::SceneObject* mesh = weaponMesh.get();
    if (!mesh) return;
    const float dt = clock.smoothDeltaTime > 0.0f ? clock.smoothDeltaTime : clock.deltaTime;
    // Frame length in units of a sixtieth of a second, so k is 1 at 60 frames per second and the
    // amounts below are tuned per such frame.
    const float k = dt * 60.0f;

    const kit::MovementController* walker = FPSWalkerComponent.get();
    const engine::Component* sights = IronsightsComponent.get();
    const bool zoomed = playerZoomed(*this);
    const FPSPlayer* player = FPSPlayerComponent.get();
    const bool canBackstab = player && player->canBackstab;

    if (walker && walker->canRun)
        rollBobAmt = sprintRollBob;
    else if (zoomed && !sightsReloading(*this) && !isMelee())
        rollBobAmt = zoomRollBob;
    else
        rollBobAmt = walkRollBob;
    rollSmoothSpeedAmt = isMelee() && zoomed ? 0.2f : rollSmoothSpeed;

    // For fireRate seconds after a shot the rest angle is plain again, ahead of any blocking or
    // backstab pose.
    if (now() - shootStartTime <= fireRate)
        weapRollAmt = 0.0f;
    else if (zoomIsBlock && zoomed)
        weapRollAmt = canBackstab ? backstabRoll : blockRoll;
    else
        weapRollAmt = canBackstab ? backstabRoll : 0.0f;

    const float inputX = walker ? walker->inputX : 0.0f;
    strafeSmoothed += (inputX - strafeSmoothed) * std::clamp(dt * 7.0f, 0.0f, 1.0f);

    // From where the model is to where it rests, so the neutral term pulls it back.
    engine::Transform& meshT = mesh->transform();
    // Wrapped so the model returns the short way: at a z of 350 with a rest angle of 0 the
    // difference is 10, not -350.
    rollNeutralAngle = wrapAngle(initialRollAngle + weapRollAmt - meshT.localEulerAngles().z);

    // A turn for this frame, not a final angle: 10 degrees off with a speed of 0.2 at 60 frames
    // per second gives 2 degrees.
    const float neutral = k * rollNeutralAngle * rollSmoothSpeedAmt;
    if (!zoomed || zoomIsBlock) {
        const float side = fieldOf(sights, "side");
        const float dampOrg = fieldOf(sights, "dampOrg");
        const float target =
            neutral + k * side * rollSwayAmt - k * strafeSmoothed * strafeRoll + k * (dampOrg * -2.5f * rollBobAmt);
        // With dt as the smoothing time too, the easing covers the same fraction per frame
        // whatever the frame length.
        rollRot = smoothDampAngle(rollRot, target, rollVel, dt, dt);
    } else {
        rollRot = smoothDampAngle(rollRot, neutral, rollVel, dt, dt);
        // Turning about the pivot also shifts the model, so while aiming it creeps back to its
        // resting place at 0.05 units per second.
        meshT.setLocalPosition(engine::moveTowards(meshT.localPosition(), weaponMeshInitalPos, dt * 0.05f));
    }

    engine::SceneObject* pivot = muzzleFlash ? muzzleFlash.get() : shotOrigin.get();
    if (!pivot) return;
    // Turn the model about the pivot's barrel axis.
    const engine::Transform& p = pivot->transform();
    const glm::quat pivotRot = p.rotation();
    // Carries a roll about the pivot's own z axis into world space. It is applied on top of the
    // model's present rotation, which is why rollRot has to be an increment.
    const glm::quat turn = pivotRot * engine::eulerToQuat({0.0f, 0.0f, rollRot}) * glm::inverse(pivotRot);
    const glm::vec3 centre = p.position();
    meshT.setPositionAndRotation(centre + turn * (meshT.position() - centre), turn * meshT.rotation());
}

void WeaponBehavior::weaponShadingStep() {
    if (!shadeWeapon) {
        easeToward(*this, engine::Color::white());
        shaded = false;
        return;
    }
    engine::SceneObject* sun = sunLightObj.get();
    // Only the cast waits for updateInterval; the easing below runs on each call, so the colour
    // keeps moving between casts.
    if (sun && now() > lastUpdate + updateInterval) {
        if (engine::SceneObject* camera = mainCamTransform.get()) {
            const engine::Transform& c = camera->transform();
            litPos = c.position() + c.up() * -0.25f;
        }
        // In manual mode the cast is skipped and shaded keeps the value it holds.
        if (!manualShadingMode) {
            engine::RaycastHit hit;
            shaded = engine::physicsOf(world()).linecast(litPos, sun->transform().position(),
                                                         static_cast<engine::LayerMask>(bulletMask), hit, false);
        }
        lastUpdate = now();
    }
    if (shaded) {
        // Red alone decides whether there is darkening left to do, so shadeColor works only with a
        // red below the current one.
        if (smoothedColor.r > shadeColor.r) easeToward(*this, shadeColor);
    } else {
        easeToward(*this, engine::Color::white());
    }
}

// Rebuilds the list from nothing, so it can be called again after the model changes. Without a
// mesh it ends up empty and applyColor has nothing to tint.
void WeaponBehavior::collectShadedMaterials() {
    materialList.clear();
    engine::SceneObject* mesh = weaponMesh.get();
    if (!mesh) return;
    std::vector<engine::MeshRenderer*> renderers;
    mesh->getComponentsInChildren(renderers, true);
    for (engine::MeshRenderer* r : renderers)
        if (r != ignoreMeshShading.get() && r != muzzleRendererComponent.get()) materialList.emplace_back(r);
}

}  // namespace game
