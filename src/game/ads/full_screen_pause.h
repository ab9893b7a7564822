#pragma once
// While a full-screen ad shows, the game below stands still and hears no
// input: the time scale stays 0 (whatever the game writes during the frame)
// and every control is let go before the frame reads them. When the last
// card closes, the time scale the game had comes back.

#include "engine/core/world.h"

namespace game {

class FullScreenPause : public engine::System {
public:
    void hold(engine::World& world);
    void release(engine::World& world);
    bool holding() const { return holding_; }

    void beginFrame(engine::World& world) override;
    void endFrame(engine::World& world) override;

private:
    bool holding_ = false;
    float savedScale_ = 1.0f;
};

// The world's pause, added on first use (after the input router, so the
// controls it lets go are those the router wrote this frame).
FullScreenPause& fullScreenPauseOf(engine::World& world);

}  // namespace game
