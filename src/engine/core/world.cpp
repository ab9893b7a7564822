/*
 * Drives the life of scene objects and their components: creation, waking, starting, per-frame
 * updates, routines, delayed calls and destruction. Attaching a component files it in per-hook
 * lists that tick walks; hooks run from those walks may create, switch or destroy things, so loops
 * go by index and removal is deferred. destroy only queues a target, and runDestruction later
 * takes it apart, blanks its list entries and compacts the lists once no walk is using them. Two
 * flags save work between frames: startsMayBeDue_ lets runStarts return early, and the findEdits_
 * counter tells cached tag answers whether they still hold.
 */
#include "engine/core/world.h"

#include "engine/log/log.h"
#include "engine/prefs/preference_store.h"
#include "engine/random/random.h"

#include <algorithm>
#include <unordered_map>

namespace engine {

namespace {
// Bounds the work of one frame: without a cap, slow steps would lengthen the frame, which would
// then call for still more steps.
constexpr int kMaxFixedStepsPerFrame = 8;
}  // namespace

std::size_t World::nextSystemId() {
    // One counter for all system types. systemId asks once per type and keeps the answer, so a
    // type has the same index in every World, and systemsById_ may hold null gaps for types a
    // World lacks.
    static std::size_t next = 0;
    return next++;
}

World::World(WorldOptions options)
    : headless_(options.headless), prefs_(options.prefs), random_(std::make_unique<Random>(options.seed)) {
    // prefs_ is valid from here on, whether it points at the caller's store or at the one owned by
    // this World.
    if (!prefs_) {
        ownedPrefs_ = PreferenceStore::inMemory();
        prefs_ = ownedPrefs_.get();
    }
    updaters_.reserve(1024);
    lateUpdaters_.reserve(256);
    fixedUpdaters_.reserve(256);
    calls_.reserve(64);
}

World::~World() {
    // Scene objects go first, while the systems their components talk to still exist.
    for (auto& slot : routines_) slot->stopRequested = true;
    // Frees the routine frames while the components they may point into are still alive.
    routines_.clear();
    // Hooks may still create objects or components: walk by index, and
    // never call a hook twice.
    for (std::size_t i = 0; i < objects_.size(); ++i)
        for (std::size_t k = 0; k < objects_[i]->components_.size(); ++k) {
            Component& c = *objects_[i]->components_[k];
            // A full pass of onDisable comes before the first onDestroy, so no component sees
            // another's onDestroy before its own onDisable.
            if (c.enableNotified_) {
                c.enableNotified_ = false;
                c.onDisable();
            }
        }
    for (std::size_t i = 0; i < objects_.size(); ++i)
        for (std::size_t k = 0; k < objects_[i]->components_.size(); ++k) {
            Component& c = *objects_[i]->components_[k];
            // Components that never woke get no onDestroy.
            if (c.awoken_ && !c.destroyNotified_) {
                c.destroyNotified_ = true;
                c.onDestroy();
            }
        }
    objects_.clear();
    systems_.clear();
}

// ---- objects ---------------------------------------------------------------

SceneObject& World::createObject(std::string name, SceneObject* parent) {
    // Appending keeps creation order, which decides the first match in the finds. The objects live
    // behind pointers, so references stay valid when the vector grows.
    objects_.push_back(std::make_unique<SceneObject>(*this, std::move(name)));
    findsChanged();
    SceneObject& object = *objects_.back();
    if (parent) {
        object.parent_ = parent;
        parent->children_.push_back(&object);
        // Starts with the parent's state, so a child made under an inactive parent is inactive too
        // and its components wait for activation.
        object.activeInHierarchy_ = parent->activeInHierarchy_;
    }
    return object;
}

void World::attachComponent(SceneObject& object, std::unique_ptr<Component> component) {
    Component& c = *component;
    c.object_ = &object;
    object.components_.push_back(std::move(component));
    unsigned hooks = c.typeInfo().hooks;
    // Only components whose type declares a hook enter its list, so the others cost nothing in
    // that walk.
    if (hooks & kHookUpdate) updaters_.push_back(&c);
    if (hooks & kHookLateUpdate) lateUpdaters_.push_back(&c);
    if (hooks & kHookFixedUpdate) fixedUpdaters_.push_back(&c);
    // Listed whether active or not; runStarts passes over the entry until the component is awake,
    // enabled and active.
    pendingStart_.push_back(&c);
    startsMayBeDue_ = true;
    // On an inactive object nothing wakes yet; activationChanged does it when the object comes on.
    if (!object.activeInHierarchy_) return;
    if (batchDepth_ > 0) {
        batchWaiting_.push_back(&c);
        return;
    }
    wakeAndEnable(c);
}

void World::wake(Component& c) {
    if (c.awoken_) return;
    // Set before the call, so an awake() that leads back here cannot run twice.
    c.awoken_ = true;
    startsMayBeDue_ = true;
    c.awake();
}

// Awake may switch its own object off (a panel hiding itself); onEnable then
// waits for the object's next activation.
void World::wakeAndEnable(Component& c) {
    wake(c);
    if (c.enabled_ && c.object_->activeInHierarchy_) enableNotify(c);
}

void World::enableNotify(Component& c) {
    // Together with the check in disableNotify this keeps onEnable and onDisable strictly
    // alternating, however often callers ask.
    if (c.enableNotified_) return;
    c.enableNotified_ = true;
    startsMayBeDue_ = true;
    c.onEnable();
}

void World::disableNotify(Component& c) {
    if (!c.enableNotified_) return;
    c.enableNotified_ = false;
    c.onDisable();
}

// Expects c.enabled_ to hold the new value already, because wakeAndEnable reads that flag and not
// the argument.
void World::setComponentEnabled(Component& c, bool enabled) {
    if (enabled) startsMayBeDue_ = true;
    // On an inactive object only the flag matters; the next activation acts on it.
    if (!c.object_->activeInHierarchy_ || c.destroyPending()) return;
    if (batchDepth_ > 0 && !c.awoken_) return;  // the batch will notify it
    if (enabled) {
        wakeAndEnable(c);
    } else {
        disableNotify(c);
    }
}

// Recomputes whether the object is active from its parent and its own flag, then passes a change
// down the tree. Calling it without a real change does nothing, so callers need not check first.
void World::activationChanged(SceneObject& object) {
    bool parentActive = !object.parent_ || object.parent_->activeInHierarchy_;
    bool now = parentActive && object.activeSelf_;
    if (now == object.activeInHierarchy_) return;
    object.activeInHierarchy_ = now;
    findsChanged();
    if (now) startsMayBeDue_ = true;
    if (now) {
        // Awake and enable first, then the children, as they become visible.
        for (std::size_t i = 0; i < object.components_.size(); ++i) {
            // A hook switched the object off again: the rest wait for the next activation.
            if (!object.activeInHierarchy_) break;
            Component& c = *object.components_[i];
            if (c.destroyPending()) continue;
            if (batchDepth_ > 0 && !c.awoken_) {
                batchWaiting_.push_back(&c);
                continue;
            }
            wakeAndEnable(c);
        }
    } else {
        for (std::size_t i = 0; i < object.components_.size(); ++i) {
            Component& c = *object.components_[i];
            // Routines end when the object goes inactive and do not resume on reactivation. They
            // are stopped before onDisable, so that hook already sees them as not running.
            stopRoutinesOf(c);
            disableNotify(c);
        }
    }
    // Hooks may add children or move them away while we walk.
    std::vector<SceneObject*> children = object.children_;
    for (SceneObject* child : children) {
        if (child->parent_ != &object) continue;
        // When switching on, children that are off by their own flag are skipped with their
        // subtrees. If a hook has switched this object off meanwhile, each child finds its state
        // unchanged and returns.
        if (child->activeSelf_ || !now) activationChanged(*child);
    }
}

void World::beginBatch() {
    ++batchDepth_;
}

void World::endBatch() {
    // Only the outermost close goes on; a close without an open batch is ignored.
    if (batchDepth_ == 0 || --batchDepth_ > 0) return;
    // Awake for every waiting component first, then onEnable, like a scene load.
    std::vector<Ref<Component>> waiting;
    waiting.reserve(batchWaiting_.size());
    // A hook run below may destroy a waiting component, so each is held by a Ref that is checked
    // again before use.
    for (Component* c : batchWaiting_) waiting.emplace_back(c);
    // Emptied before any hook runs, because a hook may open a batch of its own and fill the list
    // again.
    batchWaiting_.clear();
    for (auto& ref : waiting) {
        Component* c = ref.get();
        if (c && c->object_->activeInHierarchy_ && !c->destroyPending()) wake(*c);
    }
    for (auto& ref : waiting) {
        Component* c = ref.get();
        // Conditions are tested again, since an awake() may have disabled this component or hidden
        // its object. If it was already notified by an activation, enableNotify returns at once.
        if (c && c->awoken_ && c->enabled_ && c->object_->activeInHierarchy_ && !c->destroyPending()) enableNotify(*c);
    }
}

SceneObject& World::instantiate(const SceneObject& original, std::optional<glm::vec3> position,
                                std::optional<glm::quat> rotation, SceneObject* parent) {
    // Holds back awake() and onEnable() until the whole copy is built, remapped and placed. Inside
    // an outer batch they wait for that one to close, so the returned object may not be awake yet.
    beginBatch();
    std::unordered_map<const Object*, Object*> map;
    std::vector<std::pair<const Component*, Component*>> copies;

    // The copy is built inactive so no component wakes before references are remapped.
    auto copyTree = [&](auto& self, const SceneObject& from, SceneObject* newParent) -> SceneObject& {
        SceneObject& to = createObject(from.name_, newParent);
        to.tag_ = from.tag_;
        to.layer_ = from.layer_;
        to.activeSelf_ = from.activeSelf_;
        // Overrides what createObject took from the parent. attachComponent then stops before
        // waking, and children copied below inherit the inactive state.
        to.activeInHierarchy_ = false;
        to.transform_.localPosition_ = from.transform_.localPosition_;
        to.transform_.localRotation_ = from.transform_.localRotation_;
        to.transform_.localScale_ = from.transform_.localScale_;
        map[&from] = &to;
        for (const auto& c : from.components_) {
            const TypeInfo& info = c->typeInfo();
            if (!info.clone) {
                log::error("cannot copy component {} of '{}': its type cannot be copied", info.name, from.name_);
                continue;
            }
            std::unique_ptr<Component> copy = info.clone(*c);
            Component* raw = copy.get();
            attachComponent(to, std::move(copy));
            // Components are mapped as well as objects, since a field may refer to either.
            map[c.get()] = raw;
            copies.emplace_back(c.get(), raw);
        }
        // The lambda receives itself as an argument because it cannot name itself to recurse.
        for (const SceneObject* child : from.children_) self(self, *child, &to);
        return to;
    };
    SceneObject& root = copyTree(copyTree, original, parent);

    RemapFn remap = [&map](Object* target) -> Object* {
        auto it = map.find(target);
        // Targets outside the copied tree are left alone, so the copy shares them with the
        // original.
        return it == map.end() ? target : it->second;
    };
    // Runs after the whole tree is copied, as a field may point to a component that comes later in
    // the walk.
    for (auto& [from, to] : copies) {
        for (const FieldInfo& f : to->typeInfo().fields)
            if (f.remap) f.remap(*to, remap);
    }

    // A copy without a parent starts where the original stands in the world.
    if (!parent && original.parent_) {
        // The copied local values were relative to the old parent, so world values are taken
        // instead. With a new parent given, the local values stay and apply relative to it.
        root.transform_.setPosition(original.transform_.position());
        root.transform_.setRotation(original.transform_.rotation());
    }
    if (position) root.transform_.setPosition(*position);
    if (rotation) root.transform_.setRotation(*rotation);
    // The local fields were written directly during the copy, so the change is announced here.
    root.transform_.markDirty();

    // Now switch the copy on as the original's flags say.
    findsChanged();
    activationChanged(root);
    endBatch();
    return root;
}

void World::destroy(Object& target, float delaySeconds) {
    // Repeated requests for a target already on its way out are dropped, so it is queued once.
    if (target.destroyPending_) return;
    if (delaySeconds > 0.0f) {
        // The target is not flagged yet: it stays visible to finds and keeps running until the
        // time comes. The token lets the entry outlive the target.
        timedDestroys_.push_back({target.lifeToken(), clock_.time + delaySeconds});
        return;
    }
    target.destroyPending_ = true;
    findsChanged();
    pendingDestroy_.push_back(target.lifeToken());
}

void World::keepOnLoad(SceneObject& object) {
    // The mark goes on the root, which is also where unloadSceneObjects looks, so asking for a
    // child keeps its whole tree.
    object.root().keepOnLoad_ = true;
}

// ---- finds -----------------------------------------------------------------

namespace {
bool matchesPath(const SceneObject& o, std::string_view path) {
    // "A/B/C": the object is C, its parent B, its grandparent A (a top-level object).
    const SceneObject* current = &o;
    while (true) {
        // Works from the end. For "A/B" the object must be named "B"; the path shrinks to "A" and
        // the parent must bear that name and have no parent itself.
        std::size_t slash = path.rfind('/');
        std::string_view last = slash == std::string_view::npos ? path : path.substr(slash + 1);
        if (!current || current->name() != last) return false;
        if (slash == std::string_view::npos) return current->parent() == nullptr;
        path = path.substr(0, slash);
        current = current->parent();
    }
}

bool matches(const SceneObject& o, std::string_view nameOrPath) {
    // A plain name matches at any depth, while "/A" matches only a top-level A.
    if (nameOrPath.find('/') == std::string_view::npos) return o.name() == nameOrPath;
    if (!nameOrPath.empty() && nameOrPath.front() == '/') nameOrPath.remove_prefix(1);
    return matchesPath(o, nameOrPath);
}
}  // namespace

// Children of an object being destroyed go with it at the end of the frame.
bool World::visibleToFinds(const SceneObject& object) {
    if (!object.activeInHierarchy_) return false;
    for (const SceneObject* o = &object; o; o = o->parent_)
        if (o->destroyPending_) return false;
    return true;
}

SceneObject* World::find(std::string_view nameOrPath) const {
    for (const auto& o : objects_)
        if (matches(*o, nameOrPath) && visibleToFinds(*o)) return o.get();
    return nullptr;
}

// The tag first: it is one compare, where being visible walks the parents.
SceneObject* World::findWithTag(std::string_view tag) const {
    // An answer counts only if nothing relevant changed since it was stored. A null result is kept
    // too, so repeated searches for an absent tag are also cheap.
    for (const TagAnswer& answer : tagAnswers_)
        if (answer.edits == findEdits_ && answer.tag == tag) return answer.object;
    SceneObject* found = nullptr;
    for (const auto& o : objects_)
        if (o->tag_ == tag && visibleToFinds(*o)) {
            found = o.get();
            break;
        }
    TagAnswer& answer = tagAnswers_[nextTagAnswer_];
    // The four slots are reused in turn: after four stored answers, the next one replaces the
    // oldest.
    nextTagAnswer_ = (nextTagAnswer_ + 1) % tagAnswers_.size();
    answer.tag = tag;
    answer.object = found;
    answer.edits = findEdits_;
    return found;
}

void World::findAllWithTag(std::string_view tag, std::vector<SceneObject*>& out) const {
    // Appends to out without clearing it, so a caller reusing the vector must empty it first.
    for (const auto& o : objects_)
        if (o->tag_ == tag && visibleToFinds(*o)) out.push_back(o.get());
}

SceneObject* World::findAny(std::string_view nameOrPath) const {
    // An active match wins even over an inactive one created earlier.
    if (SceneObject* active = find(nameOrPath)) return active;
    for (const auto& o : objects_)
        if (!o->destroyPending_ && matches(*o, nameOrPath)) return o.get();
    return nullptr;
}

SceneObject* World::findAnyWithTag(std::string_view tag) const {
    if (SceneObject* active = findWithTag(tag)) return active;
    for (const auto& o : objects_)
        if (!o->destroyPending_ && o->tag_ == tag) return o.get();
    return nullptr;
}

// ---- delayed calls -----------------------------------------------------------

void World::scheduleCall(Component& owner, std::string_view method, float delaySeconds) {
    // Looked up now, so a wrong name is reported when scheduling and not when the call falls due.
    const MethodInfo* m = owner.typeInfo().method(method);
    if (!m) {
        log::error("{} has no operation '{}' to call later", owner.typeInfo().name, method);
        return;
    }
    // Due on the scaled clock: at time 10 a delay of 1.5 gives 11.5. A negative delay counts as
    // zero.
    calls_.push_back({&owner, owner.lifeToken(), m, clock_.time + std::max(0.0f, delaySeconds), false});
}

// Marks entries without erasing them, because runDelayedCalls may be walking the list when a
// called method cancels others.
void World::cancelCalls(const Component& owner, std::string_view method) {
    for (auto& call : calls_)
        if (call.owner == &owner && (method.empty() || call.method->name == method)) call.cancelled = true;
}

bool World::isCallPending(const Component& owner, std::string_view method) const {
    for (const auto& call : calls_)
        if (!call.cancelled && call.owner == &owner && (method.empty() || call.method->name == method)) return true;
    return false;
}

void World::runDelayedCalls() {
    // Calls scheduled while these run wait for the next pass.
    std::size_t count = calls_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (calls_[i].cancelled || calls_[i].due > clock_.time) continue;
        // Marked as used before the call, so the method can schedule itself again and
        // isCallPending no longer counts this one.
        calls_[i].cancelled = true;
        if (!calls_[i].alive->target) continue;
        // Copied out first: the method may schedule calls, and a growing vector would invalidate
        // references into it.
        Component* owner = calls_[i].owner;
        const MethodInfo* method = calls_[i].method;
        method->invoke(*owner, {});
    }
    std::erase_if(calls_, [](const DelayedCall& c) { return c.cancelled; });

