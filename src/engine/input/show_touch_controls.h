#pragma once
// Put on the play screen's panel: the on-screen controls show while this
// component's object is active, and hide with it (pause, result screens,
// scene change). Scenes without one, such as the menu, have no controls.
// Panels shown over play without closing it (the mission briefing) are
// listed in `coveredBy`: while one is up the controls are neither drawn nor
// tapped, and every object under them keeps its own switch.

#include "engine/core/describe.h"

#include <vector>

namespace engine {

class ShowTouchControls : public Component {
    DH_COMPONENT(ShowTouchControls)
public:
    std::vector<Ref<SceneObject>> coveredBy;
    bool covered = false;  // a panel of coveredBy is shown: the controls are hidden under it

    void onEnable() override;
    void onDisable() override;
    // Late, so a panel opened by this frame's updates hides the controls before the frame is drawn.
    void lateUpdate() override;

    static void describe(Describe<ShowTouchControls>& d);
};

}  // namespace engine
