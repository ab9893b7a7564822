/*
 * Lists the thirst value and the inherited text colour by name.
 */
#include "kit/hud/thirst_text.h"

namespace kit {

void ThirstText::describe(engine::Describe<ThirstText>& d) {
    d.field("thirstGui", &ThirstText::thirstGui);
    d.field("textColor", &ThirstText::textColor);
}

}  // namespace kit