    for (std::size_t i = 0; i < timedDestroys_.size();) {
        if (timedDestroys_[i].due <= clock_.time) {
            if (Object* target = timedDestroys_[i].alive->target) destroy(*target);
            // The last entry fills the gap, so i stays put to examine it next. Order does not
            // matter here, as each entry has its own time.
            timedDestroys_[i] = std::move(timedDestroys_.back());
            timedDestroys_.pop_back();
        } else {
            ++i;
        }
    }
}

// ---- routines ----------------------------------------------------------------

void World::startRoutine(Component& owner, std::string_view name, Routine routine) {
    if (!routine.valid()) return;
    if (!owner.object_ || !owner.object_->activeInHierarchy_ || owner.destroyPending()) {
        log::warning("routine '{}' not started: {} on '{}' is inactive", name, owner.typeInfo().name,
                     owner.object_ ? owner.object_->name() : std::string("?"));
        return;
    }
    auto slot = std::make_unique<RoutineSlot>();
    slot->world = this;
    slot->owner = &owner;
    slot->name = std::string(name);
    slot->root = std::move(routine);
    // The promise must know its slot before the first resume, as the body may reach a wait during
    // it.
    slot->root.handle().promise().slot = slot.get();
    slot->leaf = slot->root.handle();
    RoutineSlot* raw = slot.get();
    routines_.push_back(std::move(slot));

    // Run the first stretch now, up to its first wait.
    RoutineSlot* outer = runningRoutine_;
    runningRoutine_ = raw;
    raw->wait.kind = WaitKind::Start;
    raw->leaf.resume();
    runningRoutine_ = outer;
}

