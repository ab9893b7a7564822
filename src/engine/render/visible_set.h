#pragma once
// What one camera draws this frame: the instances it can see (inside the
// frustum, nearer than the distance where fog hides everything and than
// their own draw distance, on a layer it shows), packed batch after batch into one array, solid shadings first.
// Each batch that keeps any instance becomes one draw item, or two when some
// are far enough for its far mesh. Solid items go nearest first, so the depth
// test spares the GPU shading what is hidden; see-through ones farthest first,
// so they blend over what lies behind them.

#include "engine/render/batch_set.h"
#include "engine/render/frustum.h"

#include <cstdint>
#include <vector>

namespace engine {

struct DrawItem {
    const Batch* batch = nullptr;
    bool far = false;         // the batch's far mesh
    std::uint32_t first = 0;  // into VisibleSet::instances()
    std::uint32_t count = 0;
    float nearest = 0.0f;  // distance from the camera to the nearest instance's surface
    float farthest = 0.0f;

    const std::shared_ptr<const Mesh>& mesh() const { return far ? batch->farMesh : batch->mesh; }
};

class VisibleSet {
public:
    void collect(const BatchSet& batches, const Frustum& frustum, glm::vec3 eye, float maxDistance,
                 std::uint32_t layerMask);

    const std::vector<InstanceData>& instances() const { return instances_; }
    const std::vector<DrawItem>& items() const { return items_; }

private:
    void take(const Batch& batch, bool far, const Frustum& frustum, glm::vec3 eye, float maxDistance);
    void sortPass(std::size_t from, bool nearestFirst);

    std::vector<InstanceData> instances_;
    std::vector<DrawItem> items_;
};

}  // namespace engine
