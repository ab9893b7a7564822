#pragma once
// Inside the navigation module only: one agent of the crowd, its corridor,
// corners and neighbours, and the steering worked out from them.

#include "engine/navigation/crowd.h"

#include <DetourNavMeshQuery.h>
#include <DetourPathCorridor.h>
#include <DetourPathQueue.h>

namespace engine::nav {

constexpr int kMaxCorners = 4;
constexpr int kMaxNeighbours = 6;

enum class TargetState : unsigned char { None, Failed, Valid, Requesting, WaitingForQueue, WaitingForPath };

struct CrowdAgent {
    bool active = false;
    bool onMesh = false;
    CrowdAgentParams params;
    dtPathCorridor corridor;
    float pos[3] = {};
    float vel[3] = {};
    float dvel[3] = {};  // the velocity wanted along the path
    float nvel[3] = {};  // that velocity, after avoiding the neighbours
    float disp[3] = {};  // the push out of neighbours, one collision pass
    float desiredSpeed = 0.0f;

    TargetState target = TargetState::None;
    dtPolyRef targetRef = 0;
    float targetPos[3] = {};
    dtPathQueueRef planRequest = DT_PATHQ_INVALID;
    bool replan = false;  // the request keeps what it can of the corridor
    bool partial = false;
    float replanTime = 0.0f;
    float tidyTime = 0.0f;

    float corners[kMaxCorners * 3] = {};
    unsigned char cornerFlags[kMaxCorners] = {};
    dtPolyRef cornerPolys[kMaxCorners] = {};
    int ncorners = 0;
    bool cornersStale = true;
    unsigned steps = 0;
    unsigned cornersTurn = 0;
    unsigned shortcutTurn = 0;

    int neighbours[kMaxNeighbours] = {};
    float neighbourDistanceSq[kMaxNeighbours] = {};
    int nneighbours = 0;

    int every = 1;
    int turn = 0;
    bool stepped = false;  // its turn this update
    float dt = 0.0f;       // the time this step covers
    float pending = 0.0f;  // time since its last step

    // Everything but the corridor's buffer back to a new agent's.
    void reset();
    float queryRange() const { return params.radius * 12.0f + 0.1f; }
    float optimizationRange() const { return params.radius * 30.0f + 0.1f; }

    void requestTarget(dtPolyRef ref, const float* position, bool keepCorridor);
    void clearTarget();
    // Kept nearest first, at most kMaxNeighbours.
    void addNeighbour(int id, float distanceSq);
    // dvel and desiredSpeed: towards the next corner, turning early for the
    // one after it, slowing down over the last stretch.
    void steerAlongCorners();
    // Pushes dvel away from neighbours closer than the query range.
    void separate(const CrowdAgent* all);
    // Whether, going at dvel, it would come within reach of a neighbour (as
    // that one goes) in less than `horizon` seconds, or is already.
    bool meetsNeighbour(const CrowdAgent* all, float horizon) const;
    // Takes up nvel within the acceleration and moves by it.
    void integrate();
};

}  // namespace engine::nav
