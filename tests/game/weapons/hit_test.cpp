// One shot through the weapon's own casts: what each layer does with a hit,
// the headshot tally, the player's penalty, the cast on through water, and
// the masks that decide what a shot can see.

#include "weapon_fixture.h"

#include "engine/physics/primitive_colliders.h"

namespace {

using weapons_test::WeaponScene;

constexpr glm::vec3 kAhead{0.0f, 1.6f, 10.0f};  // straight ahead of the eye
constexpr glm::vec3 kBoxSize{1.0f, 1.0f, 1.0f};

TEST(HitObject, ActsByTheLayerOfWhatWasHit) {
    const struct {
        int layer;
        float creatureLoses;
        float playerLoses;
        int headshots;
    } cases[] = {
        {13, 25.0f, 0.0f, 0},    // a body part: the weapon's damage
        {15, 1000.0f, 0.0f, 1},  // a head: 1000 and a headshot
        {16, 0.0f, 1000.0f, 0},  // a creature that must not be hit: the player pays
        {0, 0.0f, 0.0f, 0},      // a prop layer without a prop: nothing
        {5, 0.0f, 0.0f, 0},      // any other layer: effects only
    };
    for (const auto& c : cases) {
        WeaponScene scene;
        scene.fps->hitPoints = 5000.0f;
        scene.fps->maximumHitPoints = 5000.0f;
        // The damage receiver sits on the root; the collider that is hit is its child.
        engine::SceneObject& creature = scene.world.createObject("Creature");
        creature.transform().setPosition(kAhead);
        creature.addComponent<game::CharacterDamage>().hitPoints = 4000.0f;
        engine::SceneObject& part = scene.world.createObject("Part", &creature);
        part.setLayer(c.layer);
        part.addComponent<engine::BoxCollider>().size = kBoxSize;
        if (c.layer == 13) part.addComponent<game::CharacterDamage>().hitPoints = 4000.0f;
        game::CharacterDamage* receiver =
            c.layer == 13 ? part.getComponent<game::CharacterDamage>() : creature.getComponent<game::CharacterDamage>();

        scene.weapon->FireOneShot();

        EXPECT_FLOAT_EQ(4000.0f - receiver->hitPoints, c.creatureLoses) << "layer " << c.layer;
        EXPECT_FLOAT_EQ(5000.0f - scene.fps->hitPoints, c.playerLoses) << "layer " << c.layer;
        EXPECT_EQ(scene.fps->headshot_Count, c.headshots) << "layer " << c.layer;
    }
}

TEST(HitObject, AHeadAlreadyDeadCountsNoSecondHeadshot) {
    WeaponScene scene;
    engine::SceneObject& deer = scene.world.createObject("Deer");
    deer.transform().setPosition(kAhead);
    deer.addComponent<game::CharacterDamage>().hitPoints = 100.0f;
    engine::SceneObject& head = scene.world.createObject("Head", &deer);
    head.setLayer(15);
    head.addComponent<engine::BoxCollider>().size = kBoxSize;
    scene.weapon->projectileCount = 8;  // a shotgun blast into the head
    scene.weapon->shotSpread = 0.005f;
    scene.weapon->FireOneShot();
    EXPECT_EQ(deer.getComponent<game::CharacterDamage>()->hitPoints, 0.0f);
    EXPECT_EQ(scene.fps->headshot_Count, 1);
    EXPECT_EQ(scene.weapon->bulletsLeft, -1);  // one bullet for the whole blast
}

TEST(HitObject, OnlyTheFirstFleshHitOfAShotMakesAnEffect) {
    WeaponScene scene;
    engine::SceneObject& deer = scene.box("Deer", kAhead, {2.0f, 2.0f, 1.0f}, 13, "Flesh", 1000.0f);
    scene.weapon->projectileCount = 8;
    scene.weapon->shotSpread = 0.02f;
    scene.weapon->FireOneShot();
    EXPECT_FLOAT_EQ(scene.hitPointsOf(deer), 1000.0f - 8 * 25.0f);
    EXPECT_EQ(scene.weapon->hitCount, 8);
    EXPECT_EQ(scene.effects->effectsShown, 1);
    EXPECT_EQ(scene.effects->marksShown, 0);
}

TEST(GunCast, GoesOnThroughWaterToWhatLiesBeneath) {
    for (bool water : {true, false}) {
        WeaponScene scene;
        // Looking down at a pond with a fish in it.
        scene.camera->transform().setLocalRotation(engine::eulerToQuat({60.0f, 0.0f, 0.0f}));
        glm::vec3 down = scene.camera->transform().forward();
        glm::vec3 eye = scene.camera->transform().position();
        engine::SceneObject& pond =
            scene.box("Pond", eye + down * 4.0f, {3.0f, 0.2f, 3.0f}, 18, water ? "Water" : nullptr);
        pond.transform().setRotation(scene.camera->transform().rotation());
        engine::SceneObject& fish = scene.box("Fish", eye + down * 6.0f, kBoxSize, 13, nullptr, 100.0f);
        scene.weapon->FireOneShot();
        // Under water the second cast damages but makes no effect of its own.
        EXPECT_FLOAT_EQ(scene.hitPointsOf(fish), water ? 75.0f : 100.0f) << "tagged Water: " << water;
        EXPECT_EQ(scene.effects->effectsShown, 1) << "the surface only";
    }
}

TEST(Masks, TheContinuationLeavesLayer18OutAndShotsNeverSeeThePlayer) {
    WeaponScene scene;
    scene.weapon->bulletMask = static_cast<int>(engine::kAllLayers);
    scene.weapon->start();
    EXPECT_EQ(scene.weapon->liquidMask, static_cast<int>(engine::kAllLayers & ~engine::layerBit(18)));
    // start() gathered the rig; put the test's mask back and check what a shot sees.
    scene.weapon->bulletMask = static_cast<int>(~engine::layerBit(2) & ~engine::layerBit(13));
    engine::SceneObject& hidden = scene.box("Hidden", kAhead, kBoxSize, 13, nullptr, 100.0f);
    engine::SceneObject& seen = scene.box("Seen", kAhead + glm::vec3(0.0f, 0.0f, 5.0f), kBoxSize, 14, nullptr, 100.0f);
    // The player's own body around the eye, on layer 2.
    scene.box("Own body", scene.camera->transform().position() + glm::vec3(0.0f, 0.0f, 0.6f), kBoxSize, 2, nullptr,
              100.0f);
    scene.weapon->FireOneShot();
    EXPECT_FLOAT_EQ(scene.hitPointsOf(hidden), 100.0f);
    EXPECT_EQ(scene.weapon->hitCount, 0);
    EXPECT_FLOAT_EQ(scene.hitPointsOf(seen), 100.0f);  // layer 14 has no damage rule: effects only
}

}  // namespace
