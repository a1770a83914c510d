/*
 * Checks when, how often and in what order CounterHelper runs queued actions. Time moves only when
 * a test steps the world, so due times can be compared with exact frames. Actions record
 * themselves in local lists or counters, with Stamp() supplying the current game time. QueueAction
 * takes a delay, an action and a number of runs, where 0 means no end; CountTime covers a span
 * with one action per second and a closing action.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "framework/CounterHelper.h"
#include "support/ProcessState.h"

using engine::Time;
using engine::World;
using testing::ElementsAre;

namespace {

// Runs a hook in its own frame step, to queue from a known place in the frame.
class Queuer : public engine::Component {
  public:
    // May be empty, in which case Update() does nothing.
    std::function<void()> onUpdate;
    void Update() override {
        if (onUpdate) onUpdate();
    }
};

class CounterHelperTest : public ::testing::Test {
  protected:
    // Constructed before the world and destroyed after it, by order of declaration.
    testing_support::ProcessState state_;
    // Runs until the clock reaches the end time, so a coarse step overshoots: 2.1 s in steps of
    // 0.5 stops at 2.5. The small margin keeps rounding from adding a step. The clock must be
    // moving, or the loop would not end.
    void RunFor(float seconds, float dt = 0.02f) {
        const double end = world.GetClock().time + seconds - 1e-6;
        while (world.GetClock().time < end) world.Step(dt);
    }
    // Holds the list by reference, so the list must outlive the queued action.
    std::function<void()> Stamp(std::vector<float>& times) {
        return [&times] { times.push_back(Time::time()); };
    }

    World world;
};

TEST_F(CounterHelperTest, EqualDueTimesRunInQueueOrder) {
    CounterHelper* ch = CounterHelper::Instance();
    std::vector<std::string> order;
    ch->QueueAction(
        2.f, [&] { order.push_back("2s"); }, 1);
    ch->QueueAction(
        1.f, [&] { order.push_back("1s first"); }, 1);
    ch->QueueAction(
        1.f, [&] { order.push_back("1s second"); }, 1);
    // With 0.5 s steps, both one-second actions fall due in the same frame, so their order comes
    // from the queue and not from the clock. The action queued first is due last.
    RunFor(2.1f, 0.5f);
    EXPECT_THAT(order, ElementsAre("1s first", "1s second", "2s"));
}

TEST_F(CounterHelperTest, ZeroDelayNeverRunsInTheCallButAtTheNextFrameStep) {
    CounterHelper* ch = CounterHelper::Instance();
    int runs = 0;
    ch->QueueAction(
        0.f, [&] { ++runs; }, 1);
    EXPECT_EQ(runs, 0);
    world.Step(0.02f);
    EXPECT_EQ(runs, 1);
}

TEST_F(CounterHelperTest, TheStepRunsWhereItsComponentSitsInTheUpdateOrder) {
    auto* before = world.CreateGameObject("before")->AddComponent<Queuer>();
    // Created between the two Queuers, which places the helper's update after "before" and ahead
    // of "after" in the same frame.
    CounterHelper* ch = CounterHelper::Instance();
    auto* after = world.CreateGameObject("after")->AddComponent<Queuer>();
    // Uses up frame 1, so the hooks set below first run in frame 2.
    world.Step(0.02f);

    std::vector<std::string> ran;
    before->onUpdate = [&] {
        ch->QueueAction(
            0.f, [&] { ran.push_back("from before @" + std::to_string(Time::frameCount())); }, 1);
        before->onUpdate = nullptr;
    };
    after->onUpdate = [&] {
        ch->QueueAction(
            0.f, [&] { ran.push_back("from after @" + std::to_string(Time::frameCount())); }, 1);
        after->onUpdate = nullptr;
    };
    world.Step(0.02f);  // frame 2
    world.Step(0.02f);  // frame 3
    // What "before" queues is there when the helper updates in frame 2. What "after" queues comes
    // too late for that update and waits for frame 3.
    EXPECT_THAT(ran, ElementsAre("from before @2", "from after @3"));
}

TEST_F(CounterHelperTest, ZeroDelayQueuedInsideAnActionRunsInTheSameFrame) {
    CounterHelper* ch = CounterHelper::Instance();
    std::vector<long long> frames;
    ch->QueueAction(
        0.1f,
        [&] {
            frames.push_back(Time::frameCount());
            ch->QueueAction(
                0.f, [&] { frames.push_back(Time::frameCount()); }, 1);
        },
        1);
    RunFor(0.2f);
    ASSERT_EQ(frames.size(), 2u);
    // The helper has to look at its queue again after running an action, or the nested one would
    // slip to the next frame.
    EXPECT_EQ(frames[0], frames[1]);
}

TEST_F(CounterHelperTest, RepeatsAreMeasuredFromTheFrameOfThePreviousRun) {
    CounterHelper* ch = CounterHelper::Instance();
    std::vector<float> times;
    ch->QueueAction(0.5f, Stamp(times), 3);
    // The first run is due at 0.5 and happens at 0.6. The next is due at 0.6 + 0.5 = 1.1 and
    // happens at 1.2, the third is due at 1.7 and happens at 1.8.
    RunFor(3.f, 0.3f);  // frames at 0.3, 0.6, 0.9, ...
    ASSERT_EQ(times.size(), 3u);
    EXPECT_NEAR(times[0], 0.6f, 1e-4f);
    EXPECT_NEAR(times[1], 1.2f, 1e-4f);  // due 1.1, not 1.0
    EXPECT_NEAR(times[2], 1.8f, 1e-4f);
}

TEST_F(CounterHelperTest, LoopZeroRepeatsWithoutEnd) {
    CounterHelper* ch = CounterHelper::Instance();
    std::vector<float> times;
    ch->QueueAction(1.f, Stamp(times), 0);
    RunFor(10.01f, 0.25f);
    EXPECT_EQ(times.size(), 10u);
    // An endless action keeps a single entry in the queue; its repeats do not pile up.
    EXPECT_EQ(ch->queuedActions.size(), 1u);
}

TEST_F(CounterHelperTest, CountTimeRunsEverySecondThenTheEnd) {
    CounterHelper* ch = CounterHelper::Instance();
    std::vector<float> ticks, ends;
    ch->CountTime(3.f, 0.f, Stamp(ticks), Stamp(ends));
    ASSERT_EQ(ticks.size(), 1u);  // the first at the call
    // Runs one second beyond the span, so a fourth tick or a second end would be caught.
    RunFor(4.f);
    ASSERT_EQ(ticks.size(), 3u);
    EXPECT_NEAR(ticks[0], 0.f, 1e-6f);
    // The tolerance is one 0.02 s step plus a little slack, since an action runs at the first
    // frame at or after its due time.
    EXPECT_NEAR(ticks[1], 1.f, 0.021f);
    EXPECT_NEAR(ticks[2], 2.f, 0.021f);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_NEAR(ends[0], 3.f, 0.021f);
}

// One span to count. The expected ticks are the whole seconds between the two times: 30.5 to 0
// gives 30, and 5 to 2 gives 3.
struct CountCase {
    const char* name;
    float time;
    float timeEnd;
    int ticks;
};

void PrintTo(const CountCase& c, std::ostream* os) {
    *os << c.name;
}

class CountTimeTable : public CounterHelperTest, public testing::WithParamInterface<CountCase> {};

TEST_P(CountTimeTable, RunsTheActionFloorOfTheSpanTimes) {
    const CountCase& c = GetParam();
    int ticks = 0, ends = 0;
    CounterHelper::Instance()->CountTime(
        c.time, c.timeEnd, [&] { ++ticks; }, [&] { ++ends; });
    // Goes 2 s past the span to catch surplus ticks. The end action must run once even for the 0.5
    // s span, which has no tick.
    RunFor(c.time - c.timeEnd + 2.f, 0.1f);
    EXPECT_EQ(ticks, c.ticks);
    EXPECT_EQ(ends, 1);
}

INSTANTIATE_TEST_SUITE_P(Spans, CountTimeTable,
                         testing::Values(CountCase{"Thirty", 30.f, 0.f, 30},
                                         CountCase{"ThirtyAndAHalf", 30.5f, 0.f, 30},
                                         CountCase{"EndAboveZero", 5.f, 2.f, 3},
                                         CountCase{"BelowOneStep", 0.5f, 0.f, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CounterHelperTest, NothingFallsDueWhileTimeStandsStill) {
    CounterHelper* ch = CounterHelper::Instance();
    std::vector<float> times;
    ch->QueueAction(1.f, Stamp(times), 1);
    RunFor(0.5f);
    world.SetTimeScale(0.f);
    // Steps are counted here because RunFor() waits for game time, which stands still at scale 0,
    // and would not return.
    for (int i = 0; i < 200; ++i) world.Step(0.02f);
    EXPECT_TRUE(times.empty());
    world.SetTimeScale(1.f);
    RunFor(0.6f);
    ASSERT_EQ(times.size(), 1u);
    // Half a second had passed before the pause, so the action runs at 1 s of game time, while
    // unscaled time has reached about 0.5 + 4 + 0.6 = 5.1 s.
    EXPECT_NEAR(times[0], 1.f, 0.021f);
    EXPECT_GT(world.GetClock().unscaledTime, 4.9);
}

// A repeat with no delay would otherwise fall due again in the same step without end.
TEST_F(CounterHelperTest, ZeroDelayRepeatsRunOncePerFrame) {
    CounterHelper* ch = CounterHelper::Instance();
    int limited = 0, endless = 0;
    ch->QueueAction(
        0.f, [&] { ++limited; }, 3);
    // A negative delay behaves like zero, and 0 runs means no end.
    ch->QueueAction(
        -1.f, [&] { ++endless; }, 0);
    world.Step(0.02f);
    EXPECT_EQ(limited, 1);
    EXPECT_EQ(endless, 1);
    for (int i = 0; i < 4; ++i) world.Step(0.02f);
    // Five frames have passed: the limited action stopped after its three runs, the endless one
    // ran in all five.
    EXPECT_EQ(limited, 3);
    EXPECT_EQ(endless, 5);
}

TEST_F(CounterHelperTest, AFailingActionIsLoggedAndTheRestStillRun) {
    engine::LogCapture log;
    CounterHelper* ch = CounterHelper::Instance();
    int runs = 0;
    ch->QueueAction(
        0.f, [] { throw std::runtime_error("boom"); }, 1);
    ch->QueueAction(
        0.f, [&] { ++runs; }, 1);
    // A null action is accepted into the call but reported as a warning; it must not stop the
    // others or stay in the queue.
    ch->QueueAction(0.f, nullptr, 1);
    world.Step(0.02f);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "boom"), 1u);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "empty action"), 1u);
    EXPECT_TRUE(ch->queuedActions.empty());
}

}  // namespace
