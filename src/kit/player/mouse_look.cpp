/*
 * Turns look input and pending recoil into a yaw on the parent and a pitch on this object. start
 * finds the intents and the first yaw, update works out the new angles each frame, and setView
 * replaces them directly; both end in apply, which writes the rotations. Without a parent nothing
 * is turned.
 */
#include "kit/player/mouse_look.h"

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/time/clock.h"
#include "kit/player/input_intents.h"

#include <algorithm>
#include <cmath>

namespace kit {

namespace {
float finiteOr(float v, float fallback) {
    return std::isfinite(v) ? v : fallback;
}
}  // namespace

void MouseLook::start() {
    if (engine::Transform* parent = transform().parent()) {
        if (!intents_) intents_ = parent->object().getComponentInParent<InputIntents>();
        inputX = parent->eulerAngles().y;
    }
}

void MouseLook::setView(float yawDegrees, float pitchDegrees) {
    // An angle that is not finite keeps the current one, and a pending kick is dropped so that it
    // cannot push the view off the requested angles.
    inputX = finiteOr(yawDegrees, inputX);
    inputY = std::clamp(finiteOr(pitchDegrees, inputY), minimumY, maximumY);
    recoilX = recoilY = 0.0f;
    apply();
}

void MouseLook::update() {
    engine::Transform* parent = transform().parent();
    if (!parent) return;
    inputX = parent->eulerAngles().y;
    // Taken after the yaw is read back, so a turn made by something else does not count as a
    // change here.
    float yawBefore = inputX;
    float pitchBefore = inputY;
    // While time stands still (pause, result screens) the view stays put.
    if (time().timeScale > 0.0f) {
        const InputIntents* intents = intents_.get();
        float scale = sensitivity * degreesPerUnit * sensitivityMult;
        float lookX = intents ? finiteOr(intents->lookX, 0.0f) : 0.0f;
        float lookY = intents ? finiteOr(intents->lookY, 0.0f) : 0.0f;
        // Share of the pending kick moved into the view this frame. At 8 per second and a 0.02 s
        // frame it is 0.16, so a kick of 5 degrees adds 0.8 and leaves 4.2. The cap of 1 keeps a
        // long frame from applying more than is left.
        float recover = std::min(1.0f, recoilRecovery * time().deltaTime);
        float kickX = recoilX * recover;
        float kickY = recoilY * recover;
        recoilX -= kickX;
        recoilY -= kickY;
        inputX += lookX * scale + kickX;
        inputY = std::clamp(inputY + lookY * scale + kickY, minimumY, maximumY);
    }
    // An unchanged view writes nothing: every write counts as a scene edit.
    if (inputX != yawBefore || inputY != pitchBefore || !applied_) apply();
}

void MouseLook::apply() {
    engine::Transform* parent = transform().parent();
    if (!parent) return;
    // Wraps the yaw into -180..180, so 190 becomes -170.
    inputX = std::remainder(inputX, 360.0f);
    glm::quat yaw = engine::eulerToQuat({0.0f, inputX, 0.0f});
    // Positive inputY means up, which is a negative turn about the x axis.
    glm::quat pitch = engine::eulerToQuat({-inputY, 0.0f, 0.0f});
    parent->setRotation(yaw);
    transform().setLocalRotation(pitch);
    applied_ = true;
}

void MouseLook::describe(engine::Describe<MouseLook>& d) {
    d.field("sensitivity", &MouseLook::sensitivity);
    d.field("degreesPerUnit", &MouseLook::degreesPerUnit);
    d.field("minimumY", &MouseLook::minimumY);
    d.field("maximumY", &MouseLook::maximumY);
    d.field("sensitivityMult", &MouseLook::sensitivityMult);
    d.field("dzAiming", &MouseLook::dzAiming);
    d.field("inputX", &MouseLook::inputX);
    d.field("inputY", &MouseLook::inputY);
    d.field("recoilX", &MouseLook::recoilX);
    d.field("recoilY", &MouseLook::recoilY);
    d.field("recoilRecovery", &MouseLook::recoilRecovery);
    d.method("setView", &MouseLook::setView);
}

}  // namespace kit
