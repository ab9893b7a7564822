#pragma once
// What the interface draws with. The canvas walks its widgets and calls a
// painter; the renderer's interface pass is one painter, tests use others.
// Coordinates are screen pixels, origin top-left.

#include "engine/math/color.h"
#include "engine/ui/picture.h"

#include <memory>
#include <string_view>

namespace engine {

struct PixelRect {
    float x = 0, y = 0, width = 0, height = 0;
    bool contains(float px, float py) const { return px >= x && py >= y && px < x + width && py < y + height; }
};

enum class TextAlign {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

class UiPainter {
public:
    virtual ~UiPainter() = default;
    virtual void fillRect(const PixelRect& rect, Color color) = 0;
    // A picture stretched over the rectangle, tinted; null draws a plain rectangle.
    virtual void drawPicture(const PixelRect& rect, const std::shared_ptr<Picture>& picture, Color tint) = 0;
    virtual void drawText(const PixelRect& box, std::string_view utf8, float pixelSize, Color color, TextAlign align,
                          bool wrap) = 0;
    // A filled circle (stick bases and knobs).
    virtual void fillCircle(float centerX, float centerY, float radius, Color color) = 0;
};

}  // namespace engine
