/*
 * Copies this component's rule number into the level's mission manager each time it is enabled;
 * without a manager nothing happens.
 */
#include "game/progress/mission_rule.h"

#include "engine/core/world.h"
#include "game/progress/extra_work.h"

namespace game {

void MissionRule::onEnable() {
    if (ExtraWork* manager = findMissionManager(world())) manager->LevelNo = ruleNumber;
}

void MissionRule::describe(engine::Describe<MissionRule>& d) {
    d.field("ruleNumber", &MissionRule::ruleNumber);
}

}  // namespace game
