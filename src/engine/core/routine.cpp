/*
 * Passes control between nested routines and records in their shared slot what the innermost one
 * is waiting for. Each wait stores its handle as the leaf to resume; without a slot it suspends
 * and records nothing.
 */
#include "engine/core/routine.h"

#include "engine/core/world.h"

namespace engine {

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    promise_type& p = h.promise();
    // Returning the parent's handle resumes it directly. Only the outermost routine has no
    // continuation, so only it marks the slot finished.
    if (p.continuation) return p.continuation;
    if (p.slot) p.slot->finished = true;
    return std::noop_coroutine();
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    promise_type& child = handle_.promise();
    // The child must have the slot before it runs, or its own waits would go unrecorded.
    child.slot = parent.promise().slot;
    child.continuation = parent;
    return handle_;
}

void WaitSeconds::await_suspend(Routine::Handle h) const noexcept {
    RoutineSlot* slot = h.promise().slot;
    if (!slot) return;
    const Clock& clock = slot->world->time();
    slot->leaf = h;
    slot->wait.kind = realtime ? WaitKind::RealSeconds : WaitKind::Seconds;
    slot->wait.due = (realtime ? clock.unscaledTime : clock.time) + seconds;
}

void WaitNextFrame::await_suspend(Routine::Handle h) const noexcept {
    RoutineSlot* slot = h.promise().slot;
    if (!slot) return;
    slot->leaf = h;
    slot->wait.kind = WaitKind::NextFrame;
    slot->wait.frame = slot->world->time().frameCount;
}

void WaitUntil::await_suspend(Routine::Handle h) noexcept {
    RoutineSlot* slot = h.promise().slot;
    if (!slot) return;
    slot->leaf = h;
    slot->wait.kind = WaitKind::Until;
    slot->wait.predicate = std::move(predicate);
}

}  // namespace engine
