/*
 * Stores named parameters in one list per type and turns integer changes into cross-fades. The
 * setters go through assign and the getters through find, both linear searches by name. Only
 * setInteger acts on the result of assign: it runs through the transitions registered with
 * onInteger and fades the Animation on the same object. Float and bool changes are just stored.
 */
#include "engine/animation/state_animator.h"

#include "engine/animation/animation.h"
#include "engine/core/scene_object.h"

namespace engine {

template <typename T>
const StateAnimator::Parameter<T>* StateAnimator::find(const std::vector<Parameter<T>>& list, std::string_view name) {
    for (const auto& p : list)
        if (p.name == name) return &p;
    return nullptr;
}

// Adding a missing name counts as a change even when the value equals the default. A first
// setInteger to 0 therefore fires transitions for 0, although getInteger already read 0 before it.
template <typename T>
bool StateAnimator::assign(std::vector<Parameter<T>>& list, std::string_view name, T value) {
    for (auto& p : list) {
        if (p.name != name) continue;
        if (p.value == value) return false;
        p.value = value;
        return true;
    }
    list.push_back({std::string(name), value});
    return true;
}

void StateAnimator::setInteger(std::string_view name, int value) {
    // Setting the same value every frame stops here, so a running fade is not started over.
    if (!assign(integers_, name, value)) return;
    for (const Transition& t : transitions_) {
        // There is no early exit: every transition matching both name and value fires, in the
        // order added.
        if (t.parameter != name || t.value != value) continue;
        if (auto* animation = object().getComponent<Animation>()) animation->crossFade(t.clip, t.fadeLength);
    }
}

int StateAnimator::getInteger(std::string_view name) const {
    const auto* p = find(integers_, name);
    return p ? p->value : 0;
}

bool StateAnimator::hasInteger(std::string_view name) const {
    return find(integers_, name) != nullptr;
}

void StateAnimator::setFloat(std::string_view name, float value) {
    assign(floats_, name, value);
}

float StateAnimator::getFloat(std::string_view name) const {
    const auto* p = find(floats_, name);
    return p ? p->value : 0.0f;
}

void StateAnimator::setBool(std::string_view name, bool value) {
    assign(bools_, name, value);
}

bool StateAnimator::getBool(std::string_view name) const {
    const auto* p = find(bools_, name);
    return p && p->value;
}

// Registering does not look at the current value; the transition waits for the next change to it.
void StateAnimator::onInteger(std::string parameter, int value, std::string clip, float fadeLength) {
    transitions_.push_back({std::move(parameter), value, std::move(clip), fadeLength});
}

void StateAnimator::describe(Describe<StateAnimator>& d) {
    d.method("setInteger", &StateAnimator::setIntegerNamed);
    d.method("getInteger", &StateAnimator::getIntegerNamed);
    d.method("setFloat", &StateAnimator::setFloatNamed);
    d.method("getFloat", &StateAnimator::getFloatNamed);
    d.method("setBool", &StateAnimator::setBoolNamed);
    d.method("getBool", &StateAnimator::getBoolNamed);
}

}  // namespace engine
