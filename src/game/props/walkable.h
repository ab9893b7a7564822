#pragma once
// A walker: its navigation agent heads for destination 0, and each "Target"
// trigger it passes sends it on: 1, 2, 3, then 1, 2, 3 again.

#include "engine/core/describe.h"
#include "engine/core/scene_object.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "game/props/way_points.h"

#include <vector>

namespace game {

class Walkable : public engine::Component {
    DH_COMPONENT(Walkable)
public:
    engine::Ref<WayPoints> wayPoint;
    std::vector<engine::Ref<engine::SceneObject>> targetArray;  // at least 4 entries

    void awake() override;
    void start() override;
    void update() override;
    void onTriggerEnter(engine::Collider& other) override;

    static void describe(engine::Describe<Walkable>& d);

private:
    void headFor(int entry);

    bool isTrig = false;
    int counter = 0;
    engine::Ref<engine::NavMeshAgent> agent;
    int heading_ = -1;  // the entry last handed to the agent
};

}  // namespace game
