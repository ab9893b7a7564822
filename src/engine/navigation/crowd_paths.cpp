// The crowd's paths: requests served by a quick search and then the
// planner, plans merged into the corridor walked meanwhile, short paths
// planned again, and one corridor tidied at a time.

#include "engine/navigation/crowd_impl.h"

#include <DetourCommon.h>

#include <algorithm>

namespace engine::nav {

namespace {
// A new destination is first searched for this many steps at once; a longer
// way goes to the planner, which spends this many steps an update on all.
constexpr int kQuickSearchSteps = 20;
constexpr int kQuickSearchPolys = 32;
constexpr int kPlannerStepsPerUpdate = 100;
// A path that ends short of its destination is planned again once it has
// been followed this long and its end is this few polygons away.
constexpr float kReplanAfter = 1.0f;
constexpr int kReplanWithin = 10;
// One agent at a time has its corridor tidied, each at most this often.
constexpr float kTidyEvery = 0.5f;
}  // namespace

void Crowd::Impl::replanShortPaths() {
    for (int i = 0; i < capacity; ++i) {
        CrowdAgent& a = agents[static_cast<std::size_t>(i)];
        if (!a.active || !a.stepped || !follows(a.target)) continue;
        a.replanTime += a.dt;
        // The mesh under a crowd never changes, so a corridor stays valid; only
        // a path that stops short of its goal is looked at again.
        if (a.target == TargetState::Valid && a.replanTime > kReplanAfter &&
            a.corridor.getPathCount() < kReplanWithin && a.corridor.getLastPoly() != a.targetRef)
            a.requestTarget(a.targetRef, a.targetPos, true);
    }
}

void Crowd::Impl::serveRequests() {
    for (int i = 0; i < capacity; ++i) {
        CrowdAgent& a = agents[static_cast<std::size_t>(i)];
        // An agent off the mesh waits with its request until it is put back on.
        if (!a.active || !a.onMesh || a.target != TargetState::Requesting) continue;
        quickSearch(a);
    }
    for (int i = 0; i < capacity; ++i) {
        CrowdAgent& a = agents[static_cast<std::size_t>(i)];
        if (!a.active || a.target != TargetState::WaitingForQueue) continue;
        a.planRequest =
            planner.request(a.corridor.getLastPoly(), a.targetRef, a.corridor.getTarget(), a.targetPos, &filter);
        if (a.planRequest != DT_PATHQ_INVALID) a.target = TargetState::WaitingForPath;
    }
    planner.update(kPlannerStepsPerUpdate);
    for (int i = 0; i < capacity; ++i) {
        CrowdAgent& a = agents[static_cast<std::size_t>(i)];
        if (!a.active || a.target != TargetState::WaitingForPath) continue;
        const dtStatus status = planner.getRequestStatus(a.planRequest);
        if (dtStatusFailed(status)) {
            // Planning failed: ask again while the target is still a place.
            a.planRequest = DT_PATHQ_INVALID;
            a.target = a.targetRef ? TargetState::Requesting : TargetState::Failed;
            a.replanTime = 0.0f;
        } else if (dtStatusSucceed(status)) {
            takePlannedPath(a);
        }
    }
}

// A few search steps towards the goal at once: on open ground that is the
// whole way; otherwise the agent sets off towards the best polygon found
// while the planner works out the rest.
void Crowd::Impl::quickSearch(CrowdAgent& a) {
    const dtPolyRef* path = a.corridor.getPath();
    const int npath = a.corridor.getPathCount();
    dtPolyRef found[kQuickSearchPolys];
    int nfound = 0;
    float reach[3];
    query->initSlicedFindPath(path[0], a.targetRef, a.pos, a.targetPos, &filter);
    query->updateSlicedFindPath(kQuickSearchSteps, nullptr);
    const dtStatus status = a.replan
                                ? query->finalizeSlicedFindPathPartial(path, npath, found, &nfound, kQuickSearchPolys)
                                : query->finalizeSlicedFindPath(found, &nfound, kQuickSearchPolys);
    if (!dtStatusFailed(status) && nfound > 0) {
        if (found[nfound - 1] != a.targetRef) {
            // Short of the goal: aim inside the last polygon found.
            if (dtStatusFailed(query->closestPointOnPoly(found[nfound - 1], a.targetPos, reach, nullptr))) nfound = 0;
        } else {
            dtVcopy(reach, a.targetPos);
        }
    } else {
        nfound = 0;
    }
    if (nfound == 0) {
        dtVcopy(reach, a.pos);
        found[0] = path[0];
        nfound = 1;
    }
    a.corridor.setCorridor(reach, found, nfound);
    a.cornersStale = true;
    a.partial = false;
    if (found[nfound - 1] == a.targetRef) {
        a.target = TargetState::Valid;
        a.replanTime = 0.0f;
    } else {
        a.target = TargetState::WaitingForQueue;
    }
}

void Crowd::Impl::takePlannedPath(CrowdAgent& a) {
    const dtPolyRef* path = a.corridor.getPath();
    const int npath = a.corridor.getPathCount();
    dtPolyRef* res = planned.data();
    const int maxRes = static_cast<int>(planned.size());
    float targetPos[3];
    dtVcopy(targetPos, a.targetPos);
    int nres = 0;
    const dtStatus status = planner.getPathResult(a.planRequest, res, &nres, maxRes);
    bool valid = !dtStatusFailed(status) && nres > 0;
    a.partial = dtStatusDetail(status, DT_PARTIAL_RESULT);
    // The agent walked on while the planner worked: the plan starts where
    // the corridor ended when it was asked for.
    if (valid && path[npath - 1] != res[0]) valid = false;
    if (valid) {
        if (npath > 1) {
            // The corridor walked so far, then the plan.
            if ((npath - 1) + nres > maxRes) nres = maxRes - (npath - 1);
            std::copy_backward(res, res + nres, res + (npath - 1) + nres);
            std::copy(path, path + (npath - 1), res);
            nres += npath - 1;
            // No doubling back where the two meet.
            for (int j = 0; j < nres; ++j) {
                if (j - 1 >= 0 && j + 1 < nres && res[j - 1] == res[j + 1]) {
                    std::copy(res + (j + 1), res + nres, res + (j - 1));
                    nres -= 2;
                    j -= 2;
                }
            }
        }
        if (res[nres - 1] != a.targetRef) {
            // Short of the goal: aim inside the last polygon.
            float nearest[3];
            if (dtStatusSucceed(query->closestPointOnPoly(res[nres - 1], targetPos, nearest, nullptr)))
                dtVcopy(targetPos, nearest);
            else
                valid = false;
        }
    }
    if (valid) {
        a.corridor.setCorridor(targetPos, res, nres);
        a.cornersStale = true;
        a.target = TargetState::Valid;
    } else {
        a.target = TargetState::Failed;
    }
    a.replanTime = 0.0f;
}

void Crowd::Impl::tidyOneCorridor() {
    CrowdAgent* oldest = nullptr;
    for (int i = 0; i < capacity; ++i) {
        CrowdAgent& a = agents[static_cast<std::size_t>(i)];
        if (!a.active || !a.stepped || !follows(a.target)) continue;
        a.tidyTime += a.dt;
        if (a.tidyTime >= kTidyEvery && (!oldest || a.tidyTime > oldest->tidyTime)) oldest = &a;
    }
    if (!oldest) return;
    if (oldest->corridor.optimizePathTopology(query, &filter)) oldest->cornersStale = true;
    oldest->tidyTime = 0.0f;
}

}  // namespace engine::nav
