// A built deer is what the shot rules and the deer's own behaviour expect.

#include "content/deer/deer_builder.h"
#include "content/deer/deer_pose.h"
#include "engine/animation/state_animator.h"
#include "engine/core/world.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/path_mover.h"
#include "engine/navigation/waypoint_path.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/render/mesh_renderer.h"
#include "game/progress/character_damage.h"
#include "game/wildlife/dear_controller.h"

#include <gtest/gtest.h>

namespace {

using content::DeerBlueprint;

// Builds deer from blueprints in a fresh world and checks what other code relies on: tags, layers,
// components, paths, coat, antlers and what a ray hits. stag() supplies the shared blueprint, and
// each test changes only the fields it is about. The builder can be given a ground height
// function, which then decides the height of the deer and its path points. The raycast test ticks
// the world once between building the deer and casting.
DeerBlueprint stag(std::string name = "STAG 1") {
    DeerBlueprint b;
    b.name = std::move(name);
    b.position = {10.0f, 0.0f, 20.0f};
    b.heading = 90.0f;
    // The paths have 3, 2 and 1 points, so a mix-up in their order would show in the waypoint
    // counts.
    b.paths = {std::vector<glm::vec3>{{10, 0, 20}, {30, 0, 20}, {30, 0, 40}},
               std::vector<glm::vec3>{{60, 0, 20}, {80, 0, 20}}, std::vector<glm::vec3>{{-40, 0, 20}}};
    return b;
}

TEST(DeerBuilder, GivesTheRulesTheirNamesTagsLayersAndPaths) {
    engine::World world;
    engine::SceneObject& setup = world.createObject("Mission 1");
    // A sloping hillside: every point is set on it.
    content::DeerBuilder builder([](float x, float z) { return 0.5f * x + 0.25f * z; });
    engine::SceneObject& deer = builder.build(world, stag(), &setup);

    EXPECT_EQ(deer.name(), "STAG 1");
    EXPECT_EQ(deer.tag(), "Flesh");
    EXPECT_EQ(deer.layer(), 13);
    EXPECT_EQ(deer.parent(), &setup) << "a direct child, so it stands alone once the mission detaches it";
    // The blueprint asks for height 0, but the ground at x 10, z 20 is 0.5 * 10 + 0.25 * 20 = 10,
    // and the ground wins.
    EXPECT_FLOAT_EQ(deer.transform().position().y, 10.0f);
    for (const char* part :
         {"NavMeshAgent", "PathMover", "StateAnimator", "BoxCollider", "CharacterDamage", "DearController", "DeerPose"})
        EXPECT_NE(deer.getComponent(part), nullptr) << part;

    auto* dear = deer.getComponent<game::DearController>();
    // An assert and not an expect, since the lines below go through this reference.
    ASSERT_NE(dear->head.get(), nullptr);
    EXPECT_EQ(dear->head->layer(), 15);
    // The head is an object of its own below the deer, which lets it carry layer 15 while the body
    // stays on 13.
    EXPECT_TRUE(dear->head->transform().isChildOf(deer.transform()));
    EXPECT_NE(dear->head->getComponent<engine::SphereCollider>(), nullptr);
    EXPECT_TRUE(dear->NormalBehaviour);
    EXPECT_TRUE(dear->walk);

    ASSERT_EQ(dear->NEWPATH.size(), 3u);
    // The same blueprint made afresh, to compare the built waypoints with. Its heights are all 0.
    const DeerBlueprint b = stag();
    for (std::size_t i = 0; i < 3; ++i) {
        engine::WaypointPath* path = dear->NEWPATH[i].get();
        ASSERT_NE(path, nullptr);
        EXPECT_EQ(path->object().parent(), &setup) << "paths must not ride along with the deer";
        ASSERT_EQ(path->waypointCount(), static_cast<int>(b.paths[i].size()));
        for (int p = 0; p < path->waypointCount(); ++p) {
            const glm::vec3 want = b.paths[i][static_cast<std::size_t>(p)];
            const glm::vec3 got = path->waypoint(p);
            EXPECT_FLOAT_EQ(got.x, want.x);
            EXPECT_FLOAT_EQ(got.z, want.z);
            // The height comes from the slope and not from the blueprint: the point (30, 0, 20)
            // ends at 15 + 5 = 20, and (-40, 0, 20) at -20 + 5 = -15.
            EXPECT_FLOAT_EQ(got.y, 0.5f * want.x + 0.25f * want.z);
        }
    }
}

TEST(DeerBuilder, ForbiddenAnimalsPunishABodyHitOnlyWhenAsked) {
    struct Case {
        const char* tag;
        bool punishHit;
        content::DeerCoat coat;
        int layer;
    };
    using content::DeerCoat;
    // The tag alone does not move the body off layer 13, only punishHit does. The head stays on 15
    // in all three cases.
    for (const Case c : {Case{"Flesh", false, DeerCoat::Brown, 13}, Case{"Not Flesh", false, DeerCoat::Brown, 13},
                         Case{"Not Flesh", true, DeerCoat::White, 16}}) {
        SCOPED_TRACE(testing::Message() << c.tag << (c.punishHit ? ", punishing" : ""));
        engine::World world;
        content::DeerBuilder builder;
        DeerBlueprint b = stag("Doe");
        b.tag = c.tag;
        b.punishHit = c.punishHit;
        b.coat = c.coat;
        engine::SceneObject& deer = builder.build(world, b);
        EXPECT_EQ(deer.tag(), c.tag);
        EXPECT_EQ(deer.layer(), c.layer);
        EXPECT_EQ(deer.getComponent<game::DearController>()->head->layer(), 15);

        auto* torso = deer.findChild("Model/Body")->getComponent<engine::MeshRenderer>();
        ASSERT_NE(torso, nullptr);
        const glm::u8vec4 top = torso->mesh->vertices.front().color;
        // Compares two truths, so it checks both ways: a white coat needs red above 200, and a
        // brown one must not exceed it. One vertex stands for the whole torso.
        EXPECT_EQ(top.r > 200, c.coat == DeerCoat::White);
    }
}

TEST(DeerBuilder, AntlersOnlyOnStags) {
    engine::World world;
    content::DeerBuilder builder;
    DeerBlueprint doe = stag("Doe");
    doe.antlers = false;
    // Finding the antlers on the stag proves that the path is spelled right. Without this, the
    // null expected for the doe could come from a renamed joint.
    EXPECT_NE(builder.build(world, stag()).findChild("Model/Body/Neck/Head Joint/Antlers"), nullptr);
    EXPECT_EQ(builder.build(world, doe).findChild("Model/Body/Neck/Head Joint/Antlers"), nullptr);
}

TEST(DeerBuilder, ShotsFindTheBodyOnItsLayerAndTheHeadOnTheHeadLayer) {
    engine::World world;
    engine::PhysicsWorld& physics = engine::physicsOf(world);
    content::DeerBuilder builder;
    DeerBlueprint b = stag();
    // At the origin with heading 0 the deer faces along +z, so a ray along x crosses it from the
    // side.
    b.position = {0, 0, 0};
    b.heading = 0.0f;
    engine::SceneObject& deer = builder.build(world, b);
    world.tick(1.0f / 60.0f);

    const engine::LayerMask all = engine::kAllLayers;
    engine::RaycastHit hit;
    // From the side at the middle of the flank.
    ASSERT_TRUE(physics.raycast({-5, 1.0f, 0}, {1, 0, 0}, 10.0f, all, hit));
    // The box collider sits on the deer itself, so a body hit reports the deer as the object.
    EXPECT_EQ(hit.object, &deer);
    EXPECT_EQ(hit.object->layer(), 13);

    // Level with the head, in front of the neck.
    const glm::vec3 head = deer.getComponent<game::DearController>()->head->transform().position();
    ASSERT_TRUE(physics.raycast({-5, head.y, head.z + 0.1f}, {1, 0, 0}, 10.0f, all, hit));
    EXPECT_EQ(hit.object->layer(), 15);
    // A head hit reports the head as the object and the deer as the root. Damage has to be looked
    // up on the root, because that is where CharacterDamage sits.
    EXPECT_EQ(hit.root, &deer);
    EXPECT_NE(hit.root->getComponent<game::CharacterDamage>(), nullptr);
}

}  // namespace
