#pragma once
// TriggerTracker: which collider pairs overlap a trigger after each step, and
// which of them did not the step before. Private to the physics module.

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <vector>

namespace engine::detail {

struct ColliderBinding;

class TriggerTracker {
public:
    // Room for the overlaps of a busy level, so entering triggers does not allocate mid-frame.
    TriggerTracker() {
        previous_.reserve(kExpectedPairs);
        current_.reserve(kExpectedPairs);
        entries_.reserve(kExpectedPairs);
    }

    // Reads the overlaps of this step from the dispatcher's contact manifolds.
    void collect(btCollisionDispatcher& dispatcher);
    // A collider that left the simulation must enter again to count.
    void forget(const ColliderBinding& c);
    // Calls onTriggerEnter on both sides of every new pair found by collect.
    void deliver();

    std::size_t overlapCount() const { return previous_.size(); }

private:
    static constexpr std::size_t kExpectedPairs = 64;
    struct Pair {
        ColliderBinding* a;  // lower serial first
        ColliderBinding* b;
        std::uint64_t serialA;
        std::uint64_t serialB;
        friend bool operator<(const Pair& x, const Pair& y) {
            return x.serialA != y.serialA ? x.serialA < y.serialA : x.serialB < y.serialB;
        }
        friend bool operator==(const Pair& x, const Pair& y) {
            return x.serialA == y.serialA && x.serialB == y.serialB;
        }
    };

    std::vector<Pair> previous_;
    std::vector<Pair> current_;
    std::vector<Pair> entries_;
};

}  // namespace engine::detail