// Only raises a flag, so a routine can stop itself while running; its frame is freed later by
// runRoutines or with its owner.
void World::stopRoutines(const Component& owner, std::string_view name) {
    for (auto& slot : routines_)
        if (slot->owner == &owner && (name.empty() || slot->name == name)) slot->stopRequested = true;
}

void World::stopRoutinesOf(const Component& owner) {
    stopRoutines(owner, {});
}

bool World::isRoutineRunning(const Component& owner, std::string_view name) const {
    for (const auto& slot : routines_)
        if (slot->owner == &owner && !slot->finished && !slot->stopRequested && (name.empty() || slot->name == name))
            return true;
    return false;
}

void World::runRoutines() {
    std::size_t count = routines_.size();
    // The count is taken once, so routines started during this pass, whose first stretch has
    // already run, are not looked at until the next.
    for (std::size_t i = 0; i < count; ++i) {
        RoutineSlot* slot = routines_[i].get();
        if (slot->finished || slot->stopRequested) continue;
        bool due = false;
        switch (slot->wait.kind) {
            case WaitKind::Start:
                due = false;
                break;
            case WaitKind::NextFrame:
                // With wait.frame at 10, it resumes in the first pass where frameCount is 11 or
                // more.
                due = clock_.frameCount > slot->wait.frame;
                break;
            case WaitKind::Seconds:
                // Follows the scaled clock, so it stands still while timeScale is 0; RealSeconds
                // below keeps running.
                due = clock_.time >= slot->wait.due;
                break;
            case WaitKind::RealSeconds:
                due = clock_.unscaledTime >= slot->wait.due;
                break;
            case WaitKind::Until:
                due = slot->wait.predicate && slot->wait.predicate();
                break;
        }
        if (!due) continue;
        // Start is never due, so the slot rests until a new wait replaces it. Clearing the
        // predicate also releases what it captured.
        slot->wait.kind = WaitKind::Start;
        slot->wait.predicate = nullptr;
        runningRoutine_ = slot;
        slot->leaf.resume();
        runningRoutine_ = nullptr;
    }
    // Erased after the walk, so the indexes above hold throughout.
    std::erase_if(routines_, [](const std::unique_ptr<RoutineSlot>& s) { return s->finished || s->stopRequested; });
}

