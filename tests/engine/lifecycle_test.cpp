/*
 * Steps a World frame by frame and checks which component callbacks run, and in what order. Each
 * Recorder appends entries such as "a:update" to a shared journal, and tests compare the journal
 * with the full expected sequence, so a missing, extra or misplaced callback fails. Hooks such as
 * onUpdate let a test hide, destroy or create things in the middle of a frame, and a Ref shows
 * whether its target still lives. Creation and enabling happen at once on a visible object, while
 * start and update wait for a Step.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "support/ProcessState.h"

using engine::GameObject;
using engine::Ref;
using engine::World;
using testing::ElementsAre;
using testing_support::Journal;
using testing_support::Recorder;

namespace {

class LifecycleTest : public ::testing::Test {
  protected:
    testing_support::ProcessState state_;
    // On a visible parent, or none, the journal already holds the created and enable entries when
    // this returns, so many tests clear it before the part they check. Under a hidden parent both
    // entries wait until the object is shown.
    Recorder* Make(const std::string& tag, engine::Transform* parent = nullptr) {
        GameObject* go = world.CreateGameObject(tag, parent);
        return go->AddComponent<Recorder>(&journal, tag);
    }
    Journal journal;  // outlives the world: teardown still writes to it
    World world;
};

TEST_F(LifecycleTest, CreatedRunsInsideAddComponentAndSeesItself) {
    GameObject* go = world.CreateGameObject("a");
    Recorder* found = nullptr;
    struct Probe : engine::Component {
        Recorder** out;
        explicit Probe(Recorder** o) : out(o) {}
        // No Step runs in this test, so found can be set only if this callback runs within
        // AddComponent.
        void OnCreated() override { *out = GetComponent<Recorder>(); }
    };
    go->AddComponent<Recorder>(&journal, "a");
    go->AddComponent<Probe>(&found);
    EXPECT_NE(found, nullptr);
    EXPECT_THAT(journal, ElementsAre("a:created", "a:enable"));
}

TEST_F(LifecycleTest, FirstFrameOrderStartBeforeUpdate) {
    Make("a");
    Make("b");
    world.Step(0.02f);
    world.Step(0.02f);
    // All starts come before the first update, not paired object by object; the second Step adds
    // updates only.
    EXPECT_THAT(journal, ElementsAre("a:created", "a:enable", "b:created", "b:enable", "a:start",
                                     "b:start", "a:update", "b:update", "a:update", "b:update"));
}

TEST_F(LifecycleTest, HiddenObjectDefersCreationUntilFirstShown) {
    GameObject* go = world.CreateGameObject("a");
    go->SetActive(false);
    go->AddComponent<Recorder>(&journal, "a");
    world.Step(0.02f);
    EXPECT_TRUE(journal.empty());
    go->SetActive(true);
    EXPECT_THAT(journal, ElementsAre("a:created", "a:enable"));
    go->SetActive(true);  // already shown: no second reaction
    go->SetActive(false);
    go->SetActive(false);
    EXPECT_THAT(journal, ElementsAre("a:created", "a:enable", "a:disable"));
}

TEST_F(LifecycleTest, HidingParentHidesChildrenAndShowsThemBack) {
    Recorder* parent = Make("p");
    Recorder* child = Make("c", &parent->transform());
    journal.clear();
    parent->gameObject().SetActive(false);
    EXPECT_FALSE(child->gameObject().activeInHierarchy());
    // Hiding the parent leaves the child's own flag true, and that is why showing the parent
    // brings the child back.
    EXPECT_TRUE(child->gameObject().activeSelf());
    parent->gameObject().SetActive(true);
    EXPECT_THAT(journal, ElementsAre("p:disable", "c:disable", "p:enable", "c:enable"));
}

TEST_F(LifecycleTest, ComponentMadeDuringUpdateStartsNextFrameAndSkipsThisOne) {
    Recorder* a = Make("a");
    Recorder* made = nullptr;
    a->onUpdate = [&](Recorder& self) {
        // Without this guard, every frame would add another component.
        if (!made) made = self.gameObject().AddComponent<Recorder>(&journal, "n");
    };
    world.Step(0.02f);  // a starts and updates, makes n
    EXPECT_THAT(journal, ElementsAre("a:created", "a:enable", "a:start", "a:update", "n:created",
                                     "n:enable"));
    journal.clear();
    world.Step(0.02f);
    // Waiting starts run before any update, so n starts ahead of a although a was made first.
    EXPECT_THAT(journal, ElementsAre("n:start", "a:update", "n:update"));
}

TEST_F(LifecycleTest, HiddenOrDestroyedDuringUpdateIsSkippedForTheRestOfThePhase) {
    Recorder* a = Make("a");
    Recorder* b = Make("b");
    Recorder* c = Make("c");
    world.Step(0.02f);
    journal.clear();
    // a was made first and so updates first, which lets it remove b and c before their turn in the
    // same frame.
    a->onUpdate = [&](Recorder&) {
        b->gameObject().SetActive(false);
        world.DestroyImmediate(&c->gameObject());
    };
    // Taken before the Step, since c itself must not be used once its object is destroyed.
    Ref<Recorder> cref(c);
    world.Step(0.02f);
    EXPECT_THAT(journal, ElementsAre("a:update", "b:disable", "c:disable", "c:destroy"));
    EXPECT_FALSE(cref);
}

TEST_F(LifecycleTest, DeferredDestroyRunsAtEndOfFrame) {
    Recorder* a = Make("a");
    Recorder* b = Make("b");
    world.Step(0.02f);
    journal.clear();
    Ref<GameObject> bref(&b->gameObject());
    a->onUpdate = [&](Recorder&) {
        // The hook runs in every frame, so it must check that b still exists before asking for its
        // end.
        if (bref) world.Destroy(bref.get());
    };
    world.Step(0.02f);
    // b still updates in this frame: the destroy waits for the frame's end.
    EXPECT_THAT(journal, ElementsAre("a:update", "b:update", "b:disable", "b:destroy"));
    EXPECT_FALSE(bref);
}

TEST_F(LifecycleTest, RefEmptiesOnDestroyAndSlotReuseDoesNotRevive) {
    Recorder* a = Make("a");
    Ref<Recorder> comp(a);
    Ref<GameObject> obj(&a->gameObject());
    world.DestroyImmediate(&a->gameObject());
    EXPECT_FALSE(comp);
    EXPECT_FALSE(obj);
    EXPECT_EQ(comp.get(), nullptr);
    world.Step(0.02f);  // memory freed; new objects may take the slots
    // Sixteen new objects give the freed slots a chance to be used again; the old Refs must not
    // start pointing at the newcomers.
    for (int i = 0; i < 16; ++i) Make("x" + std::to_string(i));
    EXPECT_FALSE(comp);
    EXPECT_FALSE(obj);
}

// The first instance wins; later ones destroy their own object while being made.
struct Single : engine::Component {
    static inline Single* winner = nullptr;
    void OnCreated() override {
        if (winner && winner->IsAlive()) {
            world().DestroyImmediate(&gameObject());
            return;
        }
        winner = this;
    }
};

TEST_F(LifecycleTest, DestroyingItselfInsideCreationIsSafe) {
    GameObject* first = world.CreateGameObject("keep");
    // The static pointer outlives a test's world. It must be cleared before the first Single is
    // made, because OnCreated calls IsAlive through it.
    Single::winner = nullptr;
    first->AddComponent<Single>();
    GameObject* second = world.CreateGameObject("dup");
    Ref<GameObject> dup(second);
    // AddComponent returns null when the component did not survive its own creation, so a caller
    // must check before using the result.
    EXPECT_EQ(second->AddComponent<Single>(), nullptr);
    EXPECT_FALSE(dup);
    world.Step(0.02f);
    EXPECT_TRUE(Single::winner->IsAlive());
}

TEST_F(LifecycleTest, DisabledComponentGetsNoUpdateAndStartsWhenEnabled) {
    Recorder* a = Make("a");
    // Disabled before its first frame, the component logs no start; the start is postponed, not
    // lost, and comes in the first Step after enabling.
    a->enabled(false);
    world.Step(0.02f);
    EXPECT_THAT(journal, ElementsAre("a:created", "a:enable", "a:disable"));
    journal.clear();
    a->enabled(true);
    world.Step(0.02f);
    EXPECT_THAT(journal, ElementsAre("a:enable", "a:start", "a:update"));
}

// A pooled object made and hidden at once waits for its start however long
// it stays hidden, starts in the first frame it is shown, and only once.
TEST_F(LifecycleTest, AnObjectHiddenBeforeItsStartStartsOnceWhenShownFramesLater) {
    Recorder* a = Make("a");
    a->gameObject().SetActive(false);
    for (int i = 0; i < 5; ++i) world.Step(0.02f);
    journal.clear();
    a->gameObject().SetActive(true);
    world.Step(0.02f);
    // Hiding and showing again after the start repeats disable and enable, but the next Step goes
    // straight to update.
    a->gameObject().SetActive(false);
    a->gameObject().SetActive(true);
    world.Step(0.02f);
    EXPECT_THAT(journal, ElementsAre("a:enable", "a:start", "a:update", "a:disable", "a:enable",
                                     "a:update"));
}

TEST_F(LifecycleTest, TimeScaleZeroStillUpdatesWithZeroDelta) {
    Recorder* a = Make("a");
    std::vector<float> deltas;
    a->onUpdate = [&](Recorder&) { deltas.push_back(engine::Time::deltaTime()); };
    world.Step(0.02f);
    world.SetTimeScale(0.f);
    world.Step(0.02f);
    // Two Steps of 0.02 ran, the second at scale 0, so only unscaled time reached 0.04.
    EXPECT_FLOAT_EQ(engine::Time::time(), 0.02f);
    EXPECT_FLOAT_EQ(engine::Time::unscaledTime(), 0.04f);
    world.SetTimeScale(1.f);
    world.Step(0.02f);
    EXPECT_THAT(deltas, ElementsAre(0.02f, 0.f, 0.02f));
}

TEST_F(LifecycleTest, GameTimeIsTheSameAllFrame) {
    Recorder* a = Make("a");
    Recorder* b = Make("b");
    float seenA = -1, seenB = -1;
    a->onUpdate = [&](Recorder&) {
        seenA = engine::Time::time();
        world.SetTimeScale(5.f);  // takes effect next frame only
    };
    b->onUpdate = [&](Recorder&) { seenB = engine::Time::time(); };
    world.Step(0.02f);
    EXPECT_FLOAT_EQ(seenA, seenB);
    world.Step(0.02f);
    // The first frame still ran at scale 1 and the second at 5: 0.02 + 0.02 * 5 = 0.12.
    EXPECT_FLOAT_EQ(seenB, 0.12f);
}

TEST_F(LifecycleTest, PauseAndQuitReachLiveComponentsOnly) {
    Make("a");
    Recorder* b = Make("b");
    // Hiding b logs a disable entry, so the journal is cleared after this and not before.
    b->gameObject().SetActive(false);
    journal.clear();
    world.SetApplicationPaused(true);
    world.SetApplicationPaused(false);
    world.Quit();
    EXPECT_THAT(journal, ElementsAre("a:pause", "a:resume", "a:quit"));
}

TEST_F(LifecycleTest, ExceptionInCallbackIsLoggedAndPlayGoesOn) {
    engine::LogCapture log;
    Recorder* a = Make("a");
    Make("b");
    a->onUpdate = [](Recorder&) { throw std::runtime_error("boom"); };
    world.Step(0.02f);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "boom"), 1u);
    // b updates after a, so its entry at the end shows that the throw ended only a's callback and
    // not the frame.
    EXPECT_EQ(journal.back(), "b:update");
}

TEST_F(LifecycleTest, WallClockCanBeSetAndAdvanced) {
    world.SetWallClock(1000.0);
    world.Step(0.5f);
    // A Step moves the wall clock by its own length, 1000 + 0.5, while AdvanceWallClock below
    // takes effect without a Step.
    EXPECT_DOUBLE_EQ(engine::Time::wallClock(), 1000.5);
    world.AdvanceWallClock(60.0);
    EXPECT_DOUBLE_EQ(engine::Time::wallClock(), 1060.5);
}

}  // namespace

namespace {

TEST_F(LifecycleTest, ShowingAnObjectFromInsideAnEnableReactionIsSafe) {
    // Nested activations each need their own work list; growing the outer
    // one's storage must not move it (ASan catches that).
    Recorder* outer = Make("outer");
    Recorder* inner = Make("inner");
    Recorder* innerChild = Make("innerChild", &inner->transform());
    outer->gameObject().SetActive(false);
    inner->gameObject().SetActive(false);
    // Made under a hidden parent, so its created entry appears only when outer is shown.
    Make("sibling", &outer->transform());
    journal.clear();
    // Showing inner here runs its whole activation, child included, before outer's own goes on to
    // sibling.
    outer->onEnable = [&](Recorder&) { inner->gameObject().SetActive(true); };
    outer->gameObject().SetActive(true);
    EXPECT_THAT(journal, ElementsAre("outer:enable", "inner:enable", "innerChild:enable",
                                     "sibling:created", "sibling:enable"));
    (void)innerChild;
}

}  // namespace
