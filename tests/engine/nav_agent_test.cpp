/*
 * Drives agents through a World in steps of 0.02 s and checks where they end up, what speed they
 * report and which way they face. The fixture builds an agent with no acceleration, a test gives
 * it a speed, a stopping distance and a destination, and Run advances the world before the agent
 * is asked again. Several tests change something and read arrived, velocity or remainingDistance
 * with no step in between, so the answers have to come from the present state. Two parameterised
 * suites list the ways to halt a walking agent and the ways to set a standing one going again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>

#include "engine/Log.h"
#include "engine/NavAgent.h"
#include "engine/World.h"
#include "support/ProcessState.h"

using engine::NavAgent;
using engine::Vector3;
using engine::World;

namespace {

constexpr float kDt = 0.02f;

class NavAgentTest : public ::testing::Test {
  protected:
    // Declared ahead of world, so it is built first and destroyed after the world and its objects
    // are gone.
    testing_support::ProcessState state_;
    // Acceleration is zeroed so that an agent is at full speed in its first step, which the exact
    // distances below count on; the ramp test sets its own value afterwards. The pointer belongs
    // to the world's object and must not be used once that object is destroyed.
    NavAgent* Make(const Vector3& at = Vector3(0.f, 0.5f, 0.f)) {
        engine::GameObject* go = world.CreateGameObject("agent");
        go->transform().position(at);
        NavAgent* a = go->AddComponent<NavAgent>();
        a->acceleration = 0.f;
        return a;
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) world.Step(kDt);
    }
    Vector3 Pos(NavAgent* a) { return a->transform().position(); }
    World world;
};

TEST_F(NavAgentTest, ArrivesWithinStoppingDistanceAndStops) {
    NavAgent* a = Make();
    a->speed = 4.f;
    a->stoppingDistance = 0.5f;
    ASSERT_TRUE(a->SetDestination(Vector3(6.f, 0.f, 8.f)));  // 10 m away, other height
    Run(1);
    EXPECT_NEAR(glm::length(a->velocity()), 4.f, 1e-4f);
    // The 9.5 m up to the stopping distance take 2.375 s at 4 m/s, about 119 frames, so this
    // leaves a wide margin.
    Run(200);
    EXPECT_NEAR(a->remainingDistance(), 0.5f, 1e-4f);
    EXPECT_TRUE(a->arrived());
    EXPECT_EQ(a->velocity(), Vector3(0.f));
    EXPECT_FLOAT_EQ(Pos(a).y, 0.5f);  // keeps its own height
    Vector3 rest = Pos(a);
    Run(10);
    EXPECT_EQ(Pos(a), rest);
    EXPECT_TRUE(a->hasPath());
}

TEST_F(NavAgentTest, ZeroStoppingDistanceLandsExactly) {
    NavAgent* a = Make(Vector3(0.f));
    a->speed = 3.f;
    // A step covers 0.06 m, which does not divide 1.01. After 16 steps the agent is at 0.96, and
    // the last step has to be cut to 0.05 or it would overshoot to 1.02.
    a->SetDestination(Vector3(1.01f, 0.f, 0.f));
    Run(30);
    EXPECT_LT(engine::Distance(Pos(a), Vector3(1.01f, 0.f, 0.f)), 1e-5f);
    EXPECT_EQ(a->velocity(), Vector3(0.f));
}

TEST_F(NavAgentTest, MovesAtSpeedTowardsTheGoalAndFacesIt) {
    NavAgent* a = Make(Vector3(0.f));
    a->speed = 2.f;
    a->SetDestination(Vector3(0.f, 0.f, -10.f));
    Run(50);  // 1 s
    EXPECT_NEAR(Pos(a).z, -2.f, 1e-3f);
    EXPECT_NEAR(a->remainingDistance(), 8.f, 1e-3f);
    Vector3 f = a->transform().forward();
    EXPECT_NEAR(f.z, -1.f, 1e-4f);
}

// Turned away by game code between steps, the agent faces its motion again
// on the next step, in the same direction as before or a new one.
TEST_F(NavAgentTest, FacesItsMotionAgainAfterBeingTurnedAway) {
    NavAgent* a = Make(Vector3(0.f));
    a->speed = 1.f;
    a->SetDestination(Vector3(10.f, 0.f, 0.f));
    Run(2);
    EXPECT_NEAR(a->transform().forward().x, 1.f, 1e-5f);
    // Overwrites the facing while the direction of travel stays the same; an agent that turned
    // only on a change of direction would keep this rotation.
    a->transform().rotation(engine::IdentityRotation());
    Run(1);
    EXPECT_NEAR(a->transform().forward().x, 1.f, 1e-5f);
    a->SetDestination(Vector3(Pos(a).x, 0.f, -10.f));
    Run(1);
    EXPECT_NEAR(a->transform().forward().z, -1.f, 1e-5f);
}

TEST_F(NavAgentTest, AccelerationRampsUpToSpeed) {
    NavAgent* a = Make(Vector3(0.f));
    a->speed = 4.f;
    a->acceleration = 2.f;
    a->SetDestination(Vector3(100.f, 0.f, 0.f));
    Run(50);  // 1 s: speed 2 by now
    EXPECT_NEAR(glm::length(a->velocity()), 2.f, 1e-3f);
    // The speed grows by 0.04 a step, so counting each step at its new speed gives 1.02 m and at
    // its old speed 0.98 m. The margin admits both.
    EXPECT_NEAR(Pos(a).x, 1.f, 0.05f);  // about half of a*t^2
    Run(100);
    EXPECT_NEAR(glm::length(a->velocity()), 4.f, 1e-4f);
}

// One way to bring a walking agent to rest. The name becomes part of the test's name, so
// GoogleTest needs it to be unique and alphanumeric.
struct Halt {
    const char* name;
    void (*apply)(NavAgent&, World&);
};

void PrintTo(const Halt& c, std::ostream* os) {
    *os << c.name;
}

class NavHaltTest : public NavAgentTest, public ::testing::WithParamInterface<Halt> {};

TEST_P(NavHaltTest, DoesNotMoveAndReportsZeroVelocity) {
    NavAgent* a = Make(Vector3(0.f));
    a->speed = 3.f;
    a->SetDestination(Vector3(10.f, 0.f, 0.f));
    Run(5);
    GetParam().apply(*a, world);
    Vector3 before = Pos(a);
    // Read before any further step: the halt must show in the velocity at once.
    EXPECT_EQ(a->velocity(), Vector3(0.f));
    Run(20);
    EXPECT_EQ(Pos(a), before);
    EXPECT_EQ(a->velocity(), Vector3(0.f));
}

INSTANTIATE_TEST_SUITE_P(
    Halts, NavHaltTest,
    ::testing::Values(Halt{"SpeedZero", [](NavAgent& a, World&) { a.speed = 0.f; }},
                      Halt{"Stopped", [](NavAgent& a, World&) { a.isStopped = true; }},
                      Halt{"Hidden", [](NavAgent& a, World&) { a.gameObject().SetActive(false); }},
                      Halt{"Disabled", [](NavAgent& a, World&) { a.enabled(false); }},
                      Halt{"PathReset", [](NavAgent& a, World&) { a.ResetPath(); }}),
    [](const auto& info) { return std::string(info.param.name); });

// A standing agent keeps what it found at the goal only while nothing it
// depends on changes: each row changes one thing and the agent must walk again.
struct Nudge {
    const char* name;
    void (*apply)(NavAgent&, engine::GameObject& parent);
};

void PrintTo(const Nudge& c, std::ostream* os) {
    *os << c.name;
}

class NavStandTest : public NavAgentTest, public ::testing::WithParamInterface<Nudge> {};

TEST_P(NavStandTest, AStandingAgentNoticesTheChangeAndWalksAgain) {
    engine::GameObject* parent = world.CreateGameObject("store");
    NavAgent* a = Make(Vector3(0.f));
    // Gives the ParentMoved row something to move, which carries the agent along without a call on
    // the agent itself.
    a->transform().SetParent(&parent->transform());
    a->speed = 2.f;
    a->stoppingDistance = 0.5f;
    a->SetDestination(Vector3(4.f, 0.f, 0.f));
    Run(150);
    ASSERT_TRUE(a->arrived());
    ASSERT_EQ(a->velocity(), Vector3(0.f));
    Run(3);  // standing: nothing changes

    GetParam().apply(*a, *parent);
    // No step has run since the change. The closest case is the shrunk stopping distance, where
    // 0.5 m remain against a limit of 0.
    EXPECT_FALSE(a->arrived());
    EXPECT_GT(a->remainingDistance(), a->stoppingDistance + 0.1f);
    const Vector3 before = Pos(a);
    Run(1);
    EXPECT_NE(Pos(a), before);
    EXPECT_NEAR(glm::length(a->velocity()), 2.f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Nudges, NavStandTest,
    ::testing::Values(
        Nudge{"StoppingDistanceShrinks",
              [](NavAgent& a, engine::GameObject&) { a.stoppingDistance = 0.f; }},
        Nudge{"PutBackByPosition",
              [](NavAgent& a, engine::GameObject&) { a.transform().position(Vector3(0.f)); }},
        Nudge{"ParentMoved",
              [](NavAgent&, engine::GameObject& p) {
                  // Carries the agent from x = 3.5 to 0.5. The destination is held in world space
                  // and stays at 4, so 3.5 m are left to walk.
                  p.transform().position(Vector3(-3.f, 0.f, 0.f));
              }},
        Nudge{"NewDestination",
              [](NavAgent& a, engine::GameObject&) { a.SetDestination(Vector3(-4.f, 0.f, 0.f)); }}),
    [](const auto& info) { return std::string(info.param.name); });

// Walking, a larger stopping distance stops it at once.
TEST_F(NavAgentTest, AWalkingAgentStopsWhenTheStoppingDistanceReachesIt) {
    NavAgent* a = Make(Vector3(0.f));
    a->speed = 2.f;
    a->SetDestination(Vector3(4.f, 0.f, 0.f));
    Run(10);
    ASSERT_FALSE(a->arrived());
    ASSERT_GT(glm::length(a->velocity()), 0.f);
    // After 10 frames the agent is at 0.4 with 3.6 m to go, which a stopping distance of 5 already
    // takes in.
    a->stoppingDistance = 5.f;
    EXPECT_TRUE(a->arrived());
    EXPECT_EQ(a->velocity(), Vector3(0.f));
    const Vector3 before = Pos(a);
    Run(2);
    EXPECT_EQ(Pos(a), before);
}

TEST_F(NavAgentTest, TimeScaleZeroFreezesMotionAndKeepsVelocity) {
    NavAgent* a = Make(Vector3(0.f));
    a->speed = 3.f;
    a->SetDestination(Vector3(10.f, 0.f, 0.f));
    Run(5);
    world.SetTimeScale(0.f);
    Vector3 before = Pos(a);
    Run(20);
    EXPECT_EQ(Pos(a), before);
    // Time stands still: nothing about the walk changes, not even its speed.
    EXPECT_NEAR(a->velocity().x, 3.f, 1e-4f);
    world.SetTimeScale(1.f);
    Run(1);
    // One step of 0.06 m and no more: the 20 frozen frames are not made up for.
    EXPECT_NEAR(Pos(a).x, before.x + 3.f * kDt, 1e-4f);
}

TEST_F(NavAgentTest, ResumesAfterStopAndShow) {
    NavAgent* a = Make(Vector3(0.f));
    a->speed = 5.f;
    a->SetDestination(Vector3(4.f, 0.f, 0.f));
    a->isStopped = true;
    a->gameObject().SetActive(false);
    a->speed = 2.f;  // settable while hidden
    Run(5);
    a->isStopped = false;
    a->gameObject().SetActive(true);
    Run(50);
    // One second at the new speed makes 2 m. The old speed would have reached the goal at 4, and
    // walking while hidden would have added 0.2.
    EXPECT_NEAR(Pos(a).x, 2.f, 1e-3f);
}

TEST_F(NavAgentTest, DirectPositionSetMovesTheAgent) {
    NavAgent* a = Make(Vector3(0.f));
    a->speed = 1.f;
    a->SetDestination(Vector3(10.f, 0.f, 0.f));
    Run(10);
    a->transform().position(Vector3(20.f, 0.f, 0.f));  // past the goal
    EXPECT_NEAR(a->remainingDistance(), 10.f, 1e-4f);
    Run(50);
    EXPECT_NEAR(Pos(a).x, 19.f, 1e-3f);  // walks back from where it was put
}

TEST_F(NavAgentTest, WarpDropsThePath) {
    NavAgent* a = Make(Vector3(0.f));
    a->speed = 1.f;
    a->SetDestination(Vector3(10.f, 0.f, 0.f));
    Run(10);
    ASSERT_TRUE(a->Warp(Vector3(-3.f, 1.f, 2.f)));
    EXPECT_FALSE(a->hasPath());
    // Without a path the distance reads as zero, so zero alone does not mean that a goal was
    // reached.
    EXPECT_EQ(a->remainingDistance(), 0.f);
    Run(10);
    EXPECT_EQ(Pos(a), Vector3(-3.f, 1.f, 2.f));
}

TEST_F(NavAgentTest, NonFiniteDestinationIsRefused) {
    engine::LogCapture log;
    NavAgent* a = Make(Vector3(0.f));
    a->SetDestination(Vector3(1.f, 0.f, 0.f));
    EXPECT_FALSE(a->SetDestination(Vector3(std::numeric_limits<float>::quiet_NaN(), 0.f, 0.f)));
    EXPECT_EQ(a->destination(), Vector3(1.f, 0.f, 0.f));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "non-finite"), 1u);
}

TEST_F(NavAgentTest, DestroyedAgentLeavesTheService) {
    NavAgent* a = Make();
    NavAgent* b = Make();
    auto& nav = world.Service<engine::Navigation>();
    EXPECT_EQ(nav.AgentCount(), 2u);
    world.Destroy(&a->gameObject());
    b->SetDestination(Vector3(5.f, 0.f, 0.f));
    // Destroy waits for the end of a frame, so the count is read after stepping.
    Run(2);
    EXPECT_EQ(nav.AgentCount(), 1u);
}

}  // namespace
