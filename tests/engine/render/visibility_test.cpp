// What a camera draws: frustum and distance culling, layer masks, the switch
// to far meshes, and the order of the draw items.

#include "engine/core/world.h"
#include "engine/render/frustum.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/procedural_mesh.h"
#include "engine/render/render_system.h"
#include "engine/render/visible_set.h"

#include <gtest/gtest.h>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/trigonometric.hpp>

#include <memory>

namespace {

using engine::Frustum;
using engine::MeshRenderer;
using engine::Shading;

// Looking along +Z from the origin, 90 degrees wide and high, 1 to 100 m.
Frustum lookingAhead() {
    // There is no view matrix, so the camera sits at the origin. With 90 degrees and an aspect of
    // 1 the side planes are simply |x| = z and |y| = z, which keeps the cases below easy to check.
    return Frustum::fromViewProjection(glm::perspectiveLH_NO(glm::radians(90.0f), 1.0f, 1.0f, 100.0f));
}

TEST(Frustum, KeepsWhatOverlapsAndDropsWhatLiesOutside) {
    Frustum f = lookingAhead();
    // The distance to a slanted side plane is (x - z) / sqrt(2). The sphere at x 11, z 10 is 0.71
    // m outside with radius 1, so it still reaches in; the one at x 30 is 14.1 m outside. The big
    // sphere behind is 2 m short of the near plane at z 1, less than its radius of 2.5.
    struct Case {
        const char* what;
        glm::vec3 center;
        float radius;
        bool seen;
    } cases[] = {
        {"ahead", {0, 0, 10}, 0.5f, true},
        {"behind", {0, 0, -10}, 0.5f, false},
        {"behind but big enough to reach in", {0, 0, -1}, 2.5f, true},
        {"beyond the far plane", {0, 0, 120}, 5.0f, false},
        {"straddling the far plane", {0, 0, 102}, 5.0f, true},
        {"off to the right", {30, 0, 10}, 1.0f, false},
        {"touching the right side", {11, 0, 10}, 1.0f, true},
        {"above", {0, 40, 20}, 2.0f, false},
        {"nearer than the near plane", {0, 0, 0.2f}, 0.1f, false},
    };
    for (const Case& c : cases) EXPECT_EQ(f.intersectsSphere(c.center, c.radius), c.seen) << c.what;
}

class VisibleSetTest : public ::testing::Test {
protected:
    // Adds one object with the shared box mesh. The renderer is returned so that a test can change
    // its mesh, layer or distances before collect() runs.
    MeshRenderer& add(glm::vec3 at, Shading shading = Shading::Lit) {
        engine::SceneObject& o = world.createObject("Thing");
        o.transform().setPosition(at);
        auto& r = o.addComponent<MeshRenderer>();
        r.mesh = box;
        r.shading = shading;
        return r;
    }

    // Syncs the batches with the world before collecting, so that objects added or changed since
    // the last call are counted. The layer mask defaults to all bits set, which lets every layer
    // through.
    void collect(float maxDistance = 1000.0f, std::uint32_t layers = ~0u) {
        engine::BatchSet& batches = engine::renderOf(world).batches();
        batches.sync();
        visible.collect(batches, lookingAhead(), {0, 0, 0}, maxDistance, layers);
    }

    // Counts instances, not draw items: one item can cover several instances.
    std::size_t drawn() const { return visible.instances().size(); }

