/*
 * Checks access to component members by name, with Value as the common currency. A probe hands out
 * its type info, which yields field and method entries, and these act on whichever probe is passed
 * to them. The tests pin down which values convert, which are refused and which are clamped.
 */
#include "probe.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace coretest;
using engine::Value;
using engine::World;

TEST(Reflection, FieldsReadAndWriteThroughValues) {
    World world;
    auto& target = world.createObject("target");
    auto& probe = world.createObject("x").addComponent<Probe>();
    const engine::TypeInfo& info = probe.typeInfo();
    EXPECT_EQ(info.name, "Probe");

    struct Case {
        const char* field;
        Value value;
        std::string readBack;
    };
    const Case cases[] = {
        {"counter", Value::fromInt(40), "40"},
        {"counter", Value::fromFloat(3.0), "3"},  // numbers convert
        {"speed", Value::fromFloat(0.25), "0.25"},
        {"note", Value::fromText("Search and hunt"), "Search and hunt"},
        {"target", Value::fromObject(&target), "target"},
    };
    for (const auto& c : cases) {
        const engine::FieldInfo* f = info.field(c.field);
        ASSERT_NE(f, nullptr) << c.field;
        EXPECT_TRUE(f->set(probe, c.value)) << c.field;
        // Comparing text lets one check serve fields of different types. An object reference reads
        // back as the object's name.
        EXPECT_EQ(f->get(probe).toString(), c.readBack) << c.field;
    }
    // A value that cannot convert makes set return false.
    EXPECT_FALSE(info.field("counter")->set(probe, Value::fromText("many"))) << "text is no number";
    EXPECT_FALSE(info.field("target")->set(probe, Value::fromInt(3)));
    EXPECT_EQ(info.field("missing"), nullptr);
}

TEST(Reflection, ListFieldsByIndex) {
    World world;
    auto& probe = world.createObject("x").addComponent<Probe>();
    probe.numbers = {0, 0, 0, 0};
    const engine::FieldInfo* f = probe.typeInfo().field("numbers");
    ASSERT_TRUE(f && f->isList);
    EXPECT_TRUE(f->setAt(probe, 3, Value::fromInt(1)));
    // Four entries end at index 3. Writing by index does not grow the list.
    EXPECT_FALSE(f->setAt(probe, 4, Value::fromInt(1))) << "past the end";
    EXPECT_EQ(f->getAt(probe, 3).asInt(), 1);
    EXPECT_EQ(f->size(probe), 4u);
    EXPECT_EQ(f->get(probe).toString(), "[0, 0, 0, 1]");
}

TEST(Reflection, MethodsTakeConvertedArgumentsAndDefaultTheMissingOnes) {
    World world;
    auto& probe = world.createObject("x").addComponent<Probe>();
    const engine::MethodInfo* say = probe.typeInfo().method("Say");
    ASSERT_NE(say, nullptr);
    EXPECT_EQ(say->params.size(), 2u);
    // The second parameter is a float, so the integer 2 is converted on the way in and printed as
    // "2".
    Value args[] = {Value::fromText("hit"), Value::fromInt(2)};
    say->invoke(probe, args);
    EXPECT_EQ(probe.note, "hit:2");
    // With no arguments the text becomes empty and the number 0, hence ":0".
    say->invoke(probe, {});
    EXPECT_EQ(probe.note, ":0");
    // Skips the text and passes a span of one value, the 2.
    probe.typeInfo().method("Add")->invoke(probe, std::span<const Value>(args + 1, 1));
    EXPECT_EQ(probe.counter, 2);
}

TEST(Reflection, ShortestFloatText) {
    EXPECT_EQ(engine::shortestFloat(0.1f), "0.1");
    EXPECT_EQ(engine::shortestFloat(40.0), "40");
    // The sign of negative zero is dropped.
    EXPECT_EQ(engine::shortestFloat(-0.0), "0");
    EXPECT_EQ(Value::fromColor({1, 0.5f, 0, 1}).toString(), "1 0.5 0 1");
}

TEST(Reflection, NumbersOutOfRangeClampInsteadOfWrapping) {
    World world;
    auto& probe = world.createObject("x").addComponent<Probe>();
    const engine::FieldInfo* counter = probe.typeInfo().field("counter");
    // Converting 1e30 straight to int is undefined behaviour in C++, so the limit has to be
    // applied before the cast.
    EXPECT_TRUE(counter->set(probe, Value::fromFloat(1e30)));
    EXPECT_EQ(probe.counter, std::numeric_limits<int>::max());
    EXPECT_TRUE(counter->set(probe, Value::fromFloat(-1e30)));
    EXPECT_EQ(probe.counter, std::numeric_limits<int>::min());
    // NaN compares false with both limits, so clamping by comparison does not catch it. It still
    // counts as a successful write and gives 0.
    EXPECT_TRUE(counter->set(probe, Value::fromFloat(std::nan(""))));
    EXPECT_EQ(probe.counter, 0);
}
