#pragma once
// Coin arithmetic saturates: a balance at the top of the int range stays
// there instead of wrapping negative (signed overflow) and being saved so.

#include <limits>

namespace game {

constexpr int addCoins(int balance, int amount) {
    using Limits = std::numeric_limits<int>;
    if (amount > 0 && balance > Limits::max() - amount) return Limits::max();
    if (amount < 0 && balance < Limits::min() - amount) return Limits::min();
    return balance + amount;
}

static_assert(addCoins(std::numeric_limits<int>::max(), 10) == std::numeric_limits<int>::max());
static_assert(addCoins(std::numeric_limits<int>::min(), -1) == std::numeric_limits<int>::min());
static_assert(addCoins(200, -50) == 150);

}  // namespace game
