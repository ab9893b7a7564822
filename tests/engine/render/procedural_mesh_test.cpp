// Procedural meshes: sizes of the vertex and index lists, unit normals that
// point out of the shape, and front faces (clockwise from outside) that agree
// with them, which is what back-face culling and lighting rely on.

#include "engine/render/procedural_mesh.h"
#include "engine/render/mesh.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <functional>
#include <string>
#include <vector>

namespace {

using engine::Mesh;

// One row of the table: how to build a mesh and the exact list sizes it must have. The mesh is
// built inside the test loop, so a failure there carries the shape's name.
struct Shape {
    std::string name;
    std::function<Mesh()> make;
    std::size_t vertices;
    std::size_t indices;
    bool closed;  // normals point away from the middle of the bounds
};

std::vector<Shape> shapes() {
    // Heights are stored row by row along x. The slope grows with x, so the normals vary: sample
    // (2, 1) is 0.3 * 4 - 0.5 = 0.7.
    std::vector<float> tilted(5 * 4);
    for (int z = 0; z < 4; ++z)
        for (int x = 0; x < 5; ++x)
            tilted[static_cast<std::size_t>(z * 5 + x)] =
                0.3f * static_cast<float>(x * x) - 0.5f * static_cast<float>(z);
    // The box has 4 corners per face, unshared so that edges stay sharp: 6 * 4 = 24. The sphere
    // has two poles and 15 rings of 24, with 24 triangles at each pole and 48 in each of the 14
    // bands between rings: 720 triangles, 2160 indices. The squat capsule has no straight part, so
    // its two middle rings become one: 3 rings of 6 where the usual count would give 4.
    return {
        {"box",
         [] {
             return engine::makeBox({2, 1, 3});
         },
         24, 36, true},
        {"sphere", [] { return engine::makeSphere(0.5f, 24, 16); }, 2 + 15 * 24, 6 * 24 * 15, true},
        {"coarse sphere", [] { return engine::makeSphere(1.0f, 5, 3); }, 2 + 2 * 5, 6 * 5 * 2, true},
        {"cylinder", [] { return engine::makeCylinder(0.5f, 2.0f, 24); }, 2 * 24 + 2 * 25, 12 * 24, true},
        {"cone", [] { return engine::makeCone(0.5f, 1.0f, 24); }, 24 + 24 + 25, 6 * 24, true},
        {"capsule", [] { return engine::makeCapsule(0.5f, 2.0f, 24, 8); }, 2 + 2 * 8 * 24, 12 * 24 * 8, true},
        {"squat capsule: a sphere", [] { return engine::makeCapsule(1.0f, 1.0f, 6, 2); }, 2 + 3 * 6, 6 * 6 * 3, true},
        {"plane", [] { return engine::makePlane(10, 10, 4, 3); }, 5 * 4, 6 * 4 * 3, false},
        {"terrain", [tilted] { return engine::makeTerrain(5, 4, 2.0f, tilted); }, 5 * 4, 6 * 4 * 3, false},
    };
}

TEST(ProceduralMesh, CountsNormalsAndWinding) {
    for (const Shape& shape : shapes()) {
        SCOPED_TRACE(shape.name);
        Mesh m = shape.make();
        ASSERT_EQ(m.vertices.size(), shape.vertices);
        ASSERT_EQ(m.indices.size(), shape.indices);
        EXPECT_EQ(m.triangleCount() * 3, m.indices.size());
        glm::vec3 middle = (m.boundsMin + m.boundsMax) * 0.5f;
        for (const engine::Vertex& v : m.vertices) {
            EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
            // Pointing away from the middle is a fair test of outward only because the closed
            // shapes are convex. The open ones are ground, where up is enough.
            if (shape.closed)
                EXPECT_GT(glm::dot(v.normal, v.position - middle), 0.0f);
            else
                EXPECT_GT(v.normal.y, 0.0f);
        }
        for (std::size_t i = 0; i < m.indices.size(); i += 3) {
            ASSERT_LT(m.indices[i], m.vertices.size());
            ASSERT_LT(m.indices[i + 1], m.vertices.size());
            ASSERT_LT(m.indices[i + 2], m.vertices.size());
            const engine::Vertex& a = m.vertices[m.indices[i]];
            const engine::Vertex& b = m.vertices[m.indices[i + 1]];
            const engine::Vertex& c = m.vertices[m.indices[i + 2]];
            // In a left-handed space this product points towards a viewer who sees a, b, c run
            // clockwise. It is compared with the sum of the corner normals because on smooth
            // shapes no single one is the face's own.
            glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
            ASSERT_GT(glm::length(face), 0.0f) << "degenerate triangle " << i / 3;
            EXPECT_GT(glm::dot(face, a.normal + b.normal + c.normal), 0.0f) << "triangle " << i / 3;
        }
    }
}

TEST(ProceduralMesh, SizesAreWhatWasAskedFor) {
    Mesh box = engine::makeBox({2, 1, 3});
    EXPECT_EQ(box.boundsMin, glm::vec3(-1, -0.5f, -1.5f));
    EXPECT_EQ(box.boundsMax, glm::vec3(1, 0.5f, 1.5f));
    // The loop binds a reference to a data member of the temporary mesh, which keeps the whole
    // mesh alive until the loop ends.
    for (const engine::Vertex& v : engine::makeSphere(0.5f).vertices) EXPECT_NEAR(glm::length(v.position), 0.5f, 1e-5f);
    Mesh capsule = engine::makeCapsule(0.5f, 3.0f);
    // The height of 3 includes the round caps, so the ends lie at 1.5 either way.
    EXPECT_NEAR(capsule.boundsMax.y, 1.5f, 1e-5f);
    EXPECT_NEAR(capsule.boundsMin.y, -1.5f, 1e-5f);
    EXPECT_NEAR(capsule.boundsMax.x, 0.5f, 1e-5f);
    Mesh cone = engine::makeCone(0.5f, 2.0f);
    // Unlike the box and the capsule, the cone stands on y = 0 and is not centred.
    EXPECT_NEAR(cone.boundsMin.y, 0.0f, 1e-6f);
    EXPECT_NEAR(cone.boundsMax.y, 2.0f, 1e-6f);
}

TEST(ProceduralMesh, TerrainNormalsFollowTheSlopeAndCellsSplitLikeThePhysics) {
    // A plane rising 0.5 per metre along x: every normal, border ones too, is the plane's.
    std::vector<float> ramp(4 * 3);
    // Slope 0.5 times cell size 2 makes each row 0, 1, 2, 3.
    for (int z = 0; z < 3; ++z)
        for (int x = 0; x < 4; ++x) ramp[static_cast<std::size_t>(z * 4 + x)] = 0.5f * 2.0f * static_cast<float>(x);
    Mesh m = engine::makeTerrain(4, 3, 2.0f, ramp);
    // A surface rising by s along x has the normal (-s, 1, 0) before scaling.
    glm::vec3 expected = glm::normalize(glm::vec3(-0.5f, 1.0f, 0.0f));
    for (const engine::Vertex& v : m.vertices) EXPECT_NEAR(glm::dot(v.normal, expected), 1.0f, 1e-5f);
    EXPECT_EQ(m.vertices[5].position, glm::vec3(2.0f, 1.0f, 2.0f));  // sample (1, 1)

    // Both triangles of the first cell hold the diagonal from (1, 0) to (0, 1).
    for (std::size_t t = 0; t < 2; ++t) {
        // In a grid 4 samples wide, (1, 0) is index 1 and (0, 1) is index 4. The choice of
        // diagonal matters on uneven cells: with 4 at both these corners and 0 and 2 at the
        // others, the middle is 4 high, but the other diagonal would make it 1.
        std::vector<std::uint32_t> tri(m.indices.begin() + static_cast<long>(t * 3),
                                       m.indices.begin() + static_cast<long>(t * 3 + 3));
        EXPECT_NE(std::find(tri.begin(), tri.end(), 1u), tri.end());
        EXPECT_NE(std::find(tri.begin(), tri.end(), 4u), tri.end());
    }
    // One sample across makes no cell, and 8 heights can't fill a 3 by 3 grid. Both give an empty
    // mesh.
    EXPECT_TRUE(engine::makeTerrain(1, 5, 1.0f, std::vector<float>(5)).vertices.empty());
    EXPECT_TRUE(engine::makeTerrain(3, 3, 1.0f, std::vector<float>(8)).vertices.empty());
}

TEST(ProceduralMesh, FlatShadingGivesEachFaceItsOwnNormal) {
    Mesh flat = engine::flatShaded(engine::makeSphere(1.0f, 6, 4));
    // No vertex is shared, so the loop below takes corners from the vertex list in threes without
    // going through the indices.
    ASSERT_EQ(flat.vertices.size(), flat.indices.size());
    for (std::size_t i = 0; i < flat.indices.size(); i += 3) {
        const auto& a = flat.vertices[i];
        const auto& b = flat.vertices[i + 1];
        const auto& c = flat.vertices[i + 2];
        EXPECT_EQ(a.normal, b.normal);
        EXPECT_EQ(a.normal, c.normal);
        // A normal at right angles to two edges of a triangle is at right angles to its plane.
        EXPECT_NEAR(glm::dot(a.normal, b.position - a.position), 0.0f, 1e-5f);
        EXPECT_NEAR(glm::dot(a.normal, c.position - a.position), 0.0f, 1e-5f);
        // The sphere is centred on the origin, so a corner's position also serves as its outward
        // direction.
        EXPECT_GT(glm::dot(a.normal, a.position), 0.0f);
    }
}

}  // namespace
