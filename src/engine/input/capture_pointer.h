#pragma once
// Put on the play screen: while this component's object is active and time
// runs, the desktop mouse is held by the window for looking (the platform
// lets go of it whenever the window loses focus). Menus and panels hide the
// play screen or stop time, and so get the mouse back.

#include "engine/core/describe.h"

namespace engine {

class CapturePointer : public Component {
    DH_COMPONENT(CapturePointer)
public:
    void update() override;
    void onDisable() override;

    static void describe(Describe<CapturePointer>&) {}
};

}  // namespace engine
