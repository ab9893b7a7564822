#pragma once
// Checks of a baked navigation file's contents before Detour sees them:
// Detour trusts every count and index in a tile, so a crafted file (one with
// a correct checksum) could make it reserve or read far beyond its bytes.

#include <cstddef>
#include <string>

namespace engine::nav {

// Grid limits no level of ours comes near; more is not a file we wrote.
inline constexpr int kMaxBakedTiles = 1 << 12;
inline constexpr int kMaxBakedPolysPerTile = 1 << 16;

// Empty when the tile's header counts add up to exactly `size` bytes and
// every index inside it stays within its arrays; else what is wrong.
std::string checkTile(const unsigned char* data, std::size_t size, int maxPolys);

}  // namespace engine::nav
