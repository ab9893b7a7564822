/*
 * Owns the Detour mesh and query and answers point, path, ray and height questions with them.
 * Point, path and ray queries first snap a position to a polygon through locate, then pass its
 * reference and snapped point on. Path, ray and height queries share the scratch buffers in Impl
 * although they are const, so two of them must not overlap on one mesh. Without a query object
 * they find nothing.
 */
#include "engine/navigation/nav_mesh.h"

#include "engine/log/log.h"
#include "engine/navigation/nav_mesh_impl.h"

#include <DetourCommon.h>

#include <algorithm>
#include <limits>

namespace engine {

NavMesh::Impl::~Impl() {
    // The query holds a pointer to the mesh, so it goes first.
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);  // before fileBytes, which its tiles may point into
}

// On failure whatever was allocated stays in place, and the destructor frees it.
bool NavMesh::Impl::init(const dtNavMeshParams& params) {
    mesh = dtAllocNavMesh();
    query = dtAllocNavMeshQuery();
    if (!mesh || !query) return false;
    if (dtStatusFailed(mesh->init(&params))) {
        log::error(
            "navigation mesh: {} tiles of up to {} polygons do not fit in {}-bit polygon references; "
            "use larger tiles or larger cells",
            params.maxTiles, params.maxPolys, sizeof(dtPolyRef) * 8);
        return false;
    }
    if (dtStatusFailed(query->init(mesh, nav::kQueryNodes))) return false;
    polys.resize(nav::kMaxPathPolys);
    // Three floats per corner: 512 corners take 1536.
    straightPath.resize(nav::kMaxPathPolys * 3);
    return true;
}

