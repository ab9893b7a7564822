// The crowd's steering: neighbours through a coarse grid, corners along the
// corridor, the velocity wanted and (with a neighbour to meet) avoided, the
// push out of one another, and the move over the mesh.

#include "engine/navigation/crowd_impl.h"

#include <DetourCommon.h>

#include <algorithm>
#include <cmath>

namespace engine::nav {

namespace {
// Once this close to the next corner the agent looks for corners every step.
constexpr float kCornerNear = 1.0f;
constexpr float kCollisionResolve = 0.7f;
constexpr int kCollisionPasses = 4;
}  // namespace

void Crowd::Impl::findNeighbours() {
    grid.clear();
    for (int i = 0; i < capacity; ++i) {
        const CrowdAgent& a = agents[static_cast<std::size_t>(i)];
        if (!a.active || !a.onMesh) continue;
        const float r = a.params.radius;
        grid.addItem(static_cast<unsigned short>(i), a.pos[0] - r, a.pos[2] - r, a.pos[0] + r, a.pos[2] + r);
    }
    for (int i = 0; i < capacity; ++i) {
        CrowdAgent& a = agents[static_cast<std::size_t>(i)];
        a.nneighbours = 0;
        if (!a.active || !a.stepped) continue;
        const float range = a.queryRange();
        unsigned short ids[32];
        const int n = grid.queryItems(a.pos[0] - range, a.pos[2] - range, a.pos[0] + range, a.pos[2] + range, ids, 32);
        for (int k = 0; k < n; ++k) {
            if (ids[k] == i) continue;
            const CrowdAgent& other = agents[ids[k]];
            float diff[3];
            dtVsub(diff, a.pos, other.pos);
            if (std::abs(diff[1]) >= (a.params.height + other.params.height) * 0.5f) continue;
            diff[1] = 0.0f;
            const float distanceSq = dtVlenSqr(diff);
            if (distanceSq > range * range) continue;
            a.addNeighbour(ids[k], distanceSq);
        }
    }
}

void Crowd::Impl::findCorners() {
    for (int i = 0; i < capacity; ++i) {
        CrowdAgent& a = agents[static_cast<std::size_t>(i)];
        if (!a.active || !a.stepped || !follows(a.target)) continue;
        ++a.steps;
        // Walking on towards a corner still far off, the corners ahead are the
        // ones found before; a drift off the line is caught at the next look.
        const bool near = a.ncorners == 0 || dtVdist2DSqr(a.pos, a.corners) < kCornerNear * kCornerNear;
        if (a.cornersStale || near || a.steps % kCornersEvery == a.cornersTurn) {
            a.ncorners = a.corridor.findCorners(a.corners, a.cornerFlags, a.cornerPolys, kMaxCorners, query, &filter);
            a.cornersStale = false;
        }
        // A shortcut to the corner after next when it is in plain view.
        if (a.ncorners > 0 && a.steps % kShortcutEvery == a.shortcutTurn) {
            const float* next = &a.corners[std::min(1, a.ncorners - 1) * 3];
            const int before = a.corridor.getPathCount();
            a.corridor.optimizePathVisibility(next, a.optimizationRange(), query, &filter);
            if (a.corridor.getPathCount() != before) a.cornersStale = true;
        }
    }
}

void Crowd::Impl::steer() {
    for (int i = 0; i < capacity; ++i) {
        CrowdAgent& a = agents[static_cast<std::size_t>(i)];
        if (!a.active || !a.stepped) continue;
        if (follows(a.target)) {
            a.steerAlongCorners();
            a.separate(agents.get());
        }
        // Avoidance samples velocities against the agents near; with none it
        // could meet within its horizon it would only pick the sample nearest
        // the velocity wanted.
        if (follows(a.target) && a.meetsNeighbour(agents.get(), avoidanceParams.horizTime)) {
            avoidance.reset();
            for (int k = 0; k < a.nneighbours; ++k) {
                const CrowdAgent& other = agents[static_cast<std::size_t>(a.neighbours[k])];
                avoidance.addCircle(other.pos, other.params.radius, other.vel, other.dvel);
            }
            avoidance.sampleVelocityAdaptive(a.pos, a.params.radius, a.desiredSpeed, a.vel, a.dvel, a.nvel,
                                             &avoidanceParams);
        } else {
            dtVcopy(a.nvel, a.dvel);
        }
        a.integrate();
    }
}

void Crowd::Impl::resolveCollisions() {
    // Only agents moved this update with someone near can be pushed.
    crowded.clear();
    for (int i = 0; i < capacity; ++i) {
        const CrowdAgent& a = agents[static_cast<std::size_t>(i)];
        if (a.active && a.stepped && a.nneighbours > 0) crowded.push_back(i);
    }
    for (int pass = 0; pass < kCollisionPasses && !crowded.empty(); ++pass) {
        for (const int i : crowded) {
            CrowdAgent& a = agents[static_cast<std::size_t>(i)];
            dtVset(a.disp, 0, 0, 0);
            float weight = 0.0f;
            for (int k = 0; k < a.nneighbours; ++k) {
                const int j = a.neighbours[k];
                const CrowdAgent& other = agents[static_cast<std::size_t>(j)];
                float diff[3];
                dtVsub(diff, a.pos, other.pos);
                diff[1] = 0.0f;
                const float reach = a.params.radius + other.params.radius;
                float distance = dtVlenSqr(diff);
                if (distance > reach * reach) continue;
                distance = std::sqrt(distance);
                float push;
                if (distance < 0.0001f) {
                    // On top of each other: part sideways, each its own way.
                    if (i > j)
                        dtVset(diff, -a.dvel[2], 0, a.dvel[0]);
                    else
                        dtVset(diff, a.dvel[2], 0, -a.dvel[0]);
                    push = 0.01f;
                } else {
                    push = (1.0f / distance) * ((reach - distance) * 0.5f) * kCollisionResolve;
                }
                dtVmad(a.disp, a.disp, diff, push);
                weight += 1.0f;
            }
            if (weight > 0.0001f) dtVscale(a.disp, a.disp, 1.0f / weight);
        }
        for (const int i : crowded) {
            CrowdAgent& a = agents[static_cast<std::size_t>(i)];
            dtVadd(a.pos, a.pos, a.disp);
        }
    }
}

void Crowd::Impl::moveOnMesh() {
    for (int i = 0; i < capacity; ++i) {
        CrowdAgent& a = agents[static_cast<std::size_t>(i)];
        if (!a.active || !a.stepped) continue;
        const float* was = a.corridor.getPos();
        // Standing where the mesh put it last: nothing to constrain.
        if (a.pos[0] != was[0] || a.pos[1] != was[1] || a.pos[2] != was[2]) {
            a.corridor.movePosition(a.pos, query, &filter);
            dtVcopy(a.pos, a.corridor.getPos());
        }
        if (!follows(a.target) && a.corridor.getPathCount() > 1) {
            // Without a target the corridor is just the polygon it stands on.
            a.corridor.reset(a.corridor.getFirstPoly(), a.pos);
            a.partial = false;
        }
    }
}

}  // namespace engine::nav
