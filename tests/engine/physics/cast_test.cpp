// Ray, sphere and line casts against small scenes, one row per rule.

#include "physics_fixture.h"

#include <functional>

namespace engine::test {
namespace {

// The default values double as "not stated", so a row gives only what its rule is about. When hit
// is false the test returns before it reads the other fields.
struct Expect {
    bool hit = true;
    std::string object;
    std::string root;        // empty: the object itself
    float distance = -1.0f;  // negative: not checked
    glm::vec3 normal{0.0f};  // zero: not checked
};

Expect miss() {
    return {false, "", "", -1.0f, glm::vec3(0.0f)};
}
// The root comes last, so a case that names it must pass a distance and a normal too; a zero
// normal keeps that check off.
Expect hits(std::string object, float distance = -1.0f, glm::vec3 normal = glm::vec3(0.0f), std::string root = "") {
    return {true, std::move(object), std::move(root), distance, normal};
}

// The value run returns is compared with expect.hit. A case that expects a hit can therefore
// return false as soon as a check along the way fails, and the row fails with it. A case that
// expects a miss cannot use this, since false is what it asks for.
struct CastCase {
    // This becomes part of the test's name, so googletest needs it to be unique in the table and
    // made of letters, digits and underscores.
    const char* name;
    // Builds the scene, then casts (it may also change the scene between casts).
    std::function<bool(class CastTable&, RaycastHit&)> run;
    Expect expect;
};

// The case lambdas are not members of the class, so the fixture members they use are made public
// here.
class CastTable : public PhysicsTest, public ::testing::WithParamInterface<CastCase> {
public:
    using PhysicsTest::body;
    using PhysicsTest::box;
    using PhysicsTest::object;
    using PhysicsTest::steps;
    using PhysicsTest::terrain;
    using PhysicsTest::trigger;
    using PhysicsTest::world;
    // This method hides the base's data member of the same name, so code inside the class has to
    // write PhysicsTest::physics to reach it.
    PhysicsWorld& physics() { return PhysicsTest::physics; }
    // The reach is fixed at 100 m, well past the objects the cases place, so a miss is not a
    // matter of range. Triggers count unless a case turns them off.
    bool ray(glm::vec3 from, glm::vec3 dir, RaycastHit& hit, LayerMask mask = kAllLayers, bool triggers = true) {
        return PhysicsTest::physics.raycast(from, dir, 100.0f, mask, hit, triggers);
    }
};

constexpr glm::vec3 kForward{0, 0, 1};
constexpr glm::vec3 kDown{0, -1, 0};

// Three boxes straight ahead at 5, 10 and 15 m.
void row(CastTable& t) {
    // A box reaches half a metre from its centre by default, so the near faces are at 4.5, 9.5 and
    // 14.5 m.
    t.box("Near", {0, 0, 5});
    t.box("Middle", {0, 0, 10});
    t.box("Far", {0, 0, 15});
}

const CastCase kCases[] = {
    {"NearestOfSeveral",
     [](CastTable& t, RaycastHit& hit) {
         // The farthest box is made first, so an answer that followed creation order would be
         // wrong.
         t.box("Far", {0, 0, 15});
         t.box("Near", {0, 0, 5});
         t.box("Middle", {0, 0, 10});
         return t.ray({0, 0, 0}, kForward, hit);
     },
     hits("Near", 4.5f, {0, 0, -1})},
    {"MaskLeavesOutALayer",
     [](CastTable& t, RaycastHit& hit) {
         row(t);
         t.world.find("Near")->setLayer(13);
         return t.ray({0, 0, 0}, kForward, hit, ~layerBit(13));
     },
     hits("Middle", 9.5f)},
    {"EmptyMaskHitsNothing",
     [](CastTable& t, RaycastHit& hit) {
         row(t);
         return t.ray({0, 0, 0}, kForward, hit, 0);
     },
     miss()},
    {"LayerChangedAtRunTime",
     [](CastTable& t, RaycastHit& hit) {
         row(t);
         // This cast makes the physics world use Near on its old layer first, so that the change
         // below really happens to a collider already in use. Its result does not matter.
         t.ray({0, 0, 0}, kForward, hit);
         t.world.find("Near")->setLayer(16);
         return t.ray({0, 0, 0}, kForward, hit, ~layerBit(16));
     },
     hits("Middle")},
    {"TriggersAreHitByDefault",
     [](CastTable& t, RaycastHit& hit) {
         row(t);
         t.trigger("Water", {0, 0, 2}, {4, 1, 1});
         return t.ray({0, 0, 0}, kForward, hit);
     },
     hits("Water", 1.5f)},
    {"TriggersSkippedWhenAsked",
     [](CastTable& t, RaycastHit& hit) {
         row(t);
         t.trigger("Water", {0, 0, 2}, {4, 1, 1});
         return t.ray({0, 0, 0}, kForward, hit, kAllLayers, false);
     },
     hits("Near")},
    {"DisabledInTheSameFrameIsMissed",
     [](CastTable& t, RaycastHit& hit) {
         row(t);
         t.steps();
         t.ray({0, 0, 0}, kForward, hit);
         // No step runs between this and the next cast, so the change must count at once.
         t.world.find("Near")->getComponent<BoxCollider>()->setEnabled(false);
         return t.ray({0, 0, 0}, kForward, hit);
     },
     hits("Middle")},
    {"InactiveObjectIsMissed",
     [](CastTable& t, RaycastHit& hit) {
         row(t);
         t.ray({0, 0, 0}, kForward, hit);
         t.world.find("Near")->setActive(false);
         return t.ray({0, 0, 0}, kForward, hit);
     },
     hits("Middle")},
    {"ChildColliderReportsItsRoot",
     [](CastTable& t, RaycastHit& hit) {
         SceneObject& deer = t.object("STAG 1", {0, 0, 10});
         SceneObject& neck = t.object("Neck", {0, 1, 10}, &deer);
         // The positions are in world space, so the head's near side is at 10.5 - 0.25 = 10.25 m.
         // The head sits two levels down, which shows that the root is the top of the chain and
         // not just the parent.
         t.object("Head", {0, 1.5f, 10.5f}, &neck).addComponent<SphereCollider>().radius = 0.25f;
         return t.ray({0, 1.5f, 0}, kForward, hit);
     },
     hits("Head", 10.25f, {0, 0, -1}, "STAG 1")},
    {"SphereCastHitsWhatARayMisses",
     [](CastTable& t, RaycastHit& hit) {
         t.object("Ball", {0.8f, 0, 10}).addComponent<SphereCollider>().radius = 0.5f;  // 0.3 m beside the ray
         if (t.ray({0, 0, 0}, kForward, hit)) return false;
         return t.physics().sphereCast({0, 0, 0}, 0.5f, kForward, 100.0f, kAllLayers, hit);
     },
     // The two spheres touch when their centres are 1 m apart: 0.8 across, 0.6 along.
     hits("Ball", 9.4f, {-0.8f, 0, -0.6f})},
    {"SphereCastCatchesABoxEdge",
     [](CastTable& t, RaycastHit& hit) {
         t.box("Post", {0.8f, 0, 10});  // its near edge is 0.3 m beside the ray
         // With the rounded edge the centres touch at 0.5 + 0.01 = 0.51 m. Across the ray they are
         // 0.31 m apart, which leaves sqrt(0.51² - 0.31²) = 0.405 along it, and 9.51 - 0.405 =
         // 9.105. The normal is those two offsets divided by 0.51.
         return t.physics().sphereCast({0, 0, 0}, 0.5f, kForward, 100.0f, kAllLayers, hit);
     },
     // Against a sharp edge at (0.3, 0, 9.5) the sphere would stop at 9.1; the edge
     // is rounded by 1 cm about (0.31, 0, 9.51), which lets it in half a centimetre more.
     hits("Post", 9.105f, {-0.6078f, 0, -0.7941f})},
    {"HeightfieldSlopeNormal",
     [](CastTable& t, RaycastHit& hit) {
         // The function gets coordinates measured from the terrain's corner, so world x = 5.3
         // arrives as 15.3. A rise of 0.5 per metre gives the normal (-0.5, 1, 0) divided by its
         // length, sqrt(1.25).
         t.terrain("Hill", {-10, 0, -10}, [](float x, float) { return 0.5f * x; });
         return t.ray({5.3f, 20, 5.6f}, kDown, hit);
     },
     // At x = 5.3 the ground is 0.5 * 15.3 m high and rises half a metre per metre along +x.
     hits("Hill", 20.0f - 7.65f, {-0.4472136f, 0.8944272f, 0})},
    {"TerrainIsNotHitFromBelow",
     [](CastTable& t, RaycastHit& hit) {
         t.terrain("Ground", {-32, 0, -32}, [](float, float) { return 0.0f; });
         return t.ray({0, -5, 0}, {0, 1, 0}, hit);
     },
     miss()},
    {"SphereCastLandsOnTheSlope",
     [](CastTable& t, RaycastHit& hit) {
         t.terrain("Hill", {-10, 0, -10}, [](float x, float) { return 0.5f * x; });
         // The distance is how far the centre travels, so it is about 11.79 m here, where the ray
         // at the same spot goes 12.35 m.
         return t.physics().sphereCast({5.3f, 20, 5.6f}, 0.5f, kDown, 100.0f, kAllLayers, hit);
     },
     // The ball touches the plane when its centre is 0.5 m off it: 0.5 / cos(slope) higher.
     hits("Hill", 20.0f - 7.65f - 0.5f * 1.118034f, {-0.4472136f, 0.8944272f, 0})},
    {"SphereCastFromBelowTheGroundMissesIt",
     [](CastTable& t, RaycastHit& hit) {
         t.terrain("Ground", {-32, 0, -32}, [](float, float) { return 0.0f; });
         return t.physics().sphereCast({0, -5, 0}, 0.5f, {0, 1, 0}, 100.0f, kAllLayers, hit);
     },
     miss()},
    {"LinecastStopsAtTheFirstThing",
     [](CastTable& t, RaycastHit& hit) {
         row(t);
         return t.physics().linecast({0, 0, 0}, {0, 0, 20}, kAllLayers, hit);
     },
     hits("Near", 4.5f)},
    {"LinecastShortOfTheBoxMisses",
     [](CastTable& t, RaycastHit& hit) {
         row(t);
         // The line ends 0.1 m before the near face at 4.5 m.
         return t.physics().linecast({0, 0, 0}, {0, 0, 4.4f}, kAllLayers, hit);
     },
     miss()},
    {"MovedByCodeSinceTheLastStep",
     [](CastTable& t, RaycastHit& hit) {
         BoxCollider& b = t.box("Crate", {0, 0, 5});
         t.steps();
         b.transform().setPosition({3, 0, 8});
         // Both casts are needed: this one fails the row if the crate is still found at its old
         // place, the next if it is not yet at the new one.
         if (t.ray({0, 0, 0}, kForward, hit)) return false;
         return t.ray({3, 0, 0}, kForward, hit);
     },
     hits("Crate", 7.5f)},
    {"MovedWithItsParent",
     [](CastTable& t, RaycastHit& hit) {
         SceneObject& cart = t.object("Cart", {0, 0, 0});
         t.box("Load", {0, 0, 5}, glm::vec3(1.0f), 0, &cart);
         t.steps();
         // Only the parent is moved. The load keeps its local offset of 5 m, so it is now centred
         // at 15 and its face is at 14.5.
         cart.transform().setPosition({0, 0, 10});
         return t.ray({0, 0, 0}, kForward, hit);
     },
     hits("Load", 14.5f, glm::vec3(0.0f), "Cart")},
    {"ScaledObject",
     [](CastTable& t, RaycastHit& hit) {
         // Four times the size gives a half extent of 2 m, so the face is at 10 - 2 = 8 m.
         t.box("Big", {0, 0, 10}).transform().setLocalScale(glm::vec3(4.0f));
         return t.ray({0, 0, 0}, kForward, hit);
     },
     hits("Big", 8.0f)},
    {"SizeChangedCountsFromTheNextFrame",
     [](CastTable& t, RaycastHit& hit) {
         BoxCollider& b = t.box("Crate", {0, 0, 10});
         t.ray({0, 0, 0}, kForward, hit);
         b.size = {1, 1, 6};
         // A new size, unlike a move or a disabled collider, must not show within the same frame:
         // the face is still at 9.5 here and comes to 10 - 3 = 7 after the next one.
         if (!t.ray({0, 0, 0}, kForward, hit) || std::abs(hit.distance - 9.5f) > 1e-3f) return false;
         // With time stopped, the frame shows that the new size is taken up once per frame and
         // does not wait for a physics step.
         t.world.clock().timeScale = 0.0f;  // a frame without a physics step
         t.steps();
         return t.ray({0, 0, 0}, kForward, hit);
     },
     hits("Crate", 7.0f)},
    {"RayStartingInsideABoxDoesNotHitIt",
     [](CastTable& t, RaycastHit& hit) {
         row(t);
         // Near spans z 4.5 to 5.5, so the ray starts inside it. The next face is at 9.5, and 9.5
         // - 5.2 = 4.3.
         return t.ray({0, 0, 5.2f}, kForward, hit);
     },
     hits("Middle", 4.3f)},
    {"RayStartingInsideASphereDoesNotHitIt",
     [](CastTable& t, RaycastHit& hit) {
         t.object("Bubble", {0, 0, 0}).addComponent<SphereCollider>().radius = 2.0f;
         t.box("Wall", {0, 0, 10});
         return t.ray({0, 0, 0}, kForward, hit);
     },
     hits("Wall")},
    {"SphereCastIgnoresWhatItStartsTouching",
     [](CastTable& t, RaycastHit& hit) {
         // This box's face is at x = 0.4, inside the sphere's 0.5 m radius from the start. The
         // wall then stops the centre half a metre before its face, at 9.0.
         t.box("Beside", {0.9f, 0, 0});
         t.box("Wall", {0, 0, 10});
         return t.physics().sphereCast({0, 0, 0}, 0.5f, kForward, 100.0f, kAllLayers, hit);
     },
     hits("Wall", 9.0f, {0, 0, -1})},
    {"CapsuleAlongX",
     [](CastTable& t, RaycastHit& hit) {
         CapsuleCollider& c = t.object("Log", {0, 0, 10}).addComponent<CapsuleCollider>();
         c.radius = 0.5f;
         // The height includes the round caps, so the straight part reaches 3 - 0.5 = 2.5 m either
         // way along x. A ray at 2.4 still meets it squarely, while an upright capsule would be
         // missed.
         c.height = 6.0f;
         c.direction = 0;
         return t.ray({2.4f, 0, 0}, kForward, hit);
     },
     hits("Log", 9.5f, {0, 0, -1})},
    {"PartOfADynamicBody",
     [](CastTable& t, RaycastHit& hit) {
         BoxCollider& hull = t.box("Barrel", {0, 0, 10});
         BoxCollider& lid = hull.object().addComponent<BoxCollider>();
         // The lid spans x 2.5 to 3.5 and the hull -0.5 to 0.5. Both are on one object, so only
         // hit.collider tells which was met.
         lid.center = {3, 0, 0};
         t.body(hull, false);
         t.steps();
         if (!t.ray({3, 0, 0}, kForward, hit) || hit.collider != &lid || !hit.rigidBody) return false;
         // The hull is cast at last because the table checks the distance left in hit by the final
         // cast.
         return t.ray({0, 0, 0}, kForward, hit) && hit.collider == &hull;
     },
     hits("Barrel", 9.5f)},
};

TEST_P(CastTable, FindsWhatTheRuleSays) {
    RaycastHit hit;
    bool found = GetParam().run(*this, hit);
    const Expect& e = GetParam().expect;
    // This check is fatal because a cast that found nothing leaves no object for the lines below
    // to read.
    ASSERT_EQ(found, e.hit);
    if (!e.hit) return;
    ASSERT_NE(hit.object, nullptr);
    EXPECT_EQ(hit.object->name(), e.object);
    EXPECT_EQ(hit.root->name(), e.root.empty() ? e.object : e.root);
    EXPECT_EQ(&hit.collider->object(), hit.object);
    if (e.distance >= 0.0f) {
        EXPECT_NEAR(hit.distance, e.distance, 2e-3f);
    }
    if (e.normal != glm::vec3(0.0f)) {
        EXPECT_NEAR(hit.normal.x, e.normal.x, 2e-3f);
        EXPECT_NEAR(hit.normal.y, e.normal.y, 2e-3f);
        EXPECT_NEAR(hit.normal.z, e.normal.z, 2e-3f);
    }
}

// The generator puts the row's name in place of an index, as in
// Casts/CastTable.FindsWhatTheRuleSays/NearestOfSeveral, so one rule can be run by a filter.
INSTANTIATE_TEST_SUITE_P(Casts, CastTable, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<CastCase>& info) { return info.param.name; });

class CastTest : public PhysicsTest {};

TEST_F(CastTest, RayPointLiesOnTheHitSurface) {
    box("Wall", {2, 3, 10}, {10, 10, 1});
    RaycastHit hit;
    // The direction is not of unit length; it measures about 1.063. The distance must still come
    // out in metres, 9.5 * 1.063 = 10.1, and not as a multiple of the vector given.
    ASSERT_TRUE(physics.raycast({0, 0, 0}, {0.2f, 0.3f, 1.0f}, 100.0f, kAllLayers, hit));
    EXPECT_NEAR(hit.point.z, 9.5f, 2e-3f);
    EXPECT_NEAR(hit.point.x, 0.2f * 9.5f, 2e-3f);
    EXPECT_NEAR(glm::length(hit.point), hit.distance, 2e-3f);
}

TEST_F(CastTest, RaycastAllListsEachColliderOnceNearestFirst) {
    box("Far", {0, 0, 15});
    box("Near", {0, 0, 5});
    trigger("Water", {0, 0, 10}, {4, 1, 1});
    std::vector<RaycastHit> hits(5);  // stale entries must go
    physics.raycastAll({0, 0, 0}, kForward, 100.0f, kAllLayers, hits);
    std::vector<std::string> names;
    for (const auto& h : hits) names.push_back(h.object->name());
    EXPECT_EQ(names, (std::vector<std::string>{"Near", "Water", "Far"}));
    physics.raycastAll({0, 0, 0}, kForward, 100.0f, kAllLayers, hits, false);
    // Water drops out, and the count of 2 also shows that the list is filled afresh and not added
    // to.
    EXPECT_EQ(hits.size(), 2u);
}

TEST_F(CastTest, TerrainCrossedManyTimesIsOneHitFromAbove) {
    // Waves rising through a level ray and falling back, several times: every
    // fall meets the ground from below, every rise from above.
    terrain("Waves", {0, 0, 0}, [](float x, float) { return std::sin(x) - 0.5f; });
    std::vector<RaycastHit> hits;
    // Sixty metres are enough for about nine waves, but the terrain is one collider and so gives
    // one entry.
    ASSERT_EQ(physics.raycastAll({0, 0, 10}, {1, 0, 0}, 60.0f, kAllLayers, hits), 1u);
    RaycastHit nearest;
    ASSERT_TRUE(physics.raycast({0, 0, 10}, {1, 0, 0}, 60.0f, kAllLayers, nearest));
    EXPECT_NEAR(hits[0].distance, nearest.distance, 1e-4f);
    EXPECT_GT(nearest.normal.y, 0.0f);
    // The first rise through the ray, between the samples at x = 0 and x = 1.
    EXPECT_NEAR(nearest.distance, 0.5f / std::sin(1.0f), 1e-3f);
}

TEST_F(CastTest, RaysMeetTheSameGroundAsBullet) {
    // Rays walk the terrain grid themselves; Bullet's own triangles (used by
    // sphere casts and contacts) must be the same ground, diagonals included:
    // the normals tell the triangles apart, the distances agree to within
    // the sweep's own tolerance.
    terrain("Bumps", {-32, 0, -32}, [](float x, float z) {
        // The four corners of a cell do not lie in one plane, so the choice of diagonal changes
        // the ground. The first cell has heights 0 and 0.5 in one row and 0.75 and 0 in the next:
        // its middle is at 0 along one diagonal and at 0.625 along the other.
        return 0.25f * static_cast<float>((static_cast<int>(x) * 7 + static_cast<int>(z) * 13) % 5);
    });
    for (int i = 0; i < 60; ++i) {
        glm::vec3 from(-19.63f + 0.73f * i, 12.0f, -14.81f + 0.41f * i);  // never on a cell edge
        glm::vec3 direction = glm::normalize(glm::vec3(0.3f * std::sin(i * 1.7f), -1.0f, 0.3f * std::cos(i * 0.9f)));
        RaycastHit ray, ball;
        ASSERT_TRUE(physics.raycast(from, direction, 50.0f, kAllLayers, ray));
        // A sphere of 1 mm is close enough to a ray to compare, yet it goes through Bullet's own
        // triangles.
        ASSERT_TRUE(physics.sphereCast(from, 1e-3f, direction, 50.0f, kAllLayers, ball));
        EXPECT_NEAR(ray.distance, ball.distance, 5e-3f) << "ray " << i;
        // A dot product within 0.001 of 1 means the normals are less than three degrees apart.
        EXPECT_NEAR(glm::dot(ray.normal, ball.normal), 1.0f, 1e-3f) << "ray " << i;
    }
}

TEST_F(CastTest, LongRaysOverOpenGroundStillMeetALoneSpike) {
    // Flat ground with one sample 5 m tall: level rays over the open blocks
    // around it meet its slope below the height it reaches there (4.5 m, a
    // tenth of a metre off its row) and pass over its top.
    terrain("Spike", {0, 0, 0}, [](float x, float z) { return x == 40.0f && z == 37.0f ? 5.0f : 0.0f; });
    for (float height = 0.25f; height < 6.0f; height += 0.25f) {
        RaycastHit hit;
        // The ray runs from x = 0.5 to 63.5, so it crosses long flat stretches on both sides of
        // the spike.
        bool met = physics.raycast({0.5f, height, 37.1f}, {1, 0, 0}, 63.0f, kAllLayers, hit);
        // Heights of 4.5, 4.75 and 5 fall in neither branch. The first is exactly the crest along
        // this row, 5 * (1 - 0.1), where rounding decides between hit and miss.
        if (height < 4.45f) {
            ASSERT_TRUE(met) << height;
            // The slope facing the ray fills one cell, x 39 to 40, so a hit elsewhere would be
            // ground that is not there.
            EXPECT_GT(hit.point.x, 39.0f) << height;
            EXPECT_LT(hit.point.x, 40.0f) << height;
            EXPECT_NEAR(hit.point.y, height, 1e-4f);
        } else if (height > 5.0f) {
            EXPECT_FALSE(met) << height;
        }
    }
}

TEST_F(CastTest, OverlapSphereFindsWhatItTouches) {
    box("Close", {1.2f, 0, 0});
    box("Away", {3, 0, 0});
    trigger("Zone", {0, 0, -1.2f});
    std::vector<Collider*> found;
    // Close and Zone each have a face 0.7 m from the centre, within the radius of 1 m, while the
    // nearest face of Away is at 2.5 m.
    EXPECT_EQ(physics.overlapSphere({0, 0, 0}, 1.0f, kAllLayers, found), 2u);
    EXPECT_EQ(physics.overlapSphere({0, 0, 0}, 1.0f, kAllLayers, found, false), 1u);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->object().name(), "Close");
}

