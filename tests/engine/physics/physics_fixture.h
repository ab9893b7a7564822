#pragma once
// A tiny world for physics tests: objects with colliders built in a line or
// two, and one fixed step per tick.

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/terrain_collider.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine::test {

// Writes down every trigger entry its object is told about.
class TriggerLog final : public Component {
    DH_COMPONENT(TriggerLog)
public:
    std::vector<std::string> entered;
    std::vector<Collider*> colliders;
    void onTriggerEnter(Collider& other) override {
        entered.push_back(other.object().name());
        colliders.push_back(&other);
    }
};

// Walks its object along a direction every frame, as code or an agent would.
class Walker final : public Component {
    DH_COMPONENT(Walker)
public:
    glm::vec3 step{0.0f};
    void update() override { transform().translate(step, Space::World); }
};

class PhysicsTest : public ::testing::Test {
protected:
    static constexpr float kStep = 0.02f;

    World world;
    PhysicsWorld& physics = physicsOf(world);

    SceneObject& object(const std::string& name, glm::vec3 position, SceneObject* parent = nullptr) {
        SceneObject& o = world.createObject(name, parent);
        o.transform().setPosition(position);
        return o;
    }
    BoxCollider& box(const std::string& name, glm::vec3 position, glm::vec3 size = glm::vec3(1.0f), int layer = 0,
                     SceneObject* parent = nullptr) {
        SceneObject& o = object(name, position, parent);
        o.setLayer(layer);
        BoxCollider& c = o.addComponent<BoxCollider>();
        c.size = size;
        return c;
    }
    BoxCollider& trigger(const std::string& name, glm::vec3 position, glm::vec3 size = glm::vec3(1.0f)) {
        BoxCollider& c = box(name, position, size);
        c.isTrigger = true;
        return c;
    }
    RigidBody& body(Component& on, bool gravity = true) {
        RigidBody& b = on.object().addComponent<RigidBody>();
        b.useGravity = gravity;
        return b;
    }
    // Ground of 64 x 64 m at height `height(x, z)`, sampled every metre, first sample at the origin.
    template <typename F>
    TerrainCollider& terrain(const std::string& name, glm::vec3 position, F height) {
        constexpr int n = 65;
        std::vector<float> heights;
        for (int z = 0; z < n; ++z)
            for (int x = 0; x < n; ++x) heights.push_back(height(static_cast<float>(x), static_cast<float>(z)));
        TerrainCollider& t = object(name, position).addComponent<TerrainCollider>();
        EXPECT_TRUE(t.setHeights(n, n, std::move(heights), {64.0f, 64.0f}));
        return t;
    }
    void steps(int n = 1) {
        for (int i = 0; i < n; ++i) world.tick(kStep);
    }
    std::string hitName(glm::vec3 origin, glm::vec3 direction, LayerMask mask = kAllLayers, float distance = 100.0f) {
        RaycastHit hit;
        if (!physics.raycast(origin, direction, distance, mask, hit)) return "";
        return hit.object->name();
    }
};

}  // namespace engine::test
