// Instanced batches: renderers group by mesh, far mesh, distances, shading and layer
// whatever their colours, and each batch's instance data follows its members
// through moves, recolouring, re-meshing, disabling and destruction.

#include "engine/core/world.h"
#include "engine/render/batch_set.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/procedural_mesh.h"
#include "engine/render/render_system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

using engine::Batch;
using engine::BatchSet;
using engine::MeshRenderer;

// Each test gets a fresh world and two meshes to share among renderers. The usual path is to add
// or change renderers, sync the batch set, then compare the batches with the renderers themselves.
class BatchingTest : public ::testing::Test {
protected:
    // The returned reference is kept across later calls, so the tests rely on a component staying
    // at its address while others are added. A null mesh is allowed.
    MeshRenderer& add(const std::shared_ptr<const engine::Mesh>& mesh, glm::vec3 at = {0, 0, 0}) {
        engine::SceneObject& o = world.createObject("Thing");
        o.transform().setPosition(at);
        auto& r = o.addComponent<MeshRenderer>();
        r.mesh = mesh;
        return r;
    }

    // Every member's instance holds that member's current placement and colour.
    void expectInstancesMatchMembers() {
        batches().sync();
        for (const auto& b : batches().batches()) {
            // The three lists run in parallel: index i means the same renderer in each. The sizes
            // are asserted first so that the loop can't read past a shorter list.
            ASSERT_EQ(b->members.size(), b->instances.size());
            ASSERT_EQ(b->members.size(), b->spheres.size());
            for (std::size_t i = 0; i < b->members.size(); ++i) {
                EXPECT_EQ(b->instances[i].model, b->members[i]->transform().localToWorld());
                EXPECT_EQ(b->instances[i].color, b->members[i]->drawColor());
                // The link from renderer to batch must agree with the member list too, or a later
                // removal would look in the wrong batch.
                EXPECT_EQ(BatchSet::batchOf(*b->members[i]), b.get());
            }
        }
    }

    std::size_t instanceCount() const {
        std::size_t n = 0;
        // This doesn't sync, so callers do that first. The result of findSystem is used without a
        // null check, so the render system must already be in the world.
        for (const auto& b : world.findSystem<engine::RenderSystem>()->batches().batches()) n += b->instances.size();
        return n;
    }

    BatchSet& batches() { return engine::renderOf(world).batches(); }

    engine::World world;
    std::shared_ptr<const engine::Mesh> box = std::make_shared<const engine::Mesh>(engine::makeBox());
    std::shared_ptr<const engine::Mesh> ball = std::make_shared<const engine::Mesh>(engine::makeSphere());
};

TEST_F(BatchingTest, AThousandRenderersOfOneMeshAreOneBatch) {
    for (int i = 0; i < 1000; ++i) {
        MeshRenderer& r = add(box, {static_cast<float>(i), 0, 0});
        // Seven different reds must not split the batch, because colour travels with the instance.
        r.color = {static_cast<float>(i % 7) / 7.0f, 0.5f, 0.2f, 1.0f};
    }
    batches().sync();
    ASSERT_EQ(batches().batches().size(), 1u);
    EXPECT_EQ(batches().batches().front()->instances.size(), 1000u);
    expectInstancesMatchMembers();
}

TEST_F(BatchingTest, MeshShadingLayerFarMeshAndDrawDistanceSplitBatches) {
    add(box);
    add(box);
    add(ball);
    add(box).shading = engine::Shading::Additive;
    add(box).object().setLayer(8);
    MeshRenderer& withFar = add(box);
    withFar.farMesh = ball;
    MeshRenderer& fartherSwitch = add(box);
    fartherSwitch.farMesh = ball;
    fartherSwitch.farDistance = 300.0f;
    add(box).drawDistance = 50.0f;
    add(nullptr);  // nothing to draw: in no batch
    batches().sync();
    // The two plain boxes share one batch and the six other drawable renderers get one each: 1 + 6
    // = 7 batches, 2 + 6 = 8 instances. The two with a far mesh differ only in farDistance, which
    // is enough to part them.
    EXPECT_EQ(batches().batches().size(), 7u);
    EXPECT_EQ(instanceCount(), 8u);
    expectInstancesMatchMembers();
}

