#pragma once
// Stands for one on-screen button (by its control name, "Fire"): the button
// shows while this component's object is active and hides with it, so game
// code can show and hide the on-screen control like any scene object.

#include "engine/core/describe.h"

#include <string>

namespace engine {

class ShowTouchButton : public Component {
    DH_COMPONENT(ShowTouchButton)
public:
    std::string control = "Fire";

    void onEnable() override;
    void onDisable() override;

    static void describe(Describe<ShowTouchButton>& d);
};

}  // namespace engine