    engine::World world;
    // Renderers share this one pointer, which lets equal ones end up in a single draw item.
    std::shared_ptr<const engine::Mesh> box = std::make_shared<const engine::Mesh>(engine::makeBox());
    std::shared_ptr<const engine::Mesh> ball = std::make_shared<const engine::Mesh>(engine::makeSphere());
    engine::VisibleSet visible;
};

TEST_F(VisibleSetTest, OnlyWhatTheCameraCanSee) {
    add({0, 0, 10});
    add({0, 0, -10});
    // At z 10 the view reaches only 10 m to the side, so x 60 is well outside.
    add({60, 0, 10});
    add({0, 0, 90});
    collect();
    EXPECT_EQ(drawn(), 2u);
    ASSERT_EQ(visible.items().size(), 1u);
    EXPECT_EQ(visible.items()[0].count, 2u);
    // Past the fog's end (here 50 m) nothing shows.
    collect(50.0f);
    // Of the two instances in view, the one at 90 m now falls past the 50 m limit.
    EXPECT_EQ(drawn(), 1u);
}

TEST_F(VisibleSetTest, DrawDistanceLeavesOutFarInstancesOfThatRendererOnly) {
    // With a limit of 30 m only the instance at 10 m remains of these three. The one added next
    // keeps the default distance and still shows at 60 m.
    for (float z : {10.0f, 40.0f, 80.0f}) add({0, 0, z}).drawDistance = 30.0f;
    add({0, 0, 60});
    collect();
    EXPECT_EQ(drawn(), 2u);
    // Same mesh and shading, yet two items: renderers with different draw distances are not
    // merged.
    ASSERT_EQ(visible.items().size(), 2u);
    for (const engine::DrawItem& item : visible.items()) EXPECT_EQ(item.count, 1u);
}

TEST_F(VisibleSetTest, LayerMaskLeavesOutWholeLayers) {
    add({0, 0, 10}).object().setLayer(5);
    add({0, 0, 12});
    // The first mask has every bit but 5 and keeps the default-layer object, the second has only
    // bit 5 and keeps the other, and an empty mask draws nothing.
    collect(1000.0f, ~(1u << 5));
    EXPECT_EQ(drawn(), 1u);
    collect(1000.0f, 1u << 5);
    EXPECT_EQ(drawn(), 1u);
    collect(1000.0f, 0u);
    EXPECT_EQ(drawn(), 0u);
}

TEST_F(VisibleSetTest, FarInstancesUseTheFarMesh) {
    // The switch is at 30 m, so 10 and 20 keep the box while 45 and 80 take the ball.
    for (float z : {10.0f, 20.0f, 45.0f, 80.0f}) {
        MeshRenderer& r = add({0, 0, z});
        r.farMesh = ball;
        r.farDistance = 30.0f;
    }
    collect();
    ASSERT_EQ(visible.items().size(), 2u);
    const engine::DrawItem* nearItem = &visible.items()[0];
    const engine::DrawItem* farItem = &visible.items()[1];
    // The test does not depend on which of the two items comes first.
    if (nearItem->far) std::swap(nearItem, farItem);
    EXPECT_EQ(nearItem->mesh(), box);
    EXPECT_EQ(nearItem->count, 2u);
    EXPECT_EQ(farItem->mesh(), ball);
    EXPECT_EQ(farItem->count, 2u);
    // The fourth column of the model matrix holds the position, so this is the instance's z in the
    // world.
    EXPECT_EQ(visible.instances()[farItem->first].model[3].z, 45.0f);
}

TEST_F(VisibleSetTest, SolidNearestFirstThenSeeThroughFarthestFirst) {
    add({0, 0, 60}, Shading::Additive);
    add({0, 0, 40}, Shading::Transparent);
    add({0, 0, 70}, Shading::Transparent).mesh = ball;
    add({0, 0, 50});
    add({0, 0, 20}, Shading::Unlit);
    add({0, 0, 30}).mesh = ball;
    collect();
    ASSERT_EQ(visible.items().size(), 6u);
    // Each of the six objects has its own pairing of mesh and shading, so each item holds one
    // instance and its first instance's z identifies it.
    auto at = [this](std::size_t i) { return visible.instances()[visible.items()[i].first].model[3].z; };
    // Lit 30 and 50 come nearest first, then Unlit 20 although it is nearer than both. Transparent
    // 70 and 40 follow, farthest first, and Additive 60 comes last even though it lies between
    // them.
    const float expected[] = {30, 50, 20, 70, 40, 60};
    for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(at(i), expected[i]) << "item " << i;
}

}  // namespace
