/*
 * Passes an agent's calls on to the navigation system it is registered with, and lists its fields
 * and methods by name. The registration is filled when enabling adds the agent and cleared on
 * removal; outside that span, destination and warp requests return false.
 */
#include "engine/navigation/nav_mesh_agent.h"

#include "engine/navigation/navigation_system.h"

namespace engine {

bool NavMeshAgent::setDestination(glm::vec3 target) {
    if (!registration_.system) return false;
    return registration_.system->requestDestination(*this, target);
}

void NavMeshAgent::resetPath() {
    if (registration_.system) registration_.system->resetPath(*this);
}

// The flag is written first because applyStopped compares it with the slot's copy. Without a
// system it still counts, since addAgent reads it later.
void NavMeshAgent::setStopped(bool stopped) {
    isStopped = stopped;
    if (registration_.system) registration_.system->applyStopped(*this);
}

bool NavMeshAgent::warp(glm::vec3 position) {
    if (!registration_.system) return false;
    return registration_.system->warp(*this, position);
}

void NavMeshAgent::onEnable() {
    navigationOf(world()).addAgent(*this);
}

void NavMeshAgent::onDisable() {
    if (registration_.system) registration_.system->removeAgent(*this);
}

void NavMeshAgent::describe(Describe<NavMeshAgent>& d) {
    d.field("speed", &NavMeshAgent::speed);
    d.field("acceleration", &NavMeshAgent::acceleration);
    d.field("angularSpeed", &NavMeshAgent::angularSpeed);
    d.field("stoppingDistance", &NavMeshAgent::stoppingDistance);
    d.field("radius", &NavMeshAgent::radius);
    d.field("height", &NavMeshAgent::height);
    d.field("isStopped", &NavMeshAgent::isStopped);
    // A plain write here is noticed at the next frame, when the system compares it with the last
    // requested point.
    d.field("destination", &NavMeshAgent::destination);
    d.field("velocity", &NavMeshAgent::velocity);
    d.field("remainingDistance", &NavMeshAgent::remainingDistance);
    d.field("hasPath", &NavMeshAgent::hasPath);
    d.field("pathPending", &NavMeshAgent::pathPending);
    d.method("SetDestination", &NavMeshAgent::setDestination);
    d.method("ResetPath", &NavMeshAgent::resetPath);
    d.method("Warp", &NavMeshAgent::warp);
}

}  // namespace engine
