#pragma once
// Routines: timed sequences written as C++20 coroutines.
//
//   engine::Routine Reload() {
//       co_await engine::seconds(1.5f);   // scaled time: stands still at time scale 0
//       co_await engine::nextFrame();
//       co_await engine::until([this] { return ready; });
//       co_await OtherRoutine();          // runs it to its end, then goes on
//   }
//
// A component starts them by name (Component::startRoutine); the world resumes
// them after update() each frame and drops them when their component is
// destroyed or its object deactivated.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <utility>

namespace engine {

struct RoutineSlot;

enum class WaitKind { Start, NextFrame, Seconds, RealSeconds, Until };

struct RoutineWait {
    WaitKind kind = WaitKind::Start;
    double due = 0.0;
    std::int64_t frame = 0;
    std::function<bool()> predicate;
};

class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        RoutineSlot* slot = nullptr;
        std::coroutine_handle<> continuation;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    Handle handle() const { return handle_; }
    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }

    // Awaiting another routine runs it inside the caller's slot.
    bool await_ready() const noexcept { return done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() noexcept {}

private:
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// What the world keeps for each started routine.
struct RoutineSlot {
    class World* world = nullptr;
    class Component* owner = nullptr;
    std::string name;
    Routine root;
    std::coroutine_handle<> leaf;  // the innermost routine, the one to resume
    RoutineWait wait;
    bool finished = false;
    bool stopRequested = false;
};

struct WaitSeconds {
    float seconds;
    bool realtime;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

struct WaitNextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

struct WaitUntil {
    std::function<bool()> predicate;
    bool await_ready() const { return predicate(); }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}
};

inline WaitSeconds seconds(float s) {
    return {s, false};
}
inline WaitSeconds secondsRealtime(float s) {
    return {s, true};
}
inline WaitNextFrame nextFrame() {
    return {};
}
inline WaitUntil until(std::function<bool()> predicate) {
    return {std::move(predicate)};
}

}  // namespace engine
