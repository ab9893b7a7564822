#include "engine/navigation/nav_source_key.h"

#include "engine/navigation/hash64.h"

#include <DetourNavMesh.h>

namespace engine::nav {

namespace {
// Raise when the build steps change what they make from the same input.
constexpr std::uint32_t kBuilderRevision = 1;
}  // namespace

std::uint64_t sourceKey(const NavGeometry& geometry, const NavBuildSettings& s) {
    Hash64 h;
    h.add(kBuilderRevision);
    // Tiles of another Detour layout or reference width cannot be read back.
    h.add(static_cast<std::uint32_t>(DT_NAVMESH_VERSION));
    h.add(static_cast<std::uint32_t>(sizeof(dtPolyRef)));

    h.add(s.agentRadius);
    h.add(s.agentHeight);
    h.add(s.agentMaxClimb);
    h.add(s.agentMaxSlope);
    h.add(s.cellSize);
    h.add(s.cellHeight);
    h.add(s.tileSize);
    h.add(s.maxEdgeLength);
    h.add(s.maxSimplificationError);
    h.add(s.minRegionArea);
    h.add(s.mergeRegionArea);
    h.add(s.detailSampleDistance);
    h.add(s.detailSampleMaxError);

    const NavHeightfield& t = geometry.terrain;
    h.add(t.columns);
    h.add(t.rows);
    h.add(t.cellSize);
    h.add(t.origin);
    h.addBytes(t.heights.data(), t.heights.size() * sizeof(float));

    h.add(static_cast<std::uint64_t>(geometry.obstacles.size()));
    for (const NavObstacle& o : geometry.obstacles) {
        h.add(static_cast<std::uint32_t>(o.shape));
        h.add(o.center);
        h.add(o.rotation);
        h.add(o.halfExtents);
        h.add(o.radius);
        h.add(o.height);
    }
    return h.value();
}

}  // namespace engine::nav
