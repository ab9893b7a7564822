#pragma once
// Sits on a mission's setup: when the setup is switched on, the mission
// manager takes this mission's rule number (keep away, headshots only, ...).

#include "engine/core/describe.h"

namespace game {

class MissionRule : public engine::Component {
    DH_COMPONENT(MissionRule)
public:
    int ruleNumber = 6;

    void onEnable() override;

    static void describe(engine::Describe<MissionRule>& d);
};

}  // namespace game
