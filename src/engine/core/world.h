#pragma once
// World: owns every scene object, runs the frame loop in a fixed order, and
// holds the clock, the controls, the scene list and the engine's systems.
//
// One frame (tick):
//   1. systems route input (platform events, interface taps), then the
//      controls latch what the sources wrote (pressed/released hold this frame)
//   2. fixed steps for the accumulated scaled time (at most 8): fixedUpdate(),
//      then each system's fixed step (physics, trigger events)
//   3. start() for components not yet started; update() for all, creation order
//   4. due routines resume; due delayed calls and timed destroys run
//   5. background scene loading advances
//   6. lateUpdate()
//   7. deferred destruction; a requested scene change happens
//   8. each system's end of frame (physics sync, render, audio); preferences

#include "engine/core/component.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scene_object.h"
#include "engine/input/virtual_controls.h"
#include "engine/time/clock.h"

#include <glm/gtc/quaternion.hpp>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class PreferenceStore;
class Random;
class World;

// An engine module that takes part in the frame (physics, audio, render...).
// Systems may be added at any time, also from inside another system's step.
class System {
public:
    virtual ~System() = default;
    // Frame step 1, before the controls latch: input routing, event dispatch.
    virtual void beginFrame(World&) {}
    virtual void fixedStep(World&, float /*fixedDeltaTime*/) {}
    virtual void endFrame(World&) {}
    // Before a scene's objects are destroyed by a scene switch.
    virtual void beforeSceneUnload(World&) {}
};

struct WorldOptions {
    bool headless = true;
    PreferenceStore* prefs = nullptr;  // not owned; an in-memory store is made when null
    std::uint64_t seed = 1;
};

