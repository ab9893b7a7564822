#pragma once
// How the navigation mesh is cut out of the geometry. Every field but
// `threads` takes part in the baked file's key, so changing one rebuilds it.

namespace engine {

struct NavBuildSettings {
    // The agent the mesh is made for: the walkable area keeps agentRadius
    // away from obstacles and from drops.
    float agentRadius = 0.5f;
    float agentHeight = 1.8f;
    float agentMaxClimb = 0.5f;
    float agentMaxSlope = 40.0f;  // degrees

    // Voxel size. Smaller cells follow obstacles more closely and cost
    // build time by the square.
    float cellSize = 0.3f;
    float cellHeight = 0.1f;
    // Tile edge in cells. Tiles are built in parallel; with 32-bit polygon
    // references the tile count and polygons per tile share 22 bits.
    int tileSize = 128;

    float maxEdgeLength = 12.0f;          // world units
    float maxSimplificationError = 1.3f;  // cells
    float minRegionArea = 8.0f;           // cells (square root of the area)
    float mergeRegionArea = 20.0f;        // cells (square root of the area)
    float detailSampleDistance = 6.0f;    // cells
    float detailSampleMaxError = 1.0f;    // cell heights

    // Worker threads for building tiles; 0 uses every core.
    int threads = 0;
};

}  // namespace engine
