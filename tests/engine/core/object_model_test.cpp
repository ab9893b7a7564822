/*
 * Exercises the object model through its public calls: deferred destruction, copying of object
 * trees, lookups by name, path and tag, named messages, parenting and shutdown. Each test builds
 * its own World, so no state carries over. The Probe component acts as the witness, since its
 * fields show what was copied or delivered and its journal shows which hooks ran. A destroyed
 * thing leaves its Ref only after a tick, whereas tag, activity and parent changes must show at
 * once, so the place of each tick among the checks matters.
 */
#include "probe.h"

#include <gtest/gtest.h>

using namespace coretest;
using engine::Ref;
using engine::SceneObject;
using engine::World;

TEST(ObjectModel, DestroyIsDeferredAndRefsEmptyAfterwards) {
    World world;
    auto& parent = world.createObject("parent");
    auto& child = world.createObject("child", &parent);
    auto& probe = child.addComponent<Probe>();
    // The refs are taken before the destroy because the plain references dangle once the tick has
    // removed the objects.
    Ref<SceneObject> parentRef(parent);
    Ref<SceneObject> childRef(child);
    Ref<Probe> probeRef(probe);

    world.destroy(parent);
    EXPECT_TRUE(parentRef) << "still there until the frame ends";
    EXPECT_EQ(world.find("parent"), nullptr) << "finds skip what is being destroyed";
    world.tick(0.016f);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef) << "children go with their parent";
    EXPECT_FALSE(probeRef);
    EXPECT_TRUE(world.objects().empty());
}

TEST(ObjectModel, DestroyingAComponentLeavesTheObject) {
    World world;
    auto& object = world.createObject("x");
    auto& probe = object.addComponent<Probe>();
    Ref<Probe> ref(probe);
    // Only the component is marked here. After the tick the lookup on the object must give null,
    // while the object itself stays findable by name.
    world.destroy(probe);
    world.tick(0.016f);
    EXPECT_FALSE(ref);
    EXPECT_EQ(object.getComponent<Probe>(), nullptr);
    EXPECT_NE(world.find("x"), nullptr);
}

TEST(ObjectModel, DelayedDestroyRunsOnScaledTime) {
    World world;
    Ref<SceneObject> ref(world.createObject("flash"));
    world.destroy(*ref, 0.5f);
    // 20 frames of 0.02 s fall short of the 0.5 s delay, so the object must still exist.
    runFrames(world, 20, 0.02f);  // 0.4 s
    EXPECT_TRUE(ref);
    world.clock().timeScale = 0.0f;
    // These 50 frames would add a full second if the delay counted unscaled time, and the object
    // would be gone.
    runFrames(world, 50, 0.02f);
    EXPECT_TRUE(ref) << "frozen time keeps it";
    world.clock().timeScale = 1.0f;
    // Six frames add 0.12 s, which makes 0.52 s in total. Five would land right on 0.5 s, where
    // float rounding decides the result.
    runFrames(world, 6, 0.02f);
    EXPECT_FALSE(ref);
}

