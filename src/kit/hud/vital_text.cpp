/*
 * Colours the label once at start, then polls the subclass's value after each frame's updates.
 */
#include "kit/hud/vital_text.h"

#include "engine/core/scene_object.h"
#include "engine/math/rounding.h"
#include "engine/ui/label.h"
#include "kit/hud/label_text.h"

#include <fmt/format.h>

#include <algorithm>

namespace kit {

engine::Label* VitalText::textElement() const {
    return object().getComponent<engine::Label>();
}

void VitalText::start() {
    setColor(textElement(), textColor);
    show();
}

void VitalText::lateUpdate() {
    // Compares the unrounded value; going from 84.9 to 85.1 formats again, but setText() then
    // finds the same "85" and keeps the label.
    if (!everShown_ || shownValue() != shown_) show();
}

void VitalText::show() {
    shown_ = shownValue();
    everShown_ = true;
    char text[48];
    // The returned size is the untruncated length, hence the cap below.
    auto written = fmt::format_to_n(text, sizeof text, "{}: {}", caption_, engine::roundHalfEven(shown_));
    setText(textElement(), std::string_view(text, std::min(written.size, sizeof text)));
}

}  // namespace kit
