#pragma once
// Layer masks for casts: bit n stands for layer n (0-31).

#include <cstdint>

namespace engine {

using LayerMask = std::uint32_t;

inline constexpr LayerMask kAllLayers = 0xFFFFFFFFu;

constexpr LayerMask layerBit(int layer) {
    return layer >= 0 && layer < 32 ? LayerMask{1} << layer : LayerMask{0};
}

}  // namespace engine
