/*
 * Lists the health value and the inherited text colour by name.
 */
#include "kit/hud/health_text.h"

namespace kit {

void HealthText::describe(engine::Describe<HealthText>& d) {
    d.field("healthGui", &HealthText::healthGui);
    d.field("textColor", &HealthText::textColor);
}

}  // namespace kit
