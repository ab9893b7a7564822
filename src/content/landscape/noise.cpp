/*
 * Turns a position and a seed into smooth pseudo-random values, and a 64-bit state into a stream
 * of scatter numbers. A noise sample hashes the four corners of its grid cell to pick gradients,
 * then blends them; octaves of such samples are summed. The noise keeps no state, so samples may
 * be taken in any order, while the generator's results depend on the order of draws.
 */
#include "content/landscape/noise.h"

#include "engine/random/splitmix64.h"

#include <cmath>

namespace content {

namespace {

// Unsigned arithmetic wraps, so negative coordinates are fine. The mixing step between x and z
// keeps the two from being interchangeable.
std::uint32_t hash(std::int32_t x, std::int32_t z, std::uint32_t seed) {
    std::uint32_t h = seed * 0x9E3779B1u;
    h ^= static_cast<std::uint32_t>(x) * 0x85EBCA77u;
    h = (h ^ (h >> 15)) * 0x2C1B3C6Du;
    h ^= static_cast<std::uint32_t>(z) * 0xC2B2AE3Du;
    h = (h ^ (h >> 13)) * 0x297A2D39u;
    return h ^ (h >> 16);
}

// The gradient at a lattice point, one of 16 directions around the circle.
float dotGradient(std::int32_t ix, std::int32_t iz, float dx, float dz, std::uint32_t seed) {
    static constexpr float kDirections[16][2] = {
        {1.0f, 0.0f},  {0.92388f, 0.38268f},   {0.70711f, 0.70711f},   {0.38268f, 0.92388f},
        {0.0f, 1.0f},  {-0.38268f, 0.92388f},  {-0.70711f, 0.70711f},  {-0.92388f, 0.38268f},
        {-1.0f, 0.0f}, {-0.92388f, -0.38268f}, {-0.70711f, -0.70711f}, {-0.38268f, -0.92388f},
        {0.0f, -1.0f}, {0.38268f, -0.92388f},  {0.70711f, -0.70711f},  {0.92388f, -0.38268f},
    };
    const float* g = kDirections[hash(ix, iz, seed) & 15u];
    return g[0] * dx + g[1] * dz;
}

// The slope is zero at 0 and 1, so neighbouring cells join without a crease.
float fade(float t) {
    return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}

}  // namespace

float gradientNoise(float x, float z, std::uint32_t seed) {
    // Floor, not a plain cast, keeps cells even below zero: x = -0.25 lies in cell -1 with dx
    // 0.75.
    float fx = std::floor(x), fz = std::floor(z);
    auto ix = static_cast<std::int32_t>(fx), iz = static_cast<std::int32_t>(fz);
    float dx = x - fx, dz = z - fz;
    float n00 = dotGradient(ix, iz, dx, dz, seed);
    float n10 = dotGradient(ix + 1, iz, dx - 1.0f, dz, seed);
    float n01 = dotGradient(ix, iz + 1, dx, dz - 1.0f, seed);
    float n11 = dotGradient(ix + 1, iz + 1, dx - 1.0f, dz - 1.0f, seed);
    float u = fade(dx), v = fade(dz);
    float a = n00 + (n10 - n00) * u;
    float b = n01 + (n11 - n01) * u;
    // 2D gradient noise peaks near 0.7; scale to about -1..1.
    return (a + (b - a) * v) * 1.41421f;
}

float fractalNoise(float x, float z, std::uint32_t seed, int octaves) {
    float sum = 0.0f, amplitude = 1.0f, total = 0.0f, frequency = 1.0f;
    for (int i = 0; i < octaves; ++i) {
        sum += gradientNoise(x * frequency, z * frequency, seed + static_cast<std::uint32_t>(i) * 101u) * amplitude;
        total += amplitude;
        amplitude *= 0.5f;
        frequency *= 2.0f;
    }
    // Dividing by the summed strengths keeps the range: three octaves total 1.75. No octaves give
    // 0.
    return total > 0.0f ? sum / total : 0.0f;
}

std::uint64_t ScatterRandom::next() {
    return engine::splitmix64(state_);
}

float ScatterRandom::unit() {
    // The top 24 bits fit a float exactly, so the result cannot round up to 1.
    return static_cast<float>(next() >> 40) / static_cast<float>(1ull << 24);
}

}  // namespace content
