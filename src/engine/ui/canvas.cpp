/*
 * Works out a canvas's rectangle and scale from the screen, and keeps the canvas registered with
 * the interface system while it is enabled.
 */
#include "engine/ui/canvas.h"

#include "engine/ui/safe_rect.h"
#include "engine/ui/ui_system.h"

#include <algorithm>
#include <cmath>

namespace engine {

CanvasFrame Canvas::frame(const Screen& screen) const {
    CanvasFrame f;
    f.rect = fitSafeArea ? safeRect(screen)
                         : PixelRect{0, 0, static_cast<float>(std::max(screen.width, 0)),
                                     static_cast<float>(std::max(screen.height, 0))};
    float refW = referenceResolution.x, refH = referenceResolution.y;
    // The smaller ratio wins so both sides fit: 2400 by 1080 against 1280 by 720 gives min(1.875,
    // 1.5) = 1.5. An unusable reference size leaves the scale at 1.
    if (std::isfinite(refW) && std::isfinite(refH) && refW > 0.0f && refH > 0.0f)
        f.scale = std::min(f.rect.width / refW, f.rect.height / refH);
    f.minimumTarget = kMinimumTargetDp * pixelsPerDp(screen);
    return f;
}

void Canvas::awake() {
    uiOf(world());
}

void Canvas::onEnable() {
    uiOf(world()).addCanvas(*this);
}

void Canvas::onDisable() {
    // Only looked up, since the system may already be gone.
    if (auto* ui = world().findSystem<UiSystem>()) ui->removeCanvas(*this);
}

void Canvas::describe(Describe<Canvas>& d) {
    d.field("sortOrder", &Canvas::sortOrder);
    d.field("referenceResolution", &Canvas::referenceResolution);
    d.field("fitSafeArea", &Canvas::fitSafeArea);
}

}  // namespace engine
