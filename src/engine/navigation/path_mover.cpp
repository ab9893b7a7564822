#include "engine/navigation/path_mover.h"

#include "engine/core/scene_object.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/waypoint_path.h"

#include <algorithm>

namespace engine {

// Always looked up afresh: a copy (instantiate) must not steer the original's agent.
void PathMover::awake() {
    agent_ = object().getComponent<NavMeshAgent>();
}

NavMeshAgent* PathMover::agent() {
    // Looked up again while missing: the agent may be added after the mover.
    if (!agent_) agent_ = object().getComponent<NavMeshAgent>();
    return agent_.get();
}

void PathMover::start() {
    if (NavMeshAgent* a = agent(); a && speed < 0.0f) speed = a->speed;
    applySpeed();
    if (onStart) startMove();
}

void PathMover::setPath(WaypointPath& path) {
    stop();
    pathContainer = &path;
    currentPoint = 0;
    direction_ = 1;
    onStart = true;
    moveToPath = true;
    startMove();
}

void PathMover::setPathFrom(Ref<Object> path) {
    Object* target = path.get();
    WaypointPath* waypoints = dynamic_cast<WaypointPath*>(target);
    if (auto* holder = dynamic_cast<SceneObject*>(target)) waypoints = holder->getComponent<WaypointPath>();
    if (waypoints) {
        setPath(*waypoints);
    } else {
        stop();
    }
}

void PathMover::startMove() {
    NavMeshAgent* a = agent();
    WaypointPath* path = pathContainer.get();
    if (!a || !path || path->waypointCount() == 0) return;
    currentPoint = std::clamp(currentPoint, 0, path->waypointCount() - 1);
    moving_ = true;
    applySpeed();
    if (!moveToPath) {
        a->warp(path->waypoint(currentPoint));
        advance(path->waypointCount());
    }
    // Destination first, then release: the agent plans one path, not two.
    headFor(currentPoint);
    a->setStopped(false);
}

void PathMover::stop() {
    moving_ = false;
    NavMeshAgent* a = agent();
    if (a && a->isActiveAndEnabled()) a->setStopped(true);
}

void PathMover::changeSpeed(float value) {
    speed = value;
    applySpeed();
}

void PathMover::applySpeed() {
    NavMeshAgent* a = agent();
    if (!a || speed < 0.0f) return;
    a->speed = speed;
    appliedSpeed_ = speed;
}

void PathMover::headFor(int index) {
    if (NavMeshAgent* a = agent()) a->setDestination(pathContainer->waypoint(index));
}

void PathMover::advance(int waypointCount) {
    if (waypointCount < 2) return;
    if (loopType == PathLoopType::Loop) {
        currentPoint = (currentPoint + 1) % waypointCount;
        return;
    }
    if (currentPoint + direction_ < 0 || currentPoint + direction_ >= waypointCount) direction_ = -direction_;
    currentPoint += direction_;
}

void PathMover::update() {
    // A speed written by a script or data file reaches the agent too.
    if (speed != appliedSpeed_) applySpeed();
    if (!moving_) return;
    NavMeshAgent* a = agent();
    WaypointPath* path = pathContainer.get();
    if (!a || !path || !a->isActiveAndEnabled()) return;
    int count = path->waypointCount();
    if (count == 0) {
        stop();
        return;
    }
    if (a->pathPending || a->remainingDistance > reachDistance) return;
    // A script may have written any number, or the path lost waypoints since.
    currentPoint = std::clamp(currentPoint, 0, count - 1);
    if (count == 1) return;  // arrived at the only waypoint: stay
    advance(count);
    headFor(currentPoint);
}

void PathMover::describe(Describe<PathMover>& d) {
    d.field("pathContainer", &PathMover::pathContainer);
    d.field("onStart", &PathMover::onStart);
    d.field("moveToPath", &PathMover::moveToPath);
    d.field("currentPoint", &PathMover::currentPoint);
    d.field("loopType", &PathMover::loopType);
    d.field("speed", &PathMover::speed);
    d.field("reachDistance", &PathMover::reachDistance);
    d.method("SetPath", &PathMover::setPathFrom);
    d.method("Stop", &PathMover::stop);
    d.method("ChangeSpeed", &PathMover::changeSpeed);
}

}  // namespace engine
