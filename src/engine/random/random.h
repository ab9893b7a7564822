#pragma once
// The game's seeded random numbers (`--seed`, scenario `seed N`).
//
// xoshiro256** seeded through splitmix64, with our own mapping to ranges:
// the same seed gives the same draws on every platform and standard library
// (std::uniform_*_distribution does not promise that). Each range states its
// ends explicitly.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <array>
#include <cstdint>

namespace engine {

class Random {
public:
    static constexpr std::uint64_t kDefaultSeed = 0x5DEECE66DULL;

    explicit Random(std::uint64_t seed = kDefaultSeed);
    void reseed(std::uint64_t seed);

    // Uniform in [minInclusive, maxExclusive); returns minInclusive when maxExclusive <= minInclusive.
    int rangeInt(int minInclusive, int maxExclusive);
    // Uniform in [min, max], both ends included; returns min when max < min.
    int rangeIntInclusive(int min, int max);
    // Uniform in [minInclusive, maxInclusive], both ends reachable; arguments may come in either order.
    float rangeFloat(float minInclusive, float maxInclusive);
    // Uniform in [0, 1], both ends included (rangeFloat(0, 1)).
    float value01();
    // Uniform over the solid unit sphere / disc (length <= 1).
    glm::vec3 insideUnitSphere();
    glm::vec2 insideUnitCircle();

    // The raw 64-bit stream.
    std::uint64_t next();

private:
    // Uniform in [0, bound) without modulo bias; bound > 0.
    std::uint64_t below(std::uint64_t bound);
    // Uniform in [-1, 1].
    float signedUnit();

    std::array<std::uint64_t, 4> state_{};
};

}  // namespace engine