TEST_F(CastTest, NonsenseInputMissesWithoutHarm) {
    box("Wall", {0, 0, 5});
    RaycastHit hit;
    float nan = std::numeric_limits<float>::quiet_NaN();
    float inf = std::numeric_limits<float>::infinity();
    // The wall stands 4.5 m ahead, so the misses from rays along kForward come from the bad input
    // and not from an empty scene.
    EXPECT_FALSE(physics.raycast({0, 0, 0}, {0, 0, 0}, 100.0f, kAllLayers, hit));
    EXPECT_FALSE(physics.raycast({0, 0, 0}, kForward, 0.0f, kAllLayers, hit));
    EXPECT_FALSE(physics.raycast({0, 0, 0}, kForward, -1.0f, kAllLayers, hit));
    EXPECT_FALSE(physics.raycast({nan, 0, 0}, kForward, 100.0f, kAllLayers, hit));
    EXPECT_FALSE(physics.sphereCast({0, 0, 0}, nan, kForward, 100.0f, kAllLayers, hit));
    EXPECT_FALSE(physics.linecast({1, 1, 1}, {1, 1, 1}, kAllLayers, hit));
    // An infinite distance means "as far as the ray goes", and hits.
    EXPECT_TRUE(physics.raycast({0, 0, 0}, kForward, inf, kAllLayers, hit));
    EXPECT_NEAR(hit.distance, 4.5f, 2e-3f);
}

}  // namespace
}  // namespace engine::test