// ---- destruction -----------------------------------------------------------

void World::destroyComponentNow(Component& c) {
    disableNotify(c);
    // The component is still whole here: its routines, calls and list entries go only after its
    // last hook has run.
    if (c.awoken_) c.onDestroy();
    stopRoutinesOf(c);
    cancelCalls(c, {});
    // Blanks entries instead of erasing them, so an index walk over the same list neither skips
    // nor repeats a component.
    auto drop = [&c](std::vector<Component*>& list) {
        for (auto& entry : list)
            if (entry == &c) entry = nullptr;
    };
    drop(updaters_);
    drop(lateUpdaters_);
    drop(fixedUpdaters_);
    drop(pendingStart_);
    drop(batchWaiting_);
    listsNeedCompaction_ = true;
    // Routine frames may hold pointers into the component: free them first.
    std::erase_if(routines_, [&c](const std::unique_ptr<RoutineSlot>& s) {
        // The frame of the routine now executing must not be freed under itself. It is already
        // flagged as stopped, so runRoutines removes it later.
        return s->owner == &c && s.get() != s->world->runningRoutine_;
    });
    auto& list = c.object_->components_;
    auto it = std::find_if(list.begin(), list.end(), [&c](const auto& p) { return p.get() == &c; });
    // Frees the component; c must not be touched after this.
    if (it != list.end()) list.erase(it);
}

