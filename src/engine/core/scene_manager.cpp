/*
 * Keeps the build list and carries out scene switches in the world. load() and loadAsync() only
 * record a request; pollBackground() turns a prepared background load into the pending one, and
 * applyPending() performs the switch, while loadNow() switches within the call. There is one
 * pending request and one background load, so a newer request displaces an older one. The worker
 * thread runs just the scene's prepare step and stores its result.
 */
#include "engine/core/scene_manager.h"

#include "engine/core/world.h"
#include "engine/log/log.h"

namespace engine {

// The worker writes into background_ through `this`, so it must end before the members are
// destroyed.
SceneManager::~SceneManager() {
    finishWorker();
}

void SceneManager::finishWorker() {
    if (background_.worker.joinable()) background_.worker.join();
}

int SceneManager::add(SceneDefinition scene) {
    scenes_.push_back(std::move(scene));
    return static_cast<int>(scenes_.size()) - 1;
}

// The first match wins when two scenes share a name.
int SceneManager::indexOf(std::string_view name) const {
    for (std::size_t i = 0; i < scenes_.size(); ++i)
        if (scenes_[i].name == name) return static_cast<int>(i);
    return -1;
}

const std::string& SceneManager::nameOf(int index) const {
    static const std::string none;
    if (index < 0 || index >= count()) return none;
    return scenes_[static_cast<std::size_t>(index)].name;
}

const std::string& SceneManager::activeName() const {
    return nameOf(active_);
}

bool SceneManager::load(int index) {
    if (index < 0 || index >= count()) {
        log::error("no scene with build index {} (the build list has {})", index, count());
        return false;
    }
    pending_ = index;
    pendingPrepared_.reset();
    pendingIsPrepared_ = false;
    supersedeBackground();
    return true;
}

// A newer load wins over a background load still on its way: that one never
// switches (its handle never reports done).
void SceneManager::supersedeBackground() {
    if (background_.handle && !background_.handle->done_) background_.superseded = true;
}

bool SceneManager::load(std::string_view name) {
    int index = indexOf(name);
    if (index < 0) {
        log::error("no scene named '{}' in the build list", name);
        return false;
    }
    return load(index);
}

bool SceneManager::reloadActive() {
    if (active_ < 0) return false;
    return load(activeName());
}

std::shared_ptr<AsyncLoad> SceneManager::loadAsync(int index) {
    if (index < 0 || index >= count()) {
        log::error("no scene with build index {} (the build list has {})", index, count());
        return nullptr;
    }
    // Waits for an earlier worker first: it may still be writing background_.result, and assigning
    // over a joinable std::thread would terminate the program. The call can therefore block until
    // the previous prepare step ends.
    finishWorker();
    dropPendingLoad();  // the newest request wins
    background_ = {};
    background_.index = index;
    background_.handle = std::make_shared<AsyncLoad>();
    background_.requestedFrame = world_.time().frameCount;
    const SceneDefinition& scene = scenes_[static_cast<std::size_t>(index)];
    // With nothing to prepare the load counts as ready at once, yet pollBackground() still holds
    // the switch until a later frame.
    if (!scene.prepare) {
        background_.handle->prepared_.set(1.0f);
        background_.handle->prepareFinished_ = true;
    } else {
        // The thread gets its own copies, because a later add() may move the scenes in memory and
        // leave the `scene` reference dangling.
        auto handle = background_.handle;
        auto prepare = scene.prepare;
        background_.worker = std::thread([this, handle, prepare] {
            background_.result = prepare(handle->prepared_);
            handle->prepared_.set(1.0f);
            // Set last, with release order, so that a poll that sees the flag also sees the
            // finished result.
            handle->prepareFinished_.store(true, std::memory_order_release);
        });
    }
    return background_.handle;
}

std::shared_ptr<AsyncLoad> SceneManager::loadAsync(std::string_view name) {
    int index = indexOf(name);
    if (index < 0) {
        log::error("no scene named '{}' in the build list", name);
        return nullptr;
    }
    return loadAsync(index);
}

void SceneManager::pollBackground() {
    auto& bg = background_;
    if (!bg.handle || bg.handle->done_ || bg.superseded) return;
    bg.handle->sampled_ = bg.handle->prepared_.get();
    // The switch never happens in the frame that asked for it, so a loading
    // screen always gets to show progress.
    if (world_.time().frameCount <= bg.requestedFrame) return;
    // Deterministic runs (headless) wait for the worker in the frame after the
    // request, whatever the wall clock did; windowed runs keep polling.
    if (!waitForBackground_ && !bg.handle->prepareFinished_.load(std::memory_order_acquire)) return;
    // Returns almost at once when the flag was set; with waitForBackground_ this is where the main
    // thread waits.
    finishWorker();
    pending_ = bg.index;
    // The result is moved out, so applyPending() has to run before the next poll. Until it sets
    // done_, another poll would pass on an emptied result.
    pendingPrepared_ = std::move(bg.result);
    pendingIsPrepared_ = true;
}

void SceneManager::applyPending() {
    if (pending_ < 0) return;
    // Take the request over before switching: onDestroy hooks and the build
    // may already ask for the next load.
    int index = pending_;
    pending_ = -1;
    std::shared_ptr<void> prepared = std::move(pendingPrepared_);
    pendingPrepared_.reset();
    // A copy of the handle is kept because hooks run during the switch may call loadAsync() and
    // replace background_. It stays null for a plain load.
    std::shared_ptr<AsyncLoad> landing = pendingIsPrepared_ ? background_.handle : nullptr;
    pendingIsPrepared_ = false;
    const SceneDefinition& scene = scenes_[static_cast<std::size_t>(index)];
    if (!landing && scene.prepare) {
        // A plain load does the preparing here, on the main thread.
        LoadProgress progress;
        prepared = scene.prepare(progress);
    }
    switchTo(index, prepared);
    // Reported only after the switch, so whoever sees done finds the new scene built.
    if (landing) landing->done_ = true;
}

void SceneManager::dropPendingLoad() {
    pending_ = -1;
    pendingPrepared_.reset();
    pendingIsPrepared_ = false;
}

bool SceneManager::loadNow(int index) {
    if (index < 0 || index >= count()) {
        log::error("no scene with build index {} (the build list has {})", index, count());
        return false;
    }
    // Clearing both kinds of older request keeps them from replacing this scene later.
    supersedeBackground();
    dropPendingLoad();
    std::shared_ptr<void> prepared;
    const SceneDefinition& scene = scenes_[static_cast<std::size_t>(index)];
    if (scene.prepare) {
        LoadProgress progress;
        prepared = scene.prepare(progress);
    }
    switchTo(index, prepared);
    return true;
}

// The old objects are unloaded while active_ still names their scene. The index and the level time
// are set before the build, so build code already sees the new scene as active with its time at 0.
void SceneManager::switchTo(int index, const std::shared_ptr<void>& prepared) {
    world_.unloadSceneObjects();
    active_ = index;
    world_.clock_.timeSinceLevelLoad = 0.0;
    const SceneDefinition& scene = scenes_[static_cast<std::size_t>(index)];
    world_.beginBatch();
    if (scene.build) scene.build(world_, prepared);
    world_.endBatch();
}

}  // namespace engine
