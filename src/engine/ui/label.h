#pragma once
// A line or block of text. fontSize is in reference pixels and scales with the canvas.

#include "engine/core/describe.h"
#include "engine/ui/graphic.h"

#include <string>

namespace engine {

class Label : public Graphic {
    DH_COMPONENT(Label)
public:
    std::string text;
    float fontSize = 24.0f;
    Color color = Color::white();
    TextAlign alignment = TextAlign::UpperLeft;
    bool wrap = true;

    void paint(UiPainter& painter, const PixelRect& rect, const CanvasFrame& frame) const override;

    static void describe(Describe<Label>& d);
};

}  // namespace engine
