#pragma once
// Meshes made in code. Sizes are in metres; every shape but the cone, plane
// and terrain is centred on the origin. Curved shapes have smooth normals;
// pass them through flatShaded() for a faceted look.

#include "engine/render/mesh.h"

#include <glm/vec3.hpp>

#include <span>

namespace engine {

Mesh makeBox(glm::vec3 size = {1.0f, 1.0f, 1.0f});
// Poles are single vertices: 2 + (rings - 1) * segments vertices.
Mesh makeSphere(float radius = 0.5f, int segments = 24, int rings = 16);
// Standing along +Y; closed by flat caps.
Mesh makeCylinder(float radius = 0.5f, float height = 2.0f, int segments = 24);
// Base on the origin, apex at +height; closed by a flat base.
Mesh makeCone(float radius = 0.5f, float height = 1.0f, int segments = 24);
// Standing along +Y, `height` from pole to pole; `rings` latitude rings per
// half sphere. No taller than 2 * radius, it is a sphere.
Mesh makeCapsule(float radius = 0.5f, float height = 2.0f, int segments = 24, int rings = 8);
// Facing up at y = 0.
Mesh makePlane(float width = 10.0f, float depth = 10.0f, int divisionsX = 1, int divisionsZ = 1);

// A height grid as a surface: sample (x, z) at (x * cellSize, height, z * cellSize),
// rows of samples along +X, rows after rows along +Z. Each cell splits along
// the diagonal from (x + 1, z) to (x, z + 1), as the physics terrain does, so
// what is drawn is what the feet stand on. Empty for fewer than 2 x 2 samples
// or a wrong number of heights.
Mesh makeTerrain(int samplesX, int samplesZ, float cellSize, std::span<const float> heights);

}  // namespace engine
