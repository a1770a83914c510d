/*
 * Runs coroutines owned by a component through a hand-stepped world and checks when each kind of
 * wait resumes, what ends a routine and how many stay registered. The component writes its routine
 * events and its Update calls into one log, so a test can compare their order as well as their
 * presence. Starting a routine runs it up to its first wait; after that world.Step moves it on,
 * and the frame number in an entry tells which step did so.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/World.h"

using engine::GameObject;
using engine::World;
using testing::ElementsAre;

namespace {

struct Host : engine::Component {
    std::vector<std::string> log;

    engine::Routine Frames() {
        log.push_back("a");
        co_await engine::NextFrame{};
        log.push_back("b");
        co_await engine::NextFrame{};
        log.push_back("c");
    }
    engine::Routine Seconds(float s) {
        co_await engine::WaitForSeconds{s};
        log.push_back("game@" + std::to_string(engine::Time::frameCount()));
    }
    engine::Routine Real(float s) {
        co_await engine::WaitForSecondsRealtime{s};
        log.push_back("real@" + std::to_string(engine::Time::frameCount()));
    }
    // The routine keeps the pointer, not the value, so the flag must stay alive for as long as the
    // wait does.
    engine::Routine Until(const bool* flag) {
        co_await engine::WaitUntil{[flag] { return *flag; }};
        log.push_back("until@" + std::to_string(engine::Time::frameCount()));
    }
    engine::Routine End() {
        co_await engine::EndOfFrame{};
        log.push_back("end@" + std::to_string(engine::Time::frameCount()));
    }
    // The completion is taken by value while the caller completes its own object, so the wait ends
    // only if copies share their state.
    engine::Routine Signal(engine::Completion c) {
        co_await engine::WaitFor{c};
        log.push_back("signal@" + std::to_string(engine::Time::frameCount()));
    }
    engine::Routine Loop() {
        for (;;) {
            co_await engine::WaitForSeconds{1.f};
            log.push_back("tick");
        }
    }
    engine::Routine Throws() {
        co_await engine::NextFrame{};
        throw std::runtime_error("bad routine");
    }
    void Update() override { log.push_back("update"); }
};

class RoutineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::SetEchoToStderr(false);
        host = world.CreateGameObject("host")->AddComponent<Host>();
    }
    // A step of 0.25 is exact in binary, so 0.25 + 0.25 meets a 0.5 s wait without rounding and
    // the frame numbers stay predictable.
    void Steps(int n, float dt = 0.25f) {
        for (int i = 0; i < n; ++i) world.Step(dt);
    }
    World world;
    Host* host = nullptr;
};

TEST_F(RoutineTest, StartsAtOnceAndResumesAfterUpdateEachFrame) {
    host->StartRoutine(host->Frames());
    EXPECT_THAT(host->log, ElementsAre("a"));
    Steps(3);
    // "b" follows the first step's "update" because NextFrame resumes after Update; the third step
    // finds the routine finished and adds only "update".
    EXPECT_THAT(host->log, ElementsAre("a", "update", "b", "update", "c", "update"));
    EXPECT_EQ(world.RoutineCount(), 0u);
}

TEST_F(RoutineTest, WaitsTable) {
    bool flag = false;
    engine::Completion signal;
    host->StartRoutine(host->Seconds(0.5f));  // 0.25 s frames: due at frame 2
    host->StartRoutine(host->Real(0.75f));    // due at frame 3
    host->StartRoutine(host->Until(&flag));
    host->StartRoutine(host->Signal(signal));
    Steps(1);
    host->StartRoutine(host->End());  // end of the next frame (2)
    Steps(1);
    // Both conditions come true between frames 2 and 3, so frame 3 is the first that can see them.
    flag = true;
    signal.Complete();
    Steps(2);
    std::vector<std::string> events;
    for (auto& s : host->log)
        if (s != "update") events.push_back(s);
    // The three entries of frame 3 stand in the order their routines were started.
    EXPECT_THAT(events, ElementsAre("game@2", "end@2", "real@3", "until@3", "signal@3"));
}

TEST_F(RoutineTest, GameTimeWaitsStandStillAtTimeScaleZeroButRealOnesDoNot) {
    host->StartRoutine(host->Seconds(0.5f));
    host->StartRoutine(host->Real(0.5f));
    world.SetTimeScale(0.f);
    Steps(10);
    EXPECT_THAT(host->log, testing::Contains("real@2"));
    EXPECT_THAT(host->log, testing::Not(testing::Contains(testing::StartsWith("game@"))));
    world.SetTimeScale(1.f);
    Steps(2);
    // The ten frozen frames add no game time, so the 0.5 s wait still needs two steps of 0.25 s:
    // 10 + 2 = 12.
    EXPECT_THAT(host->log, testing::Contains("game@12"));
}

TEST_F(RoutineTest, StoppedByHidingOrDestroyingTheOwner) {
    host->StartRoutine(host->Loop());
    Steps(4);  // one tick at 1 s
    host->gameObject().SetActive(false);
    EXPECT_EQ(world.RoutineCount(), 0u);
    host->gameObject().SetActive(true);
    // Eight steps are 2 s, enough for two more ticks if showing the object again revived the
    // routine.
    Steps(8);
    EXPECT_EQ(std::count(host->log.begin(), host->log.end(), "tick"), 1);

    host->StartRoutine(host->Loop());
    world.DestroyImmediate(host);
    EXPECT_EQ(world.RoutineCount(), 0u);
    Steps(8);  // nothing resumes on the dead component (ASan would catch it)
}

TEST_F(RoutineTest, DisablingTheComponentKeepsItsRoutinesRunning) {
    host->StartRoutine(host->Loop());
    host->enabled(false);
    Steps(4);
    // The missing "update" entries show that the component really was disabled while its routine
    // ticked.
    EXPECT_THAT(host->log, ElementsAre("tick"));
}

TEST_F(RoutineTest, StopOneAndStopAll) {
    engine::RoutineId a = host->StartRoutine(host->Loop());
    host->StartRoutine(host->Loop());
    host->StopRoutine(a);
    EXPECT_EQ(world.RoutineCount(), 1u);
    host->StopAllRoutines();
    EXPECT_EQ(world.RoutineCount(), 0u);
}

TEST_F(RoutineTest, StartOnHiddenObjectIsRefused) {
    engine::LogCapture log;
    host->gameObject().SetActive(false);
    // An id of 0 means nothing was started; the body did not even reach its first push, as the
    // empty log shows.
    EXPECT_EQ(host->StartRoutine(host->Frames()), 0u);
    EXPECT_TRUE(host->log.empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
}

TEST_F(RoutineTest, ExceptionEndsTheRoutineWithOneError) {
    engine::LogCapture log;
    host->StartRoutine(host->Throws());
    // The throw comes in the first step; the other two show that the error is not reported again.
    Steps(3);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "bad routine"), 1u);
    EXPECT_EQ(world.RoutineCount(), 0u);
}

struct SelfDestroyer : engine::Component {
    engine::Routine Go() {
        co_await engine::NextFrame{};
        // Control comes back here after the owner is gone, so the body must not touch its members
        // before the next wait.
        world().DestroyImmediate(&gameObject());
        co_await engine::NextFrame{};  // never resumed
        ADD_FAILURE() << "resumed after its owner was destroyed";
    }
};

TEST_F(RoutineTest, RoutineDestroyingItsOwnObjectIsSafe) {
    auto* s = world.CreateGameObject("s")->AddComponent<SelfDestroyer>();
    s->StartRoutine(s->Go());
    Steps(3);
    EXPECT_EQ(world.RoutineCount(), 0u);
}

}  // namespace
