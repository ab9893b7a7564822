// A herd's frame allocates no more than a single deer's: once started, a
// deer's behaviour, path mover and pose driver take nothing from the heap.

#include "content/deer/deer_builder.h"
#include "engine/core/world.h"
#include "support/allocation_counter.h"

#include <gtest/gtest.h>

namespace {

long allocationsPerSecondWith(int herd) {
    engine::World world;
    world.createObject("FPS Player").transform().setPosition({0.0f, 0.0f, -300.0f});
    content::DeerBuilder builder;
    for (int i = 0; i < herd; ++i) {
        content::DeerBlueprint b;
        b.name = "STAG " + std::to_string(i + 1);
        b.position = {static_cast<float>(i) * 4.0f, 0.0f, 0.0f};
        builder.build(world, b);
    }
    for (int i = 0; i < 60; ++i) world.tick(1.0f / 60.0f);
    const long before = allocationCount();
    for (int i = 0; i < 60; ++i) world.tick(1.0f / 60.0f);
    return allocationCount() - before;
}

TEST(DeerFrame, AllocatesNothingPerDeer) {
    const long one = allocationsPerSecondWith(1);
    const long many = allocationsPerSecondWith(12);
    EXPECT_EQ(many, one) << "one deer: " << one << " allocations a second, twelve: " << many;
}

}  // namespace
