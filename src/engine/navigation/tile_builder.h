#pragma once
// Builds the navigation data of one tile with Recast. One builder per worker
// thread: it keeps its scratch buffers from tile to tile.

#include "engine/navigation/nav_build_settings.h"
#include "engine/navigation/nav_geometry.h"
#include "engine/navigation/tile_source.h"

#include <memory>
#include <vector>

namespace engine::nav {

struct DetourFree {
    void operator()(unsigned char* data) const;
};
using DetourBytes = std::unique_ptr<unsigned char, DetourFree>;

// Tile data as dtNavMesh::addTile takes it (allocated with dtAlloc).
struct TileBlob {
    int x = 0;
    int z = 0;
    int polyCount = 0;
    int size = 0;
    DetourBytes data;
};

class TileBuilder {
public:
    TileBuilder(const NavGeometry& geometry, const NavBuildSettings& settings, const TileLayout& layout,
                const ObstacleTriangles& obstacles);
    ~TileBuilder();
    TileBuilder(const TileBuilder&) = delete;
    TileBuilder& operator=(const TileBuilder&) = delete;

    // Empty data when the tile holds no walkable ground (or the build failed,
    // which is logged).
    TileBlob build(int tileX, int tileZ);

private:
    struct Scratch;
    const NavGeometry& geometry_;
    const NavBuildSettings& settings_;
    const TileLayout& layout_;
    const ObstacleTriangles& obstacles_;
    std::unique_ptr<Scratch> scratch_;
};

}  // namespace engine::nav
