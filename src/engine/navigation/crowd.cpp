#include "engine/navigation/crowd.h"

#include "engine/log/log.h"
#include "engine/navigation/nav_mesh_impl.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>

#include <algorithm>

namespace engine::nav {

namespace {

// How far from a requested point the mesh is looked for.
constexpr float kSnapExtents[3] = {2.0f, 4.0f, 2.0f};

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

constexpr unsigned char kSteeringFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                                         DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
// The shortcut along an agent's path is looked for every this many updates,
// each agent in its own turn: found a few hundredths of a second later, the
// same path.
constexpr unsigned kShortcutEvery = 4;

dtCrowdAgentParams toDetour(const CrowdAgentParams& p) {
    dtCrowdAgentParams d{};
    // Scene data may hold nonsense; Detour asserts on it.
    d.radius = std::max(0.0f, p.radius);
    d.height = std::max(0.01f, p.height);
    d.maxAcceleration = std::max(0.0f, p.acceleration);
    d.maxSpeed = std::max(0.0f, p.speed);
    d.collisionQueryRange = d.radius * 12.0f + 0.1f;
    d.pathOptimizationRange = d.radius * 30.0f + 0.1f;
    d.separationWeight = 2.0f;
    d.updateFlags = kSteeringFlags;
    d.obstacleAvoidanceType = 0;
    d.queryFilterType = 0;
    return d;
}

bool pending(unsigned char targetState) {
    return targetState == DT_CROWDAGENT_TARGET_REQUESTING || targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

}  // namespace

struct Crowd::Detour {
    dtCrowd* crowd = nullptr;
    const dtNavMeshQuery* query = nullptr;
    unsigned updates = 0;
    ~Detour() { dtFreeCrowd(crowd); }
};

Crowd::Crowd(NavMesh& mesh, int capacity, float maxAgentRadius)
    : detour_(std::make_unique<Detour>()), capacity_(capacity) {
    NavMesh::Impl& m = *mesh.impl_;
    detour_->crowd = dtAllocCrowd();
    if (!detour_->crowd || !m.mesh || !detour_->crowd->init(capacity, maxAgentRadius, m.mesh)) {
        log::error("navigation: the crowd could not be set up; agents will not move");
        dtFreeCrowd(detour_->crowd);
        detour_->crowd = nullptr;
        capacity_ = 0;
        return;
    }
    dtObstacleAvoidanceParams avoidance = avoidanceParams();
    detour_->crowd->setObstacleAvoidanceParams(0, &avoidance);
    detour_->query = detour_->crowd->getNavMeshQuery();
}

Crowd::~Crowd() = default;

int Crowd::add(glm::vec3 position, const CrowdAgentParams& params) {
    dtCrowd* crowd = detour_->crowd;
    if (!crowd) return -1;
    float at[3] = {position.x, position.y, position.z};
    dtPolyRef ref = 0;
    float nearest[3];
    if (dtStatusSucceed(detour_->query->findNearestPoly(at, kSnapExtents, crowd->getFilter(0), &ref, nearest)) && ref)
        dtVcopy(at, nearest);
    dtCrowdAgentParams p = toDetour(params);
    return crowd->addAgent(at, &p);
}

void Crowd::remove(int id) {
    if (detour_->crowd && id >= 0) detour_->crowd->removeAgent(id);
}

void Crowd::setParams(int id, const CrowdAgentParams& params) {
    if (!detour_->crowd || id < 0) return;
    dtCrowdAgentParams p = toDetour(params);
    detour_->crowd->updateAgentParameters(id, &p);
}

bool Crowd::requestMove(int id, glm::vec3 target) {
    dtCrowd* crowd = detour_->crowd;
    if (!crowd || id < 0) return false;
    const float at[3] = {target.x, target.y, target.z};
    dtPolyRef ref = 0;
    float nearest[3];
    if (dtStatusFailed(detour_->query->findNearestPoly(at, kSnapExtents, crowd->getFilter(0), &ref, nearest)) || !ref)
        return false;
    return crowd->requestMoveTarget(id, ref, nearest);
}

void Crowd::clearTarget(int id) {
    if (detour_->crowd && id >= 0) detour_->crowd->resetMoveTarget(id);
}

void Crowd::halt(int id) {
    dtCrowd* crowd = detour_->crowd;
    if (!crowd || id < 0) return;
    crowd->resetMoveTarget(id);
    // The crowd would brake at the agent's acceleration; a halt is immediate.
    dtCrowdAgent* agent = crowd->getEditableAgent(id);
    dtVset(agent->vel, 0, 0, 0);
    dtVset(agent->nvel, 0, 0, 0);
    dtVset(agent->dvel, 0, 0, 0);
}

// Avoidance samples a grid of velocities against the agents and walls near
// an agent; with none near (as found by the last update, which looks
// several metres around) it would only pick the sample nearest the velocity
// wanted, so that velocity is taken as it is.
void Crowd::chooseSteering() {
    dtCrowd* crowd = detour_->crowd;
    const unsigned turn = detour_->updates++ % kShortcutEvery;
    for (int id = 0; id < capacity_; ++id) {
        dtCrowdAgent* a = crowd->getEditableAgent(id);
        if (!a || !a->active) continue;
        unsigned char flags = a->params.updateFlags | kSteeringFlags;
        if (a->nneis == 0 && a->boundary.getSegmentCount() == 0) flags &= ~DT_CROWD_OBSTACLE_AVOIDANCE;
        if (static_cast<unsigned>(id) % kShortcutEvery != turn) flags &= ~DT_CROWD_OPTIMIZE_VIS;
        a->params.updateFlags = flags;
    }
}

void Crowd::update(float deltaTime) {
    if (!detour_->crowd || deltaTime <= 0.0f) return;
    chooseSteering();
    detour_->crowd->update(deltaTime, nullptr);
}

CrowdAgentState Crowd::state(int id) const {
    CrowdAgentState s;
    dtCrowd* crowd = detour_->crowd;
    if (!crowd || id < 0) return s;
    const dtCrowdAgent* a = crowd->getAgent(id);
    if (!a || !a->active) return s;
    s.onMesh = a->state != DT_CROWDAGENT_STATE_INVALID;
    s.position = {a->npos[0], a->npos[1], a->npos[2]};
    s.velocity = {a->vel[0], a->vel[1], a->vel[2]};
    s.pathPending = pending(a->targetState);
    s.hasPath = a->targetState == DT_CROWDAGENT_TARGET_VALID;
    s.partial = s.hasPath && a->partial;
    if (s.hasPath) {
        // Along the corners the crowd keeps; past the last one, straight to the goal.
        const float* from = a->npos;
        float distance = 0.0f;
        for (int i = 0; i < a->ncorners; ++i) {
            const float* corner = &a->cornerVerts[i * 3];
            distance += dtVdist2D(from, corner);
            from = corner;
        }
        bool endInView = a->ncorners > 0 && (a->cornerFlags[a->ncorners - 1] & DT_STRAIGHTPATH_END);
        if (!endInView) distance += dtVdist2D(from, a->corridor.getTarget());
        s.remainingDistance = distance;
    }
    return s;
}

}  // namespace engine::nav
