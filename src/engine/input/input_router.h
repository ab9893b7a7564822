#pragma once
// The input router: the one door for device events. The platform (and the
// scenario runner, and tests) post InputEvents between frames; at frame step
// 1, before the controls latch, the router hands each on in priority order:
//
//   1. the interface: a finger or click that lands on a widget is the widget's;
//   2. the on-screen controls: stick, look area, buttons;
//   3. the keyboard, mouse and gamepad bindings.
//
// A pointer belongs to whoever took it at its down event until it lifts, so a
// drag that starts on a slider never turns the view. Every control name of the
// game exists from the moment the router does.

#include "engine/core/world.h"
#include "engine/input/control_bindings.h"
#include "engine/input/control_mixer.h"
#include "engine/input/device_controls.h"
#include "engine/input/input_event.h"
#include "engine/input/pointer_target.h"
#include "engine/input/touch_controls.h"

#include <array>
#include <cstdint>
#include <vector>

namespace engine {

class InputRouter : public System {
public:
    // The mouse acts as a pointer with this id on the interface and on-screen buttons.
    static constexpr std::int64_t kMousePointerId = -1;

    explicit InputRouter(World& world, const ControlBindings& bindings = defaultControlBindings());

    // Queued for the next frame. Events with non-finite numbers are dropped.
    void post(const InputEvent& event);
    // The interface's pointer handling (the UI system sets itself here).
    void setInterface(PointerTarget* target) { interface_ = target; }

    TouchControls& touchControls() { return touch_; }
    const TouchControls& touchControls() const { return touch_; }

    void beginFrame(World& world) override;
    void beforeSceneUnload(World& world) override;

private:
    enum class Owner : std::uint8_t { None, Interface, Touch, Bindings };
    struct Pointer {
        std::int64_t id = 0;
        Owner owner = Owner::None;
    };
    static constexpr std::size_t kMaxPointers = 16;
    static constexpr std::size_t kMaxQueuedEvents = 4096;

    void dispatch(const InputEvent& event);
    void pointerDown(std::int64_t id, float x, float y, bool isMouse);
    void pointerMove(std::int64_t id, float x, float y);
    void pointerUp(std::int64_t id, float x, float y);
    void cancelPointer(Pointer& p);
    void cancelPointers();
    Pointer* pointer(std::int64_t id);
    void loseFocus();

    World& world_;
    ControlMixer mixer_;
    DeviceControls devices_;
    TouchControls touch_;
    PointerTarget* interface_ = nullptr;
    std::array<Pointer, kMaxPointers> pointers_{};
    std::vector<InputEvent> queue_;
    std::vector<InputEvent> dispatching_;
    bool focused_ = true;
    bool warnedFull_ = false;
};

// The world's router, added (with every control declared) on first use.
InputRouter& inputOf(World& world);

}  // namespace engine