class World {
public:
    explicit World(WorldOptions options = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    bool headless() const { return headless_; }
    Clock& clock() { return clock_; }
    const Clock& time() const { return clock_; }
    VirtualControls& controls() { return controls_; }
    const VirtualControls& controls() const { return controls_; }
    PreferenceStore& prefs() { return *prefs_; }
    Random& random() { return *random_; }
    SceneManager& scenes() { return scenes_; }

    template <typename S, typename... Args>
    S& addSystem(Args&&... args) {
        auto system = std::make_unique<S>(std::forward<Args>(args)...);
        S& ref = *system;
        std::size_t id = systemId<S>();
        if (systemsById_.size() <= id) systemsById_.resize(id + 1, nullptr);
        systemsById_[id] = &ref;
        systems_.push_back(std::move(system));
        return ref;
    }
    template <typename S>
    S* findSystem() const {
        std::size_t id = systemId<S>();
        return id < systemsById_.size() ? static_cast<S*>(systemsById_[id]) : nullptr;
    }

    // Objects.
    SceneObject& createObject(std::string name, SceneObject* parent = nullptr);
    // Deep copy of an object with its children and components; references
    // that point inside the copied tree point at the copies.
    SceneObject& instantiate(const SceneObject& original, std::optional<glm::vec3> position = {},
                             std::optional<glm::quat> rotation = {}, SceneObject* parent = nullptr);
    // An object (with its children) or a component; happens at the end of the
    // frame, or after `delaySeconds` of scaled time.
    void destroy(Object& target, float delaySeconds = 0.0f);
    // A top-level object that survives scene loads.
    void keepOnLoad(SceneObject& object);
    // Every live object in creation order.
    const std::vector<std::unique_ptr<SceneObject>>& objects() const { return objects_; }

    // Finds see active objects only, as the game's rules expect.
    SceneObject* find(std::string_view nameOrPath) const;
    SceneObject* findWithTag(std::string_view tag) const;
    void findAllWithTag(std::string_view tag, std::vector<SceneObject*>& out) const;
    // For tools and scripts: active first, else the first inactive match.
    SceneObject* findAny(std::string_view nameOrPath) const;
    SceneObject* findAnyWithTag(std::string_view tag) const;
    template <typename T>
    T* findComponent(bool includeInactive = false) const {
        for (const auto& o : objects_) {
            if (!includeInactive && !visibleToFinds(*o)) continue;
            if (auto* t = o->getComponent<T>()) return t;
        }
        return nullptr;
    }

    // While a batch is open, awake() and onEnable() of new components wait
    // until it closes, so builders can set fields first (scene loads, copies).
    void beginBatch();
    void endBatch();

    // One frame of `unscaledDeltaTime` real seconds (capped at maximumDeltaTime).
    void tick(float unscaledDeltaTime);

    // Used by Component.
    void scheduleCall(Component& owner, std::string_view method, float delaySeconds);
    void cancelCalls(const Component& owner, std::string_view method);
    bool isCallPending(const Component& owner, std::string_view method) const;
    void startRoutine(Component& owner, std::string_view name, Routine routine);
    void stopRoutines(const Component& owner, std::string_view name);  // all when name empty
    bool isRoutineRunning(const Component& owner, std::string_view name) const;

    // Grows whenever any transform or layer changes, so caches of placement
    // (physics, render) can skip their checks when nothing moved.
    std::uint64_t sceneEditCount() const { return sceneEdits_; }

private:
    friend class SceneObject;
    friend class Component;
    friend class SceneManager;
    friend class Transform;

    static std::size_t nextSystemId();
    // Active in the hierarchy and not going away with this frame.
    static bool visibleToFinds(const SceneObject& object);
    template <typename S>
    static std::size_t systemId() {
        static const std::size_t id = nextSystemId();
        return id;
    }

    void attachComponent(SceneObject& object, std::unique_ptr<Component> component);
    void activationChanged(SceneObject& object);
    void setComponentEnabled(Component& component, bool enabled);
    void wake(Component& component);
    void wakeAndEnable(Component& component);
    void enableNotify(Component& component);
    void disableNotify(Component& component);
    void stopRoutinesOf(const Component& owner);

    // What a find by tag may answer differently after: an object made,
    // destroyed, re-tagged, re-parented or switched on or off.
    void findsChanged() { ++findEdits_; }

    void runFixedSteps();
    void runStarts();
    void runRoutines();
    void runDelayedCalls();
    void runDestruction();
    void destroyObjectNow(SceneObject& object);
    void destroyComponentNow(Component& component);
    void unloadSceneObjects();
    static void compact(std::vector<Component*>& list);

    bool headless_;
    Clock clock_;
    VirtualControls controls_;
    std::unique_ptr<PreferenceStore> ownedPrefs_;
    PreferenceStore* prefs_;
    std::unique_ptr<Random> random_;
    SceneManager scenes_{*this};
    std::vector<std::unique_ptr<System>> systems_;
    std::vector<System*> systemsById_;

    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<Component*> updaters_;
    std::vector<Component*> lateUpdaters_;
    std::vector<Component*> fixedUpdaters_;
    std::vector<Component*> pendingStart_;
    bool startsMayBeDue_ = false;  // something may have become ready to start since the last pass
    bool listsNeedCompaction_ = false;
    bool objectsNeedCompaction_ = false;

    int batchDepth_ = 0;
    std::vector<Component*> batchWaiting_;

    struct DelayedCall {
        Component* owner;
        std::shared_ptr<LifeToken> alive;
        const MethodInfo* method;
        double due;
        bool cancelled;
    };
    std::vector<DelayedCall> calls_;

    struct TimedDestroy {
        std::shared_ptr<LifeToken> alive;
        double due;
    };
    std::vector<TimedDestroy> timedDestroys_;
    std::vector<std::shared_ptr<LifeToken>> pendingDestroy_;

    std::vector<std::unique_ptr<RoutineSlot>> routines_;
    RoutineSlot* runningRoutine_ = nullptr;

    // Finds by tag are asked every frame for the same few tags: each answer
    // holds until findsChanged.
    struct TagAnswer {
        std::string tag;
        SceneObject* object = nullptr;
        std::uint64_t edits = ~std::uint64_t{0};
    };
    mutable std::array<TagAnswer, 4> tagAnswers_{};
    mutable std::size_t nextTagAnswer_ = 0;
    std::uint64_t findEdits_ = 0;

    double fixedAccumulator_ = 0.0;
    std::uint64_t sceneEdits_ = 0;
};

}  // namespace engine
