/*
 * Picks white, which changes nothing when multiplied, or the disabled tint.
 */
#include "engine/ui/selectable.h"

namespace engine {

Color Selectable::tint() const {
    return interactable ? Color::white() : kDisabledTint;
}

}  // namespace engine
