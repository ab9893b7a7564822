#include "kit/hud/thirst_text.h"

#include "engine/core/scene_object.h"
#include "engine/math/rounding.h"
#include "engine/ui/label.h"
#include "kit/hud/label_text.h"

#include <fmt/format.h>

#include <algorithm>

namespace kit {

engine::Label* ThirstText::textElement() const {
    return object().getComponent<engine::Label>();
}

void ThirstText::start() {
    setColor(textElement(), textColor);
    show();
}

void ThirstText::lateUpdate() {
    if (!everShown_ || thirstGui != shown_) show();
}

void ThirstText::show() {
    shown_ = thirstGui;
    everShown_ = true;
    char text[48];
    auto written = fmt::format_to_n(text, sizeof text, "Thirst: {}", engine::roundHalfEven(thirstGui));
    setText(textElement(), std::string_view(text, std::min(written.size, sizeof text)));
}

void ThirstText::describe(engine::Describe<ThirstText>& d) {
    d.field("thirstGui", &ThirstText::thirstGui);
    d.field("textColor", &ThirstText::textColor);
}

}  // namespace kit
