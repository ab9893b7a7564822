/*
 * Each frame this compares the aiming flag with the last one it saw, plays a sound on a change,
 * sets the mouse look's sensitivity and eases the camera's field of view towards a target. start()
 * must run before the first lateUpdate(), since it takes the camera's own field of view as the one
 * to return to. A missing weapon, sound, look or camera skips just the part that needs it.
 */
#include "kit/player/sights_controller.h"

#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/time/clock.h"
#include "kit/player/mouse_look.h"
#include "kit/weapons/weapon.h"

#include <algorithm>
#include <cmath>

namespace kit {

namespace {
// In seconds, far longer than a press of the zoom control would last.
constexpr float kToggleOnlyDelay = 999.0f;
}

float SightsController::delayForMode() const {
    switch (zoomMode) {
        case ZoomMode::hold:
            return 0.0f;
        case ZoomMode::toggle:
            return kToggleOnlyDelay;
        case ZoomMode::both:
            break;
    }
    return zoomDelay;
}

void SightsController::start() {
    if (auto* cam = camera.get()) defaultFov = cam->fieldOfView;
}

void SightsController::lateUpdate() {
    const Weapon* w = weapon.get();
    // With no weapon, or one whose zoom is a block, the view and sensitivity stay normal, though
    // the sounds below still follow `zoomed`.
    bool aiming = zoomed && w && !w->zoomIsBlock;
    if (zoomed != wasZoomed_) {
        wasZoomed_ = zoomed;
        engine::Ref<engine::AudioClip>& clip = zoomed ? sightsUpSnd : sightsDownSnd;
        if (auto* source = sightsSource.get(); source && clip) {
            source->pitch = time().timeScale;
            source->playOneShot(clip);
        }
    }
    if (auto* look = mouseLook.get()) look->sensitivityMult = aiming ? w->zoomSensitivity : 1.0f;
    auto* cam = camera.get();
    if (!cam) return;
    float target = aiming ? w->zoomFOV : defaultFov;
    if (cam->fieldOfView == target) return;
    // Unscaled time keeps the easing at the same pace in slow motion. The cap stops an overshoot:
    // at 8 per second, a frame of 0.125 s or longer lands right on the target.
    float share = std::min(1.0f, fovSpeed * time().unscaledDeltaTime);
    // From 60 towards 40 with a share of 0.1, the next value is 58, then 56.2: steps shrink as the
    // target nears.
    float next = cam->fieldOfView + (target - cam->fieldOfView) * share;
    // Easing by shares alone would creep on without arriving, so the last 0.05 degrees are jumped
    // and the equality test above can end the work.
    cam->fieldOfView = std::abs(next - target) < 0.05f ? target : next;
}

void SightsController::describe(engine::Describe<SightsController>& d) {
    d.field("zoomMode", &SightsController::zoomMode);
    d.field("zoomDelay", &SightsController::zoomDelay);
    d.field("reloading", &SightsController::reloading);
    d.field("climbMove", &SightsController::climbMove);
    d.field("zoomed", &SightsController::zoomed);
    d.field("defaultFov", &SightsController::defaultFov);
    d.field("fovSpeed", &SightsController::fovSpeed);
    d.field("weapon", &SightsController::weapon);
    d.field("camera", &SightsController::camera);
    d.field("mouseLook", &SightsController::mouseLook);
    d.field("sightsSource", &SightsController::sightsSource);
    d.field("sightsUpSnd", &SightsController::sightsUpSnd);
    d.field("sightsDownSnd", &SightsController::sightsDownSnd);
}

}  // namespace kit