void World::destroyObjectNow(SceneObject& object) {
    // Children first, so nothing outlives its parent.
    while (!object.children_.empty()) destroyObjectNow(*object.children_.back());
    while (!object.components_.empty()) destroyComponentNow(*object.components_.back());
    if (SceneObject* parent = object.parent_) {
        auto& siblings = parent->children_;
        // Leaving the parent's list is also what lets the parent's loop over its children end.
        siblings.erase(std::remove(siblings.begin(), siblings.end(), &object), siblings.end());
        object.parent_ = nullptr;
    }
    // Children reach this point without having been flagged by destroy, and the sweep in
    // runDestruction goes by this flag.
    object.destroyPending_ = true;
    objectsNeedCompaction_ = true;
    findsChanged();
}

void World::runDestruction() {
    // Destroy hooks may ask for more destruction; keep going until it settles.
    while (!pendingDestroy_.empty()) {
        std::vector<std::shared_ptr<LifeToken>> batch;
        // Swapped out so that hooks can queue more targets while this batch is walked; the outer
        // loop picks those up.
        batch.swap(pendingDestroy_);
        for (auto& token : batch) {
            Object* target = token->target;
            // Already gone, for instance a component queued on its own whose object was destroyed
            // earlier in the batch.
            if (!target) continue;
            if (auto* object = dynamic_cast<SceneObject*>(target)) {
                destroyObjectNow(*object);
            } else if (auto* component = dynamic_cast<Component*>(target)) {
                destroyComponentNow(*component);
            }
        }
    }
    if (objectsNeedCompaction_) {
        findsChanged();
        // Objects are freed only now, with the queue empty, so pointers between objects being
        // taken apart stayed valid during the hooks.
        std::erase_if(objects_, [](const std::unique_ptr<SceneObject>& o) { return o->destroyPending_; });
        objectsNeedCompaction_ = false;
    }
    if (listsNeedCompaction_) {
        // batchWaiting_ is left out because endBatch empties it whole and skips its blank entries.
        compact(updaters_);
        compact(lateUpdaters_);
        compact(fixedUpdaters_);
        compact(pendingStart_);
        listsNeedCompaction_ = false;
    }
}

