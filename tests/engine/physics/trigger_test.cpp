// Trigger entries: once per entry, to both sides, with or without bodies.

#include "physics_fixture.h"

namespace engine::test {
namespace {

class TriggerTest : public PhysicsTest {
protected:
    // A 1 m walker starting 3 m left of a 2 m trigger box, and a log on each.
    void SetUp() override {
        gate = &trigger("Gate", {0, 0, 0}, glm::vec3(2.0f));
        gateLog = &gate->object().addComponent<TriggerLog>();
        walker = &box("Walker", {-3, 0, 0});
        walkerLog = &walker->object().addComponent<TriggerLog>();
        walk = &walker->object().addComponent<Walker>();
    }
    // Frames of 1/50 s: one fixed step each.
    void walkFor(glm::vec3 perFrame, int frames) {
        walk->step = perFrame;
        steps(frames);
    }

    BoxCollider* gate = nullptr;
    TriggerLog* gateLog = nullptr;
    BoxCollider* walker = nullptr;
    TriggerLog* walkerLog = nullptr;
    Walker* walk = nullptr;
};

using Names = std::vector<std::string>;

// Switches a collider off when anything enters its object's trigger.
class SwitchOff final : public Component {
    DH_COMPONENT(SwitchOff)
public:
    Collider* target = nullptr;
    void onTriggerEnter(Collider&) override { target->setEnabled(false); }
};

TEST_F(TriggerTest, MoverWithoutABodyEntersAStaticTriggerOncePerEntry) {
    walkFor({0.1f, 0, 0}, 30);  // into the gate, to x = 0
    EXPECT_EQ(gateLog->entered, Names{"Walker"});
    EXPECT_EQ(walkerLog->entered, Names{"Gate"});
    walkFor({0.1f, 0, 0}, 50);   // out the far side
    walkFor({-0.1f, 0, 0}, 50);  // and back in
    EXPECT_EQ(gateLog->entered, (Names{"Walker", "Walker"}));
    EXPECT_EQ(walkerLog->entered, (Names{"Gate", "Gate"}));
}

TEST_F(TriggerTest, StandingStillInsideIsNoNewEntry) {
    walkFor({0.1f, 0, 0}, 30);
    walkFor({0, 0, 0}, 100);
    EXPECT_EQ(gateLog->entered.size(), 1u);
}

TEST_F(TriggerTest, SceneryThatNeverMovesDoesNotEnter) {
    box("Rock", {0.5f, 0, 0});
    terrain("Ground", {-32, -0.8f, -32}, [](float, float) { return 0.0f; });  // cuts through the gate
    steps(20);
    EXPECT_TRUE(gateLog->entered.empty());
}

TEST_F(TriggerTest, MovingTriggerMeetsStillScenery) {
    walker->isTrigger = true;
    box("Rock", {0, 0, 0}).object().addComponent<TriggerLog>();
    gate->setEnabled(false);
    walkFor({0.1f, 0, 0}, 30);
    EXPECT_EQ(walkerLog->entered, Names{"Rock"});
    EXPECT_EQ(world.find("Rock")->getComponent<TriggerLog>()->entered, Names{"Walker"});
}

TEST_F(TriggerTest, FallingBodyEntersAndTellsItsBodyObject) {
    // A body whose collider sits on a child: both objects hear of the entry.
    SceneObject& crate = object("Crate", {0, 5, 0});
    crate.addComponent<RigidBody>();
    TriggerLog& crateLog = crate.addComponent<TriggerLog>();
    box("Bottom", {0, 5, 0}, glm::vec3(0.5f), 0, &crate).object().addComponent<TriggerLog>();
    walk->setEnabled(false);
    steps(75);
    EXPECT_EQ(gateLog->entered, Names{"Bottom"});
    EXPECT_EQ(crateLog.entered, Names{"Gate"});
    EXPECT_EQ(world.find("Bottom")->getComponent<TriggerLog>()->entered, Names{"Gate"});
}

TEST_F(TriggerTest, PartOfAFallingBodyEntersAsItself) {
    // Two colliders on one dynamic body: the one that passes through the gate is named.
    BoxCollider& hull = box("Barrel", {3, 5, 0}, glm::vec3(0.5f));
    BoxCollider& handle = hull.object().addComponent<BoxCollider>();
    handle.size = glm::vec3(0.5f);
    handle.center = {-3, 0, 0};  // right above the gate
    body(hull);
    TriggerLog& barrelLog = hull.object().addComponent<TriggerLog>();
    walk->setEnabled(false);
    steps(75);
    ASSERT_EQ(gateLog->colliders.size(), 1u);
    EXPECT_EQ(gateLog->colliders[0], &handle);
    EXPECT_EQ(barrelLog.entered, Names{"Gate"});
}

TEST_F(TriggerTest, ADeerNeverEntersItself) {
    // A walker with a sensing trigger of its own, and a deer on a kinematic
    // body whose head and sensing trigger are separate children.
    walker->object().addComponent<SphereCollider>().isTrigger = true;
    SceneObject& deer = object("Deer", {-3, 0, 5});
    deer.addComponent<RigidBody>().isKinematic = true;
    deer.addComponent<Walker>().step = {0.1f, 0, 0};
    TriggerLog& deerLog = deer.addComponent<TriggerLog>();
    box("Head", {-3, 0.5f, 5.5f}, glm::vec3(0.4f), 15, &deer);
    trigger("Sense", {-3, 0, 5}, glm::vec3(3.0f)).transform().setParent(&deer.transform());
    gate->setEnabled(false);
    walkFor({0.1f, 0, 0}, 30);
    EXPECT_TRUE(walkerLog->entered.empty());
    EXPECT_TRUE(deerLog.entered.empty());
}

TEST_F(TriggerTest, DisabledHandlerHearsNothing) {
    gateLog->setEnabled(false);
    walkFor({0.1f, 0, 0}, 30);
    EXPECT_TRUE(gateLog->entered.empty());
    EXPECT_EQ(walkerLog->entered, Names{"Gate"});
}

TEST_F(TriggerTest, SwitchingOffInsideAndOnAgainIsANewEntry) {
    walkFor({0.1f, 0, 0}, 30);
    walk->step = glm::vec3(0.0f);
    walker->setEnabled(false);
    steps(3);
    walker->setEnabled(true);
    steps(3);
    EXPECT_EQ(gateLog->entered.size(), 2u);
}

TEST_F(TriggerTest, DeactivatedTriggerReportsNothingAndMissesCasts) {
    gate->object().setActive(false);
    walkFor({0.1f, 0, 0}, 30);
    EXPECT_TRUE(walkerLog->entered.empty());
    EXPECT_EQ(hitName({0.8f, 5, 0}, {0, -1, 0}), "");  // beside the walker, inside the gate
}

TEST_F(TriggerTest, IgnoredLayersAndPairsDoNotEnter) {
    walker->object().setLayer(8);
    gate->object().setLayer(2);
    physics.ignoreLayerCollision(8, 2);
    walkFor({0.1f, 0, 0}, 30);
    EXPECT_TRUE(gateLog->entered.empty());

    physics.ignoreLayerCollision(8, 2, false);
    physics.ignoreCollision(*walker, *gate);
    walkFor({0.1f, 0, 0}, 50);
    walkFor({-0.1f, 0, 0}, 50);
    EXPECT_TRUE(gateLog->entered.empty());
}

TEST_F(TriggerTest, HandlerMaySwitchThingsOffWhileBeingTold) {
    gate->object().addComponent<SwitchOff>().target = walker;
    walkFor({0.1f, 0, 0}, 30);
    EXPECT_EQ(gateLog->entered, Names{"Walker"});
    EXPECT_TRUE(walkerLog->entered.empty());  // switched off before its turn
    EXPECT_EQ(hitName({0, 0, -5}, {0, 0, 1}, kAllLayers), "Gate");
    RaycastHit hit;
    EXPECT_FALSE(physics.raycast({0, 0, -5}, {0, 0, 1}, 100.0f, kAllLayers, hit, false));
}

}  // namespace
}  // namespace engine::test
