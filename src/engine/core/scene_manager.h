#pragma once
// The build list of scenes and loading them: at once (the switch happens at
// the end of the frame) or in the background, where a scene's `prepare` step
// runs on a worker thread while the game goes on and reports progress.

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace engine {

class World;

// Written by a scene's prepare step (any thread), 0 to 1.
class LoadProgress {
public:
    void set(float fraction) { value_.store(fraction, std::memory_order_relaxed); }
    float get() const { return value_.load(std::memory_order_relaxed); }

private:
    std::atomic<float> value_{0.0f};
};

struct SceneDefinition {
    std::string name;
    // Optional, runs off the main thread: builds data only, never touches the world.
    std::function<std::shared_ptr<void>(LoadProgress&)> prepare;
    // Main thread: creates the scene's objects from what prepare made (or null).
    std::function<void(World&, const std::shared_ptr<void>&)> build;
};

// What a background load shows: progress 0 to 0.9 while preparing, then done.
class AsyncLoad {
public:
    float progress() const { return done_ ? 1.0f : 0.9f * prepared_.get(); }
    // The same as the last frame's poll saw it: what a loading screen shows,
    // the same whatever the worker did since (headless runs stay deterministic).
    float polledProgress() const { return done_ ? 1.0f : 0.9f * sampled_; }
    bool isDone() const { return done_; }

private:
    friend class SceneManager;
    LoadProgress prepared_;
    std::atomic<bool> prepareFinished_{false};
    float sampled_ = 0.0f;
    bool done_ = false;
};

class SceneManager {
public:
    explicit SceneManager(World& world) : world_(world) {}
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    // Build list.
    int add(SceneDefinition scene);
    int count() const { return static_cast<int>(scenes_.size()); }
    int indexOf(std::string_view name) const;  // -1 when unknown
    const std::string& nameOf(int index) const;

    // Loads take effect at the end of the current frame; the newest request
    // wins, also over a background load still preparing. False for an unknown scene.
    bool load(int index);
    bool load(std::string_view name);
    std::shared_ptr<AsyncLoad> loadAsync(int index);
    std::shared_ptr<AsyncLoad> loadAsync(std::string_view name);
    bool reloadActive();
    // Builds the scene right now, outside the frame loop (start-up, tests, scripts).
    bool loadNow(int index);

    // Headless runs turn this on: a background load requested in frame N then
    // switches at the end of frame N + 1, the poll of that frame waiting for
    // the worker. Off, the game plays on until the worker is done.
    void setWaitForBackgroundLoads(bool wait) { waitForBackground_ = wait; }

    int activeIndex() const { return active_; }
    const std::string& activeName() const;
    bool loadPending() const { return pending_ >= 0; }

    // Frame steps 5 and 7, called by the world.
    void pollBackground();
    void applyPending();

private:
    void switchTo(int index, const std::shared_ptr<void>& prepared);
    void finishWorker();
    void dropPendingLoad();
    void supersedeBackground();

    World& world_;
    std::vector<SceneDefinition> scenes_;
    int active_ = -1;
    int pending_ = -1;
    std::shared_ptr<void> pendingPrepared_;
    bool pendingIsPrepared_ = false;
    bool waitForBackground_ = false;

    // One background load at a time; a newer request replaces the older.
    struct Background {
        int index = -1;
        std::shared_ptr<AsyncLoad> handle;
        std::shared_ptr<void> result;
        std::thread worker;
        std::int64_t requestedFrame = 0;
        bool superseded = false;
    } background_;
};

}  // namespace engine
