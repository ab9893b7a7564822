/*
 * Culls the batches for one camera and packs the surviving instances into one array, with draw
 * items that index into it. collect runs once per shading, take tests one batch against distance
 * and frustum, and sortPass orders the items just added. Items refer to batches by pointer, so
 * they hold only while those batches live.
 */
#include "engine/render/visible_set.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <limits>
#include <utility>

namespace engine {

void VisibleSet::collect(const BatchSet& batches, const Frustum& frustum, glm::vec3 eye, float maxDistance,
                         std::uint32_t layerMask) {
    // Clearing keeps the capacity, so later frames seldom need to allocate.
    instances_.clear();
    items_.clear();
    // Solid things first: the sky then fills only what they left, and blending sees them.
    for (Shading pass : {Shading::Lit, Shading::Ground, Shading::Unlit, Shading::Transparent, Shading::Additive}) {
        std::size_t from = items_.size();
        for (const auto& b : batches.batches()) {
            // The layer range is checked before the shift, since shifting a 32-bit value by a
            // negative amount or by 32 is undefined.
            if (b->shading != pass || b->layer < 0 || b->layer > 31 || !(layerMask & (1u << b->layer))) continue;
            take(*b, false, frustum, eye, maxDistance);
            if (b->farMesh) take(*b, true, frustum, eye, maxDistance);
        }
        // Additive items stay in batch order, because adding colours gives the same sum either way
        // round.
        if (pass != Shading::Additive) sortPass(from, pass != Shading::Transparent);
    }
}

void VisibleSet::sortPass(std::size_t from, bool nearestFirst) {
    // Insertion sort: in place, no allocation, and a few dozen items.
    auto before = [nearestFirst](const DrawItem& a, const DrawItem& b) {
        return nearestFirst ? a.nearest < b.nearest : a.farthest > b.farthest;
    };
    for (std::size_t i = from + 1; i < items_.size(); ++i)
        for (std::size_t j = i; j > from && before(items_[j], items_[j - 1]); --j) std::swap(items_[j], items_[j - 1]);
}

void VisibleSet::take(const Batch& b, bool far, const Frustum& frustum, glm::vec3 eye, float maxDistance) {
    // A draw distance of zero or less means no limit of the batch's own.
    if (b.drawDistance > 0.0f) maxDistance = std::min(maxDistance, b.drawDistance);
    auto first = static_cast<std::uint32_t>(instances_.size());
    float nearest = std::numeric_limits<float>::max(), farthest = 0.0f;
    for (std::size_t i = 0; i < b.instances.size(); ++i) {
        glm::vec3 center(b.spheres[i]);
        float radius = b.spheres[i].w;
        float distance = glm::distance(center, eye);
        // Measured to the sphere's near surface: with a limit of 100, a sphere of radius 5 centred
        // at 104 is still drawn.
        if (distance - radius > maxDistance) continue;
        // Near and far split at the centre, so each instance lands in exactly one.
        if (b.farMesh && (distance > b.farDistance) != far) continue;
        if (!frustum.intersectsSphere(center, radius)) continue;
        instances_.push_back(b.instances[i]);
        nearest = std::min(nearest, distance - radius);
        farthest = std::max(farthest, distance + radius);
    }
    auto count = static_cast<std::uint32_t>(instances_.size()) - first;
    // A batch with nothing visible leaves no item, so count is at least 1 in those that exist.
    if (count > 0) items_.push_back({&b, far, first, count, nearest, farthest});
}

}  // namespace engine
