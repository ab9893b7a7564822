#pragma once
// Component: the base of everything attached to a scene object. Hooks are
// optional; the world calls only the ones a type overrides (see World).

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/type_info.h"

#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

class Collider;
class SceneObject;
class Transform;
class World;
struct Clock;

class Component : public Object {
public:
    Component() = default;
    Component(const Component& other) : Object(other), enabled_(other.enabled_) {}
    Component& operator=(const Component&) = delete;
    ~Component() override = default;

    virtual const TypeInfo& typeInfo() const = 0;
    // Labels, images, overlays and renderers: something a player can see.
    virtual bool drawsSomething() const { return false; }

    SceneObject& object() const { return *object_; }
    Transform& transform() const;
    World& world() const;
    const Clock& time() const;
    const std::string& name() const;
    std::string displayName() const override { return name(); }
    const std::string& tag() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled, and the object active in the hierarchy: the hooks run.
    bool isActiveAndEnabled() const;

    // Engine-called steps, all optional.
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void fixedUpdate() {}
    virtual void onTriggerEnter(Collider&) {}
    virtual void onDisable() {}
    virtual void onDestroy() {}

    // Delayed calls of a described operation, on scaled time. Each call is
    // independent: scheduling twice runs twice.
    void callLater(std::string_view method, float delaySeconds);
    // Cancels pending calls of that operation (all operations when empty).
    void cancelCalls(std::string_view method = {});
    bool isCallPending(std::string_view method = {}) const;

    // Routines by name. Starting runs the routine up to its first wait.
    void startRoutine(std::string_view name, Routine routine);
    void stopRoutine(std::string_view name);
    void stopAllRoutines();
    bool isRoutineRunning(std::string_view name) const;

private:
    friend class World;
    friend class SceneObject;
    SceneObject* object_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableNotified_ = false;  // onEnable ran and onDisable has not
    bool destroyNotified_ = false;
};

// Declares the type's name and its reflection table. Put it first in the
// class body: DH_COMPONENT(FPSPlayer)
#define DH_COMPONENT(Type)                                \
public:                                                   \
    static constexpr const char* kTypeName = #Type;       \
    const ::engine::TypeInfo& typeInfo() const override { \
        return ::engine::typeInfoOf<Type>();              \
    }                                                     \
                                                          \
private:

template <typename T>
const TypeInfo& typeInfoOf();

enum HookBits : unsigned {
    kHookUpdate = 1u << 0,
    kHookLateUpdate = 1u << 1,
    kHookFixedUpdate = 1u << 2,
};

// Which hooks T overrides: a member pointer names the class that declared it.
template <typename T>
constexpr unsigned hookMaskOf() {
    unsigned mask = 0;
    if constexpr (!std::is_same_v<decltype(&T::update), decltype(&Component::update)>) mask |= kHookUpdate;
    if constexpr (!std::is_same_v<decltype(&T::lateUpdate), decltype(&Component::lateUpdate)>) mask |= kHookLateUpdate;
    if constexpr (!std::is_same_v<decltype(&T::fixedUpdate), decltype(&Component::fixedUpdate)>)
        mask |= kHookFixedUpdate;
    return mask;
}

}  // namespace engine
