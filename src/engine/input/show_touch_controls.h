#pragma once
// Put on the play screen's panel: the on-screen controls show while this
// component's object is active, and hide with it (pause, result screens,
// scene change). Scenes without one, such as the menu, have no controls.

#include "engine/core/describe.h"

namespace engine {

class ShowTouchControls : public Component {
    DH_COMPONENT(ShowTouchControls)
public:
    void onEnable() override;
    void onDisable() override;

    static void describe(Describe<ShowTouchControls>&) {}
};

}  // namespace engine