NavMesh::NavMesh(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
NavMesh::~NavMesh() = default;

const NavBuildSettings& NavMesh::settings() const {
    return impl_->settings;
}

int NavMesh::tileCount() const {
    const dtNavMesh* mesh = impl_->mesh;
    if (!mesh) return 0;
    int count = 0;
    // Detour keeps a fixed table of tile slots. One without a header is empty and is not counted.
    for (int i = 0; i < mesh->getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh->getTile(i);
        if (tile && tile->header) ++count;
    }
    return count;
}

namespace {

struct Located {
    dtPolyRef ref = 0;
    float point[3] = {0, 0, 0};
};

Located locate(const NavMesh::Impl& m, glm::vec3 position, glm::vec3 halfExtents) {
    Located at;
    if (!m.query) return at;
    const float center[3] = {position.x, position.y, position.z};
    const float extents[3] = {halfExtents.x, halfExtents.y, halfExtents.z};
    // Detour can succeed with reference 0 when the box holds no polygon. A failed call is brought
    // to the same result, so callers need to test ref alone.
    if (dtStatusFailed(m.query->findNearestPoly(center, extents, &m.filter, &at.ref, at.point))) at.ref = 0;
    return at;
}

// Half extents: an end is looked for up to 2 units to either side and 4 above or below.
constexpr glm::vec3 kPathEndSearch{2.0f, 4.0f, 2.0f};

}  // namespace

std::optional<glm::vec3> NavMesh::nearestPoint(glm::vec3 position, glm::vec3 searchHalfExtents) const {
    Located at = locate(*impl_, position, searchHalfExtents);
    if (!at.ref) return std::nullopt;
    return glm::vec3{at.point[0], at.point[1], at.point[2]};
}

// Snaps both ends, finds a corridor of polygons between them, then pulls a string through it to
// get the corners. The vector is cleared first, so it is empty whenever the result is None.
NavPathStatus NavMesh::findPath(glm::vec3 from, glm::vec3 to, std::vector<glm::vec3>& corners) const {
    corners.clear();
    const Impl& m = *impl_;
    Located start = locate(m, from, kPathEndSearch);
    Located goal = locate(m, to, kPathEndSearch);
    if (!start.ref || !goal.ref) return NavPathStatus::None;

    int polyCount = 0;
    dtStatus status = m.query->findPath(start.ref, goal.ref, start.point, goal.point, &m.filter, m.polys.data(),
                                        &polyCount, nav::kMaxPathPolys);
    if (dtStatusFailed(status) || polyCount == 0) return NavPathStatus::None;

    // A partial corridor ends in the polygon nearest the goal; aim at its nearest point.
    float end[3];
    dtVcopy(end, goal.point);
    dtPolyRef last = m.polys[static_cast<std::size_t>(polyCount - 1)];
    // The corridor stops short when the goal cannot be reached, the search runs out of nodes or
    // the buffer fills up. In these cases its last polygon is not the goal's.
    bool partial = last != goal.ref;
    if (partial) m.query->closestPointOnPoly(last, goal.point, end, nullptr);

    int cornerCount = 0;
    status = m.query->findStraightPath(start.point, end, m.polys.data(), polyCount, m.straightPath.data(), nullptr,
                                       nullptr, &cornerCount, nav::kMaxPathPolys);
    if (dtStatusFailed(status)) return NavPathStatus::None;
    corners.reserve(static_cast<std::size_t>(cornerCount));
    for (int i = 0; i < cornerCount; ++i) {
        const float* p = &m.straightPath[static_cast<std::size_t>(i) * 3];
        corners.emplace_back(p[0], p[1], p[2]);
    }
    return partial ? NavPathStatus::Partial : NavPathStatus::Complete;
}

NavRaycastHit NavMesh::raycast(glm::vec3 from, glm::vec3 to) const {
    NavRaycastHit result;
    const Impl& m = *impl_;
    Located start = locate(m, from, kPathEndSearch);
    if (!start.ref) return result;
    const float end[3] = {to.x, to.y, to.z};
    dtRaycastHit hit{};
    hit.path = m.polys.data();
    hit.maxPath = nav::kMaxPathPolys;
    if (dtStatusFailed(m.query->raycast(start.ref, start.point, end, &m.filter, 0, &hit))) return result;

    // Detour leaves t at a huge value when the ray meets no edge, hence the clamp below. An edge
    // halfway gives t 0.5, a hit and fraction 0.5.
    result.hit = hit.t <= 1.0f;
    result.fraction = std::min(hit.t, 1.0f);
    float stop[3];
    dtVlerp(stop, start.point, end, result.fraction);
    // The ray runs in the plane; its end takes the height of the polygon it ended in.
    if (hit.pathCount > 0) {
        // The interpolated height stays if the polygon cannot give one.
        float height = stop[1];
        if (dtStatusSucceed(m.query->getPolyHeight(hit.path[hit.pathCount - 1], stop, &height))) stop[1] = height;
    }
    result.position = {stop[0], stop[1], stop[2]};
    result.normal = {hit.hitNormal[0], hit.hitNormal[1], hit.hitNormal[2]};
    return result;
}

std::optional<float> NavMesh::heightAt(float x, float z) const {
    const Impl& m = *impl_;
    if (!m.query) return std::nullopt;
    // A thin column through everything the mesh could hold.
    constexpr float kTall = 1.0e4f;
    // Centred on height 0, the column reaches from -10000 to 10000.
    const float center[3] = {x, 0.0f, z};
    const float extents[3] = {0.01f, kTall, 0.01f};
    int count = 0;
    if (dtStatusFailed(m.query->queryPolygons(center, extents, &m.filter, m.polys.data(), &count, nav::kMaxPathPolys)))
        return std::nullopt;
    std::optional<float> best;
    for (int i = 0; i < count; ++i) {
        float height = 0.0f;
        // Fails for polygons whose box touches the column but whose outline does not.
        if (dtStatusFailed(m.query->getPolyHeight(m.polys[static_cast<std::size_t>(i)], center, &height))) continue;
        // Where floors overlap the top one wins: a bridge at 5 over ground at 1 gives 5.
        if (!best || height > *best) best = height;
    }
    return best;
}

}  // namespace engine
