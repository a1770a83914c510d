// The frame as a whole: World::Step runs its eight phases in one order, and
// every phase of a frame reads the same clock.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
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

// ---- the update list: only classes with an Update of their own are visited

class Quiet : public engine::Component {};
class Ticks : public engine::Component {
  public:
    int updates = 0;
    void Update() override { ++updates; }
};
class TicksByItsBase : public Ticks {};
class QuietWithAMiddle : public Quiet {
  public:
    void Start() override {}
};

struct ListedRow {
    const char* name;
    std::function<engine::Component*(engine::GameObject&)> add;
    bool listed;
};
void PrintTo(const ListedRow& row, std::ostream* os) { *os << row.name; }

class UpdateListTest : public testing::TestWithParam<ListedRow> {
  protected:
    testing_support::ProcessState state_;
    engine::World world_;
};

TEST_P(UpdateListTest, TheClassDecidesWhetherTheUpdatePhaseVisitsIt) {
    const ListedRow& row = GetParam();
    engine::Component* c = row.add(*world_.CreateGameObject("o"));
    world_.Step(0.02f);
    world_.Step(0.02f);
    const auto& list = world_.UpdateList();
    EXPECT_EQ(c->updates(), row.listed);
    EXPECT_EQ(std::count(list.begin(), list.end(), c), row.listed ? 1 : 0);
    if (auto* t = dynamic_cast<Ticks*>(c)) {
        EXPECT_EQ(t->updates, 2);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Classes, UpdateListTest,
    testing::Values(
        ListedRow{"NoUpdate", [](engine::GameObject& o) { return o.AddComponent<Quiet>(); }, false},
        ListedRow{"OtherHooksOnly",
                  [](engine::GameObject& o) { return o.AddComponent<QuietWithAMiddle>(); }, false},
        ListedRow{"OwnUpdate", [](engine::GameObject& o) { return o.AddComponent<Ticks>(); }, true},
        ListedRow{"UpdateOfItsBase",
                  [](engine::GameObject& o) { return o.AddComponent<TicksByItsBase>(); }, true}),
    [](const testing::TestParamInfo<ListedRow>& info) { return std::string(info.param.name); });

// Three updating components a, b, c (creation order) with quiet ones between
// them; in frame 2, a's Update changes the scene. The journal is the update
// order of frames 2 and 3.
class Tagged : public engine::Component {
  public:
    Tagged(Journal* journal, std::string tag) : journal_(journal), tag_(std::move(tag)) {}
    std::function<void()> once;
    void Update() override {
        journal_->push_back(tag_ + "@" + std::to_string(engine::Time::frameCount()));
        if (auto f = std::exchange(once, nullptr)) f();
    }

  private:
    Journal* journal_;
    std::string tag_;
};

struct Scene3 {
    Tagged* a;
    Tagged* b;
    Tagged* c;
    Quiet* quiet;  // on b's object, after b
    engine::World& world;
    Journal& journal;
};

struct MidFrameRow {
    const char* name;
    std::function<void(Scene3&)> before;  // after frame 1, before frame 2
    std::function<void(Scene3&)> during;  // inside a's Update of frame 2
    std::vector<std::string> expected;
};
void PrintTo(const MidFrameRow& row, std::ostream* os) { *os << row.name; }

class MidFrameTest : public testing::TestWithParam<MidFrameRow> {
  protected:
    testing_support::ProcessState state_;
    Journal journal_;
    engine::World world_;
};

TEST_P(MidFrameTest, UpdateOrderStaysCreationOrder) {
    const MidFrameRow& row = GetParam();
    auto* a = world_.CreateGameObject("a")->AddComponent<Tagged>(&journal_, "a");
    world_.CreateGameObject("q1")->AddComponent<Quiet>();
    engine::GameObject* bo = world_.CreateGameObject("b");
    auto* b = bo->AddComponent<Tagged>(&journal_, "b");
    auto* quiet = bo->AddComponent<Quiet>();
    auto* c = world_.CreateGameObject("c")->AddComponent<Tagged>(&journal_, "c");
    Scene3 scene{a, b, c, quiet, world_, journal_};
    world_.Step(0.02f);
    if (row.before) row.before(scene);
    journal_.clear();
    a->once = [&] { row.during(scene); };
    world_.Step(0.02f);
    world_.Step(0.02f);
    EXPECT_EQ(journal_, row.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, MidFrameTest,
    testing::Values(
        MidFrameRow{"AddedWaitsForTheNextFrame", nullptr,
                    [](Scene3& s) {
                        s.world.CreateGameObject("n")->AddComponent<Tagged>(&s.journal, "n");
                    },
                    {"a@2", "b@2", "c@2", "a@3", "b@3", "c@3", "n@3"}},
        MidFrameRow{"DestroyedNowIsSkippedAtOnce", nullptr,
                    [](Scene3& s) { s.world.DestroyImmediate(&s.b->gameObject()); },
                    {"a@2", "c@2", "a@3", "c@3"}},
        MidFrameRow{"DestroyedAtTheEndStillUpdatesThisFrame", nullptr,
                    [](Scene3& s) { s.world.Destroy(s.b); },
                    {"a@2", "b@2", "c@2", "a@3", "c@3"}},
        MidFrameRow{"QuietNeighbourDestroyed", nullptr,
                    [](Scene3& s) { s.world.DestroyImmediate(s.quiet); },
                    {"a@2", "b@2", "c@2", "a@3", "b@3", "c@3"}},
        MidFrameRow{"HiddenIsSkipped", nullptr,
                    [](Scene3& s) { s.c->gameObject().SetActive(false); },
                    {"a@2", "b@2", "a@3", "b@3"}},
        MidFrameRow{"DisabledIsSkipped", nullptr, [](Scene3& s) { s.b->enabled(false); },
                    {"a@2", "c@2", "a@3", "c@3"}},
        MidFrameRow{"ShownLaterInTheListUpdatesThisFrame",
                    [](Scene3& s) { s.b->gameObject().SetActive(false); },
                    [](Scene3& s) { s.b->gameObject().SetActive(true); },
                    {"a@2", "b@2", "c@2", "a@3", "b@3", "c@3"}},
        MidFrameRow{"ShownEarlierInTheListWaitsForTheNextFrame",
                    [](Scene3& s) {
                        s.c->once = [&s] { s.a->gameObject().SetActive(true); };
                        s.a->gameObject().SetActive(false);
                    },
                    [](Scene3&) {}, {"b@2", "c@2", "a@3", "b@3", "c@3"}}),
    [](const testing::TestParamInfo<MidFrameRow>& info) { return std::string(info.param.name); });

}  // namespace
