/*
 * Checks the generator from fixed seeds, so each run sees the same draws and a failure repeats.
 * The raw stream and the bounded integers are compared with exact constants. The other ranges and
 * shapes are sampled thousands of times and judged by their limits and by how much of the range
 * turns up. Draws advance the generator's state, so the order of calls within a test is part of
 * what it expects.
 */
#include "engine/random/random.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <set>
#include <vector>

namespace {

using engine::Random;

// Reference values of xoshiro256** seeded with splitmix64, computed outside
// this code base: the same seed must give these draws on every platform.
TEST(Random, SeededStreamIsThePublishedGenerator) {
    Random random(42);
    const std::vector<std::uint64_t> expected = {0x15780b2e0c2ec716ULL, 0x6104d9866d113a7eULL, 0xae17533239e499a1ULL,
                                                 0xecb8ad4703b360a1ULL};
    for (std::uint64_t value : expected) EXPECT_EQ(random.next(), value);

    // Reseeding must rewind to the start of the stream. The first four integers below are then the
    // four 64-bit values above modulo 100: 42, 2, 9 and 93.
    random.reseed(42);
    std::vector<int> draws;
    for (int i = 0; i < 10; ++i) draws.push_back(random.rangeInt(0, 100));
    EXPECT_EQ(draws, (std::vector<int>{42, 2, 9, 93, 76, 84, 54, 7, 58, 85}));
}

TEST(Random, SameSeedSameDrawsOtherSeedOtherDraws) {
    // Mixing the kinds of draw also shows a change in how much of the stream one of them uses,
    // because later values would shift. One call yields 200 times 5 floats.
    auto draw = [](Random& r) {
        std::vector<float> out;
        for (int i = 0; i < 200; ++i) {
            out.push_back(static_cast<float>(r.rangeIntInclusive(-100, 100)));
            out.push_back(r.rangeFloat(0.5f, 0.75f));
            const glm::vec3 p = r.insideUnitSphere();
            out.insert(out.end(), {p.x, p.y, p.z});
        }
        return out;
    };
    Random a(7);
    Random b(7);
    Random c(8);
    const auto first = draw(a);
    EXPECT_EQ(first, draw(b));
    EXPECT_NE(first, draw(c));
    a.reseed(7);
    EXPECT_EQ(first, draw(a));
}

TEST(Random, IntegerRangesKeepTheirStatedEnds) {
    struct Case {
        int min, max;
        bool inclusive;
        std::set<int> values;  // every value that must (and may) appear
    };
    // An empty or reversed range gives min: {5, 2} exclusive gives 5 and {7, 3} inclusive gives 7.
    const Case cases[] = {
        {0, 3, false, {0, 1, 2}}, {0, 3, true, {0, 1, 2, 3}}, {-2, 2, false, {-2, -1, 0, 1}},
        {10, 99, true, {}},       {5, 5, false, {5}},         {5, 2, false, {5}},
        {7, 7, true, {7}},        {7, 3, true, {7}},
    };
    Random random(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.min << (c.inclusive ? " inclusive " : " exclusive ") << c.max);
        std::set<int> seen;
        for (int i = 0; i < 20000; ++i) {
            seen.insert(c.inclusive ? random.rangeIntInclusive(c.min, c.max) : random.rangeInt(c.min, c.max));
        }
        // An empty set stands for a range too long to list. Ninety distinct integers from 10 to 99
        // leave no gap.
        if (c.values.empty()) {
            // Magazine sizes 10 to 99: both ends appear, nothing outside.
            EXPECT_EQ(seen.size(), 90u);
            EXPECT_EQ(*seen.begin(), 10);
            EXPECT_EQ(*seen.rbegin(), 99);
        } else {
            EXPECT_EQ(seen, c.values);
        }
    }
    // The widest ranges do not overflow.
    for (int i = 0; i < 1000; ++i) {
        // INT_MAX - INT_MIN doesn't fit an int, and the inclusive count, 2^32, doesn't even fit 32
        // unsigned bits. Any int is a valid inclusive result, so that call has no check.
        EXPECT_LT(random.rangeInt(INT_MIN, INT_MAX), INT_MAX);
        random.rangeIntInclusive(INT_MIN, INT_MAX);
    }
}

TEST(Random, FloatRangesIncludeBothEnds) {
    Random random(3);
    float low = 2.0f;
    float high = -1.0f;
    for (int i = 0; i < 200000; ++i) {
        const float v = random.rangeFloat(0.96f, 1.0f);
        ASSERT_GE(v, 0.96f);
        ASSERT_LE(v, 1.0f);
        const float u = random.value01();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
        low = std::min(low, u);
        high = std::max(high, u);
    }
    // Of 200000 even draws about 20 fall within 1e-4 of each end.
    EXPECT_LT(low, 1e-4f);
    EXPECT_GT(high, 1.0f - 1e-4f);
    // Reversed arguments still land between them.
    for (int i = 0; i < 1000; ++i) {
        const float v = random.rangeFloat(1.0f, -1.0f);
        ASSERT_GE(v, -1.0f);
        ASSERT_LE(v, 1.0f);
    }
}

TEST(Random, PointsFillTheUnitSphereAndDisc) {
    Random random(5);
    std::set<int> octants;
    for (int i = 0; i < 5000; ++i) {
        const glm::vec3 p = random.insideUnitSphere();
        ASSERT_LE(p.x * p.x + p.y * p.y + p.z * p.z, 1.0f);
        // Each negative coordinate sets one bit, as << binds tighter than |: signs (-, +, -) give
        // 1 | 0 | 4 = 5.
        octants.insert((p.x < 0) | (p.y < 0) << 1 | (p.z < 0) << 2);
        const glm::vec2 q = random.insideUnitCircle();
        ASSERT_LE(q.x * q.x + q.y * q.y, 1.0f);
    }
    EXPECT_EQ(octants.size(), 8u);
}

}  // namespace
