/*
 * Checks the queue through which SDK callbacks reach the main thread. Posted work waits for a
 * later pump, one per frame, and runs in order of due time; a worker thread instead reserves its
 * place first and delivers the result into it. Tests step frames of 0.02 s and compare what has
 * run with what should be due.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "SdkTestSupport.h"
#include "platform/SdkMainLoop.h"

namespace platform {
namespace {

using engine::LogLevel;
using sdk_test::SdkTest;

class SdkMainLoopTest : public SdkTest {
  protected:
    SdkMainLoop& loop() { return world().Service<SdkMainLoop>(); }
    std::vector<std::string> seen_;
};

TEST_F(SdkMainLoopTest, RunsInDueOrderAtALaterPumpAndNeverInsideThePost) {
    // Posted first but runs last, since the order follows due time. The two posts without a delay
    // share a due time and keep the order they were posted in.
    loop().Post([&] { seen_.push_back("late"); }, 0.1);
    loop().Post([&] {
        seen_.push_back("first");
        // Posted while pumping: waits for the next pump even with no delay.
        loop().Post([&] { seen_.push_back("chained"); });
    });
    loop().Post([&] { seen_.push_back("second"); });
    EXPECT_TRUE(seen_.empty());

    Step();
    EXPECT_EQ(seen_, (std::vector<std::string>{"first", "second"}));
    Step();
    EXPECT_EQ(seen_, (std::vector<std::string>{"first", "second", "chained"}));
    Step(2);  // 0.08 s
    EXPECT_EQ(seen_.size(), 3u);
    Step();  // 0.1 s, within float drift of the due time
    EXPECT_EQ(seen_.back(), "late");
    EXPECT_EQ(loop().PendingCount(), 0u);
}

TEST_F(SdkMainLoopTest, DelaysRunOnUnscaledTimeSoAStoppedGameStillGetsCallbacks) {
    world().SetTimeScale(0.f);
    loop().Post([&] { seen_.push_back("due"); }, 0.5);
    // 24 frames make 0.48 s, just short of the delay; the next one reaches 0.5 s.
    Step(24);
    EXPECT_TRUE(seen_.empty());
    Step();
    EXPECT_EQ(seen_.size(), 1u);
    // Game time has not moved at all, so the delay can't have been measured on it.
    EXPECT_EQ(world().GetClock().time, 0.0);
}

TEST_F(SdkMainLoopTest, ACallbackThatThrowsIsLoggedAndTheRestStillRun) {
    engine::LogCapture log;
    // Posted ahead of the other callback, so that one runs only if the pump carries on after the
    // exception.
    loop().Post([] { throw std::runtime_error("boom"); });
    loop().Post([&] { seen_.push_back("after"); });
    Step();
    EXPECT_EQ(seen_, (std::vector<std::string>{"after"}));
    EXPECT_EQ(log.Count(LogLevel::Error, "boom"), 1u);
}

TEST_F(SdkMainLoopTest, TwoDispatchersPumpOncePerFrame) {
    world().CreateGameObject("second")->AddComponent<SdkDispatcher>();
    Step();  // the new dispatcher starts
    // If each dispatcher pumped, the second pump would run "b" in the same frame as "a".
    loop().Post([&] {
        seen_.push_back("a");
        loop().Post([&] { seen_.push_back("b"); });
    });
    Step();
    EXPECT_EQ(seen_, (std::vector<std::string>{"a"}));
    Step();
    EXPECT_EQ(seen_, (std::vector<std::string>{"a", "b"}));
}

TEST_F(SdkMainLoopTest, WorkerResultRunsOnTheMainThreadAtItsDueFrameHoweverSlowTheWorker) {
    const auto mainThread = std::this_thread::get_id();
    std::thread::id ranOn;
    std::int64_t ranAtFrame = -1;
    // Reserving on the main thread fixes the due time before the worker starts: 0.1 s is frame 5,
    // whatever the worker takes.
    SdkMainLoop::Handoff handoff = loop().Reserve(0.1);
    loop().RunWorker([handoff, &ranOn, &ranAtFrame, this] {
        // Slower than the five frames below take, so the pump has to wait.
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        handoff.Deliver([&ranOn, &ranAtFrame, this] {
            ranOn = std::this_thread::get_id();
            ranAtFrame = world().GetClock().frameCount;
        });
    });
    Step(4);
    EXPECT_EQ(ranAtFrame, -1);
    Step();
    EXPECT_EQ(ranAtFrame, 5);
    EXPECT_EQ(ranOn, mainThread);
}

TEST_F(SdkMainLoopTest, WaitForWorkersReportsWhenEveryHandoffArrived) {
    SdkMainLoop::Handoff handoff = loop().Reserve();
    // The reservation has no delivery yet, so the wait runs out and reports false.
    EXPECT_FALSE(loop().WaitForWorkers(std::chrono::milliseconds(1)));
    loop().RunWorker([handoff] {
        handoff.Deliver([] {});
        // Throws so that running it would leave an error in the log, which the count below would
        // catch.
        handoff.Deliver([] { throw std::logic_error("a second delivery must be ignored"); });
    });
    EXPECT_TRUE(loop().WaitForWorkers(std::chrono::seconds(5)));
    engine::LogCapture log;
    Step(2);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    EXPECT_EQ(loop().PendingCount(), 0u);
}

}  // namespace
}  // namespace platform
