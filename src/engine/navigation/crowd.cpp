#include "engine/navigation/crowd.h"

#include "engine/log/log.h"
#include "engine/navigation/crowd_agent.h"
#include "engine/navigation/nav_mesh_impl.h"

#include <DetourCommon.h>
#include <DetourObstacleAvoidance.h>
#include <DetourPathQueue.h>
#include <DetourProximityGrid.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace engine::nav {

struct Crowd::Impl {
    Impl() = default;
    ~Impl();
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    CrowdAgent* agent(int id);

    // The phases of an update, in order.
    void replanShortPaths();
    void serveRequests();
    void quickSearch(CrowdAgent& a);
    void takePlannedPath(CrowdAgent& a);
    void tidyOneCorridor();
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

namespace {

// How far from a requested point the mesh is looked for.
constexpr float kSnapExtents[3] = {2.0f, 4.0f, 2.0f};
// Polygons an agent's corridor holds, and the planner's search.
constexpr int kMaxPath = 256;
constexpr int kPlannerNodes = 4096;
constexpr int kCrowdQueryNodes = 512;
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
// The shortcut along an agent's path is looked for every this many of its
// steps, each agent in its own turn: found a few hundredths of a second
// later, the same path.
constexpr unsigned kShortcutEvery = 4;
// Corners are looked for again at least every this many steps, and at every
// step once the agent is this close to the next one.
constexpr unsigned kCornersEvery = 8;
constexpr float kCornerNear = 1.0f;
constexpr float kCollisionResolve = 0.7f;
constexpr int kCollisionPasses = 4;

// A light avoidance set-up: enough for deer that rarely meet, cheap for a
// whole herd.
dtObstacleAvoidanceParams avoidanceParams() {
    dtObstacleAvoidanceParams p{};
    p.velBias = 0.5f;
    p.weightDesVel = 2.0f;
    p.weightCurVel = 0.75f;
    p.weightSide = 0.75f;
    p.weightToi = 2.5f;
    p.horizTime = 2.5f;
    p.gridSize = 33;
    p.adaptiveDivs = 5;
    p.adaptiveRings = 2;
    p.adaptiveDepth = 1;
    return p;
}

CrowdAgentParams sane(const CrowdAgentParams& p) {
    // Scene data may hold nonsense; Detour asserts on it.
    return {std::max(0.0f, p.radius), std::max(0.01f, p.height), std::max(0.0f, p.speed),
            std::max(0.0f, p.acceleration)};
}

bool pending(TargetState t) {
    return t == TargetState::Requesting || t == TargetState::WaitingForQueue || t == TargetState::WaitingForPath;
}

bool follows(TargetState t) {
    return t != TargetState::None;
}

}  // namespace

// ---- set-up and requests -------------------------------------------------------

Crowd::Crowd(NavMesh& mesh, int capacity, float maxAgentRadius)
    : impl_(std::make_unique<Impl>()), capacity_(std::max(0, capacity)) {
    NavMesh::Impl& m = *mesh.impl_;
    Impl& c = *impl_;
    c.mesh = m.mesh;
    c.placement[0] = c.placement[2] = maxAgentRadius * 2.0f;
    c.placement[1] = maxAgentRadius * 1.5f;
    c.query = dtAllocNavMeshQuery();
    bool ready = m.mesh && c.query && dtStatusSucceed(c.query->init(m.mesh, kCrowdQueryNodes)) &&
                 c.planner.init(kMaxPath, kPlannerNodes, m.mesh) && c.avoidance.init(kMaxNeighbours, 8) &&
                 c.grid.init(std::max(1, capacity_) * 4, std::max(0.1f, maxAgentRadius * 3.0f));
    if (ready) {
        c.agents = std::make_unique<CrowdAgent[]>(static_cast<std::size_t>(capacity_));
        c.planned.resize(kMaxPath);
        c.crowded.reserve(static_cast<std::size_t>(capacity_));
        for (int i = 0; i < capacity_ && ready; ++i)
            ready = c.agents[static_cast<std::size_t>(i)].corridor.init(kMaxPath);
    }
    if (!ready) {
        log::error("navigation: the crowd could not be set up; agents will not move");
        c.agents.reset();
        capacity_ = 0;
        return;
    }
    c.capacity = capacity_;
    c.avoidanceParams = avoidanceParams();
}

Crowd::~Crowd() = default;

Crowd::Impl::~Impl() {
    dtFreeNavMeshQuery(query);
}

CrowdAgent* Crowd::Impl::agent(int id) {
    if (!agents || id < 0 || id >= capacity) return nullptr;
    CrowdAgent& a = agents[static_cast<std::size_t>(id)];
    return a.active ? &a : nullptr;
}

int Crowd::add(glm::vec3 position, const CrowdAgentParams& params) {
    Impl& c = *impl_;
    if (!c.agents) return -1;
    int id = -1;
    for (int i = 0; i < capacity_ && id < 0; ++i)
        if (!c.agents[static_cast<std::size_t>(i)].active) id = i;
    if (id < 0) return -1;
    CrowdAgent& a = c.agents[static_cast<std::size_t>(id)];
    float at[3] = {position.x, position.y, position.z};
    dtPolyRef ref = 0;
    float nearest[3];
    if (dtStatusSucceed(c.query->findNearestPoly(at, kSnapExtents, &c.filter, &ref, nearest)) && ref)
        dtVcopy(at, nearest);
    ref = 0;
    dtVcopy(nearest, at);
    c.query->findNearestPoly(at, c.placement, &c.filter, &ref, nearest);
    a.reset();
    a.active = true;
    a.params = sane(params);
    a.corridor.reset(ref, nearest);
    dtVcopy(a.pos, nearest);
    a.onMesh = ref != 0;
    a.shortcutTurn = static_cast<unsigned>(id) % kShortcutEvery;
    a.cornersTurn = static_cast<unsigned>(id) % kCornersEvery;
    return id;
}

void Crowd::remove(int id) {
    if (CrowdAgent* a = impl_->agent(id)) a->active = false;
}

void Crowd::setParams(int id, const CrowdAgentParams& params) {
    if (CrowdAgent* a = impl_->agent(id)) a->params = sane(params);
}

void Crowd::setStepping(int id, int every, int turn) {
    if (CrowdAgent* a = impl_->agent(id)) {
        a->every = std::max(1, every);
        a->turn = turn;
    }
}

bool Crowd::requestMove(int id, glm::vec3 target) {
    Impl& c = *impl_;
    CrowdAgent* a = c.agent(id);
    if (!a) return false;
    const float at[3] = {target.x, target.y, target.z};
    dtPolyRef ref = 0;
    float nearest[3];
    if (dtStatusFailed(c.query->findNearestPoly(at, kSnapExtents, &c.filter, &ref, nearest)) || !ref) return false;
    a->requestTarget(ref, nearest, false);
    return true;
}

void Crowd::clearTarget(int id) {
    if (CrowdAgent* a = impl_->agent(id)) a->clearTarget();
}

void Crowd::halt(int id) {
    CrowdAgent* a = impl_->agent(id);
    if (!a) return;
    a->clearTarget();
    // The crowd would brake at the agent's acceleration; a halt is immediate.
    dtVset(a->vel, 0, 0, 0);
    dtVset(a->nvel, 0, 0, 0);
}

CrowdAgentState Crowd::state(int id) const {
    CrowdAgentState s;
    const CrowdAgent* a = impl_->agent(id);
    if (!a) return s;
    s.onMesh = a->onMesh;
    s.position = {a->pos[0], a->pos[1], a->pos[2]};
    s.velocity = {a->vel[0], a->vel[1], a->vel[2]};
    s.steppedTime = a->stepped ? a->dt : 0.0f;
    s.pathPending = pending(a->target);
    s.hasPath = a->target == TargetState::Valid;
    s.partial = s.hasPath && a->partial;
    if (s.hasPath) {
        // Along the corners kept; past the last one, straight to the goal.
        const float* from = a->pos;
        float distance = 0.0f;
        for (int i = 0; i < a->ncorners; ++i) {
            const float* corner = &a->corners[i * 3];
            distance += dtVdist2D(from, corner);
            from = corner;
        }
        const bool endInView = a->ncorners > 0 && (a->cornerFlags[a->ncorners - 1] & DT_STRAIGHTPATH_END);
        if (!endInView) distance += dtVdist2D(from, a->corridor.getTarget());
        s.remainingDistance = distance;
    }
    return s;
}

// ---- the update ------------------------------------------------------------------

void Crowd::update(float deltaTime, std::int64_t frame) {
    Impl& c = *impl_;
    if (!c.agents || deltaTime <= 0.0f) return;
    bool anyStepped = false;
    for (int i = 0; i < capacity_; ++i) {
        CrowdAgent& a = c.agents[static_cast<std::size_t>(i)];
        a.stepped = false;
        if (!a.active) continue;
        a.pending += deltaTime;
        if (!a.onMesh) continue;
        if (a.every > 1 && (frame + a.turn) % a.every != 0) continue;
        a.stepped = true;
        a.dt = a.pending;
        a.pending = 0.0f;
        anyStepped = true;
    }
    c.replanShortPaths();
    c.serveRequests();
    if (!anyStepped) return;
    c.tidyOneCorridor();
    c.findNeighbours();
    c.findCorners();
    c.steer();
    c.resolveCollisions();
    c.moveOnMesh();
}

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
