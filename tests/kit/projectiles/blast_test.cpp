// A blast damages each receiver once, by its distance, in the shape of
// damage operation it has, pushes loose bodies, and a grenade goes off when
// its fuse runs out; barrels set each other off one after the other.

#include "kit/projectiles/blast.h"
#include "engine/core/world.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/physics/rigid_body.h"
#include "kit/projectiles/grenade_projectile.h"
#include "kit/props/explosive_object.h"

#include <gtest/gtest.h>

namespace {

// The creature receiver's shape of the damage operation.
class Creature : public engine::Component {
    DH_COMPONENT(Creature)
public:
    float taken = 0.0f;
    // Counted apart from the damage, so a receiver reached through two colliders shows up as two
    // hits whatever the amounts were.
    int hits = 0;
    bool explosion = false;
    void ApplyDamage(float damage, glm::vec3, glm::vec3, engine::Ref<engine::SceneObject>, bool, bool isExplosion,
                     engine::Ref<engine::Component>, float) {
        taken += damage;
        ++hits;
        explosion = isExplosion;
    }
    // Registering the method by name is what lets the blast reach this class, which is local to
    // the test and unknown to the kit code.
    static void describe(engine::Describe<Creature>& d) { d.method("ApplyDamage", &Creature::ApplyDamage); }
};

// The player's shape.
class Player : public engine::Component {
    DH_COMPONENT(Player)
public:
    float taken = 0.0f;
    // Starts true so that the later check for false proves the blast passed the flag, and not that
    // it was left at its default.
    bool melee = true;
    void ApplyDamage(float damage, engine::Ref<engine::SceneObject>, bool isMelee) {
        taken += damage;
        melee = isMelee;
    }
    static void describe(engine::Describe<Player>& d) { d.method("ApplyDamage", &Player::ApplyDamage); }
};

// The share is 1 - distance / radius, so 3.5 of 7 gives 0.5. Past the edge it stops at 0, where 9
// of 7 would otherwise turn negative, and a zero radius gives 0 with no division.
TEST(Blast, FallsOffLinearlyToTheEdge) {
    const struct {
        float distance, radius, share;
    } cases[] = {{0.0f, 7.0f, 1.0f}, {3.5f, 7.0f, 0.5f}, {7.0f, 7.0f, 0.0f}, {9.0f, 7.0f, 0.0f}, {1.0f, 0.0f, 0.0f}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(kit::blastFalloff(c.distance, c.radius), c.share) << c.distance << " of " << c.radius;
}

// There is no ground here, so a body that keeps its gravity falls for as long as the test runs.
struct BlastWorld {
    engine::World world{engine::WorldOptions{.seed = 3}};

    // The count includes the body's own box: 1 adds no head and 2 adds one. The receiver sits on
    // the root object, so a head collider leads to it through its parent.
    template <typename Receiver>
    Receiver& receiverAt(const char* name, glm::vec3 at, int colliders = 1) {
        engine::SceneObject& o = world.createObject(name);
        o.transform().setPosition(at);
        o.addComponent<engine::BoxCollider>().size = {0.6f, 1.2f, 1.4f};
        // A head on its own collider: still one receiver, hit once.
        for (int i = 1; i < colliders; ++i) {
            engine::SceneObject& part = world.createObject("Head", &o);
            part.transform().setLocalPosition({0.0f, 1.0f, 0.7f});
            part.addComponent<engine::SphereCollider>().radius = 0.2f;
        }
        return o.addComponent<Receiver>();
    }
    void run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) world.tick(1.0f / 60.0f);
    }
};

