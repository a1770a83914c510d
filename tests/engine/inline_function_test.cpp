/*
 * Runs closures of two sizes through a wrapper built with the size 32 and checks that their
 * capture lives exactly once. Each closure shares a counter with a Tracked held by the test, so
 * the use count shows how many captures exist while the counter itself shows how many calls ran.
 */
#include "engine/InlineFunction.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>

namespace {

using Fn = engine::InlineFunction<32>;

// Counts how often its capture is destroyed, to catch double and lost drops.
struct Tracked {
    std::shared_ptr<int> runs = std::make_shared<int>(0);
};

template <std::size_t Pad>
auto MakeCall(const Tracked& t) {
    // Pad only sets the closure's size: 64 makes it larger than 32 bytes.
    return [runs = t.runs, pad = std::array<char, Pad>{}]() mutable {
        ++*runs;
        pad[0] = 1;
    };
}

template <class Capture>
void RunsMovesAndDropsOnce(Capture make) {
    Tracked t;
    {
        Fn a = make(t);
        // One count is t's, one the closure's; a leftover copy would make it 3.
        EXPECT_EQ(t.runs.use_count(), 2);
        Fn b = std::move(a);
        EXPECT_FALSE(a);
        ASSERT_TRUE(b);
        b();
        Fn c;
        c = std::move(b);
        c();
        EXPECT_EQ(*t.runs, 2);
        EXPECT_EQ(t.runs.use_count(), 2);  // one capture, wherever it moved
    }
    // A capture that was never dropped would leave 2 here.
    EXPECT_EQ(t.runs.use_count(), 1);
}

TEST(InlineFunction, SmallCaptureRunsMovesAndIsDroppedOnce) {
    RunsMovesAndDropsOnce([](const Tracked& t) { return MakeCall<1>(t); });
}

TEST(InlineFunction, CaptureLargerThanTheBufferRunsMovesAndIsDroppedOnce) {
    RunsMovesAndDropsOnce([](const Tracked& t) { return MakeCall<64>(t); });
}

TEST(InlineFunction, ResetDropsTheCaptureAndEmptiesIt) {
    Tracked t;
    Fn f = MakeCall<1>(t);
    f.Reset();
    EXPECT_FALSE(f);
    EXPECT_EQ(t.runs.use_count(), 1);
}

TEST(InlineFunction, AnEmptyStdFunctionOrNullStaysEmpty) {
    EXPECT_FALSE(Fn(std::function<void()>{}));
    EXPECT_FALSE(Fn(nullptr));
    int n = 0;
    Fn f = std::function<void()>([&n] { ++n; });
    ASSERT_TRUE(f);
    f();
    EXPECT_EQ(n, 1);
}

}  // namespace
