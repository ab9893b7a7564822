/*
 * Draws the scope's picture and decides when it covers the view. Each lateUpdate checks that the
 * player is zoomed and alive, times how long that has lasted, and calls setScoped only when the
 * state has to change. Disabling the component ends the scope as well.
 */
#include "game/weapons/sniper_scope.h"

#include "engine/core/scene_object.h"
#include "engine/time/clock.h"
#include "engine/ui/picture.h"
#include "engine/ui/screen_overlay.h"
#include "game/player/fps_player.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace game {

std::shared_ptr<engine::Picture> SniperScope::scopePicture(int width, int height) {
    std::vector<std::uint8_t> coverage(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    const float cx = static_cast<float>(width) * 0.5f;
    const float cy = static_cast<float>(height) * 0.5f;
    // At 1280 by 720 the radius is 331.2 and line is 2, so the rim is 6 pixels wide and the
    // reticle's bars 4.
    const float radius = static_cast<float>(std::min(width, height)) * 0.46f;
    const float line = std::max(1.0f, static_cast<float>(height) / 360.0f);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Offsets are taken at pixel centres, which keeps the reticle symmetric: at width
            // 1280, columns 639 and 640 give -0.5 and 0.5.
            float dx = static_cast<float>(x) + 0.5f - cx;
            float dy = static_cast<float>(y) + 0.5f - cy;
            float r = std::sqrt(dx * dx + dy * dy);
            std::uint8_t alpha = 0;
            // The first match wins, so the order matters: frame and rim cut the reticle off at the
            // circle's edge, and the fine lines keep their own alpha where they run through the
            // thick posts.
            if (r > radius)
                alpha = 255;  // the dark frame
            else if (r > radius - 3.0f * line)
                alpha = 235;  // the tube's rim
            else if (std::abs(dx) < line || std::abs(dy) < line)
                alpha = r < radius * 0.05f ? 0 : 220;  // reticle
            else if (std::abs(dx) < 3.0f * line && std::abs(dy) > radius * 0.55f)
                alpha = 230;  // thick posts
            else if (std::abs(dy) < 3.0f * line && std::abs(dx) > radius * 0.55f)
                alpha = 230;
            coverage[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] =
                alpha;
        }
    }
    auto picture = engine::Picture::makeWhiteInk(width, height, std::move(coverage));
    picture->version = 1;
    picture->releaseOnUpload = true;
    return picture;
}

void SniperScope::lateUpdate() {
    engine::SceneObject& player = object().root();
    const FPSPlayer* fps = player.getComponent<FPSPlayer>();
    bool aiming = fps && fps->zoomed && fps->hitPoints >= 1.0f;
    float now = static_cast<float>(time().time);
    if (!aiming) {
        // A negative time means not aiming, so a break in the aim starts the wait afresh. With
        // showAfter at 0.15, aiming from 12.0 s shows the scope on the first frame at or after
        // 12.15 s.
        aimingSince_ = -1.0f;
        if (scoped) setScoped(false);
        return;
    }
    if (aimingSince_ < 0.0f) aimingSince_ = now;
    if (!scoped && now - aimingSince_ >= showAfter) setScoped(true);
}

// Without this, a component disabled while scoped would leave the overlay up and the model hidden.
void SniperScope::onDisable() {
    aimingSince_ = -1.0f;
    if (scoped) setScoped(false);
}

void SniperScope::setScoped(bool on) {
    scoped = on;
    if (engine::ScreenOverlay* overlay = scopeOverlay.get()) overlay->object().setActive(on);
    if (engine::SceneObject* model = hiddenWhileScoped.get()) model->setActive(!on);
}

void SniperScope::describe(engine::Describe<SniperScope>& d) {
    d.field("scopeOverlay", &SniperScope::scopeOverlay);
    d.field("hiddenWhileScoped", &SniperScope::hiddenWhileScoped);
    d.field("showAfter", &SniperScope::showAfter);
    d.field("scoped", &SniperScope::scoped);
}

}  // namespace game
