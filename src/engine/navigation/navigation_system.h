#pragma once
// The navigation system: holds the level's navigation mesh and the crowd
// that moves every enabled NavMeshAgent over it.
//
// The crowd moves once per frame, in the frame's first step (beginFrame), on
// scaled time: at time scale 0 nobody moves. Moving first means everything
// later in the frame (fixed steps, update, the renderer) sees the agents
// where they are now; destinations set during a frame are first steered
// towards at the start of the next.

#include "engine/core/world.h"
#include "engine/navigation/nav_mesh.h"

#include <glm/vec3.hpp>

#include <memory>
#include <vector>

namespace engine {

class NavMeshAgent;

namespace nav {
class Crowd;
}

struct NavigationOptions {
    int maxAgents = 256;
    // Largest agent radius the crowd plans its neighbour search for.
    float maxAgentRadius = 1.5f;
};

class NavigationSystem final : public System {
public:
    explicit NavigationSystem(NavigationOptions options = {});
    ~NavigationSystem() override;

    // The level's mesh. Agents already enabled join it where they stand and
    // go on to the destinations they were given.
    void setMesh(std::unique_ptr<NavMesh> mesh);
    void clearMesh();
    NavMesh* mesh() const { return mesh_.get(); }
    int agentCount() const;

    void beginFrame(World& world) override;
    // A level's mesh goes with its scene.
    void beforeSceneUnload(World& world) override;

    // Used by NavMeshAgent.
    void addAgent(NavMeshAgent& agent);
    void removeAgent(NavMeshAgent& agent);
    bool requestDestination(NavMeshAgent& agent, glm::vec3 target);
    void resetPath(NavMeshAgent& agent);
    void applyStopped(NavMeshAgent& agent);
    bool warp(NavMeshAgent& agent, glm::vec3 position);

private:
    struct Slot;
    Slot& slotOf(NavMeshAgent& agent);
    void join(Slot& slot);
    void pushChanges(Slot& slot);
    void pullState(Slot& slot);
    bool sendDestination(Slot& slot);

    NavigationOptions options_;
    std::unique_ptr<NavMesh> mesh_;
    std::unique_ptr<nav::Crowd> crowd_;  // declared after mesh_: it goes first
    std::vector<Slot> slots_;
    bool warnedFull_ = false;
};

// The world's navigation system, added on first use.
NavigationSystem& navigationOf(World& world);

}  // namespace engine
