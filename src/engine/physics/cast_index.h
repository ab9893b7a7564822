#pragma once
// CastIndex: a grid over the ground plane of everything a ray can meet in
// Bullet (the terrains are walked apart), so a ray looks only at the cells it
// crosses, nearest first: a shot straight down reads one cell, a 100 m shot a
// few dozen, however much the world holds. Cells hash into a fixed table, so
// the world needs no bounds; things too wide for the grid sit in one list
// every ray reads. Private to the physics module.

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace engine::detail {

struct PhysicsEntry;

// What the index keeps for one Bullet object; lives in its binding.
struct CastItem {
    const btCollisionObject* object = nullptr;  // null while not indexed
    const PhysicsEntry* entry = nullptr;        // the binding it lives in: filters read it, not the Bullet object
    btVector3 min{0, 0, 0};
    btVector3 max{0, 0, 0};
    int x0 = 0, z0 = 0, x1 = -1, z1 = -1;  // cells covered; empty when wide
    bool wide = false;
    std::size_t wideSlot = 0;
    std::uint32_t visit = 0;  // the last walk that looked at it
};

class CastIndex {
public:
    CastIndex();

    // Indexes the object, or follows it, by the box Bullet keeps for it.
    void put(CastItem& item, const btCollisionObject& object);
    void put(CastItem& item, const btCollisionObject& object, const btVector3& min, const btVector3& max);
    void remove(CastItem& item);

    // Calls `meet(object)` once for each indexed object that `admit(item)`
    // lets through (layers and the like, read from the item's binding, not
    // from Bullet's object) and whose box the segment from -> to crosses
    // before fraction `limit`, in the order of the cells along it; `limit`
    // may shrink as it goes (the nearest hit so far). `admit` is asked first:
    // a ray straight down from a mover meets the mover's own box.
    template <typename Admit, typename Meet>
    void walk(const btVector3& from, const btVector3& to, const btScalar& limit, Admit&& admit, Meet&& meet);

private:
    static constexpr float kCell = 8.0f;
    static constexpr int kWideCells = 24;  // wider or deeper than this many cells: in the wide list
    static constexpr std::size_t kBuckets = 4096;

    static std::size_t bucketOf(int x, int z) {
        auto h = static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(z) * 19349663u;
        return h & (kBuckets - 1);
    }
    static int cellOf(btScalar v);
    void link(CastItem& item);
    void unlink(CastItem& item);
    bool crosses(const CastItem& item, const btVector3& from, const btVector3& inverse, btScalar limit) const;
    // Inlined into both of walk's calls: it is the inner loop of every ray.
    template <typename Admit, typename Meet>
    [[gnu::always_inline]] void meetCell(int x, int z, const btVector3& from, const btVector3& inverse,
                                         const btScalar& limit, Admit& admit, Meet& meet);

    // Each bucket is a chain of links; freed links are reused, so moving
    // things about allocates nothing once the index has grown to the scene.
    struct Link {
        CastItem* item;
        std::int32_t next;
        std::int32_t x0, z0, x1, z1;  // the item's cells, so other cells of the bucket skip it unread
    };
    std::int32_t newLink(CastItem* item, std::int32_t next);
    std::vector<std::int32_t> buckets_;  // first link, or -1
    std::vector<Link> links_;
    std::int32_t freeLinks_ = -1;
    std::vector<CastItem*> wide_;
    btVector3 boundsMin_{0, 0, 0};  // of everything ever indexed
    btVector3 boundsMax_{0, 0, 0};
    bool empty_ = true;
    std::uint32_t walkCount_ = 0;
};

template <typename Admit, typename Meet>
inline void CastIndex::meetCell(int x, int z, const btVector3& from, const btVector3& inverse, const btScalar& limit,
                                Admit& admit, Meet& meet) {
    for (std::int32_t l = buckets_[bucketOf(x, z)]; l >= 0; l = links_[l].next) {
        const Link& link = links_[l];
        if (x < link.x0 || x > link.x1 || z < link.z0 || z > link.z1) continue;
        CastItem* item = link.item;
        if (item->visit == walkCount_) continue;
        item->visit = walkCount_;
        if (admit(*item) && crosses(*item, from, inverse, limit)) meet(*item->object);
    }
}

template <typename Admit, typename Meet>
void CastIndex::walk(const btVector3& from, const btVector3& to, const btScalar& limit, Admit&& admit, Meet&& meet) {
    if (empty_) return;
    ++walkCount_;
    btVector3 d = to - from;
    auto inv = [](btScalar v) { return v != 0 ? 1 / v : btScalar(BT_LARGE_FLOAT); };
    btVector3 inverse(inv(d.x()), inv(d.y()), inv(d.z()));
    for (CastItem* item : wide_) {
        item->visit = walkCount_;
        if (admit(*item) && crosses(*item, from, inverse, limit)) meet(*item->object);
    }
    // Only the part of the segment inside everything indexed.
    btScalar t0 = 0, t1 = 1;
    for (int a = 0; a < 3; ++a) {
        if (d[a] == 0) {
            if (from[a] < boundsMin_[a] || from[a] > boundsMax_[a]) return;
            continue;
        }
        btScalar ta = (boundsMin_[a] - from[a]) * inverse[a], tb = (boundsMax_[a] - from[a]) * inverse[a];
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
    }
    if (t0 > t1) return;
    if (d.x() == 0 && d.z() == 0) {
        // Straight up or down: one column of the grid.
        meetCell(cellOf(from.x()), cellOf(from.z()), from, inverse, limit, admit, meet);
        return;
    }
    btVector3 start = from + d * t0;
    int x = cellOf(start.x()), z = cellOf(start.z());
    int stepX = d.x() > 0 ? 1 : -1, stepZ = d.z() > 0 ? 1 : -1;
    // Fractions at which the segment crosses the next cell edge along x and along z.
    auto firstEdge = [&](int cell, int step, btScalar origin, btScalar inverseD, btScalar delta) {
        if (delta == 0) return btScalar(BT_LARGE_FLOAT);
        btScalar edge = (cell + (step > 0 ? 1 : 0)) * kCell;
        return (edge - origin) * inverseD;
    };
    btScalar nextX = firstEdge(x, stepX, from.x(), inverse.x(), d.x());
    btScalar nextZ = firstEdge(z, stepZ, from.z(), inverse.z(), d.z());
    btScalar deltaX = d.x() != 0 ? std::abs(kCell * inverse.x()) : btScalar(BT_LARGE_FLOAT);
    btScalar deltaZ = d.z() != 0 ? std::abs(kCell * inverse.z()) : btScalar(BT_LARGE_FLOAT);
    for (;;) {
        meetCell(x, z, from, inverse, limit, admit, meet);
        btScalar next = std::min(nextX, nextZ);
        if (next > std::min(t1, limit)) return;
        if (nextX < nextZ) {
            x += stepX;
            nextX += deltaX;
        } else {
            z += stepZ;
            nextZ += deltaZ;
        }
    }
}

}  // namespace engine::detail
