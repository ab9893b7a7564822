/*
 * Checks a grid of heights and publishes it as a fresh immutable Heightfield, which shape() then
 * describes to the physics code. Every check runs before data_ is touched, so a rejected call
 * leaves the previous ground in place.
 */
#include "engine/physics/terrain_collider.h"

#include "engine/core/scene_object.h"
#include "engine/log/log.h"

#include <algorithm>
#include <cmath>

namespace engine {

bool TerrainCollider::setHeights(int samplesX, int samplesZ, std::vector<float> heights, glm::vec2 size) {
    const std::string& owner = object().name();
    if (samplesX < 2 || samplesZ < 2) {
        log::error("terrain '{}': needs at least 2 x 2 height samples, got {} x {}", owner, samplesX, samplesZ);
        return false;
    }
    // Widened before multiplying, since 50000 x 50000 would overflow a 32-bit int.
    std::size_t expected = static_cast<std::size_t>(samplesX) * static_cast<std::size_t>(samplesZ);
    if (heights.size() != expected) {
        log::error("terrain '{}': {} x {} samples need {} heights, got {}", owner, samplesX, samplesZ, expected,
                   heights.size());
        return false;
    }
    // Written as !(x > 0) so that NaN fails too.
    if (!(size.x > 0.0f) || !(size.y > 0.0f) || !std::isfinite(size.x) || !std::isfinite(size.y)) {
        log::error("terrain '{}': size {} x {} m is not positive", owner, size.x, size.y);
        return false;
    }
    auto bad = std::find_if(heights.begin(), heights.end(), [](float h) { return !std::isfinite(h); });
    if (bad != heights.end()) {
        log::error("terrain '{}': height {} is not a finite number", owner, bad - heights.begin());
        return false;
    }
    auto data = std::make_shared<Heightfield>();
    data->samplesX = samplesX;
    data->samplesZ = samplesZ;
    data->size = size;
    // The grid holds at least four heights here, so both iterators can be dereferenced; they are
    // read before the vector is moved.
    auto [lo, hi] = std::minmax_element(heights.begin(), heights.end());
    data->minHeight = *lo;
    data->maxHeight = *hi;
    data->heights = std::move(heights);
    // Replaces the pointer instead of editing the data, so holders of the old field keep it
    // intact. shapeChanged comes after, once shape() reports the new field.
    data_ = std::move(data);
    shapeChanged();
    return true;
}

ColliderShape TerrainCollider::shape() const {
    ColliderShape s = baseShape(ColliderType::Terrain);
    s.heightfield = data_.get();
    // The y size is the height range, not the top: heights from 2 to 6 give 4.
    if (data_) s.size = {data_->size.x, data_->maxHeight - data_->minHeight, data_->size.y};
    return s;
}

void TerrainCollider::describe(Describe<TerrainCollider>& d) {
    d.base<Collider>();
}

}  // namespace engine
