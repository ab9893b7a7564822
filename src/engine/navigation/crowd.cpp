/*
 * Moves a fixed pool of agents over a navigation mesh with Detour's corridors, queries and
 * avoidance. An id is a slot in that pool: add hands it out, and the other calls use it to set a
 * target or read the agent's state. Requests only note what is wanted; update then serves them and
 * moves the agents whose turn it is. If set-up fails there is no pool, so add gives -1 and the
 * rest have no effect.
 */
#include "engine/navigation/crowd.h"

#include "engine/log/log.h"
#include "engine/navigation/crowd_impl.h"
#include "engine/navigation/nav_mesh_impl.h"

#include <DetourCommon.h>

#include <algorithm>
#include <memory>

namespace engine::nav {

namespace {

// How far from a requested point the mesh is looked for.
constexpr float kSnapExtents[3] = {2.0f, 4.0f, 2.0f};
// The planner's search.
constexpr int kPlannerNodes = 4096;
constexpr int kCrowdQueryNodes = 512;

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

// The limit comes first in each std::max on purpose: a NaN compares false, so the first argument
// is returned and NaN becomes the limit too.
CrowdAgentParams sane(const CrowdAgentParams& p) {
    // Scene data may hold nonsense; Detour asserts on it.
    return {std::max(0.0f, p.radius), std::max(0.01f, p.height), std::max(0.0f, p.speed),
            std::max(0.0f, p.acceleration)};
}

}  // namespace

// ---- set-up and requests --------------------------------------------------------

Crowd::Crowd(NavMesh& mesh, int capacity, float maxAgentRadius)
    : impl_(std::make_unique<Impl>()), capacity_(std::max(0, capacity)) {
    NavMesh::Impl& m = *mesh.impl_;
    Impl& c = *impl_;
    // Only borrowed: the destructor frees the query but not the mesh, so the NavMesh must outlive
    // the crowd.
    c.mesh = m.mesh;
    // Half-sizes of a search box: a radius of 0.5 gives 1 to each side and 0.75 up and down.
    c.placement[0] = c.placement[2] = maxAgentRadius * 2.0f;
    c.placement[1] = maxAgentRadius * 1.5f;
    c.query = dtAllocNavMeshQuery();
    // The chain stops at the first failure, so nothing is set up on a null mesh or query. The grid
    // gets at least 4 entries and a cell size of 0.1 even when capacity or radius is zero.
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
        // Having no agents is the sign of a failed set-up that add, update and the id lookup test
        // for.
        c.agents.reset();
        capacity_ = 0;
        return;
    }
    c.capacity = capacity_;
    c.avoidanceParams = avoidanceParams();
}

// Defined here because the unique_ptr needs the full Impl type to delete it.
Crowd::~Crowd() = default;

// Freeing a null query does nothing, so this also holds after a failed allocation.
Crowd::Impl::~Impl() {
    dtFreeNavMeshQuery(query);
}

// The calls that take an id go through here, so an id out of range or of a removed agent is
// quietly ignored. Slots are reused, so an old id may later reach a new agent.
CrowdAgent* Crowd::Impl::agent(int id) {
    if (!agents || id < 0 || id >= capacity) return nullptr;
    CrowdAgent& a = agents[static_cast<std::size_t>(id)];
    return a.active ? &a : nullptr;
}

int Crowd::add(glm::vec3 position, const CrowdAgentParams& params) {
    Impl& c = *impl_;
    if (!c.agents) return -1;
    int id = -1;
    // Takes the lowest free slot; a full pool gives -1.
    for (int i = 0; i < capacity_ && id < 0; ++i)
        if (!c.agents[static_cast<std::size_t>(i)].active) id = i;
    if (id < 0) return -1;
    CrowdAgent& a = c.agents[static_cast<std::size_t>(id)];
    float at[3] = {position.x, position.y, position.z};
    dtPolyRef ref = 0;
    float nearest[3];
    // Two searches: this one pulls the point onto the mesh, and the next, in the box sized from
    // the agent radius, picks the polygon to start on. If this one finds nothing, the given
    // position is kept.
    if (dtStatusSucceed(c.query->findNearestPoly(at, kSnapExtents, &c.filter, &ref, nearest)) && ref)
        dtVcopy(at, nearest);
    ref = 0;
    // Preset because Detour leaves the point alone when it finds no polygon. The agent then stays
    // where it was put with onMesh false, and update does not step it.
    dtVcopy(nearest, at);
    c.query->findNearestPoly(at, c.placement, &c.filter, &ref, nearest);
    // The slot may still hold a removed agent's data, so it is wiped before the new values go in.
    a.reset();
    a.active = true;
    a.params = sane(params);
    a.corridor.reset(ref, nearest);
    dtVcopy(a.pos, nearest);
    a.onMesh = ref != 0;
    // Taken from the id so that agents in neighbouring slots can start out of step with each
    // other.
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
        // At least 1, because update takes the frame number modulo this value.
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
    // With no mesh near the target the call fails and the agent keeps the target it had.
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
    // Zero when the agent sat out the last update, otherwise the whole time it caught up on.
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
        // A last corner flagged as the end is the goal itself, so the final stretch is added only
        // when the corners stop short. Corners 3 and then 4 away with the goal 5 further give 12.
        // Heights do not count.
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
        // Time also gathers on frames the agent skips, so its next step covers all of it.
        a.pending += deltaTime;
        if (!a.onMesh) continue;
        // With every 4 and turn 1 the agent steps on frames 3, 7 and 11, each time with the time
        // of four frames. Different turns spread a herd's work over the frames.
        if (a.every > 1 && (frame + a.turn) % a.every != 0) continue;
        a.stepped = true;
        a.dt = a.pending;
        a.pending = 0.0f;
        anyStepped = true;
    }
    // These two run even when no agent steps, so requests need not wait for an agent's turn.
    c.replanShortPaths();
    c.serveRequests();
    if (!anyStepped) return;
    // The passes keep the order of Detour's own crowd: neighbours and corners before steering,
    // then collisions, and last the move that puts the agents back on the mesh.
    c.tidyOneCorridor();
    c.findNeighbours();
    c.findCorners();
    c.steer();
    c.resolveCollisions();
    c.moveOnMesh();
}

}  // namespace engine::nav
