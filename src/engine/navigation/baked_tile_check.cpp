/*
 * Decides whether the raw bytes of one tile can go to Detour, without changing them. The header's
 * counts are bounded first, because the size and place of each section follow from them. Once the
 * sections add up to exactly the tile's size, the arrays can be read at those offsets: first the
 * coordinates, then the indices that polygons, detail meshes, search tree and shortcuts use. Later
 * checks rely on earlier ones, so their order matters, and the first problem found ends the check.
 */
#include "engine/navigation/baked_tile_check.h"

#include <DetourNavMesh.h>
#include <fmt/format.h>

#include <cmath>
#include <cstring>
#include <iterator>
#include <vector>

namespace engine::nav {

namespace {

constexpr long long kMaxCount = 1 << 20;
constexpr float kLargestCoordinate = 1e7f;

// Detour pads each section to four bytes: 10 becomes 12, and 12 stays 12.
long long align4(long long bytes) {
    return (bytes + 3) & ~3LL;
}

template <typename T>
std::vector<T> copyArray(const unsigned char* at, long long count) {
    // Tiles sit 8-byte aligned in the file, but copying keeps the checks
    // free of alignment assumptions.
    std::vector<T> items(static_cast<std::size_t>(count));
    // An empty vector's data() may be null, and memcpy must not get a null pointer even for zero
    // bytes.
    if (count > 0) std::memcpy(items.data(), at, sizeof(T) * static_cast<std::size_t>(count));
    return items;
}

}  // namespace

std::string checkTile(const unsigned char* data, std::size_t size, int maxPolys) {
    if (size < sizeof(dtMeshHeader)) return "a tile is shorter than its header";
    dtMeshHeader h;
    std::memcpy(&h, data, sizeof h);
    if (h.magic != DT_NAVMESH_MAGIC || h.version != DT_NAVMESH_VERSION) return "a tile is not a navigation tile";
    const int counts[] = {h.polyCount,       h.vertCount,      h.maxLinkCount, h.detailMeshCount,
                          h.detailVertCount, h.detailTriCount, h.bvNodeCount,  h.offMeshConCount};
    for (int count : counts)
        if (count < 0 || count > kMaxCount) return fmt::format("a tile has an impossible count ({})", count);
    if (h.polyCount > maxPolys) return fmt::format("a tile has {} polygons, above its limit {}", h.polyCount, maxPolys);
    // Ground polygons first, each with its detail mesh; then one polygon per shortcut.
    if (h.offMeshBase < 0 || h.offMeshBase + h.offMeshConCount != h.polyCount || h.detailMeshCount != h.offMeshBase)
        return "a tile's counts disagree";

    // The layout Detour expects, section by section.
    const long long header = align4(sizeof(dtMeshHeader));
    // Three floats per corner, so 5 corners take 60 bytes.
    const long long verts = align4(12LL * h.vertCount);
    const long long polys = align4(static_cast<long long>(sizeof(dtPoly)) * h.polyCount);
    const long long links = align4(static_cast<long long>(sizeof(dtLink)) * h.maxLinkCount);
    const long long details = align4(static_cast<long long>(sizeof(dtPolyDetail)) * h.detailMeshCount);
    const long long detailVerts = align4(12LL * h.detailVertCount);
    const long long detailTris = align4(4LL * h.detailTriCount);
    const long long bvNodes = align4(static_cast<long long>(sizeof(dtBVNode)) * h.bvNodeCount);
    const long long offMesh = align4(static_cast<long long>(sizeof(dtOffMeshConnection)) * h.offMeshConCount);
    const long long total = header + verts + polys + links + details + detailVerts + detailTris + bvNodes + offMesh;
    if (total != static_cast<long long>(size))
        return fmt::format("a tile's counts add up to {} bytes, but it has {}", total, size);

    // Detour's distance searches keep the nearest point by comparison: a
    // number that is not finite matches nothing and leaves them with none.
    auto finite = [](const float* values, long long count) {
        for (long long i = 0; i < count; ++i)
            if (!std::isfinite(values[i]) || std::abs(values[i]) > kLargestCoordinate) return false;
        return true;
    };
    const float bounds[] = {h.bmin[0], h.bmin[1],       h.bmin[2],        h.bmax[0],        h.bmax[1],
                            h.bmax[2], h.bvQuantFactor, h.walkableHeight, h.walkableRadius, h.walkableClimb};
    // Detour multiplies coordinates by this factor to compare them with the search tree's
    // whole-number boxes; at zero they would all fall together.
    if (!finite(bounds, std::size(bounds)) || !(h.bvQuantFactor > 0.0f)) return "a tile's bounds are not usable";
    if (!finite(copyArray<float>(data + header, 3LL * h.vertCount).data(), 3LL * h.vertCount))
        return "a tile has a corner that is not a usable number";
    const long long detailVertsAt = header + verts + polys + links + details;
    if (!finite(copyArray<float>(data + detailVertsAt, 3LL * h.detailVertCount).data(), 3LL * h.detailVertCount))
        return "a tile has a detail corner that is not a usable number";

    // From here on, at steps through the sections in file order; each jump below must add exactly
    // the sections it passes.
    const unsigned char* at = data + header + verts;
    int index = 0;
    for (const dtPoly& p : copyArray<dtPoly>(at, h.polyCount)) {
        // With an offMeshBase of 10 and two shortcuts, polygons 0 to 9 must be ground and 10 and
        // 11 shortcuts.
        const bool ground = index++ < h.offMeshBase;
        if (ground != (p.getType() == DT_POLYTYPE_GROUND)) return "a polygon is of the wrong kind for its place";
        // A shortcut has just its two ends. The upper limit also keeps the loop below inside the
        // fixed verts and neis arrays.
        if (p.vertCount < (ground ? 3 : 2) || p.vertCount > (ground ? DT_VERTS_PER_POLYGON : 2))
            return "a polygon has a bad corner count";
        for (int v = 0; v < p.vertCount; ++v) {
            if (p.verts[v] >= h.vertCount) return "a polygon names a corner the tile lacks";
            const unsigned short nei = p.neis[v];
            // Neighbours are stored one higher than their index, with 0 for none, so a value equal
            // to polyCount names the last polygon and is fine. With DT_EXT_LINK set, the value
            // describes a tile side and not a polygon.
            if (!(nei & DT_EXT_LINK) && nei > h.polyCount) return "a polygon names a neighbour the tile lacks";
        }
    }
    // The links are passed over unread, because Detour builds them afresh when the tile is added.
    at += polys + links;
    for (const dtPolyDetail& d : copyArray<dtPolyDetail>(at, h.detailMeshCount)) {
        // Added as 64-bit numbers, since a vertBase of 4294967295 plus 1 would wrap to 0 and pass.
        if (static_cast<long long>(d.vertBase) + d.vertCount > h.detailVertCount ||
            static_cast<long long>(d.triBase) + d.triCount > h.detailTriCount)
            return "a detail mesh reaches past the tile's arrays";
    }
    const auto detailList = copyArray<dtPolyDetail>(at, h.detailMeshCount);
    const unsigned char* tris = at + details + detailVerts;
    // There are as many detail meshes as ground polygons, and those come first, so detail mesh i
    // belongs to polygon i.
    const auto polyList = copyArray<dtPoly>(data + header + verts, h.polyCount);
    for (std::size_t i = 0; i < detailList.size(); ++i) {
        const dtPolyDetail& d = detailList[i];
        // Height queries assume every ground polygon has a surface.
        if (d.triCount == 0) return "a polygon has no detail triangles";
        // Detail triangles number the polygon's own corners first and its extra detail corners
        // after them: with 4 and 2, indices 0 to 5 are valid.
        const int corners = polyList[i].vertCount + d.vertCount;
        int boundaryEdges = 0;
        for (int t = 0; t < d.triCount; ++t) {
            // Four bytes per triangle: three corner indices, then a byte with two flag bits for
            // each edge.
            const unsigned char* tri = tris + 4 * (static_cast<long long>(d.triBase) + t);
            for (int k = 0; k < 3; ++k) {
                if (tri[k] >= corners) return "a detail triangle names a corner the tile lacks";
                if (dtGetDetailTriEdgeFlags(tri[3], k) & DT_DETAIL_EDGE_BOUNDARY) ++boundaryEdges;
            }
        }
        // The nearest-point search walks the polygon's outline; without one it has nothing to return.
        if (boundaryEdges == 0) return "a polygon's surface has no outline";
    }
    at += details + detailVerts + detailTris;
    const auto nodes = copyArray<dtBVNode>(at, h.bvNodeCount);
    for (int i = 0; i < h.bvNodeCount; ++i) {
        // A negative value is a jump: -5 in node 3 leads to 3 + 5 = 8. With 8 nodes that is just
        // past the end, where the walk stops, so it is allowed.
        const int index = nodes[static_cast<std::size_t>(i)].i;
        // A leaf names a polygon; an inner node says how far to skip.
        if (index >= 0 ? index >= h.polyCount : static_cast<long long>(i) - index > h.bvNodeCount)
            return "a tile's search tree points outside it";
    }
    at += bvNodes;
    for (const dtOffMeshConnection& c : copyArray<dtOffMeshConnection>(at, h.offMeshConCount)) {
        if (c.poly >= static_cast<unsigned>(h.polyCount)) return "a shortcut names a polygon the tile lacks";
    }
    // An empty string means that no check found a problem.
    return {};
}

}  // namespace engine::nav
