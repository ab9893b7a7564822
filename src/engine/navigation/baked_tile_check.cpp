#include "engine/navigation/baked_tile_check.h"

#include <DetourNavMesh.h>
#include <fmt/format.h>

#include <cstring>
#include <vector>

namespace engine::nav {

namespace {

constexpr long long kMaxCount = 1 << 20;

long long align4(long long bytes) {
    return (bytes + 3) & ~3LL;
}

template <typename T>
std::vector<T> copyArray(const unsigned char* at, long long count) {
    // Tiles sit 8-byte aligned in the file, but copying keeps the checks
    // free of alignment assumptions.
    std::vector<T> items(static_cast<std::size_t>(count));
    if (count > 0) std::memcpy(items.data(), at, sizeof(T) * static_cast<std::size_t>(count));
    return items;
}

}  // namespace

std::string checkTile(const unsigned char* data, std::size_t size, int maxPolys) {
    if (size < sizeof(dtMeshHeader)) return "a tile is shorter than its header";
    dtMeshHeader h;
    std::memcpy(&h, data, sizeof h);
    if (h.magic != DT_NAVMESH_MAGIC || h.version != DT_NAVMESH_VERSION) return "a tile is not a navigation tile";
    const int counts[] = {h.polyCount,      h.vertCount,   h.maxLinkCount, h.detailMeshCount, h.detailVertCount,
                          h.detailTriCount, h.bvNodeCount, h.offMeshConCount};
    for (int count : counts)
        if (count < 0 || count > kMaxCount) return fmt::format("a tile has an impossible count ({})", count);
    if (h.polyCount > maxPolys) return fmt::format("a tile has {} polygons, above its limit {}", h.polyCount, maxPolys);
    if (h.detailMeshCount > h.polyCount || h.offMeshConCount > h.polyCount || h.offMeshBase < 0 ||
        h.offMeshBase + h.offMeshConCount > h.polyCount)
        return "a tile's counts disagree";

    // The layout Detour expects, section by section.
    const long long header = align4(sizeof(dtMeshHeader));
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

    const unsigned char* at = data + header + verts;
    for (const dtPoly& p : copyArray<dtPoly>(at, h.polyCount)) {
        if (p.vertCount < 3 || p.vertCount > DT_VERTS_PER_POLYGON) return "a polygon has a bad corner count";
        for (int v = 0; v < p.vertCount; ++v) {
            if (p.verts[v] >= h.vertCount) return "a polygon names a corner the tile lacks";
            const unsigned short nei = p.neis[v];
            if (!(nei & DT_EXT_LINK) && nei > h.polyCount) return "a polygon names a neighbour the tile lacks";
        }
    }
    at += polys + links;
    for (const dtPolyDetail& d : copyArray<dtPolyDetail>(at, h.detailMeshCount)) {
        if (static_cast<long long>(d.vertBase) + d.vertCount > h.detailVertCount ||
            static_cast<long long>(d.triBase) + d.triCount > h.detailTriCount)
            return "a detail mesh reaches past the tile's arrays";
    }
    const auto detailList = copyArray<dtPolyDetail>(at, h.detailMeshCount);
    const unsigned char* tris = at + details + detailVerts;
    const auto polyList = copyArray<dtPoly>(data + header + verts, h.polyCount);
    for (std::size_t i = 0; i < detailList.size(); ++i) {
        const dtPolyDetail& d = detailList[i];
        const int corners = polyList[i].vertCount + d.vertCount;
        for (int t = 0; t < d.triCount; ++t) {
            const unsigned char* tri = tris + 4 * (static_cast<long long>(d.triBase) + t);
            for (int k = 0; k < 3; ++k)
                if (tri[k] >= corners) return "a detail triangle names a corner the tile lacks";
        }
    }
    at += details + detailVerts + detailTris;
    const auto nodes = copyArray<dtBVNode>(at, h.bvNodeCount);
    for (int i = 0; i < h.bvNodeCount; ++i) {
        const int index = nodes[static_cast<std::size_t>(i)].i;
        // A leaf names a polygon; an inner node says how far to skip.
        if (index >= 0 ? index >= h.polyCount : static_cast<long long>(i) - index > h.bvNodeCount)
            return "a tile's search tree points outside it";
    }
    at += bvNodes;
    for (const dtOffMeshConnection& c : copyArray<dtOffMeshConnection>(at, h.offMeshConCount)) {
        if (c.poly >= static_cast<unsigned>(h.polyCount)) return "a shortcut names a polygon the tile lacks";
    }
    return {};
}

}  // namespace engine::nav
