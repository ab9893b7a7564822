#include "engine/physics/cast_index.h"

#include <algorithm>
#include <cmath>

namespace engine::detail {

CastIndex::CastIndex() : buckets_(kBuckets, -1) {}

int CastIndex::cellOf(btScalar v) {
    // Far beyond any ground a game walks on, cells stop growing; the boxes still decide.
    constexpr btScalar kLimit = 1e8f;
    btScalar cells = std::clamp(v, -kLimit, kLimit) * (1 / kCell);
    int i = static_cast<int>(cells);  // towards zero; one less below it
    return i - (cells < static_cast<btScalar>(i) ? 1 : 0);
}

void CastIndex::put(CastItem& item, const btCollisionObject& object) {
    if (const btBroadphaseProxy* proxy = object.getBroadphaseHandle())
        put(item, object, proxy->m_aabbMin, proxy->m_aabbMax);
}

void CastIndex::put(CastItem& item, const btCollisionObject& object, const btVector3& min, const btVector3& max) {
    item.min = min;
    item.max = max;
    if (empty_) {
        boundsMin_ = item.min;
        boundsMax_ = item.max;
        empty_ = false;
    } else {
        boundsMin_.setMin(item.min);
        boundsMax_.setMax(item.max);
    }
    int x0 = cellOf(item.min.x()), z0 = cellOf(item.min.z());
    int x1 = cellOf(item.max.x()), z1 = cellOf(item.max.z());
    bool wide = x1 - x0 >= kWideCells || z1 - z0 >= kWideCells;
    if (item.object == &object && item.wide == wide &&
        (wide || (x0 == item.x0 && z0 == item.z0 && x1 == item.x1 && z1 == item.z1)))
        return;  // the same cells: the new box is all that changes
    if (item.object) unlink(item);
    item.object = &object;
    item.wide = wide;
    item.x0 = x0;
    item.z0 = z0;
    item.x1 = x1;
    item.z1 = z1;
    link(item);
}

void CastIndex::remove(CastItem& item) {
    if (!item.object) return;
    unlink(item);
    item.object = nullptr;
}

std::int32_t CastIndex::newLink(CastItem* item, std::int32_t next) {
    std::int32_t l = freeLinks_;
    if (l >= 0) {
        freeLinks_ = links_[l].next;
        links_[l] = {item, next, item->x0, item->z0, item->x1, item->z1};
        return l;
    }
    // Movers straddle more cells some frames than others: room to spare,
    // so a walk over an edge does not allocate.
    if (links_.size() == links_.capacity()) links_.reserve(std::max<std::size_t>(1024, links_.size() * 2));
    links_.push_back({item, next, item->x0, item->z0, item->x1, item->z1});
    return static_cast<std::int32_t>(links_.size() - 1);
}

void CastIndex::link(CastItem& item) {
    if (item.wide) {
        item.wideSlot = wide_.size();
        wide_.push_back(&item);
        return;
    }
    // A cell hashes to one bucket; cells sharing a bucket list the item once.
    for (int z = item.z0; z <= item.z1; ++z)
        for (int x = item.x0; x <= item.x1; ++x) {
            std::int32_t& head = buckets_[bucketOf(x, z)];
            bool listed = false;
            for (std::int32_t l = head; l >= 0 && !listed; l = links_[l].next) listed = links_[l].item == &item;
            if (!listed) head = newLink(&item, head);
        }
}

void CastIndex::unlink(CastItem& item) {
    if (item.wide) {
        std::size_t i = item.wideSlot;
        wide_[i] = wide_.back();
        wide_[i]->wideSlot = i;
        wide_.pop_back();
        return;
    }
    for (int z = item.z0; z <= item.z1; ++z)
        for (int x = item.x0; x <= item.x1; ++x) {
            std::int32_t* at = &buckets_[bucketOf(x, z)];
            while (*at >= 0 && links_[*at].item != &item) at = &links_[*at].next;
            if (*at < 0) continue;  // listed once already taken out, for another cell of this bucket
            std::int32_t l = *at;
            *at = links_[l].next;
            links_[l].next = freeLinks_;
            freeLinks_ = l;
        }
}

bool CastIndex::crosses(const CastItem& item, const btVector3& from, const btVector3& inverse, btScalar limit) const {
    btScalar t0 = 0, t1 = limit;
    for (int a = 0; a < 3; ++a) {
        if (inverse[a] >= btScalar(BT_LARGE_FLOAT)) {
            if (from[a] < item.min[a] || from[a] > item.max[a]) return false;
            continue;
        }
        btScalar ta = (item.min[a] - from[a]) * inverse[a], tb = (item.max[a] - from[a]) * inverse[a];
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
        if (t0 > t1) return false;
    }
    return true;
}

}  // namespace engine::detail
