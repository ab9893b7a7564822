// The per-shot looks: the camera kick with its view climb through the
// mouse-look's recoil, and the muzzle flash (an additive star) with its
// short light, faded out frame by frame.
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/random/random.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/time/clock.h"
#include "game/player/fps_player.h"
#include "game/weapons/weapon_behavior.h"
#include "game/weapons/weapon_rig.h"
#include "kit/player/mouse_look.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {
constexpr float kMuzzleLightIntensity = 8.0f;
// Under water the star takes a murky blue-green instead of white.
constexpr engine::Color kWaterFlashColor{0.45f, 0.65f, 0.75f, 1.0f};
// Share of the way the camera turns toward the kicked rotation on each shot: a 10 degree kick
// moves it by about 1 degree.
constexpr float kCameraKickShare = 0.1f;

// gatherRig takes the mouse-look from the camera's parent. When that gave none, this searches the
// player's children and stores the find in the weapon, where dzAiming and lookPitch read it too.
// The result can still be null.
kit::MouseLook* mouseLookOf(WeaponBehavior& w) {
    if (!w.MouseLookComponent) {
        if (engine::SceneObject* player = w.playerObj.get())
            w.MouseLookComponent = player->getComponentInChildren<kit::MouseLook>();
    }
    return w.MouseLookComponent.get();
}
}  // namespace

void WeaponBehavior::WeaponKick() {
    if (thirdPerson(*this)) return;
    WalkerState walker;
    readWalker(*this, walker);
    engine::Random& random = world().random();

    // Aiming or lying prone keeps the configured kick. Otherwise it grows: a kickUp of 2 becomes
    // 3.5, or 5.5 while walking crouched. Melee weapons take the second branch even when zoomed.
    if ((playerZoomed(*this) || walker.prone) && !isMelee()) {
        kickUpAmt = kickUp;
        kickSideAmt = kickSide;
        kickRollAmt = kickRoll;
    } else {
        kickRollAmt = kickRoll * 0.5f;
        const bool crouchWalking = walker.crouched && (horizontal != 0.0f || vertical != 0.0f);
        const float f = crouchWalking ? 2.75f : 1.75f;
        kickUpAmt = kickUp * f;
        kickSideAmt = kickSide * f;
    }

    // Sideways kick falls evenly to either side, while the upward one keeps its direction: a
    // kickUpAmt of 2 gives 3 to 4.
    const float side = random.rangeFloat(-2.0f * kickSideAmt, 2.0f * kickSideAmt);
    const float up = random.rangeFloat(1.5f * kickUpAmt, 2.0f * kickUpAmt);

    const bool deadzone = dzAiming(*this);
    if (!deadzone) {
        // A coin toss picks the direction, and the size never drops below half, so the roll is
        // visible on each shot. With kickRollAmt 4 the draw is 2 to 4, times 1.5 is 3 to 6, and
        // the clamp leaves 3 to 4. The clamp needs a kickRollAmt that is not negative.
        const float u = random.value01();
        const float roll = u > 0.5f ? random.rangeFloat(0.5f * kickRollAmt, kickRollAmt)
                                    : random.rangeFloat(-kickRollAmt, -0.5f * kickRollAmt);
        randZkick = std::clamp(1.5f * roll, -kickRollAmt, kickRollAmt);
    }

    if (engine::SceneObject* camera = mainCamTransform.get()) {
        engine::Transform& t = camera->transform();
        const glm::vec3 e = t.localEulerAngles();
        kickRotation = engine::eulerToQuat(e - glm::vec3(up, side, 0.0f));
        t.setLocalRotation(engine::slerp(t.localRotation(), kickRotation, kCameraKickShare));
    }

    kit::MouseLook* look = mouseLookOf(*this);
    // View climb goes into the mouse-look's recoil rather than the camera, so it is skipped
    // without a mouse-look and during deadzone aiming.
    if (!useViewClimb || deadzone || !look) return;
    if (!useRecoilIncrease) {
        if (viewClimbUp > 0.0f) look->recoilY += up * 0.125f * viewClimbUp;
        // viewClimbSide scales the random sideways kick, while viewClimbRight is a fixed push
        // added on each shot.
        if (viewClimbSide > 0.0f || viewClimbRight > 0.0f)
            look->recoilX += side * 0.25f * viewClimbSide + viewClimbRight;
        return;
    }
    // Weight of this shot in a burst. Past shotsBeforeRecoil it grows as a power: 6 bullets fired
    // with a threshold of 4 give a base of 3, and viewKickIncrease 1.2 makes the exponent 1, so e
    // is 3. A larger viewKickIncrease flattens the growth.
    float e = walker.prone ? 0.5f : 1.2f;
    if (bulletsJustFired > shotsBeforeRecoil && !walker.prone)
        e = std::pow(static_cast<float>(bulletsJustFired + 1 - shotsBeforeRecoil), 1.2f / viewKickIncrease);
    // An e of 6 equals the plain upward climb above, while sideways an e of 2 already does.
    if (viewClimbUp > 0.0f) look->recoilY += (e / 6.0f) * up * 0.125f * viewClimbUp;
    if (viewClimbSide > 0.0f || viewClimbRight > 0.0f)
        look->recoilX += e * 0.5f * (side * 0.25f * viewClimbSide + viewClimbRight);
}

