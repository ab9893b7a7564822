#pragma once
// Going to the background pauses a level in play: a phone call or the home
// button must not cost the player the countdown. Sits beside FPSPlayer.

#include "engine/core/describe.h"

namespace game {

class BackgroundPause : public engine::Component {
    DH_COMPONENT(BackgroundPause)
public:
    // The app gained (true) or lost (false) the screen; losing it in play pauses.
    void ApplicationFocus(bool focus);

    void update() override;

    static void describe(engine::Describe<BackgroundPause>& d);

private:
    bool focused_ = true;
};

}  // namespace game
