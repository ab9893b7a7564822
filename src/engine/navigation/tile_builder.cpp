/*
 * Turns the terrain and obstacles around one grid tile into the bytes Detour loads as a navigation
 * tile. The constructor converts the settings to cell units once; build copies that config, pads
 * the tile's bounds and rasterizes both kinds of triangles into one heightfield. The data then
 * goes one way: filtered spans, compact heightfield, regions, contours, polygons, detail heights,
 * Detour data. A step that fails or finds nothing ends the build with a blob that has coordinates
 * but no data. Calls share the scratch buffers, so one builder can run only one build at a time.
 */
#include "engine/navigation/tile_builder.h"

#include "engine/log/log.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace engine::nav {

// Tile data comes from Detour's own allocator, so it must go back through dtFree and not through
// delete.
void DetourFree::operator()(unsigned char* data) const {
    dtFree(data);
}

namespace {

// Polygon flag every walkable polygon carries; Detour skips polygons with none.
constexpr unsigned short kWalkFlag = 1;

// Recast's errors reach the game's log. Its warnings are left out: they
// report repairs it made itself (a few hundred on a large level) and would
// crowd everything else out of the log.
class LogContext : public rcContext {
public:
    LogContext() : rcContext(true) { enableTimer(false); }

protected:
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        if (category != RC_LOG_ERROR) return;
        log::error("navigation build: {}", std::string_view(msg, static_cast<std::size_t>(len)));
    }
};

// One overload per Recast type, so a single deleter serves every RecastPtr and the early returns
// in build free whatever was allocated so far.
struct RecastFree {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <typename T>
using RecastPtr = std::unique_ptr<T, RecastFree>;

// Boxes that merely touch count as overlapping, so an obstacle lying exactly on the padded edge is
// still rasterized.
bool overlaps(const float* aMin, const float* aMax, glm::vec3 bMin, glm::vec3 bMax) {
    return aMin[0] <= bMax.x && aMax[0] >= bMin.x && aMin[1] <= bMax.y && aMax[1] >= bMin.y && aMin[2] <= bMax.z &&
           aMax[2] >= bMin.z;
}

}  // namespace

// The vectors are cleared or reassigned for each tile but keep their capacity, so later tiles
// seldom allocate.
struct TileBuilder::Scratch {
    LogContext context;
    rcConfig config{};
    std::vector<float> terrainVertices;
    std::vector<int> terrainTriangles;
    std::vector<int> obstacleTriangles;
    std::vector<unsigned char> areas;
};

// The four arguments are kept as references and read again in build, so they must outlive the
// builder.
TileBuilder::TileBuilder(const NavGeometry& geometry, const NavBuildSettings& settings, const TileLayout& layout,
                         const ObstacleTriangles& obstacles)
    : geometry_(geometry),
      settings_(settings),
      layout_(layout),
      obstacles_(obstacles),
      scratch_(std::make_unique<Scratch>()) {
    const NavBuildSettings& s = settings_;
    rcConfig& c = scratch_->config;
    c.cs = s.cellSize;
    c.ch = s.cellHeight;
    c.walkableSlopeAngle = s.agentMaxSlope;
    // Height and radius round up and climb rounds down, so the mesh never promises more than the
    // agent can do. With cells 0.2 high, a climb of 0.5 becomes 2 cells and a height of 1.9
    // becomes 10.
    c.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / c.ch));
    c.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / c.ch));
    c.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / c.cs));
    c.maxEdgeLen = static_cast<int>(s.maxEdgeLength / c.cs);
    c.maxSimplificationError = s.maxSimplificationError;
    // Region sizes are set as the side of a square in cells, while Recast wants an area: 8 becomes
    // 64 cells.
    c.minRegionArea = static_cast<int>(s.minRegionArea * s.minRegionArea);
    c.mergeRegionArea = static_cast<int>(s.mergeRegionArea * s.mergeRegionArea);
    c.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    c.tileSize = s.tileSize;
    // Each tile sees a little past its edges so that erosion and regions
    // match across the seam.
    c.borderSize = c.walkableRadius + 3;
    // The border lies on both sides, and build widens the bounds by the same number of cells; the
    // two must agree or the grid would not cover its bounds.
    c.width = c.tileSize + c.borderSize * 2;
    c.height = c.tileSize + c.borderSize * 2;
    // A sample distance of 0 tells Recast to add no height samples inside polygons; tiny settings
    // are taken as that.
    c.detailSampleDist = s.detailSampleDistance < 0.9f ? 0.0f : c.cs * s.detailSampleDistance;
    c.detailSampleMaxError = c.ch * s.detailSampleMaxError;
}

