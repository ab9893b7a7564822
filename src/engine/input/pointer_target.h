#pragma once
// Something a finger or the mouse can land on: the interface, the on-screen
// controls. The router offers a new pointer to each in turn; the first that
// takes it gets every later event of that pointer, wherever it moves.

#include <cstdint>

namespace engine {

class PointerTarget {
public:
    virtual ~PointerTarget() = default;
    // True when the target takes the pointer. Positions are window pixels.
    virtual bool pointerDown(std::int64_t id, float x, float y) = 0;
    virtual void pointerMove(std::int64_t id, float x, float y) = 0;
    virtual void pointerUp(std::int64_t id, float x, float y) = 0;
    // Taken away (focus lost, scene unloaded): it ends without a click.
    virtual void pointerCancel(std::int64_t id) = 0;
};

}  // namespace engine
