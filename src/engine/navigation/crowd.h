#pragma once
// The crowd: DetourCrowd steering every agent over one navigation mesh, with
// only engine types at its surface.

#include "engine/navigation/nav_mesh.h"

#include <glm/vec3.hpp>

#include <memory>

namespace engine::nav {

struct CrowdAgentParams {
    float radius = 0.5f;
    float height = 2.0f;
    float speed = 3.5f;
    float acceleration = 8.0f;

    friend bool operator==(const CrowdAgentParams&, const CrowdAgentParams&) = default;
};

struct CrowdAgentState {
    bool onMesh = false;
    bool hasPath = false;
    bool pathPending = false;
    bool partial = false;  // the destination cannot be reached; the path ends near it
    float remainingDistance = 0.0f;
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
};

class Crowd {
public:
    Crowd(NavMesh& mesh, int capacity, float maxAgentRadius);
    ~Crowd();
    Crowd(const Crowd&) = delete;
    Crowd& operator=(const Crowd&) = delete;

    int capacity() const { return capacity_; }

    // The agent starts at the mesh point nearest `position`. -1 when the crowd is full.
    int add(glm::vec3 position, const CrowdAgentParams& params);
    void remove(int id);
    void setParams(int id, const CrowdAgentParams& params);
    // False when no mesh lies near the target.
    bool requestMove(int id, glm::vec3 target);
    // Drops the target; the agent brakes at its acceleration.
    void clearTarget(int id);
    // Drops the target and the speed at once.
    void halt(int id);
    void update(float deltaTime);
    CrowdAgentState state(int id) const;

private:
    // Per agent, this update: avoidance only with someone or a wall near, and
    // the path shortcut in turns.
    void chooseSteering();

    struct Detour;
    std::unique_ptr<Detour> detour_;
    int capacity_;
};

}  // namespace engine::nav