// Defined here because Scratch is incomplete in the header, where unique_ptr could not delete it.
TileBuilder::~TileBuilder() = default;

TileBlob TileBuilder::build(int tileX, int tileZ) {
    Scratch& sc = *scratch_;
    rcContext* ctx = &sc.context;
    // A copy, so that this tile's bounds and padding do not leak into the next build.
    rcConfig cfg = sc.config;
    TileBlob blob;
    blob.x = tileX;
    blob.z = tileZ;

    cfg.bmin[0] = layout_.boundsMin.x + static_cast<float>(tileX) * layout_.tileWorldSize;
    cfg.bmin[1] = layout_.boundsMin.y;
    cfg.bmin[2] = layout_.boundsMin.z + static_cast<float>(tileZ) * layout_.tileWorldSize;
    cfg.bmax[0] = cfg.bmin[0] + layout_.tileWorldSize;
    cfg.bmax[1] = layout_.boundsMax.y;
    cfg.bmax[2] = cfg.bmin[2] + layout_.tileWorldSize;
    // With cells of 0.25 and an agent radius of 0.5, the radius is 2 cells, the border 5 and the
    // pad 1.25 units. Only x and z are padded, since tiles have no neighbours above or below.
    float pad = static_cast<float>(cfg.borderSize) * cfg.cs;
    cfg.bmin[0] -= pad;
    cfg.bmin[2] -= pad;
    cfg.bmax[0] += pad;
    cfg.bmax[2] += pad;

    // Terrain samples under the padded tile, as two triangles per grid cell.
    const NavHeightfield& t = geometry_.terrain;
    // Rounds outwards, as lastSample does, so the samples enclose the padded tile. With cells of 2
    // from origin 0, the range 7.3 to 12.1 takes samples 3 to 7.
    auto firstSample = [&](float lo, float origin, int count) {
        return std::clamp(static_cast<int>(std::floor((lo - origin) / t.cellSize)), 0, count - 1);
    };
    auto lastSample = [&](float hi, float origin, int count) {
        return std::clamp(static_cast<int>(std::ceil((hi - origin) / t.cellSize)), 0, count - 1);
    };
    int c0 = firstSample(cfg.bmin[0], t.origin.x, t.columns);
    int c1 = lastSample(cfg.bmax[0], t.origin.x, t.columns);
    int r0 = firstSample(cfg.bmin[2], t.origin.z, t.rows);
    int r1 = lastSample(cfg.bmax[2], t.origin.z, t.rows);
    // A tile wholly off the terrain has both ends clamped to the same sample. It stays empty, even
    // where an obstacle stands.
    if (c1 <= c0 || r1 <= r0) return blob;

    int spanColumns = c1 - c0 + 1;
    sc.terrainVertices.clear();
    sc.terrainTriangles.clear();
    for (int r = r0; r <= r1; ++r) {
        for (int c = c0; c <= c1; ++c) {
            sc.terrainVertices.push_back(t.origin.x + static_cast<float>(c) * t.cellSize);
            // Lowered by the same shift that tileLayoutFor sets and triangulateObstacles adds, so
            // ground and obstacles keep their relative heights.
            sc.terrainVertices.push_back(t.heightAt(c, r) + layout_.voxelShift);
            sc.terrainVertices.push_back(t.origin.z + static_cast<float>(r) * t.cellSize);
        }
    }
    for (int r = 0; r < r1 - r0; ++r) {
        for (int c = 0; c < c1 - c0; ++c) {
            // Indices count within the copied samples, not the whole terrain: with 4 columns, row
            // 1, column 2 gives a = 6, b = 7, d = 10, e = 11.
            int a = r * spanColumns + c;  // (x0, z0)
            int b = a + 1;                // (x1, z0)
            int d = a + spanColumns;      // (x0, z1)
            int e = d + 1;                // (x1, z1)
            // Wound so the normal points up: Recast reads walkable slopes from it.
            sc.terrainTriangles.insert(sc.terrainTriangles.end(), {a, d, b, b, d, e});
        }
    }

    RecastPtr<rcHeightfield> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
        log::error("navigation build: no memory for the heightfield of tile {} {}", tileX, tileZ);
        return blob;
    }

    auto rasterize = [&](const std::vector<float>& vertices, const int* triangles, int triangleCount) {
        // Marking only sets the triangles that are flat enough, so the reused buffer must first be
        // reset. Steep triangles stay null but are still rasterized, and so block the way.
        sc.areas.assign(static_cast<std::size_t>(triangleCount), RC_NULL_AREA);
        int vertexCount = static_cast<int>(vertices.size() / 3);
        rcMarkWalkableTriangles(ctx, cfg.walkableSlopeAngle, vertices.data(), vertexCount, triangles, triangleCount,
                                sc.areas.data());
        return rcRasterizeTriangles(ctx, vertices.data(), vertexCount, triangles, sc.areas.data(), triangleCount,
                                    *solid, cfg.walkableClimb);
    };
    if (!rasterize(sc.terrainVertices, sc.terrainTriangles.data(), static_cast<int>(sc.terrainTriangles.size() / 3)))
        return blob;

    sc.obstacleTriangles.clear();
    for (const auto& range : obstacles_.obstacles) {
        if (!overlaps(cfg.bmin, cfg.bmax, range.min, range.max)) continue;
        // Only indices are gathered; they point into the vertex array of all obstacles, which is
        // why rasterize gets that array whole.
        auto first = obstacles_.indices.begin() + range.firstIndex;
        sc.obstacleTriangles.insert(sc.obstacleTriangles.end(), first, first + range.indexCount);
    }
    if (!sc.obstacleTriangles.empty() &&
        !rasterize(obstacles_.vertices, sc.obstacleTriangles.data(), static_cast<int>(sc.obstacleTriangles.size() / 3)))
        return blob;

    // This filter can make spans walkable again, so it runs before the two that rule out ledges
    // and low ceilings; run last, it could undo the ledge filter.
    rcFilterLowHangingWalkableObstacles(ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(ctx, cfg.walkableHeight, *solid);

    RecastPtr<rcCompactHeightfield> open(rcAllocCompactHeightfield());
    if (!open || !rcBuildCompactHeightfield(ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *open)) return blob;
    // The compact heightfield holds all that later steps need, so the larger input goes early to
    // keep peak memory down.
    solid.reset();
    // Pulls walkable ground back from walls and drops by the agent's radius, so that its centre
    // may go anywhere on the mesh. Regions grow from the distance field, so erosion has to come
    // before it.
    if (cfg.walkableRadius > 0 && !rcErodeWalkableArea(ctx, cfg.walkableRadius, *open)) return blob;
    if (!rcBuildDistanceField(ctx, *open)) return blob;
    if (!rcBuildRegions(ctx, *open, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) return blob;

    RecastPtr<rcContourSet> contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(ctx, *open, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours)) return blob;
    // No contours means no walkable ground, an ordinary result that is not logged.
    if (contours->nconts == 0) return blob;

    RecastPtr<rcPolyMesh> polys(rcAllocPolyMesh());
    if (!polys || !rcBuildPolyMesh(ctx, *contours, cfg.maxVertsPerPoly, *polys)) return blob;
    RecastPtr<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail());
    if (!detail || !rcBuildPolyMeshDetail(ctx, *polys, *open, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail))
        return blob;
    if (polys->npolys == 0) return blob;
    // Detour indexes a tile's vertices with 16 bits and would refuse this many; checking here
    // gives the log a more useful message.
    if (polys->nverts >= 0xffff) {
        log::error("navigation build: tile {} {} has too many vertices; use smaller tiles", tileX, tileZ);
        return blob;
    }

    for (int i = 0; i < polys->npolys; ++i) {
        // Recast's walkable marker becomes area 0 for Detour. The flag is needed as well, or path
        // queries would pass over the polygon.
        if (polys->areas[i] == RC_WALKABLE_AREA) polys->areas[i] = 0;
        polys->flags[i] = kWalkFlag;
    }

    dtNavMeshCreateParams params{};
    params.verts = polys->verts;
    params.vertCount = polys->nverts;
    params.polys = polys->polys;
    params.polyAreas = polys->areas;
    params.polyFlags = polys->flags;
    params.polyCount = polys->npolys;
    params.nvp = polys->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    // These three are in world units, unlike the cell counts of the same names in cfg.
    params.walkableHeight = settings_.agentHeight;
    params.walkableRadius = settings_.agentRadius;
    params.walkableClimb = settings_.agentMaxClimb;
    params.tileX = tileX;
    // Detour lays its tiles out in x and y; its y is this grid's z.
    params.tileY = tileZ;
    params.tileLayer = 0;
    // Taken from the polygon mesh, not from cfg: Recast has already removed the border there, so
    // these are the tile's true edges.
    rcVcopy(params.bmin, polys->bmin);
    rcVcopy(params.bmax, polys->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) {
        log::error("navigation build: Detour refused the data of tile {} {}", tileX, tileZ);
        return blob;
    }
    // The blob now owns the bytes; whoever hands them to a mesh that frees its own tiles must
    // release them from it.
    blob.data.reset(data);
    blob.size = size;
    blob.polyCount = polys->npolys;
    return blob;
}

}  // namespace engine::nav