void World::compact(std::vector<Component*>& list) {
    std::erase(list, nullptr);
}

void World::unloadSceneObjects() {
    // Systems hear of it first, while the scene's objects still exist.
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->beforeSceneUnload(*this);
    for (auto& o : objects_)
        if (!o->root().keepOnLoad_) destroy(*o);
    runDestruction();
    // Calls owned by components of kept objects survive the change; only those whose owner is gone
    // are removed.
    calls_.erase(std::remove_if(calls_.begin(), calls_.end(), [](const DelayedCall& c) { return !c.alive->target; }),
                 calls_.end());
    // Kept objects keep their timed destroys.
    std::erase_if(timedDestroys_, [](const TimedDestroy& d) { return !d.alive->target; });
}

// ---- the frame -------------------------------------------------------------

void World::runFixedSteps() {
    // Carries the remainder between frames. With a step of 0.02 and a frame of 0.05, two steps run
    // and about 0.01 waits for the next frame.
    fixedAccumulator_ += clock_.deltaTime;
    float frameDelta = clock_.deltaTime;
    int steps = 0;
    while (clock_.fixedDeltaTime > 0.0f && fixedAccumulator_ >= clock_.fixedDeltaTime &&
           steps < kMaxFixedStepsPerFrame) {
        float step = clock_.fixedDeltaTime;
        fixedAccumulator_ -= step;
        clock_.fixedTime += step;
        clock_.inFixedStep = true;
        // Code run inside a step reads the step length as deltaTime; the frame's own value is put
        // back after the loop.
        clock_.deltaTime = step;
        std::size_t count = fixedUpdaters_.size();
        for (std::size_t i = 0; i < count; ++i) {
            Component* c = fixedUpdaters_[i];
            if (c && c->started_ && c->enabled_ && c->object_->activeInHierarchy_) c->fixedUpdate();
        }
        for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->fixedStep(*this, step);
        clock_.inFixedStep = false;
        ++steps;
    }
    // A long stall is not caught up step by step.
    if (steps == kMaxFixedStepsPerFrame && fixedAccumulator_ > clock_.fixedDeltaTime)
        fixedAccumulator_ = clock_.fixedDeltaTime;
    clock_.deltaTime = frameDelta;
}

