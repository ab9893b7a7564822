/*
 * Exposes the camera controller's view and rig fields by name; it holds no logic, so their values
 * come from the defaults or from other code.
 */
#include "kit/player/camera_control.h"

#include "engine/core/scene_object.h"

namespace kit {

void CameraControl::describe(engine::Describe<CameraControl>& d) {
    d.field("thirdPersonActive", &CameraControl::thirdPersonActive);
    d.field("zoomDistance", &CameraControl::zoomDistance);
    d.field("currentDistance", &CameraControl::currentDistance);
    d.field("rotating", &CameraControl::rotating);
    d.field("playerObj", &CameraControl::playerObj);
    d.field("weaponObj", &CameraControl::weaponObj);
}

}  // namespace kit
