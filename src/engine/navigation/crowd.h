#pragma once
// The crowd: steers every agent over one navigation mesh along a corridor of
// polygons (Detour's path corridor and planner underneath), with only engine
// types at its surface.
//
// Built for herds that walk long paths over open ground: an agent's corners
// are looked for again only when its corridor changed, it comes near the next
// one, or every few steps; neighbours are found through a coarse grid and
// avoided only when it could meet one soon; and an agent may be stepped every
// few updates with the time in between added up (one nobody watches closely).

#include "engine/navigation/nav_mesh.h"

#include <glm/vec3.hpp>

#include <cstdint>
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
    // The time the last update moved the agent by; 0 when it was not its turn.
    float steppedTime = 0.0f;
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
    // The agent is stepped on the frames where (frame number + turn) is a
    // multiple of `every` (1: every update), by the time since its last step.
    void setStepping(int id, int every, int turn);
    // False when no mesh lies near the target.
    bool requestMove(int id, glm::vec3 target);
    // Drops the target; the agent brakes at its acceleration.
    void clearTarget(int id);
    // Drops the target and the speed at once.
    void halt(int id);
    void update(float deltaTime, std::int64_t frame);
    CrowdAgentState state(int id) const;

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
    int capacity_;
};

}  // namespace engine::nav
