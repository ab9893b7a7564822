#pragma once
// SniperScope: on the sniper rifle. While the player aims with it, the scope
// overlay (a dark ring round a clear circle with a fine reticle) covers the
// view and the rifle's model is hidden; the sights controller narrows the
// field of view to the rifle's zoomFOV and slows the look by its
// zoomSensitivity. The scope shows once the view has narrowed most of the way.

#include "engine/core/describe.h"
#include "engine/math/color.h"

#include <memory>

namespace engine {
class Picture;
class ScreenOverlay;
}  // namespace engine

namespace game {

class WeaponBehavior;

class SniperScope : public engine::Component {
    DH_COMPONENT(SniperScope)
public:
    engine::Ref<engine::ScreenOverlay> scopeOverlay;
    engine::Ref<engine::SceneObject> hiddenWhileScoped;  // the rifle's model
    float showAfter = 0.15f;                             // seconds of aiming before the scope covers the view
    bool scoped = false;

    // The overlay's picture: a clear circle with a reticle in a dark frame, for a screen of that shape.
    // It is ink only (coverage); the overlay tints it with scopeInk().
    static std::shared_ptr<engine::Picture> scopePicture(int width, int height);
    static constexpr engine::Color scopeInk() { return {8.0f / 255.0f, 8.0f / 255.0f, 8.0f / 255.0f, 1.0f}; }

    void lateUpdate() override;
    void onDisable() override;

    static void describe(engine::Describe<SniperScope>& d);

private:
    void setScoped(bool on);
    float aimingSince_ = -1.0f;
};

}  // namespace game
