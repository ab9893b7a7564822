#pragma once
// The ground's mesh cut into square chunks, so the camera draws only the
// chunks in front of it, and far chunks in half the detail. Every chunk
// hangs a skirt from its edges: where a detailed chunk meets a coarse one
// their edges differ a little, and the skirt fills the crack.

#include "engine/render/mesh.h"

#include <memory>
#include <vector>

namespace content {

struct TerrainChunk {
    std::shared_ptr<const engine::Mesh> near;
    std::shared_ptr<const engine::Mesh> far;
};

// `ground` is the whole grid as makeTerrain made it (vertex z * samplesX + x),
// so normals and colours match across chunk edges.
std::vector<TerrainChunk> cutTerrainChunks(const engine::Mesh& ground, int samplesX, int samplesZ, int cellsPerChunk,
                                           float skirtDepth);

}  // namespace content
