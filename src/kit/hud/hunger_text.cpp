/*
 * Lists the hunger value and the inherited text colour by name.
 */
#include "kit/hud/hunger_text.h"

namespace kit {

void HungerText::describe(engine::Describe<HungerText>& d) {
    d.field("hungerGui", &HungerText::hungerGui);
    d.field("textColor", &HungerText::textColor);
}

}  // namespace kit
