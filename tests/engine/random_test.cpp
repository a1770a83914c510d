/*
 * Pins down the generator behind Random: a seed fixes the whole sequence, integer ranges leave out
 * their upper end, and float ranges include both ends. All draws share one static state, so a test
 * that depends on particular numbers calls InitState first, and each later draw depends on the
 * number and kind of draws before it. Range tests run over tables of named cases with fixed seeds,
 * so their statistical checks give the same result on each run.
 */
#include "engine/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>
#include <string>
#include <vector>

namespace engine {
namespace {

// Reseeds, then makes n rounds of an integer, a float and a unit draw, giving 3 * n numbers. The
// argument types choose the Range overload. A double holds int and float values exactly, so two
// results can be compared with ==.
std::vector<double> Draws(uint32_t seed, int n) {
    Random::InitState(seed);
    std::vector<double> out;
    for (int i = 0; i < n; ++i) {
        out.push_back(Random::Range(0, 1000));
        out.push_back(Random::Range(-2.f, 2.f));
        out.push_back(Random::value());
    }
    return out;
}

TEST(Random, SameSeedRepeatsTheSequence) {
    EXPECT_EQ(Draws(1234, 200), Draws(1234, 200));
    EXPECT_NE(Draws(1234, 200), Draws(1235, 200));
}

// The mapping is ours, so these numbers must not change with the platform or
// the standard library.
TEST(Random, SequenceIsFixedForASeed) {
    // The eight draws below form one run from this seed; adding, removing or reordering one
    // changes the expected numbers after it.
    Random::InitState(42);
    std::vector<int> ints;
    for (int i = 0; i < 6; ++i) ints.push_back(Random::Range(0, 100));
    EXPECT_EQ(ints, (std::vector<int>{37, 79, 95, 18, 73, 77}));
    EXPECT_FLOAT_EQ(Random::value(), 0.598658502f);
    EXPECT_FLOAT_EQ(Random::Range(-1.f, 1.f), 0.193700433f);
}

struct IntCase {
    const char* name;
    int min, max;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name instead of the
// struct's raw bytes.
void PrintTo(const IntCase& c, std::ostream* os) {
    *os << c.name;
}

class RandomIntRange : public testing::TestWithParam<IntCase> {};

TEST_P(RandomIntRange, StaysInsideAndReachesBothEnds) {
    const auto [name, min, max] = GetParam();
    Random::InitState(7);
    std::map<int, int> seen;
    for (int i = 0; i < 20000; ++i) {
        const int v = Random::Range(min, max);
        ASSERT_GE(v, min) << name;
        ASSERT_LT(v, max) << name;
        ++seen[v];
    }
    // Only narrow ranges can be expected to show every value in 20000 draws; "orders" has 11, from
    // 3 to 13. The subtraction is done in long long because INT_MAX - INT_MIN overflows int.
    if (static_cast<long long>(max) - min <= 20) {
        EXPECT_EQ(seen.begin()->first, min);
        EXPECT_EQ(seen.rbegin()->first, max - 1);
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(max - min));
    }
}

INSTANTIATE_TEST_SUITE_P(Ranges, RandomIntRange,
                         testing::Values(IntCase{"single", 0, 1}, IntCase{"looks", 0, 3},
                                         IntCase{"drinks", 2, 4}, IntCase{"yaw", -5, 5},
                                         IntCase{"orders", 3, 14},
                                         IntCase{"full", INT_MIN, INT_MAX},
                                         IntCase{"highEnd", INT_MAX - 3, INT_MAX}),
                         [](const auto& info) { return std::string(info.param.name); });

// With the upper end excluded, Range(5, 5) holds no value, so min is returned; a max below min is
// treated the same way.
TEST(Random, EmptyIntRangeGivesMin) {
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 2), 5);
    EXPECT_EQ(Random::Range(-3, -10), -3);
}

TEST(Random, IntDrawsAreEven) {
    Random::InitState(99);
    std::vector<int> counts(10);
    for (int i = 0; i < 100000; ++i) ++counts[static_cast<std::size_t>(Random::Range(0, 10))];
    // An even spread puts 100000 / 10 = 10000 draws in each slot. The margin of 500 is about five
    // standard deviations.
    for (int c : counts) EXPECT_NEAR(c, 10000, 500);
}

struct FloatCase {
    const char* name;
    float min, max;
};

void PrintTo(const FloatCase& c, std::ostream* os) {
    *os << c.name;
}

class RandomFloatRange : public testing::TestWithParam<FloatCase> {};

TEST_P(RandomFloatRange, StaysInsideBothEndsIncluded) {
    const auto [name, min, max] = GetParam();
    // The "reversed" row passes 1 as min and -1 as max, so the bounds are sorted before checking.
    const float lo = std::min(min, max), hi = std::max(min, max);
    Random::InitState(11);
    double sum = 0;
    const int n = 20000;
    for (int i = 0; i < n; ++i) {
        const float v = Random::Range(min, max);
        ASSERT_GE(v, lo) << name;
        ASSERT_LE(v, hi) << name;
        sum += v;
    }
    // The mean must lie within 2% of the width from the middle: for "spread", within 0.04 of 0.
    EXPECT_NEAR(sum / n, (lo + hi) / 2.0, (hi - lo) * 0.02) << name;
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, RandomFloatRange,
    testing::Values(FloatCase{"jitter", -0.03f, 0.03f}, FloatCase{"unit", 0.f, 1.f},
                    FloatCase{"spread", -1.f, 1.f}, FloatCase{"reversed", 1.f, -1.f},
                    FloatCase{"far", 1000.f, 1000.5f}, FloatCase{"huge", -3e38f, 3e38f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Random, ValueCoversZeroToOne) {
    Random::InitState(3);
    // Starting from the opposite ends lets the first draw replace both.
    float lo = 1, hi = 0;
    for (int i = 0; i < 100000; ++i) {
        const float v = Random::value();
        ASSERT_GE(v, 0.f);
        ASSERT_LE(v, 1.f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    EXPECT_LT(lo, 0.001f);
    EXPECT_GT(hi, 0.999f);
}

TEST(Random, EmptyFloatRangeGivesThatValue) {
    EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
}

TEST(Random, DrawsInsideAKeptScopeLeaveTheSequenceAsItWas) {
    const std::vector<double> expected = Draws(9, 100);
    Random::InitState(9);
    {
        // Leaving this block destroys kept, which puts the generator back where it was. The draws
        // below repeat the rounds of Draws by hand, because calling it would reseed and hide a
        // lost state.
        Random::Kept kept;
        for (int i = 0; i < 50; ++i) Random::Range(0, 10);
        Random::value();
    }
    std::vector<double> after;
    for (int i = 0; i < 100; ++i) {
        after.push_back(Random::Range(0, 1000));
        after.push_back(Random::Range(-2.f, 2.f));
        after.push_back(Random::value());
    }
    EXPECT_EQ(after, expected);
}

}  // namespace
}  // namespace engine