TEST_F(BatchingTest, InstancesFollowChanges) {
    MeshRenderer& a = add(box, {1, 0, 0});
    MeshRenderer& b = add(box, {2, 0, 0});
    engine::SceneObject& parent = world.createObject("Parent");
    MeshRenderer& child = add(box, {3, 0, 0});
    // The parent is still at the origin here, so the child's place in the world stays (3, 0, 0).
    child.object().transform().setParent(&parent.transform());
    expectInstancesMatchMembers();

    a.transform().setPosition({5, 5, 5});
    parent.transform().setPosition({0, 10, 0});  // moves the child too
    b.setColor("_TintColor", {1, 0, 0, 0.5f});
    expectInstancesMatchMembers();
    const Batch* shared = BatchSet::batchOf(child);
    // The child's index is looked up because the order of members is not promised. Its sphere must
    // have risen with the parent, from y = 0 to 10, though the child's own transform was never set
    // again.
    auto at = std::find(shared->members.begin(), shared->members.end(), &child) - shared->members.begin();
    EXPECT_EQ(shared->spheres[static_cast<std::size_t>(at)].y, 10.0f);

    b.mesh = ball;
    expectInstancesMatchMembers();
    EXPECT_NE(BatchSet::batchOf(b), BatchSet::batchOf(a));
    a.object().setLayer(3);
    expectInstancesMatchMembers();
    EXPECT_NE(BatchSet::batchOf(a), BatchSet::batchOf(child));
    a.mesh = nullptr;
    batches().sync();
    EXPECT_EQ(BatchSet::batchOf(a), nullptr);
    // Only b, now a ball, and the child are left.
    EXPECT_EQ(instanceCount(), 2u);
}

TEST_F(BatchingTest, LeavingKeepsTheRestInPlace) {
    std::vector<MeshRenderer*> all;
    // Every third renderer, from 0 on, is a ball: 4 balls and 8 boxes, so removals are tried in
    // two batches.
    for (int i = 0; i < 12; ++i) all.push_back(&add(i % 3 ? box : ball, {static_cast<float>(i), 0, 0}));
    batches().sync();
    // Leave from the middle, the end and the start, by every way out.
    all[5]->setEnabled(false);
    all[11]->object().setActive(false);
    all[0]->setEnabled(false);
    // This destroys the whole object, the next line only the component.
    world.destroy(all[7]->object());
    world.destroy(*all[2]);
    world.tick(1.0f / 60.0f);
    expectInstancesMatchMembers();
    // Five of twelve have left: ball 0 and boxes 2, 5, 7 and 11. That leaves 3 balls and 4 boxes.
    EXPECT_EQ(instanceCount(), 7u);
    EXPECT_EQ(batches().rendererCount(), 7u);

    all[5]->setEnabled(true);
    all[11]->object().setActive(true);
    expectInstancesMatchMembers();
    // Boxes 5 and 11 are back, while ball 0 stays disabled.
    EXPECT_EQ(instanceCount(), 9u);
}

TEST_F(BatchingTest, CopiesJoinTheOriginalsBatch) {
    MeshRenderer& original = add(box, {1, 2, 3});
    // The original is in a batch before it is copied, so the copy must be entered as a member of
    // its own and not merely inherit the original's link. Otherwise the instance count would stay
    // at 1.
    batches().sync();
    engine::SceneObject& copy = world.instantiate(original.object(), glm::vec3(4, 5, 6));
    expectInstancesMatchMembers();
    EXPECT_EQ(batches().batches().size(), 1u);
    EXPECT_EQ(instanceCount(), 2u);
    EXPECT_EQ(BatchSet::batchOf(*copy.getComponent<MeshRenderer>()), BatchSet::batchOf(original));
}

TEST_F(BatchingTest, EmptyBatchesGoAway) {
    MeshRenderer& a = add(ball);
    add(box);
    batches().sync();
    ASSERT_EQ(batches().batches().size(), 2u);
    // The ball batch loses its only member. It must vanish rather than stay empty, since code that
    // walks the batches may read members.front() unchecked.
    a.setEnabled(false);
    batches().sync();
    ASSERT_EQ(batches().batches().size(), 1u);
    EXPECT_EQ(batches().batches().front()->mesh, box);
}

TEST(MeshRendererColors, NamedColoursAndWhatIsDrawn) {
    engine::World world;
    auto& r = world.createObject("Flash").addComponent<MeshRenderer>();
    // A colour that was never set reads as white, so only hasColor can tell unset from white.
    EXPECT_EQ(r.getColor("_Color"), engine::Color::white());
    EXPECT_EQ(r.getColor("_EmissionColor"), engine::Color::white());
    EXPECT_FALSE(r.hasColor("_EmissionColor"));
    r.setColor("_Color", {0.5f, 1, 1, 1});
    r.setColor("_TintColor", {1, 0.5f, 1, 0.25f});
    r.setColor("_EmissionColor", {0, 0, 1, 1});
    r.setColor("_EmissionColor", {0, 1, 0, 1});
    EXPECT_EQ(r.color, (engine::Color{0.5f, 1, 1, 1}));
    EXPECT_EQ(r.getColor("_TintColor"), (engine::Color{1, 0.5f, 1, 0.25f}));
    EXPECT_EQ(r.getColor("_EmissionColor"), (engine::Color{0, 1, 0, 1}));
    EXPECT_TRUE(r.hasColor("_EmissionColor"));
    // The drawn colour is _Color times _TintColor, channel by channel: 0.5 * 1, 1 * 0.5, 1 * 1, 1
    // * 0.25. The emission colour takes no part. These values are exact in binary, so comparing
    // with == is sound.
    EXPECT_EQ(r.drawColor(), (engine::Color{0.5f, 0.5f, 1, 0.25f}));
}

}  // namespace
