#pragma once
// TerrainCollider: ground given as a grid of heights. The grid's first sample
// sits at the object's origin (plus `center`); samples run along +x in rows,
// rows along +z. Each cell is two triangles split along the diagonal from
// (x + 1, z) to (x, z + 1). The ground is one-sided: casts from below pass
// through it.

#include "engine/physics/collider.h"

#include <glm/vec2.hpp>

#include <memory>
#include <vector>

namespace engine {

// Heights in metres, immutable once made so copies of a terrain share them.
struct Heightfield {
    int samplesX = 0;
    int samplesZ = 0;
    glm::vec2 size{0.0f};        // extent in metres along x and z
    std::vector<float> heights;  // samplesX * samplesZ, row by row
    float minHeight = 0.0f;
    float maxHeight = 0.0f;

    float at(int x, int z) const { return heights[static_cast<std::size_t>(z) * samplesX + x]; }
};

class TerrainCollider final : public Collider {
    DH_COMPONENT(TerrainCollider)
public:
    // Takes effect at once. False (with a logged reason, nothing changed) for
    // fewer than 2 x 2 samples, a wrong number of heights, a height that is
    // not finite, or a size that is not positive.
    bool setHeights(int samplesX, int samplesZ, std::vector<float> heights, glm::vec2 size);
    const std::shared_ptr<const Heightfield>& heightfield() const { return data_; }

    ColliderType type() const override { return ColliderType::Terrain; }
    ColliderShape shape() const override;
    static void describe(Describe<TerrainCollider>& d);

private:
    std::shared_ptr<const Heightfield> data_;
};

}  // namespace engine
