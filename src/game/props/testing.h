#pragma once
// A one-shot flee: once the player comes within 10 units, the deer it sits
// on runs off along its flee path, and the trigger disarms itself.

#include "engine/animation/state_animator.h"
#include "engine/core/describe.h"
#include "engine/core/scene_object.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/waypoint_path.h"

#include <vector>

namespace game {

class testing : public engine::Component {
    DH_COMPONENT(testing)
public:
    static constexpr float kFleeDistance = 10.0f;
    static constexpr int kRunResponse = 3;
    static constexpr float kFleeSpeed = 4.0f;

    bool ijazat = false;  // armed by the scene
    engine::Ref<engine::SceneObject> players;
    std::vector<engine::Ref<engine::WaypointPath>> NEWPATH;  // entry 0 is the flee path

    void start() override;
    void update() override;
    static void describe(engine::Describe<testing>& d);

private:
    engine::Ref<engine::NavMeshAgent> DeerAgent;
    engine::Ref<engine::StateAnimator> anime;
};

}  // namespace game
