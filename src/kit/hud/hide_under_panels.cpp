#include "kit/hud/hide_under_panels.h"

#include "engine/core/scene_object.h"

namespace kit {

bool HideUnderPanels::covered() const {
    return engine::anyActiveInHierarchy(panels);
}

// Late, so a panel opened by this frame's updates hides the controls before the frame is drawn.
void HideUnderPanels::lateUpdate() {
    auto* object = target.get();
    if (!object) return;
    bool show = !covered();
    if (object->activeSelf() != show) object->setActive(show);
}

void HideUnderPanels::describe(engine::Describe<HideUnderPanels>& d) {
    d.field("target", &HideUnderPanels::target);
    d.field("panels", &HideUnderPanels::panels);
}

}  // namespace kit
