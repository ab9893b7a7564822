#include "kit/player/camera_control.h"

namespace kit {

void CameraControl::describe(engine::Describe<CameraControl>& d) {
    d.field("thirdPersonActive", &CameraControl::thirdPersonActive);
    d.field("zoomDistance", &CameraControl::zoomDistance);
    d.field("currentDistance", &CameraControl::currentDistance);
}

}  // namespace kit
