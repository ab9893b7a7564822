// A herd's frame allocates no more than a single deer's: once started, a
// deer's behaviour, path mover and pose driver take nothing from the heap.

#include "content/deer/deer_builder.h"
#include "engine/core/world.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long> gAllocations{0};
}  // namespace

void* operator new(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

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
    const long before = gAllocations.load();
    for (int i = 0; i < 60; ++i) world.tick(1.0f / 60.0f);
    return gAllocations.load() - before;
}

TEST(DeerFrame, AllocatesNothingPerDeer) {
    const long one = allocationsPerSecondWith(1);
    const long many = allocationsPerSecondWith(12);
    EXPECT_EQ(many, one) << "one deer: " << one << " allocations a second, twelve: " << many;
}

}  // namespace
