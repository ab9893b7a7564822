// FPSPlayer's crosshair and hit marker: the reticle shown (aiming or
// pickup), its size, when it shows, how opaque it is and where it sits; and
// the hit marker's 0.3 s flash with one sound per hit.

#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/ui/screen.h"
#include "engine/ui/screen_overlay.h"
#include "game/player/fps_player.h"
#include "game/weapons/weapon_behavior.h"
#include "kit/player/camera_control.h"
#include "kit/player/mouse_look.h"
#include "kit/player/sights_controller.h"
#include "kit/weapons/weapon_pivot.h"

#include <algorithm>

namespace game {

namespace {
constexpr float kHitMarkerSeconds = 0.3f;
// Seconds that must pass after zoomStopTime before a hidden crosshair may return.
constexpr float kCrosshairAfterZoom = 0.2f;
constexpr float kAimRayLength = 100.0f;
constexpr float kFarAimDistance = 2000.0f;
// Share of the remaining distance covered per second of frame time, capped at the whole distance
// where it is used.
constexpr float kCrosshairFollow = 20.0f * 4.0f;
constexpr float kHitMarkerAlpha = 0.2f;

// Calls setEnabled only on a real change, so the steps below can ask for the same state every
// frame. A missing overlay is ignored.
void setOverlayEnabled(const engine::Ref<engine::ScreenOverlay>& overlay, bool on) {
    if (auto* o = overlay.get(); o && o->enabled() != on) o->setEnabled(on);
}
}  // namespace

// True selects the aiming reticle, false the pickup one. crosshairTextureState records the
// opposite sense, true while the pickup picture is chosen, and is updated even when there is no
// overlay.
void FPSPlayer::UpdateReticle(bool reticleType) {
    auto* overlay = CrosshairGuiTexture.get();
    if (reticleType) {
        if (overlay) {
            overlay->picture = aimingReticle;
            overlay->color = reticleColor;
        }
        crosshairTextureState = false;
    } else {
        if (overlay) {
            overlay->picture = pickupTex;
            overlay->color = pickupReticleColor;
        }
        crosshairTextureState = true;
    }
}

// Sizes the crosshair and hit marker from the screen width alone, so they stay square. At 1920
// pixels and a share of 0.04 the edge is 76.8, and the offset of -38.4 centres it on its position.
void FPSPlayer::crosshairSizeStep() {
    const engine::Screen& screen = engine::screenOf(world());
    auto width = static_cast<float>(screen.width);
    float size = crosshairSize * width;
    // Comparing the size as well as the width lets a change of crosshairSize take effect without a
    // change of resolution.
    if (oldWidth == width && crossRect.width == size) return;
    crossRect = {-size / 2.0f, -size / 2.0f, size, size};
    for (auto* overlay : {CrosshairGuiTexture.get(), hitmarkerGuiTexture.get()})
        if (overlay) overlay->pixelInset = crossRect;
    oldWidth = width;
}

// Shows the marker while now() is within 0.3 s of hitTime: a hit at 10.0 keeps it up until 10.3.
// The weapon cast gives null for another weapon type, so only the swing delay then marks a melee
// weapon.
void FPSPlayer::UpdateHitmarker() {
    const kit::Weapon* w = WeaponBehaviorComponent.get();
    const auto* behavior = dynamic_cast<const WeaponBehavior*>(w);
    if (now() < hitTime + kHitMarkerSeconds) {
        bool melee = (w && w->meleeSwingDelay != 0.0f) || (behavior && behavior->meleeActive);
        // The state flag lets the sound play once on entering the window instead of on every call
        // inside it. Melee weapons get neither marker nor sound.
        if (!hitMarkerState && !melee) {
            setOverlayEnabled(hitmarkerGuiTexture, true);
            if (auto* fx = hitmarkfx.get(); fx && hitMarker) fx->playOneShot(hitMarker, 1.0f);
            hitMarkerState = true;
        }
    } else {
        hitMarkerState = false;
        setOverlayEnabled(hitmarkerGuiTexture, false);
    }
}

// Showing and hiding have separate conditions, and when neither holds the crosshair stays as it
// was. crosshairVisibleState remembers the last switch, so the overlay is touched only on a
// change.
void FPSPlayer::crosshairVisibilityStep() {
    const kit::Weapon* w = heldWeapon();
    const auto* behavior = dynamic_cast<const WeaponBehavior*>(w);
    const auto* camera = CameraControlComponent.get();
    const auto* sights = IronsightsComponent.get();
    bool thirdPerson = camera && camera->thirdPersonActive;
    bool reloading = sights && sights->reloading;
    bool zoomIsBlock = w && w->zoomIsBlock;
    // Third person shows it regardless of reloading or zoom. Otherwise a reload rules it out, and
    // a zoomed view needs either dead-zone aiming without a block or a weapon that asks for it.
    bool mayShow =
        thirdPerson || (!reloading && (!zoomed || (dzAiming && !zoomIsBlock) || (w && w->showZoomedCrosshair)));
    float t = now();
    if (mayShow) {
        // A weapon that reloads its whole clip at once passes straight away; one that loads in
        // parts must also finish the time of its last part.
        bool reloadDone = !behavior || behavior->bulletsPerClip == behavior->bulletsToReload ||
                          behavior->reloadLastStartTime + behavior->reloadLastTime < t;
        if (reloadDone && t > zoomStopTime + kCrosshairAfterZoom && !crosshairVisibleState) {
            setOverlayEnabled(CrosshairGuiTexture, true);
            crosshairVisibleState = true;
        }
    } else {
        // Melee weapons that do not block on zoom, and unarmed hands, keep the crosshair as it is
        // even when it may not be shown.
        bool gunOrGuard = !w || w->meleeSwingDelay == 0.0f || w->zoomIsBlock;
        bool unarmed = w && w->unarmed;
        if (gunOrGuard && !unarmed && crosshairVisibleState) {
            setOverlayEnabled(CrosshairGuiTexture, false);
            crosshairVisibleState = false;
        }
    }
}

// Opacity starts at 0 and is raised only by a matching case, so a disabled crosshair, or dead-zone
// zooming with no case met, is fully transparent while its overlay may still be enabled.
void FPSPlayer::crosshairAlphaStep() {
    const kit::Weapon* w = heldWeapon();
    const auto* pivot = WeaponPivotComponent.get();
    const auto* camera = CameraControlComponent.get();
    float a = 0.0f;
    if (crosshairEnabled && (!w || w->showAimingCrosshair)) {
        if (pivot && pivot->deadzoneZooming) {
            if (camera && camera->thirdPersonActive)
                a = 0.25f;
            else if (zoomed)
                a = 0.5f;
            else if (pivot->swayLeadingMode)
                a = 0.25f;
        } else {
            a = pivot && pivot->deadzoneLooking ? 0.5f : 0.25f;
        }
    }
    reticleColor.a = a;
    if (auto* overlay = CrosshairGuiTexture.get()) overlay->color = reticleColor;
}

void FPSPlayer::lateUpdate() {
    crosshairPositionStep();
}

// Finds where the weapon points as a share of the screen, then eases the crosshair there. Without
// dead-zone aiming or raycastCrosshair, or with a part missing, the target stays at the centre,
// 0.5 by 0.5.
void FPSPlayer::crosshairPositionStep() {
    const kit::Weapon* w = WeaponBehaviorComponent.get();
    const auto* behavior = dynamic_cast<const WeaponBehavior*>(w);
    const auto* look = MouseLookComponent.get();
    glm::vec2 target{0.5f, 0.5f};
    auto* cameraObject = mainCamTransform.get();
    auto* camera = cameraObject ? cameraObject->getComponent<engine::Camera>() : nullptr;
    if (((look && look->dzAiming) || raycastCrosshair) && w && !w->unarmed && behavior && camera) {
        glm::vec3 from = cameraObject->transform().position();
        glm::vec3 aim;
        // The ray starts at the camera but follows the weapon's direction. It writes into the hit
        // member that the use ray also uses, so keepHit must be told the result at once.
        bool found = engine::physicsOf(world()).raycast(from, behavior->weaponLookDirection, kAimRayLength,
                                                        static_cast<engine::LayerMask>(rayMask), hit);
        keepHit(found);
        if (found) {
            aim = hit.point;
        } else {
            const auto* pivot = WeaponPivotComponent.get();
            // The pivot's child is what the pivot leads: the weapon holder.
            engine::Transform* child =
                pivot && pivot->transform().childCount() > 0 ? pivot->transform().child(0) : nullptr;
            glm::vec3 ahead = child ? child->forward() : cameraObject->transform().forward();
            // With nothing within 100 units, a point 2000 units ahead of the weapon's origin
            // stands in, so the crosshair still has something to project.
            aim = behavior->origin + ahead * kFarAimDistance;
        }
        camCrosshairPos = camera->worldToScreenPoint(aim);
        const engine::Screen& screen = engine::screenOf(world());
        // Turns pixels into screen shares: x of 960 on a width of 1920 gives 0.5.
        target = {camCrosshairPos.x / static_cast<float>(screen.width),
                  camCrosshairPos.y / static_cast<float>(screen.height)};
    }
    crosshairPos = {target.x, target.y, 0.0f};
    if (auto* cross = CrosshairGuiObjInstance.get()) {
        glm::vec3 at = cross->transform().position();
        // A frame of 0.01 s covers 0.8 of the gap, and 0.0125 s or longer covers all of it.
        // Without the cap a slow frame would overshoot the target.
        float share = std::min(1.0f, time().smoothDeltaTime * kCrosshairFollow);
        glm::vec3 next = at + (crosshairPos - at) * share;
        if (next != at) cross->transform().setPosition(next);
        // The marker gets the crosshair's eased position, not the raw target, so the two stay
        // together.
        if (auto* marker = hitmarkerGuiObjInstance.get(); marker && marker->transform().position() != next)
            marker->transform().setPosition(next);
    }
    hitmarkerColor.a = kHitMarkerAlpha;
    if (auto* marker = hitmarkerGuiTexture.get()) marker->color = hitmarkerColor;
}

}  // namespace game
