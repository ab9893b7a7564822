// FPSPlayer's bullet time: the time scale eases down to `bulletTimeSpeed`
// and back, the physics step follows it, the player moves faster, and the
// player's sounds are pitched with time.

#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/prefs/preference_store.h"
#include "game/player/fps_player.h"
#include "game/player/input_control.h"
#include "game/progress/pref_keys.h"
#include "kit/player/movement_controller.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {
constexpr float kEaseRate = 3.0f;       // time scale per (scaled) second
constexpr float kSnapToNormal = 0.05f;  // this close to 1, time runs normally at once
constexpr float kActivateCheckSeconds = 0.1f;

float moveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}
}  // namespace

void FPSPlayer::bulletTimeStep() {
    engine::Clock& clock = world().clock();
    auto* fx = otherfx.get();
    // The effect source follows the music volume also where slow motion is off.
    if (fx) fx->volume = prefs::read(world().prefs(), prefs::MusicValue);
    if (!allowBulletTime) return;
    auto* walker = FPSWalkerComponent.get();
    auto* input = InputComponent.get();
    if (input && input->bulletTimePress) {
        if (bulletTimeActive) {
            if (walker) walker->moveSpeedMult = 1.0f;
            bulletTimeActive = false;
        } else {
            if (walker) walker->moveSpeedMult = std::max(sloMoMoveSpeed, 1.0f);
            bulletTimeActive = true;
        }
    }
    if (fx) fx->pitch = clock.timeScale;
    if (auto* marker = hitmarkfx.get()) marker->pitch = clock.timeScale;
    if (clock.timeScale <= 0.0f || restarting) return;

    clock.fixedDeltaTime = initialFixedTime * clock.timeScale;
    float ease = clock.deltaTime * kEaseRate;
    if (bulletTimeActive) {
        if (!bullettimefxstate) {
            if (fx && enterBulletTimeFx) fx->playOneShot(enterBulletTimeFx, 1.0f);
            bullettimefxstate = true;
        }
        clock.timeScale = moveTowards(clock.timeScale, bulletTimeSpeed, ease);
    } else {
        if (bullettimefxstate) {
            if (fx && exitBulletTimeFx) fx->playOneShot(exitBulletTimeFx, 1.0f);
            if (walker) walker->moveSpeedMult = 1.0f;
            bullettimefxstate = false;
        }
        if (1.0f - std::abs(clock.timeScale) > kSnapToNormal)
            clock.timeScale = moveTowards(clock.timeScale, 1.0f, ease);
        else
            clock.timeScale = 1.0f;
    }
}

void FPSPlayer::ActivateBulletTime(float duration) {
    if (bulletTimeActive) return;
    bulletTimeActive = true;
    startRoutine("ActivateBulletTime", bulletTimeFor(duration));
}

engine::Routine FPSPlayer::bulletTimeFor(float duration) {
    float started = now();
    while (true) {
        co_await engine::seconds(kActivateCheckSeconds);
        if (now() > started + duration) break;
    }
    bulletTimeActive = false;
}

}  // namespace game
