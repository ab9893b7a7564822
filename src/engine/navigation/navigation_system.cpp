#include "engine/navigation/navigation_system.h"

#include "engine/core/transform.h"
#include "engine/log/log.h"
#include "engine/navigation/crowd.h"
#include "engine/navigation/nav_mesh_agent.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>

#include <algorithm>
#include <cstdint>

namespace engine {

namespace {
// An agent this close to its destination has arrived, whatever its stopping distance.
constexpr float kArrivalDistance = 0.05f;
// Slower than this an agent keeps the way it faces.
constexpr float kTurnMinSpeed = 0.1f;
// A transform moved further than this by someone else is a teleport.
constexpr float kMovedElsewhere = 1.0e-3f;
// Headings closer than this (the cosine of about a quarter degree) are one way.
constexpr float kSameWay = 0.99999f;

nav::CrowdAgentParams paramsOf(const NavMeshAgent& a) {
    return {a.radius, a.height, a.speed, a.acceleration};
}

float distance2D(glm::vec3 a, glm::vec3 b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}
}  // namespace

struct NavigationSystem::Slot {
    NavMeshAgent* agent = nullptr;
    int crowdId = -1;
    nav::CrowdAgentParams params;
    bool stopped = false;
    bool moving = false;        // has a destination it has not reached
    glm::vec3 requested{0.0f};  // that destination
    glm::vec3 written{0.0f};    // where this system last put the object
    std::uint64_t writtenStamp = 0;
    glm::quat writtenRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 facing{0.0f};  // the way it was last turned to face in full
    bool faced = false;
    int stepEvery = 1;  // as the crowd was last told
    int stepPhase = 0;
};

NavigationSystem::NavigationSystem(NavigationOptions options) : options_(options) {
    slots_.reserve(static_cast<std::size_t>(std::max(1, options_.maxAgents)));
}

NavigationSystem::~NavigationSystem() {
    for (Slot& s : slots_) s.agent->registration_.clear();
}

int NavigationSystem::agentCount() const {
    return static_cast<int>(slots_.size());
}

NavigationSystem& navigationOf(World& world) {
    if (auto* system = world.findSystem<NavigationSystem>()) return *system;
    return world.addSystem<NavigationSystem>();
}

// ---- the mesh ----------------------------------------------------------------

void NavigationSystem::setMesh(std::unique_ptr<NavMesh> mesh) {
    crowd_.reset();
    for (Slot& s : slots_) s.crowdId = -1;
    mesh_ = std::move(mesh);
    if (!mesh_) return;
    crowd_ = std::make_unique<nav::Crowd>(*mesh_, options_.maxAgents, options_.maxAgentRadius);
    warnedFull_ = false;
    for (Slot& s : slots_) join(s);
}

void NavigationSystem::clearMesh() {
    setMesh(nullptr);
}

void NavigationSystem::beforeSceneUnload(World&) {
    clearMesh();
}

// ---- agents --------------------------------------------------------------------

NavigationSystem::Slot& NavigationSystem::slotOf(NavMeshAgent& agent) {
    return slots_[static_cast<std::size_t>(agent.registration_.slot)];
}

void NavigationSystem::addAgent(NavMeshAgent& agent) {
    if (agent.registration_.system) return;
    Slot s;
    s.agent = &agent;
    s.params = paramsOf(agent);
    s.stopped = agent.isStopped;
    s.requested = agent.destination;
    agent.hasPath = false;
    agent.pathPending = false;
    agent.remainingDistance = 0.0f;
    agent.velocity = glm::vec3(0.0f);
    agent.registration_.system = this;
    agent.registration_.slot = static_cast<int>(slots_.size());
    slots_.push_back(s);
    if (crowd_) join(slots_.back());
}

void NavigationSystem::removeAgent(NavMeshAgent& agent) {
    if (agent.registration_.system != this) return;
    std::size_t index = static_cast<std::size_t>(agent.registration_.slot);
    if (crowd_ && slots_[index].crowdId >= 0) crowd_->remove(slots_[index].crowdId);
    if (index + 1 != slots_.size()) {
        slots_[index] = slots_.back();
        slots_[index].agent->registration_.slot = static_cast<int>(index);
    }
    slots_.pop_back();
    agent.registration_.clear();
    agent.hasPath = false;
    agent.pathPending = false;
    agent.velocity = glm::vec3(0.0f);
}

void NavigationSystem::join(Slot& s) {
    NavMeshAgent& a = *s.agent;
    Transform& t = a.transform();
    s.params = paramsOf(a);
    s.crowdId = crowd_->add(t.position(), s.params);
    s.stepEvery = 1;
    s.stepPhase = 0;
    if (s.crowdId < 0) {
        if (!warnedFull_) {
            log::warning("navigation: more than {} agents; '{}' and any later ones stand still", crowd_->capacity(),
                         a.name());
            warnedFull_ = true;
        }
        return;
    }
    nav::CrowdAgentState state = crowd_->state(s.crowdId);
    if (state.onMesh) t.setPosition(state.position);
    s.written = t.position();
    s.writtenStamp = t.changeStamp();
    s.writtenRotation = t.rotation();
    s.faced = false;
    if (s.stopped) crowd_->halt(s.crowdId);
    if (s.moving && !sendDestination(s)) s.moving = false;
}

bool NavigationSystem::sendDestination(Slot& s) {
    if (s.stopped) return mesh_->nearestPoint(s.requested).has_value();
    return crowd_->requestMove(s.crowdId, s.requested);
}

bool NavigationSystem::requestDestination(NavMeshAgent& agent, glm::vec3 target) {
    Slot& s = slotOf(agent);
    // Asked again for where it is already going (some walkers ask every frame): no new path.
    if (s.moving && target == s.requested) return true;
    agent.destination = target;
    s.requested = target;
    bool accepted = true;
    if (crowd_) {
        accepted = s.crowdId >= 0 && sendDestination(s);
    }
    // Without a mesh yet the request waits for it.
    s.moving = accepted;
    agent.pathPending = accepted && !s.stopped;
    if (accepted) agent.remainingDistance = distance2D(agent.transform().position(), target);
    return accepted;
}

void NavigationSystem::resetPath(NavMeshAgent& agent) {
    Slot& s = slotOf(agent);
    s.moving = false;
    if (crowd_ && s.crowdId >= 0) crowd_->clearTarget(s.crowdId);
    agent.hasPath = false;
    agent.pathPending = false;
    agent.remainingDistance = 0.0f;
}

void NavigationSystem::applyStopped(NavMeshAgent& agent) {
    Slot& s = slotOf(agent);
    if (agent.isStopped == s.stopped) return;
    s.stopped = agent.isStopped;
    if (!crowd_ || s.crowdId < 0) return;
    if (s.stopped) {
        crowd_->halt(s.crowdId);
        agent.velocity = glm::vec3(0.0f);
    } else if (s.moving) {
        s.moving = crowd_->requestMove(s.crowdId, s.requested);
        agent.pathPending = s.moving;
    }
}

bool NavigationSystem::warp(NavMeshAgent& agent, glm::vec3 position) {
    Slot& s = slotOf(agent);
    Transform& t = agent.transform();
    if (!crowd_ || s.crowdId < 0) {
        t.setPosition(position);
        return false;
    }
    if (!mesh_->nearestPoint(position)) return false;
    crowd_->remove(s.crowdId);
    t.setPosition(position);
    join(s);
    return s.crowdId >= 0;
}

// ---- the frame -----------------------------------------------------------------

void NavigationSystem::pushChanges(Slot& s) {
    NavMeshAgent& a = *s.agent;
    nav::CrowdAgentParams params = paramsOf(a);
    if (!(params == s.params)) {
        crowd_->setParams(s.crowdId, params);
        s.params = params;
    }
    if (a.stepEvery != s.stepEvery || a.stepPhase != s.stepPhase) {
        crowd_->setStepping(s.crowdId, a.stepEvery, a.stepPhase);
        s.stepEvery = a.stepEvery;
        s.stepPhase = a.stepPhase;
    }
    if (a.isStopped != s.stopped) applyStopped(a);
    if (a.destination != s.requested) requestDestination(a, a.destination);

    Transform& t = a.transform();
    if (t.changeStamp() != s.writtenStamp) {
        glm::vec3 now = t.position();
        if (glm::length(now - s.written) > kMovedElsewhere) {
            warp(a, now);
        } else {
            s.writtenStamp = t.changeStamp();
        }
    }
}

void NavigationSystem::pullState(Slot& s) {
    NavMeshAgent& a = *s.agent;
    nav::CrowdAgentState state = crowd_->state(s.crowdId);
    if (!state.onMesh) return;
    a.velocity = state.velocity;

    if (s.moving && !s.stopped) {
        a.pathPending = state.pathPending;
        a.hasPath = state.hasPath;
        // While the full path is still being planned, the straight distance is the best guess.
        a.remainingDistance = state.hasPath ? state.remainingDistance : distance2D(state.position, s.requested);
        bool failed = !state.hasPath && !state.pathPending;
        bool arrived = state.hasPath && a.remainingDistance <= std::max(a.stoppingDistance, kArrivalDistance);
        if (failed || arrived) {
            crowd_->clearTarget(s.crowdId);
            s.moving = false;
            a.hasPath = false;
            a.pathPending = false;
            if (failed) a.remainingDistance = 0.0f;
        }
    }

    // Not its turn this frame: it stays as it was put.
    if (state.steppedTime <= 0.0f) return;
    Transform& t = a.transform();
    glm::vec3 heading{state.velocity.x, 0.0f, state.velocity.z};
    float headingSpeed = glm::length(heading);
    bool turns = headingSpeed > kTurnMinSpeed;
    // A resting agent leaves its transform (and whatever follows it) untouched.
    if (!turns && state.position == s.written) return;
    // Nobody else turned it since: the rotation written last is the one it has.
    const bool ours = t.changeStamp() == s.writtenStamp;
    glm::quat rotation = ours ? s.writtenRotation : t.rotation();
    if (turns) {
        const glm::vec3 facing = heading / headingSpeed;
        // Facing in full the way it goes on: nothing to turn.
        if (!ours || !s.faced || glm::dot(facing, s.facing) < kSameWay) {
            const glm::quat wanted = lookRotation(facing);
            const float step = a.angularSpeed * state.steppedTime;
            const float angle = angleBetween(rotation, wanted);
            s.faced = angle <= step;
            s.facing = facing;
            rotation = s.faced ? wanted : glm::slerp(rotation, wanted, step / angle);
        }
    }
    t.setPositionAndRotation(state.position, rotation);
    // As the crowd has it: read back through the parents it could differ in
    // the last bit, and a resting agent would be written again every frame.
    s.written = state.position;
    s.writtenStamp = t.changeStamp();
    s.writtenRotation = rotation;
}

void NavigationSystem::beginFrame(World& world) {
    if (!crowd_) return;
    for (Slot& s : slots_)
        if (s.crowdId >= 0) pushChanges(s);
    float deltaTime = world.time().deltaTime;
    if (deltaTime <= 0.0f) return;
    crowd_->update(deltaTime, world.time().frameCount);
    for (Slot& s : slots_)
        if (s.crowdId >= 0) pullState(s);
}

}  // namespace engine
