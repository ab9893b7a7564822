#pragma once
// What the health, hunger and thirst texts share: "<Caption>: <value>" on the
// Label of their object (the text element, whose colour the player tints as
// the value turns bad), rewritten only when the rounded value changed.

#include "engine/core/component.h"
#include "engine/math/color.h"

#include <string_view>

namespace engine {
class Label;
}

namespace kit {

class VitalText : public engine::Component {
public:
    engine::Color textColor = engine::Color::white();  // the text element's colour while the value is good

    engine::Label* textElement() const;

    void start() override;
    void lateUpdate() override;

protected:
    explicit VitalText(std::string_view caption) : caption_(caption) {}
    virtual float shownValue() const = 0;

private:
    void show();
    std::string_view caption_;
    float shown_ = 0.0f;
    bool everShown_ = false;
};

}  // namespace kit
