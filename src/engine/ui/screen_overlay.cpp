/*
 * Turns the object's position and the two size settings into a pixel rectangle at paint time, so
 * an overlay follows screen size changes. Enabling registers it with the UI system and disabling
 * removes it, which decides whether it gets painted.
 */
#include "engine/ui/screen_overlay.h"

#include "engine/core/scene_object.h"
#include "engine/ui/ui_system.h"

namespace engine {

PixelRect ScreenOverlay::screenRect(const Screen& screen) const {
    float w = static_cast<float>(screen.width), h = static_cast<float>(screen.height);
    glm::vec3 p = transform().position();
    float left = p.x * w - screenSize.x * w * 0.5f + pixelInset.x;
    float bottom = p.y * h - screenSize.y * h * 0.5f + pixelInset.y;
    float width = screenSize.x * w + pixelInset.width;
    float height = screenSize.y * h + pixelInset.height;
    // Flips y from bottom-left to top-left origin. On a 720 high screen, position y 0.25 with
    // inset y -16 and height 32 gives bottom 164 and top 524.
    return {left, h - (bottom + height), width, height};
}

void ScreenOverlay::paint(UiPainter& painter, const Screen& screen) const {
    if (color.a <= 0.0f) return;
    PixelRect r = screenRect(screen);
    if (r.width <= 0.0f || r.height <= 0.0f) return;
    painter.drawPicture(r, picture, color);
}

void ScreenOverlay::awake() {
    uiOf(world());
}

void ScreenOverlay::onEnable() {
    uiOf(world()).addOverlay(*this);
}

void ScreenOverlay::onDisable() {
    if (auto* ui = world().findSystem<UiSystem>()) ui->removeOverlay(*this);
}

void ScreenOverlay::describe(Describe<ScreenOverlay>& d) {
    d.field("color", &ScreenOverlay::color);
    d.field("screenSize", &ScreenOverlay::screenSize);
    d.field("drawOrder", &ScreenOverlay::drawOrder);
}

}  // namespace engine
