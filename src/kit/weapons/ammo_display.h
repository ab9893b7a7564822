#pragma once
// AmmoDisplay: one text of the ammunition readout ("12 / 48": magazine /
// reserve, or the reserve alone when the weapon has no magazine). The weapon
// in hand writes its numbers every frame; the text changes only with them.

#include "engine/core/describe.h"
#include "engine/math/color.h"

namespace engine {
class Label;
}

namespace kit {

class AmmoDisplay : public engine::Component {
    DH_COMPONENT(AmmoDisplay)
public:
    int ammoGui = 0;   // bullets in the magazine
    int ammoGui2 = 0;  // reserve
    bool showMags = true;
    float horizontalOffset = 0.0f;  // the display's own placement offsets, in reference pixels
    float verticalOffset = 0.0f;
    float horizontalOffsetAmt = 0.0f;  // offsets in use (the weapon sets them)
    float verticalOffsetAmt = 0.0f;
    engine::Color textColor = engine::Color::white();

    engine::Label* textElement() const;

    void start() override;
    void lateUpdate() override;

    static void describe(engine::Describe<AmmoDisplay>& d);

private:
    void show();
    int shownAmmo_ = -1;
    int shownReserve_ = -1;
    bool shownMags_ = false;
};

}  // namespace kit
