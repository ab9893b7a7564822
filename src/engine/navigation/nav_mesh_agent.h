#pragma once
// NavMeshAgent: moves its object over the navigation mesh towards a
// destination, keeps it on the ground and turns it to face where it goes.
// The NavigationSystem moves every agent once per frame; the read-only
// fields below are what it found that frame.

#include "engine/core/component.h"
#include "engine/core/describe.h"

#include <glm/vec3.hpp>

namespace engine {

class NavigationSystem;

class NavMeshAgent : public Component {
    DH_COMPONENT(NavMeshAgent)
public:
    float speed = 3.5f;           // units per second
    float acceleration = 8.0f;    // units per second squared
    float angularSpeed = 120.0f;  // degrees per second
    // The agent stops this far from its destination.
    float stoppingDistance = 0.0f;
    float radius = 0.5f;
    float height = 2.0f;
    // Holds the agent where it is while keeping its destination.
    bool isStopped = false;
    // Writing it (a script's `set`) requests it like setDestination.
    glm::vec3 destination{0.0f};
    // Moved only every this many frames, on those where (frame number +
    // stepPhase) is a multiple of it, by the time since its last move: for an
    // agent nobody watches closely. 1: every frame.
    int stepEvery = 1;
    int stepPhase = 0;

    // Read-only: the state after the last navigation update.
    glm::vec3 velocity{0.0f};
    float remainingDistance = 0.0f;
    bool hasPath = false;
    bool pathPending = false;

    // False when the agent is disabled or no mesh lies near the target. Before
    // a level's mesh arrives the request waits for it.
    bool setDestination(glm::vec3 target);
    void resetPath();
    // Stops (at once) or lets the agent go on towards its destination.
    void setStopped(bool stopped);
    // Puts the agent at the mesh point nearest `position`, keeping its destination.
    bool warp(glm::vec3 position);

    void onEnable() override;
    void onDisable() override;

    static void describe(Describe<NavMeshAgent>& d);

private:
    friend class NavigationSystem;
    // Where the agent sits in the system's table while enabled. A copy
    // (instantiate) is not registered until it is enabled itself.
    struct Registration {
        NavigationSystem* system = nullptr;
        int slot = -1;
        Registration() = default;
        Registration(const Registration&) {}
        Registration& operator=(const Registration&) = delete;
        void clear() {
            system = nullptr;
            slot = -1;
        }
    };
    Registration registration_;
};

}  // namespace engine
