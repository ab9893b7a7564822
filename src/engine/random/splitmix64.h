#pragma once
// splitmix64: one step of a tiny, fast generator that spreads any seed
// (0 included) over all 64 bits. Seeds the game's generator and drives the
// landscape's scattering.

#include <cstdint>

namespace engine {

constexpr std::uint64_t splitmix64(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

}  // namespace engine
