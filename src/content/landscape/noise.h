#pragma once
// Seeded noise and random numbers for landscapes: the same seed gives the
// same land on every machine, whatever the game's own random numbers did.

#include <cstdint>

namespace content {

// Smooth gradient noise, about -1..1, varying over a distance of about 1.
float gradientNoise(float x, float z, std::uint32_t seed);
// Several octaves of it, each twice as fine and half as strong; about -1..1.
float fractalNoise(float x, float z, std::uint32_t seed, int octaves);

// A small generator (splitmix64) for scattering things.
class ScatterRandom {
public:
    explicit ScatterRandom(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next();
    float unit();  // [0, 1)
    float range(float low, float high) { return low + (high - low) * unit(); }

private:
    std::uint64_t state_;
};

}  // namespace content