// Only lights the flash up; muzzleFlashFade takes it down again, working on the same
// muzzleFlashColor and light intensity.
void WeaponBehavior::MuzzFlash() {
    engine::SceneObject* flash = muzzleFlash.get();
    if (!flash) return;
    WalkerState walker;
    readWalker(*this, walker);
    const bool underwater = walker.holdingBreath;
    engine::Light* light = muzzleLightComponent.get();
    if (!underwater && light) {
        light->setEnabled(true);
        // Set anew on each shot, since the fade has drained it.
        light->intensity = kMuzzleLightIntensity;
    }

    engine::Random& random = world().random();
    const engine::Color base = underwater ? kWaterFlashColor : engine::Color::white();
    muzzleFlashColor = {base.r, base.g, base.b, random.rangeFloat(0.4f, 0.5f)};
    engine::MeshRenderer* star = muzzleRendererComponent.get();
    if (star) star->setColor("_TintColor", muzzleFlashColor);
    // A new turn of the star each shot, so no two flashes look alike.
    flash->transform().setLocalRotation(engine::eulerToQuat({0.0f, 0.0f, random.value01() * 360.0f}));
    if (star) star->setEnabled(true);
}

void WeaponBehavior::muzzleFlashFade() {
    const float dt = time().deltaTime;
    const bool third = thirdPerson(*this);
    engine::MeshRenderer* star = muzzleRendererComponent.get();
    if (!muzzleFlash || third) {
        if (star) star->setEnabled(false);
    } else if (star && star->enabled()) {
        if (muzzleFlashColor.a > 0.0f) {
            // Alpha lost per second: starting at 0.5 with a reduction of 6.5, the star lasts about
            // 0.08 seconds. The renderer goes off on the call after alpha reaches 0.
            muzzleFlashColor.a = std::max(muzzleFlashColor.a - muzzleFlashReduction * dt, 0.0f);
            star->setColor("_TintColor", muzzleFlashColor);
        } else {
            star->setEnabled(false);
        }
    }

    engine::Light* light = muzzleLightComponent.get();
    // The light stays at full strength until muzzleLightDelay has passed since the shot, then
    // drains. A step may carry it below 0, hence the test for less or equal.
    if (!muzzleLightObj || !light || third || !light->enabled()) return;
    if (light->intensity > 0.0f && now() - shootStartTime > muzzleLightDelay)
        light->intensity -= muzzleLightReduction * dt;
    if (light->intensity <= 0.0f) light->setEnabled(false);
}

}  // namespace game
