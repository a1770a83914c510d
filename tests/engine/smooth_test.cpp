/*
 * Steps SmoothDamp with fixed time steps and checks that it closes in on its goal without passing
 * it, respects a speed limit and holds still when time or speed is zero. The velocity is passed by
 * reference and carried from one call to the next, so each run must keep its own variable.
 */
#include "engine/Smooth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

using engine::kNoSpeedLimit;
using engine::SmoothDamp;
using engine::Vector3;

namespace {

struct DampCase {
    const char* name;
    float from, to, smoothTime, dt;
};

// GoogleTest finds this through the argument's namespace and prints the case name instead of raw
// bytes.
void PrintTo(const DampCase& c, std::ostream* os) {
    *os << c.name;
}

class SmoothDampFloat : public ::testing::TestWithParam<DampCase> {};

TEST_P(SmoothDampFloat, ConvergesMonotonicallyWithoutOvershoot) {
    const DampCase c = GetParam();
    float x = c.from, v = 0.f;
    // Folds both directions into one check. Going down to -7, x = -7.1 gives (-0.1) * (-1) = 0.1,
    // which counts as overshoot, while -6.9 gives -0.1 and passes.
    const float sign = c.to > c.from ? 1.f : -1.f;
    float prevGap = std::abs(c.to - c.from);
    for (int i = 0; i < 2000; ++i) {
        x = SmoothDamp(x, c.to, v, c.smoothTime, kNoSpeedLimit, c.dt);
        ASSERT_LE((x - c.to) * sign, 0.f) << "overshot at step " << i;
        float gap = std::abs(c.to - x);
        ASSERT_LE(gap, prevGap + 1e-6f) << "moved away at step " << i;
        prevGap = gap;
    }
    EXPECT_NEAR(x, c.to, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Cases, SmoothDampFloat,
                         ::testing::Values(DampCase{"Up", 0.f, 10.f, 0.3f, 0.02f},
                                           DampCase{"Down", 5.f, -7.f, 0.1f, 1.f / 60.f},
                                           DampCase{"StepLongerThanSmoothTime", 0.f, 100.f, 0.1f,
                                                    0.5f},
                                           DampCase{"TinySmoothTime", 3.f, 4.f, 0.f, 0.02f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SmoothDampTest, ReachesAboutItsGoalInAFewSmoothTimes) {
    float x = 0.f, v = 0.f;
    // 50 steps of 0.02 s make 1 s, or four smooth times of 0.25 s.
    for (int i = 0; i < 50; ++i) x = SmoothDamp(x, 1.f, v, 0.25f, kNoSpeedLimit, 0.02f);  // 1 s
    EXPECT_GT(x, 0.95f);
    EXPECT_LT(x, 1.f);
}

TEST(SmoothDampTest, MaxSpeedCapsTheApproach) {
    const float maxSpeed = 2.f, dt = 0.02f;
    Vector3 p(0.f), v(0.f), goal(100.f, 0.f, 50.f);
    float fastest = 0.f;
    // In 10 s at 2 units per second it covers at most about 20 of the roughly 112 units, so it
    // stays far from the goal and the limit applies throughout.
    for (int i = 0; i < 500; ++i) {
        Vector3 next = SmoothDamp(p, goal, v, 0.5f, maxSpeed, dt);
        // Measures the length of the whole move, so a limit applied to each axis separately would
        // show up as too fast.
        fastest = std::max(fastest, glm::length(next - p) / dt);
        p = next;
    }
    EXPECT_LE(fastest, maxSpeed * 1.01f);
    EXPECT_GT(fastest, maxSpeed * 0.9f);  // it does use the speed it has
}

TEST(SmoothDampTest, VectorConvergesWithoutOvershoot) {
    Vector3 p(0.f), v(0.f);
    for (int i = 0; i < 400; ++i) {
        Vector3 goal(10.f, 2.f, -3.f);
        p = SmoothDamp(p, goal, v, 0.1f, kNoSpeedLimit, 0.02f);
        // The start is the origin, so a positive dot product means p has crossed the plane through
        // the goal at right angles to the path.
        ASSERT_LE(glm::dot(goal - Vector3(0.f), p - goal), 1e-5f) << "overshot at step " << i;
    }
    EXPECT_NEAR(glm::length(p - Vector3(10.f, 2.f, -3.f)), 0.f, 1e-3f);
    EXPECT_NEAR(glm::length(v), 0.f, 1e-2f);
}

TEST(SmoothDampTest, ZeroDeltaTimeChangesNothing) {
    float v = 3.f;
    EXPECT_EQ(SmoothDamp(1.f, 5.f, v, 0.2f, kNoSpeedLimit, 0.f), 1.f);
    // The velocity must survive a zero step too, so that motion goes on as before when time
    // resumes.
    EXPECT_EQ(v, 3.f);
    Vector3 vv(1.f, 0.f, 0.f);
    EXPECT_EQ(SmoothDamp(Vector3(1.f), Vector3(5.f), vv, 0.2f, kNoSpeedLimit, 0.f), Vector3(1.f));
    EXPECT_EQ(vv, Vector3(1.f, 0.f, 0.f));
}

TEST(SmoothDampTest, ZeroMaxSpeedHolds) {
    float v = 0.f;
    EXPECT_EQ(SmoothDamp(1.f, 5.f, v, 0.2f, 0.f, 0.02f), 1.f);
    // A negative limit acts like zero instead of pushing the value away from its goal.
    EXPECT_EQ(SmoothDamp(1.f, 5.f, v, 0.2f, -3.f, 0.02f), 1.f);
}

}  // namespace
