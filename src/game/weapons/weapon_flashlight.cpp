// The flashlight: a spot light (with its cone and a soft point light) that
// follows the view, toggled by the flashlight intent (and by zooming on
// weapons that switch it so), with a click.
#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "engine/render/light.h"
#include "engine/time/clock.h"
#include "game/player/input_control.h"
#include "game/weapons/weapon_behavior.h"

namespace game {

void WeaponBehavior::applyLightState() {
    if (!useLight) return;
    if (engine::SceneObject* cone = lightConeMesh.get()) cone->setActive(lightOn);
    if (engine::Light* s = spot.get()) s->setEnabled(lightOn);
    if (engine::Light* p = point.get()) p->setEnabled(lightOn);
}

void WeaponBehavior::flashlightStep() {
    if (!useLight || time().timeScale <= 0.0f) return;
    engine::Light* s = spot.get();
    if (s && lightBaseObj) {
        glm::quat facing = lightBaseObj->transform().rotation();
        if (flipLightFacing) facing = facing * engine::eulerToQuat({0.0f, 180.0f, 0.0f});
        s->transform().setRotation(facing);
    }
    const InputControl* input = InputComponent.get();
    if (!input || !(input->flashlightPress || (useZoomSwitch && input->zoomPress))) return;
    if (engine::AudioSource* source = otherfx.get()) playAtMusicVolume(*source, noammoSnd);
    lightOn = !lightOn;
    applyLightState();
}

}  // namespace game
