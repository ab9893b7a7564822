#pragma once
// Inside the navigation module only: the crowd's state behind Crowd, and
// what its update steps share.

#include "engine/navigation/crowd.h"
#include "engine/navigation/crowd_agent.h"

#include <DetourNavMeshQuery.h>
#include <DetourObstacleAvoidance.h>
#include <DetourPathQueue.h>
#include <DetourProximityGrid.h>

#include <memory>
#include <vector>

namespace engine::nav {

// Polygons an agent's corridor holds, and the planner's result.
constexpr int kMaxPath = 256;
// The shortcut along an agent's path is looked for every this many of its
// steps, each agent in its own turn: found a few hundredths of a second
// later, the same path.
constexpr unsigned kShortcutEvery = 4;
// Corners are looked for again at least every this many steps (each agent in
// its own turn), and at every step once the agent is near the next one.
constexpr unsigned kCornersEvery = 8;

inline bool pending(TargetState t) {
    return t == TargetState::Requesting || t == TargetState::WaitingForQueue || t == TargetState::WaitingForPath;
}

// Whether the agent has somewhere to go (or is being told where).
inline bool follows(TargetState t) {
    return t != TargetState::None;
}

struct Crowd::Impl {
    Impl() = default;
    ~Impl();
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    CrowdAgent* agent(int id);

    // The steps of an update, in order. Paths (crowd_paths.cpp):
    void replanShortPaths();
    void serveRequests();
    void quickSearch(CrowdAgent& a);
    void takePlannedPath(CrowdAgent& a);
    void tidyOneCorridor();
    // Steering (crowd_steering.cpp):
    void findNeighbours();
    void findCorners();
    void steer();
    void resolveCollisions();
    void moveOnMesh();

    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtQueryFilter filter;
    dtPathQueue planner;
    dtProximityGrid grid;
    dtObstacleAvoidanceQuery avoidance;
    dtObstacleAvoidanceParams avoidanceParams{};
    float placement[3] = {};  // how far from where an agent is added the mesh is looked for
    std::unique_ptr<CrowdAgent[]> agents;
    int capacity = 0;
    std::vector<dtPolyRef> planned;  // the planner's result, kept for reuse
    std::vector<int> crowded;        // agents with someone near this update, kept for reuse
};

}  // namespace engine::nav
