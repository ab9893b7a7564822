/*
 * Turns an agent's corners and neighbours into movement for one step. The crowd's steer() has dvel
 * worked out from the corners, then bent by separation, which is limited by the desiredSpeed just
 * set. The meeting test decides whether nvel comes from avoidance sampling or is a copy of dvel,
 * and integration carries vel towards nvel and moves pos. Neighbours are indices into the crowd's
 * agent array, hence the array parameter.
 */
#include "engine/navigation/crowd_agent.h"

#include <DetourCommon.h>

#include <algorithm>
#include <cmath>

namespace engine::nav {

namespace {
constexpr float kSeparationWeight = 2.0f;
// Room kept beyond the two radii when judging whether agents would meet.
constexpr float kMeetMargin = 0.25f;
}  // namespace

void CrowdAgent::reset() {
    onMesh = false;
    params = {};
    dtVset(pos, 0, 0, 0);
    dtVset(vel, 0, 0, 0);
    dtVset(dvel, 0, 0, 0);
    dtVset(nvel, 0, 0, 0);
    dtVset(disp, 0, 0, 0);
    desiredSpeed = 0.0f;
    clearTarget();
    partial = false;
    replanTime = 0.0f;
    tidyTime = 0.0f;
    ncorners = 0;
    cornersStale = true;
    steps = 0;
    nneighbours = 0;
    every = 1;
    turn = 0;
    stepped = false;
    dt = 0.0f;
    pending = 0.0f;
}

// A ref of 0 goes straight to Failed; otherwise serveRequests() picks the request up. Dropping the
// old planRequest means its result is no longer read for this agent.
void CrowdAgent::requestTarget(dtPolyRef ref, const float* position, bool keepCorridor) {
    targetRef = ref;
    dtVcopy(targetPos, position);
    planRequest = DT_PATHQ_INVALID;
    replan = keepCorridor;
    target = ref ? TargetState::Requesting : TargetState::Failed;
}

void CrowdAgent::clearTarget() {
    targetRef = 0;
    dtVset(targetPos, 0, 0, 0);
    // Without a target steer() copies dvel to nvel as it is, so this zero is what makes the agent
    // brake.
    dtVset(dvel, 0, 0, 0);
    planRequest = DT_PATHQ_INVALID;
    replan = false;
    target = TargetState::None;
}

void CrowdAgent::addNeighbour(int id, float distanceSq) {
    int at = nneighbours;
    while (at > 0 && neighbourDistanceSq[at - 1] > distanceSq) --at;
    if (at >= kMaxNeighbours) return;
    // With the list full, last is 5 and the shift overwrites the farthest entry; with 3 held it is
    // 3 and nothing is lost.
    const int last = std::min(nneighbours, kMaxNeighbours - 1);
    for (int k = last; k > at; --k) {
        neighbours[k] = neighbours[k - 1];
        neighbourDistanceSq[k] = neighbourDistanceSq[k - 1];
    }
    neighbours[at] = id;
    neighbourDistanceSq[at] = distanceSq;
    nneighbours = std::min(nneighbours + 1, kMaxNeighbours);
}

void CrowdAgent::steerAlongCorners() {
    float dir[3] = {0, 0, 0};
    if (ncorners > 0) {
        const float* p0 = &corners[0];
        const float* p1 = &corners[std::min(1, ncorners - 1) * 3];
        float dir0[3], dir1[3];
        dtVsub(dir0, p0, pos);
        dtVsub(dir1, p1, pos);
        dir0[1] = 0.0f;
        dir1[1] = 0.0f;
        const float len0 = dtVlen(dir0);
        const float len1 = dtVlen(dir1);
        if (len1 > 0.001f) dtVscale(dir1, dir1, 1.0f / len1);
        // From the origin, with corners at (4, 0) and (4, 4), this gives (2.59, -1.41): the agent
        // leans away from the second corner and takes the turn wide. With one corner left it only
        // halves dir0.
        dir[0] = dir0[0] - dir1[0] * len0 * 0.5f;
        dir[2] = dir0[2] - dir1[2] * len0 * 0.5f;
        const float length = dtVlen(dir);
        if (length > 1.0e-6f)
            dtVscale(dir, dir, 1.0f / length);
        else
            dtVset(dir, 0, 0, 0);
    }
    // Slows down over the last two radii of the path.
    const float slowDown = params.radius * 2.0f;
    float toGoal = slowDown;
    // With radius 0.5 slowDown is 1: at 0.25 from the end a speed of 3.5 drops to 0.875, and a
    // step of 0.5 s caps it at 0.5.
    if (ncorners > 0 && (cornerFlags[ncorners - 1] & DT_STRAIGHTPATH_END))
        toGoal = std::min(dtVdist2D(pos, &corners[(ncorners - 1) * 3]), slowDown);
    const float scale = slowDown > 0.0f ? toGoal / slowDown : 1.0f;
    desiredSpeed = params.speed;
    float speed = desiredSpeed * scale;
    // One long step (an agent moved every few frames, a slow frame) must not
    // carry it past the goal, or it would swing about it ever wider.
    if (toGoal < slowDown && dt > 0.0f) speed = std::min(speed, toGoal / dt);
    dtVscale(dvel, dir, speed);
}

void CrowdAgent::separate(const CrowdAgent* all) {
    if (nneighbours == 0) return;
    const float range = queryRange();
    float push[3] = {0, 0, 0};
    float weight = 0.0f;
    for (int k = 0; k < nneighbours; ++k) {
        const CrowdAgent& other = all[neighbours[k]];
        float diff[3];
        dtVsub(diff, pos, other.pos);
        diff[1] = 0.0f;
        const float distanceSq = dtVlenSqr(diff);
        if (distanceSq < 0.00001f || distanceSq > range * range) continue;
        const float distance = std::sqrt(distanceSq);
        // Falls from 2 when close to 0 at the range; at half the range it is 1.5. Dividing by
        // distance below makes diff a unit vector.
        const float w = kSeparationWeight * (1.0f - (distance / range) * (distance / range));
        dtVmad(push, push, diff, w / distance);
        weight += 1.0f;
    }
    if (weight <= 0.0001f) return;
    dtVmad(dvel, dvel, push, 1.0f / weight);
    // No faster than wanted.
    const float speedSq = dtVlenSqr(dvel);
    const float wantedSq = desiredSpeed * desiredSpeed;
    if (speedSq > wantedSq) dtVscale(dvel, dvel, wantedSq / speedSq);
}

bool CrowdAgent::meetsNeighbour(const CrowdAgent* all, float horizon) const {
    for (int k = 0; k < nneighbours; ++k) {
        const CrowdAgent& other = all[neighbours[k]];
        const float reach = params.radius + other.params.radius + kMeetMargin;
        // Relative to the neighbour: where it stands, and how fast it closes in.
        const float dx = other.pos[0] - pos[0];
        const float dz = other.pos[2] - pos[2];
        const float wx = dvel[0] - other.vel[0];
        const float wz = dvel[2] - other.vel[2];
        const float c = dx * dx + dz * dz - reach * reach;
        if (c <= 0.0f) return true;
        // The gap equals reach when a*t*t - 2*b*t + c = 0, and the smaller root is the first
        // contact. Closing at 2.5 on a neighbour standing 5 ahead, with reach 1.25, gives 1.5
        // seconds.
        const float a = wx * wx + wz * wz;
        const float b = dx * wx + dz * wz;
        if (a < 1.0e-8f || b <= 0.0f) continue;  // not closing in
        const float disc = b * b - a * c;
        if (disc < 0.0f) continue;  // passes clear
        if ((b - std::sqrt(disc)) / a < horizon) return true;
    }
    return false;
}

void CrowdAgent::integrate() {
    const float maxDelta = params.acceleration * dt;
    float dv[3];
    dtVsub(dv, nvel, vel);
    const float ds = dtVlen(dv);
    if (ds > maxDelta) dtVscale(dv, dv, maxDelta / ds);
    dtVadd(vel, vel, dv);
    // A speed this small becomes exactly zero and pos stays untouched, so moveOnMesh() can skip an
    // agent at rest.
    if (dtVlen(vel) > 0.0001f)
        dtVmad(pos, pos, vel, dt);
    else
        dtVset(vel, 0, 0, 0);
}

}  // namespace engine::nav
