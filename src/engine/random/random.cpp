#include "engine/random/random.h"

#include "engine/random/splitmix64.h"

#include <algorithm>

namespace engine {
namespace {

constexpr std::uint64_t rotl(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

// Each product its own statement so no platform fuses them (see rangeFloat).
float unfusedLengthSquared(float x, float y, float z) {
    const float xx = x * x;
    const float yy = y * y;
    const float zz = z * z;
    return xx + yy + zz;
}

// 24 random bits are exactly what a float mantissa holds.
constexpr float kUnitSteps = 16777215.0f;  // 2^24 - 1

}  // namespace

Random::Random(std::uint64_t seed) {
    reseed(seed);
}

void Random::reseed(std::uint64_t seed) {
    // splitmix64 never yields four zero words, the one state xoshiro cannot leave.
    for (auto& word : state_) word = splitmix64(seed);
}

std::uint64_t Random::next() {
    const std::uint64_t result = rotl(state_[1] * 5, 7) * 9;
    const std::uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = rotl(state_[3], 45);
    return result;
}

std::uint64_t Random::below(std::uint64_t bound) {
    // Rejection on the top of the range keeps every value equally likely.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % bound;
    std::uint64_t x = next();
    while (x >= limit) x = next();
    return x % bound;
}

int Random::rangeInt(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) + static_cast<std::int64_t>(below(span)));
}

int Random::rangeIntInclusive(int min, int max) {
    if (max < min) return min;
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min) + 1;
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(below(span)));
}

float Random::value01() {
    return static_cast<float>(next() >> 40) / kUnitSteps;
}

float Random::rangeFloat(float minInclusive, float maxInclusive) {
    // Separate statements: a compiler may fuse a*b+c within one expression
    // (clang on ARM does), which would change the last bit between platforms.
    const float scaled = (maxInclusive - minInclusive) * value01();
    const float v = minInclusive + scaled;
    // Rounding may step a hair past an end; keep the promise of the range.
    return std::clamp(v, std::min(minInclusive, maxInclusive), std::max(minInclusive, maxInclusive));
}

float Random::signedUnit() {
    return value01() * 2.0f - 1.0f;
}

glm::vec3 Random::insideUnitSphere() {
    while (true) {
        // One draw per statement: argument evaluation order differs between compilers.
        const float x = signedUnit();
        const float y = signedUnit();
        const float z = signedUnit();
        if (unfusedLengthSquared(x, y, z) <= 1.0f) return {x, y, z};
    }
}

glm::vec2 Random::insideUnitCircle() {
    while (true) {
        const float x = signedUnit();
        const float y = signedUnit();
        if (unfusedLengthSquared(x, y, 0.0f) <= 1.0f) return {x, y};
    }
}

}  // namespace engine
