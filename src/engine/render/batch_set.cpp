/*
 * Sorts registered mesh renderers into instanced batches and keeps each batch's packed arrays in
 * step with the scene. Registering only records a renderer; sync() does the grouping, taking out
 * renderers whose batch no longer fits, placing those without one and refreshing the rest where
 * they stand. Each renderer's link_ holds its slot in the registry and in its batch, so code that
 * moves an entry must correct that link too.
 */
#include "engine/render/batch_set.h"

#include "engine/core/scene_object.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace engine {

namespace {

// The mesh's bounding sphere carried into the world; scale stretches it by its largest axis.
glm::vec4 worldSphere(const Mesh& mesh, const glm::mat4& model) {
    glm::vec3 center = (mesh.boundsMin + mesh.boundsMax) * 0.5f;
    float radius = glm::length(mesh.boundsMax - mesh.boundsMin) * 0.5f;
    // The first three columns' lengths are the scales along each axis. Scales of 1, 3 and 2 turn a
    // radius of 2 into 6.
    float stretch = std::max(
        {glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])), glm::length(glm::vec3(model[2]))});
    return {glm::vec3(model * glm::vec4(center, 1.0f)), radius * stretch};
}

bool belongs(const Batch& b, const MeshRenderer& r, int layer) {
    // A far distance counts only with a far mesh. The draw distance is clamped as in batchFor();
    // otherwise a renderer with -1 would never match its own batch, which stores 0, and would move
    // on every sync.
    return b.mesh == r.mesh && b.farMesh == r.farMesh && (!b.farMesh || b.farDistance == r.farDistance) &&
           b.drawDistance == std::max(r.drawDistance, 0.0f) && b.shading == r.shading && b.layer == layer;
}

}  // namespace

void BatchSet::add(MeshRenderer& renderer) {
    if (renderer.link_.registryIndex >= 0) return;
    renderer.link_.registryIndex = static_cast<std::int32_t>(renderers_.size());
    renderers_.push_back(&renderer);
}

void BatchSet::remove(MeshRenderer& renderer) {
    std::int32_t at = renderer.link_.registryIndex;
    if (at < 0) return;
    unplace(renderer);
    MeshRenderer* last = renderers_.back();
    renderers_[static_cast<std::size_t>(at)] = last;
    last->link_.registryIndex = at;
    renderers_.pop_back();
    // Written last, because when the renderer removed is itself the last one, the lines above have
    // just set its index again.
    renderer.link_.registryIndex = -1;
}

void BatchSet::sync() {
    for (MeshRenderer* r : renderers_) {
        BatchLink& link = r->link_;
        int layer = r->object().layer();
        // unplace() clears link.batch, so a renderer that still has a mesh is placed again further
        // down in this same pass.
        if (Batch* b = link.batch; b && !belongs(*b, *r, layer)) unplace(*r);
        if (!r->mesh) continue;
        if (!link.batch) {
            place(*r);
            continue;
        }
        Batch& b = *link.batch;
        InstanceData& instance = b.instances[link.index];
        std::uint64_t stamp = r->transform().changeStamp();
        if (stamp != link.stamp) {
            instance.model = r->transform().localToWorld();
            b.spheres[link.index] = worldSphere(*b.mesh, instance.model);
            link.stamp = stamp;
        }
        instance.color = r->drawColor();
    }
    // Waits until the loop is over, so a batch emptied early can still take in a renderer placed
    // later.
    if (haveEmptyBatch_) dropEmptyBatches();
}

void BatchSet::place(MeshRenderer& r) {
    Batch& b = batchFor(r);
    r.link_.batch = &b;
    r.link_.index = static_cast<std::uint32_t>(b.members.size());
    r.link_.stamp = r.transform().changeStamp();
    b.members.push_back(&r);
    b.instances.push_back({r.transform().localToWorld(), r.drawColor()});
    b.spheres.push_back(worldSphere(*b.mesh, b.instances.back().model));
}

void BatchSet::unplace(MeshRenderer& r) {
    Batch* b = r.link_.batch;
    if (!b) return;
    std::uint32_t i = r.link_.index;
    std::size_t last = b->members.size() - 1;
    if (i != last) {
        b->members[i] = b->members[last];
        b->instances[i] = b->instances[last];
        b->spheres[i] = b->spheres[last];
        // The moved member must learn its new slot: taking index 1 out of five moves member 4
        // there.
        b->members[i]->link_.index = i;
    }
    b->members.pop_back();
    b->instances.pop_back();
    b->spheres.pop_back();
    r.link_.batch = nullptr;
    if (b->members.empty()) haveEmptyBatch_ = true;
}

Batch& BatchSet::batchFor(const MeshRenderer& r) {
    int layer = r.object().layer();
    // Batches are held by pointer, so the addresses kept in link_.batch survive growth of this
    // vector.
    for (auto& b : batches_)
        if (belongs(*b, r, layer)) return *b;
    auto b = std::make_unique<Batch>();
    b->mesh = r.mesh;
    b->farMesh = r.farMesh;
    b->farDistance = r.farMesh ? r.farDistance : 0.0f;
    b->drawDistance = std::max(r.drawDistance, 0.0f);
    b->shading = r.shading;
    b->layer = layer;
    batches_.push_back(std::move(b));
    return *batches_.back();
}

void BatchSet::dropEmptyBatches() {
    std::erase_if(batches_, [](const std::unique_ptr<Batch>& b) { return b->members.empty(); });
    haveEmptyBatch_ = false;
}

}  // namespace engine
