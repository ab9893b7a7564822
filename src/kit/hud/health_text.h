#pragma once
// One text of the health overlay: shows `healthGui` on the Label of its
// object (the text element, whose colour the player tints on low health).

#include "engine/core/describe.h"
#include "engine/math/color.h"

namespace engine {
class Label;
}

namespace kit {

class HealthText : public engine::Component {
    DH_COMPONENT(HealthText)
public:
    float healthGui = 100.0f;
    engine::Color textColor = engine::Color::white();  // the text element's colour at good health

    engine::Label* textElement() const;

    void start() override;
    void lateUpdate() override;

    static void describe(engine::Describe<HealthText>& d);

private:
    void show();
    float shown_ = 0.0f;
    bool everShown_ = false;
};

}  // namespace kit
