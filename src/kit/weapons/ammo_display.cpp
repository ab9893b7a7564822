/*
 * Copies two public numbers into the label on the same object, redrawing only on a change. start()
 * colours the label and draws once; after that lateUpdate() compares the public values with the
 * copies show() took.
 */
#include "kit/weapons/ammo_display.h"

#include "engine/core/scene_object.h"
#include "engine/ui/label.h"
#include "kit/hud/label_text.h"

#include <fmt/format.h>

#include <algorithm>

namespace kit {

engine::Label* AmmoDisplay::textElement() const {
    return object().getComponent<engine::Label>();
}

void AmmoDisplay::start() {
    setColor(textElement(), textColor);
    show();
}

void AmmoDisplay::lateUpdate() {
    if (ammoGui != shownAmmo_ || ammoGui2 != shownReserve_ || showMags != shownMags_) show();
}

void AmmoDisplay::show() {
    // The copies are taken here, in the one place that draws, so the next comparison finds no
    // difference.
    shownAmmo_ = ammoGui;
    shownReserve_ = ammoGui2;
    shownMags_ = showMags;
    char text[32];
    auto written = showMags ? fmt::format_to_n(text, sizeof text, "{} / {}", ammoGui, ammoGui2)
                            : fmt::format_to_n(text, sizeof text, "{}", ammoGui2);
    // format_to_n reports the untruncated length, so it is capped to the buffer. Two ints of 11
    // characters and the separator need at most 25 of the 32.
    setText(textElement(), std::string_view(text, std::min(written.size, sizeof text)));
}

void AmmoDisplay::describe(engine::Describe<AmmoDisplay>& d) {
    d.field("ammoGui", &AmmoDisplay::ammoGui);
    d.field("ammoGui2", &AmmoDisplay::ammoGui2);
    d.field("showMags", &AmmoDisplay::showMags);
    d.field("horizontalOffset", &AmmoDisplay::horizontalOffset);
    d.field("verticalOffset", &AmmoDisplay::verticalOffset);
    d.field("horizontalOffsetAmt", &AmmoDisplay::horizontalOffsetAmt);
    d.field("verticalOffsetAmt", &AmmoDisplay::verticalOffsetAmt);
    d.field("textColor", &AmmoDisplay::textColor);
}

}  // namespace kit
