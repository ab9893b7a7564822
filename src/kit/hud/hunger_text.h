#pragma once
// One text of the hunger overlay: shows `hungerGui` on the Label of its
// object (the text element, whose colour the player tints as the need grows).

#include "engine/core/describe.h"
#include "engine/math/color.h"

namespace engine {
class Label;
}

namespace kit {

class HungerText : public engine::Component {
    DH_COMPONENT(HungerText)
public:
    float hungerGui = 0.0f;
    engine::Color textColor = engine::Color::white();  // the text element's colour while the need is low

    engine::Label* textElement() const;

    void start() override;
    void lateUpdate() override;

    static void describe(engine::Describe<HungerText>& d);

private:
    void show();
    float shown_ = 0.0f;
    bool everShown_ = false;
};

}  // namespace kit
