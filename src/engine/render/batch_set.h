#pragma once
// Instanced batches: every enabled MeshRenderer belongs to the batch of its
// (mesh, far mesh and distances, shading, layer), and each batch keeps one packed array of instance
// data (placement and colour) and one of bounding spheres, so what a camera
// sees of it is drawn in one call. Once a frame sync() picks up what changed
// (moved, recoloured, given another mesh, shading or layer) and rewrites only
// that. Renderers join and leave in O(1) (the last member fills the gap).

#include "engine/math/color.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

struct InstanceData {
    glm::mat4 model{1.0f};
    Color color;
};

class Batch {
public:
    std::shared_ptr<const Mesh> mesh;
    std::shared_ptr<const Mesh> farMesh;
    float farDistance = 0.0f;
    float drawDistance = 0.0f;  // 0: no limit
    Shading shading = Shading::Lit;
    int layer = 0;
    std::vector<InstanceData> instances;
    std::vector<glm::vec4> spheres;      // world centre and radius of each instance
    std::vector<MeshRenderer*> members;  // members[i] draws as instances[i]
};

class BatchSet {
public:
    BatchSet() = default;
    BatchSet(const BatchSet&) = delete;
    BatchSet& operator=(const BatchSet&) = delete;

    void add(MeshRenderer& renderer);
    void remove(MeshRenderer& renderer);
    void sync();

    const std::vector<std::unique_ptr<Batch>>& batches() const { return batches_; }
    std::size_t rendererCount() const { return renderers_.size(); }
    // The batch a renderer was put in at the last sync (null: none yet, or no mesh).
    static const Batch* batchOf(const MeshRenderer& renderer) { return renderer.link_.batch; }

private:
    void place(MeshRenderer& renderer);
    void unplace(MeshRenderer& renderer);
    Batch& batchFor(const MeshRenderer& renderer);
    void dropEmptyBatches();

    std::vector<MeshRenderer*> renderers_;
    std::vector<std::unique_ptr<Batch>> batches_;
    bool haveEmptyBatch_ = false;
};

}  // namespace engine
