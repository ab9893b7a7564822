/*
 * Builds a start point and a setup object for each mission number, the setup carrying the
 * mission's rule and its deer as children. One DeerBuilder, made with the ground function, serves
 * all missions. The returned lists are indexed by mission number and point at objects created in
 * the world.
 */
#include "content/level/mission_setups.h"

#include "content/data/field_setter.h"
#include "content/deer/deer_builder.h"
#include "content/deer/deer_voice.h"
#include "content/level/mission_data.h"
#include "engine/core/world.h"
#include "game/progress/mission_rule.h"

#include <fmt/format.h>

namespace content {

namespace {
void buildDeer(engine::World& world, engine::SceneObject& setup, const DeerData& data, const MissionsData& all,
               int mission, const DeerBuilder& builder, std::string& error) {
    engine::SceneObject& deer = builder.build(world, data.blueprint, &setup);
    giveDeerVoiceAndShadow(deer);

    std::string problem;
    // The shared settings go on first, so a deer's own value for the same field replaces them. A
    // failure stops neither the second set nor later deer, and the empty test keeps the first
    // message.
    for (const nlohmann::json* fields : {&all.deerFields, &data.fields}) {
        if (!applyFields(deer, *fields, problem) && error.empty())
            error = fmt::format("mission {}, deer \"{}\": {}", mission, data.name, problem);
    }
}
}  // namespace

MissionSetups buildMissionSetups(engine::World& world, const MissionsData& data, std::string& error,
                                 const GroundHeight& ground) {
    const DeerBuilder builder(ground);
    MissionSetups out;
    // Entry 0 stays null in both lists, because the loop below starts at 1.
    out.setups.assign(data.missions.size(), nullptr);
    out.startPoints.assign(data.missions.size(), nullptr);
    engine::SceneObject& starts = world.createObject("PlayerPositions");
    for (std::size_t n = 1; n < data.missions.size(); ++n) {
        const MissionData& mission = data.missions[n];
        engine::SceneObject& start = world.createObject(fmt::format("PlayerPosition {}", n), &starts);
        glm::vec3 at = mission.start;
        // Only the height is replaced: a start of (10, 0, 20) over ground 3.5 m high becomes (10,
        // 3.5, 20).
        if (ground) at.y = ground(at.x, at.z);
        start.transform().setPosition(at);
        out.startPoints[n] = &start;

        engine::SceneObject& setup = world.createObject(fmt::format("Mission {}", n));
        setup.addComponent<game::MissionRule>().ruleNumber = mission.rule;
        for (const DeerData& deer : mission.deer)
            buildDeer(world, setup, deer, data, static_cast<int>(n), builder, error);
        setup.setActive(false);
        out.setups[n] = &setup;
    }
    return out;
}

}  // namespace content