TEST(ObjectModel, InstantiateCopiesTheTreeAndRemapsInternalReferences) {
    World world;
    auto& outside = world.createObject("outside");
    auto& original = world.createObject("deer");
    original.setTag("Flesh");
    original.setLayer(13);
    auto& head = world.createObject("head", &original);
    head.transform().setLocalPosition({0, 1.5f, 0.5f});
    auto& rootProbe = original.addComponent<Probe>();
    auto& headProbe = head.addComponent<Probe>();
    rootProbe.target = &head;        // inside the tree: follows the copy
    rootProbe.partner = &headProbe;  // inside: follows the copy
    headProbe.target = &outside;     // outside: stays
    rootProbe.counter = 42;
    rootProbe.numbers = {1, 2, 3};

    // The given position places the root of the copy. The head keeps its local offset (0, 1.5,
    // 0.5), so it ends up at (10, 1.5, 0.5).
    SceneObject& copy = world.instantiate(original, glm::vec3(10, 0, 0));
    ASSERT_NE(&copy, &original);
    EXPECT_EQ(copy.name(), "deer");
    EXPECT_EQ(copy.tag(), "Flesh");
    EXPECT_EQ(copy.layer(), 13);
    ASSERT_EQ(copy.children().size(), 1u);
    SceneObject& copiedHead = *copy.children()[0];
    EXPECT_NEAR(copiedHead.transform().position().x, 10.0f, 1e-5f);
    EXPECT_NEAR(copiedHead.transform().position().y, 1.5f, 1e-5f);

    auto* copiedRootProbe = copy.getComponent<Probe>();
    auto* copiedHeadProbe = copiedHead.getComponent<Probe>();
    // Stops the test here if either component was not copied, because the lines below dereference
    // both pointers.
    ASSERT_TRUE(copiedRootProbe && copiedHeadProbe);
    EXPECT_EQ(copiedRootProbe->counter, 42);
    EXPECT_EQ(copiedRootProbe->numbers, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(copiedRootProbe->target.get(), &copiedHead);
    EXPECT_EQ(copiedRootProbe->partner.get(), copiedHeadProbe);
    EXPECT_EQ(copiedHeadProbe->target.get(), &outside);
    // The original is untouched.
    EXPECT_EQ(rootProbe.target.get(), &head);
}

TEST(ObjectModel, InstantiateWakesTheCopyWithRemappedFields) {
    Journal journal;
    World world;
    auto& original = world.createObject("template");
    // Switched off before the probe is added, so the template never wakes and the copy starts out
    // unwoken too.
    original.setActive(false);
    original.addComponent<Probe>(&journal);
    journal.clear();
    SceneObject& copy = world.instantiate(original);
    EXPECT_FALSE(copy.activeSelf()) << "an inactive template makes an inactive copy";
    EXPECT_TRUE(journal.empty());
    copy.setActive(true);
    // The copy writes to the same journal although journal_ is not a described field, so copying
    // has to carry over more than the fields named in describe().
    EXPECT_EQ(journal, (Journal{"p.awake", "p.enable"}));
}

TEST(ObjectModel, FindsSeeActiveObjectsOnly) {
    World world;
    auto& canvas = world.createObject("Canvas");
    auto& panel = world.createObject("MainPanel", &canvas);
    auto& hidden = world.createObject("Flesh deer");
    hidden.setTag("Flesh");
    hidden.setActive(false);
    auto& shown = world.createObject("Other deer");
    shown.setTag("Flesh");

    EXPECT_EQ(world.find("Canvas/MainPanel"), &panel);
    EXPECT_EQ(world.find("MainPanel"), &panel);
    // The last name alone does not make a path match. The parent has to be called "Other" as well,
    // and the panel sits under "Canvas".
    EXPECT_EQ(world.find("Other/MainPanel"), nullptr);
    EXPECT_EQ(world.findWithTag("Flesh"), &shown) << "the first active match in creation order";
    std::vector<SceneObject*> all;
    world.findAllWithTag("Flesh", all);
    // Two objects carry the tag, but the hidden one does not count, which leaves one.
    EXPECT_EQ(all.size(), 1u);
    // Unlike find, findAny also returns objects that are switched off.
    EXPECT_EQ(world.findAny("Flesh deer"), &hidden);
    canvas.setActive(false);
    EXPECT_EQ(world.find("Canvas/MainPanel"), nullptr) << "a child of an inactive parent is inactive";
    EXPECT_EQ(world.findAny("Canvas/MainPanel"), &panel);
}

TEST(ObjectModel, NamedMessagesReachEveryReceiverAndIgnoreTheRest) {
    World world;
    auto& parent = world.createObject("parent");
    auto& child = world.createObject("child", &parent);
    auto& a = child.addComponent<Probe>();
    // A second probe on the same object shows that a message does not stop at the first component
    // that takes it.
    auto& b = child.addComponent<Probe>();
    auto& up = parent.addComponent<Probe>();

    child.send("Bump");
    EXPECT_EQ(a.counter, 1);
    EXPECT_EQ(b.counter, 1);
    EXPECT_EQ(up.counter, 0);
    child.send("NobodyHasThis");  // fine
    // Going upwards starts at the child itself and then climbs. The child's probes go from 1 to 6,
    // and the parent's, which the plain send did not reach, from 0 to 5.
    child.sendUpwards("Add", engine::Value::fromInt(5));
    EXPECT_EQ(a.counter, 6);
    EXPECT_EQ(up.counter, 5);
}

TEST(ObjectModel, SetParentKeepsOrResetsWorldPlacement) {
    World world;
    auto& parent = world.createObject("parent");
    parent.transform().setPosition({5, 0, 0});
    parent.transform().setEulerAngles({0, 90, 0});
    auto& child = world.createObject("child");
    child.transform().setPosition({1, 2, 3});

    // With true the world position stays and the local one is worked out anew, so (1, 2, 3) must
    // survive the moved and turned parent.
    child.transform().setParent(&parent.transform(), true);
    glm::vec3 p = child.transform().position();
    EXPECT_NEAR(p.x, 1, 1e-4f);
    EXPECT_NEAR(p.y, 2, 1e-4f);
    EXPECT_NEAR(p.z, 3, 1e-4f);

    // Detaching with true makes the local position equal to the world position (1, 2, 3) again,
    // which gives the next call known local values.
    child.transform().setParent(nullptr, true);
    child.transform().setParent(&parent.transform(), false);
    p = child.transform().position();
    // Local (1,2,3) turned 90 degrees right: forward becomes +X.
    EXPECT_NEAR(p.x, 5 + 3, 1e-4f);
    // The local x of 1 turns into -1 along Z, and the parent adds 0 there.
    EXPECT_NEAR(p.z, -1, 1e-4f);

    // Detaching keeps the world placement, so x stays 8. Had the local position been kept instead,
    // x would be 1.
    parent.transform().detachChildren();
    EXPECT_EQ(child.parent(), nullptr);
    EXPECT_NEAR(child.transform().position().x, 8, 1e-4f);
}

TEST(ObjectModel, ParentCannotBecomeItsOwnDescendant) {
    World world;
    auto& a = world.createObject("a");
    auto& b = world.createObject("b", &a);
    // Putting a under its own child would close a loop that a walk up the parents could not leave.
    // The call has to leave both links as they were.
    a.transform().setParent(&b.transform());
    EXPECT_EQ(a.parent(), nullptr);
    EXPECT_EQ(b.parent(), &a);
}

TEST(ObjectModel, ATopLevelCopyOfAChildStartsWhereTheChildStands) {
    World world;
    auto& parent = world.createObject("rig");
    parent.transform().setPosition({3, 0, 0});
    auto& child = world.createObject("flash", &parent);
    child.transform().setLocalPosition({0, 1, 0});
    // The child stands at (3, 0, 0) + (0, 1, 0) = (3, 1, 0). Copying just its local position would
    // put the parentless copy at x = 0.
    SceneObject& copy = world.instantiate(child);
    EXPECT_EQ(copy.parent(), nullptr);
    EXPECT_NEAR(copy.transform().position().x, 3.0f, 1e-5f);
    EXPECT_NEAR(copy.transform().position().y, 1.0f, 1e-5f);
}

namespace {
// Makes a new object while the world shuts down, as careless game code might.
class LeavesSomethingBehind : public engine::Component {
    DH_COMPONENT(LeavesSomethingBehind)
public:
    void onDestroy() override {
        // If the world keeps its objects in one contiguous list, this many additions force it to
        // reallocate, which invalidates iterators and element references held by the walk that
        // called this hook.
        for (int i = 0; i < 64; ++i) world().createObject("left behind").addComponent<Probe>();
    }
};
}  // namespace

TEST(ObjectModel, ObjectsMadeDuringShutdownDoNotBreakIt) {
    // Held by pointer so that the test can end the world at a chosen line instead of at the end of
    // the scope.
    auto world = std::make_unique<World>();
    world->createObject("a").addComponent<LeavesSomethingBehind>();
    world->createObject("b").addComponent<Probe>();
    world.reset();  // ASan watches the walk over a growing object list
    SUCCEED();
}

// A find by tag is asked every frame; its answer must follow every change
// that can alter it, each one right away.
TEST(ObjectModel, FindByTagFollowsEveryChange) {
    World world;
    auto& a = world.createObject("a");
    auto& b = world.createObject("b");
    auto& holder = world.createObject("holder");
    // Asks twice because a first call may store its answer and a second may reuse it. Both have to
    // agree with the state at that moment.
    auto expectFound = [&](const SceneObject* want, const char* after) {
        EXPECT_EQ(world.findWithTag("Prey"), want) << after;
        EXPECT_EQ(world.findWithTag("Prey"), want) << after << " (asked again)";
    };
    expectFound(nullptr, "nothing tagged");
    b.setTag("Prey");
    expectFound(&b, "b tagged");
    // The object a was created before b but tagged after it, so this tells creation order from
    // tagging order.
    a.setTag("Prey");
    expectFound(&a, "an earlier object tagged");
    a.setActive(false);
    expectFound(&b, "the earlier one switched off");
    a.setActive(true);
    b.transform().setParent(&a.transform());
    a.setTag("Untagged");
    expectFound(&b, "a untagged");
    // The holder is off before b moves under it, so the change of parent alone turns b inactive.
    // No call on b's own tag or activity takes place.
    holder.setActive(false);
    b.transform().setParent(&holder.transform());
    expectFound(nullptr, "moved under an inactive parent");
    b.transform().setParent(nullptr);
    expectFound(&b, "taken out again");
    // No tick follows before the check, so an object that is merely marked for destruction must
    // already drop out of the answer.
    world.destroy(b);
    expectFound(nullptr, "destroyed, at the end of the frame");
    auto& c = world.createObject("c");
    c.setTag("Prey");
    expectFound(&c, "a new one tagged");
    world.tick(0.016f);
    expectFound(&c, "after the frame");
    // The copy inherits the tag but comes later in creation order, so it is the answer only once c
    // is gone.
    SceneObject& copy = world.instantiate(c);
    world.destroy(c);
    world.tick(0.016f);
    expectFound(&copy, "the copy, once the original is gone");
}