// A component waits here until it is awake, enabled and active; one that is
// not (a switched-off part, a hidden panel) can only become so through the
// hooks that raise startsMayBeDue_, so a frame after none of them ran has
// nothing to look at.
void World::runStarts() {
    if (!startsMayBeDue_) return;
    // Lowered before the walk, so a start() that wakes or enables an entry already passed raises
    // it again for the next frame.
    startsMayBeDue_ = false;
    bool any = false;
    // The size is read on each turn, so a component added by a start() can start in this same
    // pass.
    for (std::size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i];
        if (!c) continue;
        if (!c->awoken_ || !c->enabled_ || !c->object_->activeInHierarchy_ || c->destroyPending()) continue;
        // Blanked before start() runs, so it is called once; compacting waits until the walk ends
        // to keep the indexes right.
        pendingStart_[i] = nullptr;
        any = true;
        c->started_ = true;
        c->start();
    }
    if (any) compact(pendingStart_);
}

void World::tick(float unscaledDeltaTime) {
    // 1. Clock and controls.
    float dt = std::clamp(unscaledDeltaTime, 0.0f, clock_.maximumDeltaTime);
    // The frame time is already clamped, so a negative input counts as 0 and a long stall as
    // maximumDeltaTime; unscaledTime adds up the clamped value too.
    clock_.unscaledDeltaTime = dt;
    clock_.deltaTime = dt * clock_.timeScale;
    clock_.unscaledTime += dt;
    clock_.time += clock_.deltaTime;
    clock_.timeSinceLevelLoad += clock_.deltaTime;
    // Moves a fifth of the way to the newest frame: a smooth value of 0.010 and a frame of 0.020
    // give 0.012. The first frame has no history and takes its own value.
    clock_.smoothDeltaTime =
        clock_.frameCount == 0 ? clock_.deltaTime : clock_.smoothDeltaTime * 0.8f + clock_.deltaTime * 0.2f;
    ++clock_.frameCount;
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->beginFrame(*this);
    controls_.beginFrame();

    // 2. Fixed steps.
    runFixedSteps();

    // 3. Start, then update in creation order. Components added during the
    //    pass wait for the next frame.
    runStarts();
    // Counted after runStarts, so components attached by a start() in this frame are included.
    std::size_t count = updaters_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = updaters_[i];
        // Null marks a destroyed component. The other checks are made on the spot, so one switched
        // off earlier in this pass is skipped at once.
        if (c && c->started_ && c->enabled_ && c->object_->activeInHierarchy_) c->update();
    }

    // 4. Routines and delayed calls.
    runRoutines();
    // Runs after update(), so a call scheduled there with no delay still happens in this frame.
    runDelayedCalls();

    // 5. Background loading.
    scenes_.pollBackground();

    // 6. Late update.
    count = lateUpdaters_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = lateUpdaters_[i];
        if (c && c->started_ && c->enabled_ && c->object_->activeInHierarchy_) c->lateUpdate();
    }

    // 7. Destruction and scene change.
    runDestruction();
    // Comes after destruction, so a scene change starts with the frame's queued targets already
    // gone.
    scenes_.applyPending();

    // 8. Systems and the preference store.
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->endFrame(*this);
    prefs_->endFrame();
}

}  // namespace engine
