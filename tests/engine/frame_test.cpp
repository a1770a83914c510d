// The frame as a whole: World::Step runs its eight phases in one order, and
// every phase of a frame reads the same clock.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Routine.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "support/ProcessState.h"

namespace {

using Journal = std::vector<std::string>;

// "<phase>@<frame>:<game time in ms>", so a phase that ran against another
// frame's clock shows in the journal.
void Note(Journal& journal, const std::string& phase) {
    const auto ms = static_cast<std::int64_t>(engine::Time::timeAsDouble() * 1000.0 + 0.5);
    journal.push_back(phase + "@" + std::to_string(engine::Time::frameCount()) + ":" +
                      std::to_string(ms));
}

class Phases : public engine::Component {
  public:
    explicit Phases(Journal* journal) : journal_(journal) {}
    bool destroySelf = false;

    void Start() override {
        Note(*journal_, "start");
        StartRoutine(Waits());
    }
    void Update() override {
        Note(*journal_, "update");
        if (destroySelf) world().Destroy(&gameObject());
    }
    void OnDestroy() override { Note(*journal_, "destroy"); }

  private:
    engine::Routine Waits() {
        co_await engine::NextFrame{};
        Note(*journal_, "routine");
        co_await engine::EndOfFrame{};
        Note(*journal_, "end-of-frame routine");
    }
    Journal* journal_;
};

class FrameTest : public testing::Test {
  protected:
    testing_support::ProcessState state_;
    Journal journal_;
    engine::World world_;
};

TEST_F(FrameTest, StepRunsTheEightPhasesInOrderOnOneClock) {
    using engine::FramePhase;
    world_.SetFrameHook(FramePhase::Physics, [&](float) { Note(journal_, "physics"); });
    world_.SetFrameHook(FramePhase::Tweens, [&](float) { Note(journal_, "tweens"); });
    world_.SetFrameHook(FramePhase::Navigation, [&](float) { Note(journal_, "agents"); });
    // Started and waiting for the next frame before the frame under test.
    auto* old = world_.CreateGameObject("old")->AddComponent<Phases>(&journal_);
    world_.Step(0.02f);
    // New since then: it starts in the frame under test.
    world_.CreateGameObject("new")->AddComponent<Phases>(&journal_);
    old->destroySelf = true;
    journal_.clear();

    world_.Step(0.02f);

    // 1. time has advanced before anything else runs: every phase reads frame
    // 2 at 40 ms. 2. physics, 3. Start, 4. Update, 5. routines, 6. tweens,
    // 7. agents, 8. end of frame: its waits, then the deferred destroys.
    EXPECT_THAT(journal_,
                testing::ElementsAre("physics@2:40", "start@2:40", "update@2:40", "update@2:40",
                                     "routine@2:40", "tweens@2:40", "agents@2:40",
                                     "end-of-frame routine@2:40", "destroy@2:40"));
}

TEST_F(FrameTest, AtTimeScaleZeroOnlyStartUpdateAndTheEndOfFrameRun) {
    using engine::FramePhase;
    world_.SetFrameHook(FramePhase::Physics, [&](float) { Note(journal_, "physics"); });
    world_.SetFrameHook(FramePhase::Tweens, [&](float dt) {
        if (dt > 0.f) Note(journal_, "tweens");
    });
    world_.SetFrameHook(FramePhase::Navigation, [&](float dt) {
        if (dt > 0.f) Note(journal_, "agents");
    });
    world_.SetTimeScale(0.f);
    world_.CreateGameObject("a")->AddComponent<Phases>(&journal_)->destroySelf = true;

    world_.Step(0.02f);

    // Game time stands still: no physics step, tweens and agents get dt 0;
    // Start and Update still run, and next-frame waits wait for the next frame.
    EXPECT_THAT(journal_, testing::ElementsAre("start@1:0", "update@1:0", "destroy@1:0"));
}

}  // namespace
