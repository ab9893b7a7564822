#include "kit/player/movement_controller.h"

namespace kit {

void MovementController::describe(engine::Describe<MovementController>& d) {
    d.field("holdingBreath", &MovementController::holdingBreath);
    d.field("drowning", &MovementController::drowning);
    d.field("inputX", &MovementController::inputX);
    d.field("inputY", &MovementController::inputY);
    d.field("cancelSprint", &MovementController::cancelSprint);
}

}  // namespace kit
