#pragma once
// Keeps one object (the on-screen controls) switched off while any of a list
// of panels is shown over it, and on again once none is. The panels are
// switched by many operations, so this looks after the frame's updates
// instead of asking each of them to remember the controls.

#include "engine/core/describe.h"

#include <vector>

namespace kit {

class HideUnderPanels : public engine::Component {
    DH_COMPONENT(HideUnderPanels)
public:
    engine::Ref<engine::SceneObject> target;
    std::vector<engine::Ref<engine::SceneObject>> panels;

    void lateUpdate() override;

    bool covered() const;

    static void describe(engine::Describe<HideUnderPanels>& d);
};

}  // namespace kit