TEST(Blast, DamagesEachReceiverOnceByDistanceAndPushesLooseBodies) {
    BlastWorld w;
    Creature& near = w.receiverAt<Creature>("near deer", {2.0f, 0.0f, 0.0f}, 2);
    Creature& far = w.receiverAt<Creature>("far deer", {12.0f, 0.0f, 0.0f});
    engine::SceneObject& player = w.world.createObject("FPS Player");
    player.transform().setPosition({0.0f, -0.9f, 5.0f});  // chest 5 m away
    Player& vitals = player.addComponent<Player>();
    engine::SceneObject& crate = w.world.createObject("crate");
    crate.transform().setPosition({-3.0f, 0.0f, 0.0f});
    crate.addComponent<engine::BoxCollider>();
    auto& body = crate.addComponent<engine::RigidBody>();
    // Otherwise the crate would drop during the frames before the blast and gain a velocity that
    // is not the blast's.
    body.useGravity = false;
    w.run(0.05f);

    kit::Blast blast;
    blast.center = {0.0f, 0.0f, 0.0f};
    blast.radius = 10.0f;
    blast.damage = 200.0f;
    blast.playerDamage = 80.0f;
    blast.player = &player;
    kit::BlastScratch scratch;
    kit::BlastResult r = kit::detonate(w.world, blast, scratch);

    // The near deer alone is counted. The player is reported through playerHit, the crate has no
    // receiver, and the far deer is 12 away with a radius of 10.
    EXPECT_EQ(r.receiversHit, 1);
    EXPECT_TRUE(r.playerHit);
    EXPECT_EQ(near.hits, 1) << "body and head colliders of one deer: one hit";
    // The distance runs to the object's position: 2 of 10 leaves 0.8, or 160. Measured to the near
    // face of the box, 1.7 away, it would be 166.
    EXPECT_NEAR(near.taken, 200.0f * 0.8f, 1e-3f);
    EXPECT_TRUE(near.explosion);
    EXPECT_EQ(far.hits, 0) << "outside the radius";
    // 5 of 10 leaves half, or 40, which holds when measuring to a point 0.9 above the player's
    // root. From the root itself the distance is about 5.08 and the damage about 39.4, outside the
    // tolerance.
    EXPECT_NEAR(vitals.taken, 80.0f * 0.5f, 1e-3f) << "the player is reached without a collider";
    EXPECT_FALSE(vitals.melee);
    // The crate stands at x = -3, so away from the centre means a negative x velocity.
    EXPECT_LT(body.velocity().x, -1.0f) << "pushed away from the centre";
}

TEST(GrenadeProjectile, GoesOffWhenItsFuseRunsOutAndLingersForItsSmoke) {
    BlastWorld w;
    Creature& deer = w.receiverAt<Creature>("deer", {3.0f, 0.0f, 0.0f});
    engine::SceneObject& g = w.world.createObject("grenade");
    auto& grenade = g.addComponent<kit::GrenadeProjectile>();
    grenade.fuseTimeAmt = 1.0f;
    grenade.radius = 6.0f;
    grenade.damage = 120.0f;
    // 54 frames, just short of the 1 s fuse. The next 12 take the total to 1.1 s and past it.
    w.run(0.9f);
    EXPECT_FALSE(grenade.exploded);
    EXPECT_EQ(deer.hits, 0);
    w.run(0.2f);
    EXPECT_TRUE(grenade.exploded);
    EXPECT_EQ(deer.hits, 1);
    // The deer stands at 3 of 6, so it takes half of 120.
    EXPECT_NEAR(deer.taken, 120.0f * 0.5f, 1e-3f);
    EXPECT_TRUE(g.activeSelf()) << "the smoke still shows";
    w.run(3.0f);
    EXPECT_EQ(deer.hits, 1) << "one blast only";
    EXPECT_FALSE(g.activeSelf()) << "back to its pool";
}

TEST(ExplosiveObject, BarrelsSetEachOtherOffOneAfterTheOther) {
    BlastWorld w;
    // Only the radius is set. Hit points, damage and fuse keep the component's defaults, so the
    // checks below depend on those. At 3 apart with a radius of 5, each barrel is within reach of
    // the other.
    auto barrelAt = [&](const char* name, glm::vec3 at) -> kit::ExplosiveObject& {
        engine::SceneObject& o = w.world.createObject(name);
        o.transform().setPosition(at);
        o.addComponent<engine::CapsuleCollider>();
        auto& barrel = o.addComponent<kit::ExplosiveObject>();
        barrel.radius = 5.0f;
        return barrel;
    };
    kit::ExplosiveObject& first = barrelAt("first", {0.0f, 0.0f, 0.0f});
    kit::ExplosiveObject& second = barrelAt("second", {3.0f, 0.0f, 0.0f});
    w.run(0.05f);
    first.ApplyDamage(10.0f);
    EXPECT_FALSE(first.detonated) << "30 hit points";
    // 10 and 25 add up to 35, past the 30 hit points, so damage has to accumulate between calls.
    first.ApplyDamage(25.0f);
    EXPECT_TRUE(first.detonated);
    EXPECT_FALSE(first.exploded) << "a short fuse first";
    // This step must outlast one fuse but not two in a row. With equal fuses that means a length
    // between about 0.1 and 0.2 s, so changing the default fuse can break the checks on either
    // side.
    w.run(0.2f);
    EXPECT_TRUE(first.exploded);
    EXPECT_TRUE(second.detonated) << "caught in the blast";
    EXPECT_FALSE(second.exploded) << "goes off on its own fuse, not inside the first blast";
    w.run(0.2f);
    EXPECT_TRUE(second.exploded);
}

}  // namespace
