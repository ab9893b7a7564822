/*
 * Passes a component's lookups to its scene object, and its delayed calls and routines to the
 * world with itself as the owner. Most of these follow object_ unchecked, so the component must
 * already be attached; setEnabled() and isActiveAndEnabled() also work before that.
 */
#include "engine/core/component.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace engine {

Transform& Component::transform() const {
    return object_->transform();
}
World& Component::world() const {
    return object_->world();
}
const Clock& Component::time() const {
    return object_->world().time();
}
const std::string& Component::name() const {
    return object_->name();
}
const std::string& Component::tag() const {
    return object_->tag();
}

// A repeated value returns early, so the world hears only of real changes. With no object yet,
// just the flag is stored.
void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (object_) object_->world().setComponentEnabled(*this, enabled);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && object_ && object_->activeInHierarchy();
}

void Component::callLater(std::string_view method, float delaySeconds) {
    world().scheduleCall(*this, method, delaySeconds);
}
void Component::cancelCalls(std::string_view method) {
    world().cancelCalls(*this, method);
}
bool Component::isCallPending(std::string_view method) const {
    return world().isCallPending(*this, method);
}

void Component::startRoutine(std::string_view name, Routine routine) {
    world().startRoutine(*this, name, std::move(routine));
}
// An empty name is ignored here because the world receives an empty name from stopAllRoutines() as
// the request to stop everything.
void Component::stopRoutine(std::string_view name) {
    if (!name.empty()) world().stopRoutines(*this, name);
}
void Component::stopAllRoutines() {
    world().stopRoutines(*this, {});
}
bool Component::isRoutineRunning(std::string_view name) const {
    return world().isRoutineRunning(*this, name);
}

}  // namespace engine
