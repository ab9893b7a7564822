#include "kit/hud/health_text.h"

#include "engine/core/scene_object.h"
#include "engine/math/rounding.h"
#include "engine/ui/label.h"
#include "kit/hud/label_text.h"

#include <fmt/format.h>

#include <algorithm>

namespace kit {

engine::Label* HealthText::textElement() const {
    return object().getComponent<engine::Label>();
}

void HealthText::start() {
    setColor(textElement(), textColor);
    show();
}

void HealthText::lateUpdate() {
    if (!everShown_ || healthGui != shown_) show();
}

void HealthText::show() {
    shown_ = healthGui;
    everShown_ = true;
    char text[48];
    auto written = fmt::format_to_n(text, sizeof text, "Health: {}", engine::roundHalfEven(healthGui));
    setText(textElement(), std::string_view(text, std::min(written.size, sizeof text)));
}

void HealthText::describe(engine::Describe<HealthText>& d) {
    d.field("healthGui", &HealthText::healthGui);
    d.field("textColor", &HealthText::textColor);
}

}  // namespace kit
