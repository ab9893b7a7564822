#include "kit/hud/hunger_text.h"

#include "engine/core/scene_object.h"
#include "engine/math/rounding.h"
#include "engine/ui/label.h"
#include "kit/hud/label_text.h"

#include <fmt/format.h>

#include <algorithm>

namespace kit {

engine::Label* HungerText::textElement() const {
    return object().getComponent<engine::Label>();
}

void HungerText::start() {
    setColor(textElement(), textColor);
    show();
}

void HungerText::lateUpdate() {
    if (!everShown_ || hungerGui != shown_) show();
}

void HungerText::show() {
    shown_ = hungerGui;
    everShown_ = true;
    char text[48];
    auto written = fmt::format_to_n(text, sizeof text, "Hunger: {}", engine::roundHalfEven(hungerGui));
    setText(textElement(), std::string_view(text, std::min(written.size, sizeof text)));
}

void HungerText::describe(engine::Describe<HungerText>& d) {
    d.field("hungerGui", &HungerText::hungerGui);
    d.field("textColor", &HungerText::textColor);
}

}  // namespace kit
