/*
 * Saves the world's time scale, holds it at 0 through the end of each frame, and restores it on
 * release.
 */
#include "game/ads/full_screen_pause.h"

#include "engine/input/input_router.h"

namespace game {

void FullScreenPause::hold(engine::World& world) {
    // A second hold must not save again: it would store the 0 set by the first, and release()
    // would leave the game frozen.
    if (holding_) return;
    holding_ = true;
    savedScale_ = world.clock().timeScale;
    world.clock().timeScale = 0.0f;
    world.controls().releaseAll();
}

void FullScreenPause::release(engine::World& world) {
    if (!holding_) return;
    holding_ = false;
    world.clock().timeScale = savedScale_;
}

void FullScreenPause::beginFrame(engine::World& world) {
    if (holding_) world.controls().releaseAll();
}

void FullScreenPause::endFrame(engine::World& world) {
    if (holding_) world.clock().timeScale = 0.0f;
}

FullScreenPause& fullScreenPauseOf(engine::World& world) {
    if (auto* pause = world.findSystem<FullScreenPause>()) return *pause;
    engine::inputOf(world);
    return world.addSystem<FullScreenPause>();
}

}  // namespace game
