#pragma once
// PathMover: walks the NavMeshAgent on its object along a WaypointPath,
// waypoint by waypoint, over the navigation mesh.
//
// setPath stops, takes the new path from its first waypoint, turns on
// `onStart` and `moveToPath` and starts: with `moveToPath` the agent first
// walks over the mesh to the path's current waypoint; without it, it is put
// there at once. At the last waypoint the path starts again (Loop) or turns
// back (PingPong). The speed given with changeSpeed stays for later paths.

#include "engine/core/component.h"
#include "engine/core/describe.h"
#include "engine/core/object.h"

namespace engine {

class NavMeshAgent;
class WaypointPath;

enum class PathLoopType { Loop, PingPong };

class PathMover : public Component {
    DH_COMPONENT(PathMover)
public:
    Ref<WaypointPath> pathContainer;
    // Start moving when the mover itself starts.
    bool onStart = false;
    // Walk to the path over the mesh before following it.
    bool moveToPath = false;
    // The waypoint being walked to.
    int currentPoint = 0;
    PathLoopType loopType = PathLoopType::Loop;
    // The agent's speed, units per second; negative until the mover first
    // starts, which then takes the agent's own.
    float speed = -1.0f;
    // A waypoint counts as reached this close; the agent walks on without stopping.
    float reachDistance = 0.5f;

    void setPath(WaypointPath& path);
    void startMove();
    void stop();
    void changeSpeed(float value);
    bool isMoving() const { return moving_; }

    void awake() override;
    void start() override;
    void update() override;

    static void describe(Describe<PathMover>& d);

private:
    // For scripts: a WaypointPath, or an object that carries one.
    void setPathFrom(Ref<Object> path);
    NavMeshAgent* agent();
    void headFor(int index);
    void advance(int waypointCount);
    void applySpeed();

    Ref<NavMeshAgent> agent_;
    bool moving_ = false;
    int direction_ = 1;  // PingPong: +1 along the path, -1 back
    float appliedSpeed_ = -1.0f;
};

}  // namespace engine
