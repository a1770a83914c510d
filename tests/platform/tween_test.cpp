// The tween core: timing, completion, kill, time sources, lifetime of targets
// and handles, callbacks that change tweens, and waiting from a routine.
#include "platform/Tween.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/UI.h"
#include "engine/World.h"
#include "support/ProcessState.h"

using engine::Vector3;
using testing::ElementsAre;

namespace {

constexpr float kDt = 0.02f;

// Base for all tests here. Nothing advances between calls to world.Step, so the state right after
// a factory call can be checked as well. state_ comes before world and thus outlives it.
class TweenTest : public ::testing::Test {
  protected:
    testing_support::ProcessState state_;
    void Steps(int n, float dt = kDt) {
        for (int i = 0; i < n; ++i) world.Step(dt);
    }
    // The transform starts at the origin, which the expected values below count on, and it belongs
    // to the world, so the reference is good only until its object is destroyed.
    engine::Transform& Make(const char* name = "obj") {
        return world.CreateGameObject(name)->transform();
    }

    engine::World world;
};

TEST_F(TweenTest, NothingMovesUntilTheFirstUpdateThenItEndsExactly) {
    engine::Transform& t = Make();
    t.position(Vector3(0.1f, 0.2f, 0.3f));
    const Vector3 end(0.7f, -1.3f, 2.9f);
    int completed = 0;
    platform::DOMove(t, end, 0.5f).OnComplete([&] { ++completed; });
    // The factory only registers the tween. The target keeps its value until a step, which leaves
    // room to chain settings first.
    EXPECT_EQ(t.position(), Vector3(0.1f, 0.2f, 0.3f));
    Steps(24);
    EXPECT_NE(t.position(), end);
    EXPECT_EQ(completed, 0);
    Steps(1);  // 25 frames of 0.02 s make the 0.5 s despite float rounding
    EXPECT_EQ(t.position(), end);
    EXPECT_EQ(completed, 1);
    // Further steps after the end must not complete it a second time.
    Steps(10);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, DefaultEaseIsOutQuadAndSetEaseReplacesIt) {
    engine::Transform& a = Make("a");
    engine::Transform& b = Make("b");
    platform::DOMoveX(a, 1.f, 1.f);
    platform::DOMoveX(b, 1.f, 1.f).SetEase(platform::Ease::Linear);
    world.Step(0.5f);
    // Half way OutQuad gives 1 - 0.5 * 0.5 = 0.75, while the linear one gives 0.5.
    EXPECT_NEAR(a.position().x, 0.75f, 1e-5f);
    EXPECT_NEAR(b.position().x, 0.5f, 1e-5f);
}

TEST_F(TweenTest, ZeroLengthCompletesAtTheNextUpdateNotInsideTheCall) {
    engine::Transform& t = Make();
    int completed = 0;
    // OnComplete is attached only after DOMoveX has returned. If a zero-length tween finished
    // inside the factory, this callback would come too late and never run.
    auto tween = platform::DOMoveX(t, -1.f, 0.f).OnComplete([&] { ++completed; });
    EXPECT_EQ(t.position().x, 0.f);
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(tween.IsActive());
    world.Step(kDt);
    EXPECT_EQ(t.position().x, -1.f);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, TweenMadeByACallbackWaitsForTheNextUpdate) {
    engine::Transform& t = Make();
    std::vector<std::string> log;
    platform::DOMoveX(t, 1.f, 0.f).OnComplete([&] {
        log.push_back("first");
        // Made while the service is in the middle of its update. Were it run in that same update,
        // a zero-length tween whose callback makes another could keep a single frame going for
        // ever.
        platform::DOMoveY(t, 2.f, 0.f).OnComplete([&] { log.push_back("second"); });
    });
    world.Step(kDt);
    EXPECT_THAT(log, ElementsAre("first"));
    // The second tween exists by now but has not written anything yet.
    EXPECT_EQ(t.position().y, 0.f);
    world.Step(kDt);
    EXPECT_THAT(log, ElementsAre("first", "second"));
    EXPECT_EQ(t.position(), Vector3(1.f, 2.f, 0.f));
}

TEST_F(TweenTest, SameUpdateCompletionsRunOnceInCreationOrder) {
    engine::Transform& t = Make();
    std::vector<std::string> log;
    // Different lengths, all over within one 0.1 s frame.
    platform::DOMoveX(t, 1.f, 0.05f).OnComplete([&] { log.push_back("a"); });
    // By end time the order would be b, a, c, as b has length 0. The expected order is that of
    // creation, even when a long frame covers all three.
    platform::DOMoveY(t, 1.f, 0.f).OnComplete([&] { log.push_back("b"); });
    platform::DOMoveZ(t, 1.f, 0.08f).OnComplete([&] { log.push_back("c"); });
    world.Step(0.1f);
    Steps(5);
    EXPECT_THAT(log, ElementsAre("a", "b", "c"));
}

TEST_F(TweenTest, CallbackKillingALaterTweenOfTheSameUpdateStopsIt) {
    engine::Transform& t = Make();
    std::vector<std::string> log;
    // Declared ahead of the first tween because its callback captures this handle by reference;
    // the handle is filled in below, before the step that runs the callback.
    platform::Tween second;
    platform::DOMoveX(t, 1.f, 0.f).OnComplete([&] {
        log.push_back("first");
        second.Kill();
    });
    second = platform::DOMoveY(t, 1.f, 0.f).OnComplete([&] { log.push_back("second"); });
    world.Step(kDt);
    EXPECT_THAT(log, ElementsAre("first"));
    // The kill must also hold back the value, not just the callback: the second tween was due in
    // this very update and never writes y.
    EXPECT_EQ(t.position().y, 0.f);
}

TEST_F(TweenTest, CallbacksMayKillOrCompleteTheirOwnTween) {
    engine::Transform& t = Make();
    int updates = 0, killedCompletions = 0, completions = 0;
    // An empty handle first, then the assignment: the callbacks refer to the variable and run only
    // in a later step, when it holds the tween.
    platform::Tween self;
    self = platform::DOMoveX(t, 1.f, 1.f)
               .OnUpdate([&] {
                   ++updates;
                   // Ends the tween while the service is still working on it. The remaining part
                   // of that update must notice this, so there is no second update and no
                   // completion.
                   self.Kill();
               })
               .OnComplete([&] { ++killedCompletions; });
    platform::Tween other;
    other = platform::DOMoveY(t, 1.f, 1.f)
                .OnUpdate([&] { other.Complete(); })  // re-entered while completing: no loop
                .OnComplete([&] {
                    ++completions;
                    other.Complete();  // already over: nothing
                });
    Steps(3);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(killedCompletions, 0);
    EXPECT_EQ(completions, 1);
    // Completed in its first frame, 0.02 s into a 1 s move, and yet on the end value.
    EXPECT_EQ(t.position().y, 1.f);
}

TEST_F(TweenTest, KillLeavesTheValueAndSkipsOnComplete) {
    engine::Transform& t = Make();
    int completed = 0;
    auto tween = platform::DOMoveX(t, 1.f, 1.f).SetEase(platform::Ease::Linear).OnComplete([&] {
        ++completed;
    });
    Steps(10);
    // Ten frames of a linear 1 s move, so about 0.2; any value between the ends serves.
    const float mid = t.position().x;
    EXPECT_GT(mid, 0.f);
    tween.Kill();
    EXPECT_FALSE(tween.IsActive());
    // 1.2 s would have been enough to finish the move, had it still been alive.
    Steps(60);
    EXPECT_EQ(t.position().x, mid);
    EXPECT_EQ(completed, 0);
    tween.Kill(true);  // ended already: nothing
    EXPECT_EQ(completed, 0);
}

TEST_F(TweenTest, KillCompletingJumpsToTheEndAndCompletesOnce) {
    engine::Transform& t = Make();
    int completed = 0, updates = 0;
    // Still in its delay: completing must read the start (relative) first.
    t.position(Vector3(2.f, 0.f, 0.f));
    auto tween = platform::DOMoveX(t, 0.5f, 1.f)
                     .SetRelative()
                     .SetDelay(5.f)
                     .OnUpdate([&] { ++updates; })
                     .OnComplete([&] { ++completed; });
    // One frame into a delay of 5 s: the start has not been read yet and no update has been
    // reported.
    world.Step(kDt);
    tween.Kill(true);
    // Start 2 plus the relative 0.5. Without reading the start at this point there would be
    // nothing to add the 0.5 to.
    EXPECT_EQ(t.position().x, 2.5f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(updates, 1);  // the final value is reported like any other
    Steps(10);
    tween.Complete();
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, KillTweensOfEndsOnlyThatTargetsTweens) {
    engine::Transform& a = Make("a");
    engine::Transform& b = Make("b");
    int aDone = 0, bDone = 0;
    platform::DOMoveX(a, 1.f, 1.f).OnComplete([&] { ++aDone; });
    platform::DOMoveY(a, 1.f, 1.f).OnComplete([&] { ++aDone; });
    platform::DOMoveX(b, 1.f, 1.f).OnComplete([&] { ++bDone; });
    Steps(5);
    // Asked through the game object, killed through the transform: both stand for the same target.
    EXPECT_TRUE(platform::IsTweening(&a.gameObject()));
    EXPECT_EQ(platform::KillTweensOf(a), 2);
    EXPECT_FALSE(platform::IsTweening(&a.gameObject()));
    const Vector3 frozen = a.position();
    // Long enough for the 1 s tween on b to finish, which shows that the kill stayed with a.
    Steps(60);
    EXPECT_EQ(a.position(), frozen);
    EXPECT_EQ(aDone, 0);
    EXPECT_EQ(bDone, 1);
    EXPECT_EQ(b.position().x, 1.f);
}

TEST_F(TweenTest, KillTweensOfCanCompleteThemAndUsesSetTarget) {
    engine::Transform& t = Make();
    engine::GameObject* owner = world.CreateGameObject("owner");
    float v = 0.f;
    // A value tween only has its getter and setter, so nothing ties it to an object until
    // SetTarget names one; from then on it can be found through the owner.
    std::vector<std::string> log;
    platform::DOMoveX(t, 3.f, 1.f).OnComplete([&] { log.push_back("move"); });
    platform::To([&] { return v; }, [&](float x) { v = x; }, 5.f, 1.f)
        .SetTarget(owner)
        .OnComplete([&] { log.push_back("value"); });
    // Completion happens inside the call, so the value is there right away without a step. The log
    // order below is therefore the order of the two kill calls, not that of creation.
    EXPECT_EQ(platform::KillTweensOf(owner, true), 1);
    EXPECT_EQ(v, 5.f);
    EXPECT_EQ(platform::KillTweensOf(t.gameObject().transform(), true), 1);
    EXPECT_EQ(t.position().x, 3.f);
    EXPECT_THAT(log, ElementsAre("value", "move"));
    // A completed tween is over and no longer counted.
    EXPECT_EQ(platform::KillTweensOf(owner), 0);
}

TEST_F(TweenTest, KillTweensOfFollowsARetargetAndForgetsEndedTweens) {
    engine::Transform& a = Make("a");
    engine::GameObject* other = world.CreateGameObject("other");
    platform::DOMoveX(a, 1.f, 1.f).SetTarget(other);
    // The tween still moves a, but is looked up by its new target only. The move's own object no
    // longer finds it.
    EXPECT_EQ(platform::KillTweensOf(a), 0);
    EXPECT_EQ(platform::KillTweensOf(other), 1);
    EXPECT_EQ(platform::KillTweensOf(other), 0);
    platform::DOMoveY(a, 1.f, 0.1f);
    Steps(30);  // done
    EXPECT_EQ(platform::KillTweensOf(a), 0);
    platform::DOMoveY(a, 2.f, 1.f);
    // One and not two: the finished 0.1 s tween on the same object has been forgotten.
    EXPECT_EQ(platform::KillTweensOf(a), 1);
}

TEST_F(TweenTest, TimeScaleZeroFreezesScaledTweensButNotUnscaledOnes) {
    engine::Transform& scaled = Make("scaled");
    engine::Transform& unscaled = Make("unscaled");
    int unscaledDone = 0;
    platform::DOMoveX(scaled, 1.f, 0.2f);
    // SetUpdate(true) selects unscaled time, so this one goes on while the time scale is 0.
    platform::DOMoveX(unscaled, 1.f, 0.2f).SetUpdate(true).OnComplete([&] { ++unscaledDone; });
    world.Step(kDt);
    const float before = scaled.position().x;
    world.SetTimeScale(0.f);
    // 0.4 s of real time, twice what the unscaled tween needs, and no game time at all.
    Steps(20);
    EXPECT_EQ(scaled.position().x, before);
    EXPECT_EQ(unscaled.position().x, 1.f);
    EXPECT_EQ(unscaledDone, 1);
    world.SetTimeScale(1.f);
    // The scaled tween continues where it stopped: 0.02 s were played before the freeze, so nine
    // more frames finish it.
    Steps(10);
    EXPECT_EQ(scaled.position().x, 1.f);
}

TEST_F(TweenTest, TimeScaleStretchesScaledTweens) {
    engine::Transform& t = Make();
    platform::DOMoveX(t, 1.f, 0.2f);
    world.SetTimeScale(0.5f);
    // At half speed each 0.02 s frame counts as 0.01 s, so the 0.2 s tween needs 20 frames and is
    // one short here.
    Steps(19);  // 0.19 s of game time
    EXPECT_LT(t.position().x, 1.f);
    Steps(1);
    EXPECT_EQ(t.position().x, 1.f);
}

TEST_F(TweenTest, DelayWaitsAndTheStartIsReadWhenItEnds) {
    engine::Transform& t = Make();
    int completed = 0;
    platform::DOMoveX(t, 1.f, 0.1f).SetRelative().SetDelay(0.2f).OnComplete([&] { ++completed; });
    Steps(5);
    t.position(Vector3(4.f, 0.f, 0.f));  // moved by someone else during the delay
    // Nine frames in all, 0.18 s, so the delay is still running and the tween must not touch the
    // new position.
    Steps(4);
    EXPECT_EQ(t.position().x, 4.f);
    Steps(1 + 5);  // delay over after 10 frames, then 0.1 s of tween
    // 4 + 1: the relative end is built on the position found when the delay ended. Read at
    // creation it would have been 0 + 1.
    EXPECT_EQ(t.position().x, 5.f);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, RelativeSetAfterStartIsIgnoredWithAWarning) {
    engine::LogCapture capture;
    engine::Transform& t = Make();
    t.position(Vector3(1.f, 0.f, 0.f));
    auto tween = platform::DOMoveX(t, 2.f, 0.1f);
    world.Step(kDt);
    // The first step has already fixed start and end, so both settings come too late.
    tween.SetRelative().SetDelay(3.f);
    Steps(10);
    // Had SetRelative worked the end would be 1 + 2 = 3, and a delay of 3 s would have kept the
    // move from ending within these ten frames.
    EXPECT_EQ(t.position().x, 2.f);
    EXPECT_EQ(capture.Count(engine::LogLevel::Warning, "SetRelative"), 1u);
    EXPECT_EQ(capture.Count(engine::LogLevel::Warning, "SetDelay"), 1u);
}

TEST_F(TweenTest, TweenOnAHiddenObjectStillCompletes) {
    engine::Transform& t = Make();
    int completed = 0;
    platform::DOMoveY(t, 0.2f, 0.5f).OnComplete([&] { ++completed; });
    // Hiding the object is not destroying it; tweens run in the world's service and do not depend
    // on the target being active.
    t.gameObject().SetActive(false);
    Steps(30);
    EXPECT_EQ(t.position().y, 0.2f);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, DestroyedTargetEndsTheTweenSilently) {
    engine::GameObject* now = world.CreateGameObject("now");
    engine::GameObject* later = world.CreateGameObject("later");
    auto* image = world.CreateGameObject("ui")->AddComponent<engine::Image>();
    int completed = 0;
    auto a =
        platform::DOMove(now->transform(), Vector3(1.f), 0.5f).OnComplete([&] { ++completed; });
    auto b = platform::DOShakePosition(later->transform(), 0.5f).OnComplete([&] { ++completed; });
    auto c = platform::DOFillAmount(image, 0.f, 0.5f).OnComplete([&] { ++completed; });
    Steps(3);
    world.DestroyImmediate(now);
    // Unlike DestroyImmediate this leaves the object alive until the frame is over, so the tween
    // may meet its target in one more update before it is gone.
    world.Destroy(later);  // gone at the end of this frame
    // Removes just the image component. Its game object stays, so the tween has to watch the
    // component itself.
    world.DestroyImmediate(image);
    Steps(30);
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(a.IsActive());
    EXPECT_FALSE(b.IsActive());
    EXPECT_FALSE(c.IsActive());
    // The handle remains usable after its tween has ended; this must not reach for the destroyed
    // transform.
    a.Complete();  // nothing to complete any more
    EXPECT_EQ(completed, 0);
}

TEST_F(TweenTest, DestroyedSetTargetEndsAValueTween) {
    engine::GameObject* owner = world.CreateGameObject("owner");
    float v = 0.f;
    int completed = 0;
    auto tween = platform::To([&] { return v; }, [&](float x) { v = x; }, 1.f, 1.f)
                     .SetTarget(owner)
                     .OnComplete([&] { ++completed; });
    Steps(2);
    const float seen = v;
    world.DestroyImmediate(owner);
    // Called before any further step, so Complete has to check the target itself and cannot rely
    // on the next update to find it gone. Otherwise v would jump to 1.
    tween.Complete();
    Steps(60);
    EXPECT_EQ(v, seen);
    EXPECT_EQ(completed, 0);
}

// A factory tween watches its object and, once retargeted, its new target
// too: either one destroyed ends it; a target given up no longer counts.
struct RetargetCase {
    const char* name;
    bool backToOwnObject;  // SetTarget(other), then the tween's own object again
    bool destroyOther;
    // True when the destruction must stop the tween, false when it must run to its end and
    // complete.
    bool ends;
};

void PrintTo(const RetargetCase& c, std::ostream* os) {
    *os << c.name;
}

class RetargetTest : public TweenTest, public testing::WithParamInterface<RetargetCase> {};

TEST_P(RetargetTest, EndsWhenWhatItWatchesIsDestroyed) {
    engine::Transform& moved = Make("moved");
    engine::GameObject* other = world.CreateGameObject("other");
    int completed = 0;
    auto tween =
        platform::DOMoveX(moved, 1.f, 0.5f).SetTarget(other).OnComplete([&] { ++completed; });
    // Pointing it back to its own object gives up the other one, which may then be destroyed
    // without effect.
    if (GetParam().backToOwnObject) tween.SetTarget(&moved.gameObject());
    Steps(3);
    const float seen = moved.position().x;
    if (GetParam().destroyOther)
        world.DestroyImmediate(other);
    else
        world.DestroyImmediate(&moved.gameObject());
    Steps(30);
    // Inactive in either case: 33 frames are 0.66 s, past the 0.5 s length, so a surviving tween
    // has finished by now. The completion count tells the two outcomes apart.
    EXPECT_EQ(tween.IsActive(), false);
    EXPECT_EQ(completed, GetParam().ends ? 0 : 1);
    // The position may be read only when the other object was destroyed; in the remaining cases
    // moved refers to a transform that no longer exists.
    if (GetParam().destroyOther) {
        // Stopped where it was, or carried on to the end.
        EXPECT_EQ(moved.position().x, GetParam().ends ? seen : 1.f);
    }
}

// All four pairs of retargeting and destruction. Just one lets the tween live on: the other object
// was given up before it was destroyed.
INSTANTIATE_TEST_SUITE_P(Cases, RetargetTest,
                         testing::Values(RetargetCase{"NewTargetDestroyed", false, true, true},
                                         RetargetCase{"OwnObjectDestroyed", false, false, true},
                                         RetargetCase{"GivenUpTargetDestroyed", true, true, false},
                                         RetargetCase{"OwnObjectAgainDestroyed", true, false,
                                                      true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTest, IntValueCountsDownThroughEveryNumberAndEndsOnTheEnd) {
    int shown = 3;
    std::vector<int> seen;
    platform::To([&] { return shown; },
                 [&](int v) {
                     shown = v;
                     // The setter gets the same whole number in many frames, so repeats in a row
                     // are dropped. What remains shows skipped numbers, and a step back would
                     // appear as an extra entry.
                     if (seen.empty() || seen.back() != v) seen.push_back(v);
                 },
                 0, 3.f);
    // 3.2 s for a 3 s count-down; the extra frames would reveal a value written after the end.
    Steps(160);
    EXPECT_THAT(seen, ElementsAre(3, 2, 1, 0));
    EXPECT_EQ(shown, 0);
}

TEST_F(TweenTest, ValueTweensOfEachKindEndOnTheirEnd) {
    float f = 1.f;
    engine::Vector2 v2(0.f);
    Vector3 v3(1.f, 2.f, 3.f);
    engine::Color c = engine::Color::White();
    int i = 10;
    platform::To([&] { return f; }, [&](float x) { f = x; }, 0.3f, 0.1f);
    platform::To([&] { return v2; }, [&](engine::Vector2 x) { v2 = x; },
                 engine::Vector2(0.1f, -0.7f), 0.1f);
    platform::To([&] { return v3; }, [&](Vector3 x) { v3 = x; }, Vector3(-0.1f, 0.3f, 0.7f), 0.1f);
    platform::To([&] { return c; }, [&](engine::Color x) { c = x; },
                 engine::Color(0.1f, 0.2f, 0.3f, 0.4f), 0.1f);
    // The relative end works for whole numbers too: 10 + 7 = 17.
    platform::To([&] { return i; }, [&](int x) { i = x; }, 7, 0.1f).SetRelative();
    // Five frames are exactly the 0.1 s of all five tweens, and every end is compared without
    // tolerance.
    Steps(5);
    EXPECT_EQ(f, 0.3f);
    EXPECT_EQ(v2, engine::Vector2(0.1f, -0.7f));
    EXPECT_EQ(v3, Vector3(-0.1f, 0.3f, 0.7f));
    EXPECT_EQ(c, engine::Color(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_EQ(i, 17);
}

// A component, since StartRoutine is called on one. The tween has to be assigned before the
// routine starts, because Wait reads the member as soon as it runs.
struct Waiter : engine::Component {
    platform::Tween tween;
    // -1 means still waiting. It cannot be mistaken for a frame, as a routine that need not wait
    // resumes in frame 0.
    std::int64_t resumedFrame = -1;
    engine::Routine Wait() {
        co_await tween.WaitForCompletion();
        resumedFrame = engine::Time::frameCount();
    }
};

TEST_F(TweenTest, RoutineAwaitingCompletionResumesAfterTheTweenEnds) {
    engine::Transform& t = Make();
    auto* waiter = t.gameObject().AddComponent<Waiter>();
    std::int64_t completedFrame = -1;
    waiter->tween = platform::DOFillAmount(t.gameObject().AddComponent<engine::Image>(), 0.f, 0.1f)
                        .OnComplete([&] { completedFrame = engine::Time::frameCount(); });
    waiter->StartRoutine(waiter->Wait());
    // Frame 4 of a tween that lasts five: the routine must still be suspended.
    Steps(4);
    EXPECT_EQ(waiter->resumedFrame, -1);
    // Up to frame 7, so both the completion in frame 5 and the resumption in frame 6 have
    // happened.
    Steps(3);
    EXPECT_EQ(completedFrame, 5);
    // Routines run before tweens in a frame: the wait is over in the next one.
    EXPECT_EQ(waiter->resumedFrame, 6);
}

TEST_F(TweenTest, RoutineAwaitingAKilledOrEndedTweenDoesNotHang) {
    engine::Transform& t = Make();
    auto* killed = t.gameObject().AddComponent<Waiter>();
    auto* ended = t.gameObject().AddComponent<Waiter>();
    killed->tween = platform::DOMoveX(t, 1.f, 10.f);
    ended->tween = platform::Tween();  // an empty handle is over already
    killed->StartRoutine(killed->Wait());
    ended->StartRoutine(ended->Wait());
    // Nothing to wait for, so the routine ran to its end inside StartRoutine, before the first
    // step.
    EXPECT_EQ(ended->resumedFrame, 0);
    Steps(2);
    killed->tween.Kill();
    Steps(2);
    // Killed after frame 2, so the wait ends when routines run in frame 3. The 10 s length no
    // longer matters, and a kill frees the waiter just as a completion would.
    EXPECT_EQ(killed->resumedFrame, 3);
}

TEST_F(TweenTest, HandleOutlivingItsWorldDoesNothing) {
    platform::Tween kept;
    {
        engine::World other;
        // The handle is copied out of the block while the world, its object and the tween end with
        // it.
        kept = platform::DOMoveX(other.CreateGameObject("x")->transform(), 1.f, 1.f);
        EXPECT_TRUE(kept.IsActive());
    }
    // Each setter still returns a handle, so a chain on a dead tween runs through without reaching
    // into the destroyed world.
    kept.SetEase(platform::Ease::Linear).OnComplete([] {}).Kill(true);
    EXPECT_FALSE(kept.IsActive());
    // Ready at once, so a routine awaiting it would go straight on instead of suspending for good.
    EXPECT_TRUE(kept.WaitForCompletion().await_ready());
}

TEST_F(TweenTest, BadInputIsLoggedAndFallsBackSafely) {
    engine::LogCapture capture;
    engine::Transform* none = nullptr;
    auto empty = platform::DOMove(none, Vector3(1.f), 1.f);
    EXPECT_FALSE(empty.IsActive());
    // The empty handle accepts the usual chain, so callers need no check after a failed factory
    // call.
    empty.OnComplete([] {}).Kill(true);
    EXPECT_EQ(capture.Count(engine::LogLevel::Error, "DOMove"), 1u);

    engine::Transform& t = Make();
    int completed = 0;
    // Each negative value gets its own warning and counts as 0, so the tween acts like one of zero
    // length and finishes in the next step.
    platform::DOMoveX(t, 1.f, -2.f).SetDelay(-1.f).OnComplete([&] { ++completed; });
    EXPECT_EQ(capture.Count(engine::LogLevel::Warning, "duration"), 1u);
    EXPECT_EQ(capture.Count(engine::LogLevel::Warning, "delay"), 1u);
    world.Step(kDt);
    EXPECT_EQ(t.position().x, 1.f);  // counts as zero length
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, ThrowingCallbacksAreLoggedAndAThrowingSetterEndsItsTween) {
    engine::LogCapture capture;
    int completed = 0;
    auto broken =
        platform::To([] { return 0.f; }, [](float) { throw std::runtime_error("boom"); }, 1.f, 0.1f)
            .OnComplete([&] { ++completed; });
    engine::Transform& t = Make();
    platform::DOMoveX(t, 1.f, 0.1f)
        .OnUpdate([] { throw std::runtime_error("noisy"); })
        .OnComplete([&] {
            ++completed;
            throw std::runtime_error("late");
        });
    Steps(10);
    EXPECT_FALSE(broken.IsActive());
    EXPECT_EQ(capture.Count(engine::LogLevel::Error, "boom"), 1u);
    EXPECT_EQ(t.position().x, 1.f);  // OnUpdate throwing does not stop the move
    // Both tweens count into the same variable, so 1 means that the move completed and the broken
    // one did not.
    EXPECT_EQ(completed, 1);
    // The exception is caught and logged, and the tween counts as completed all the same; it does
    // not run its callback again.
    EXPECT_EQ(capture.Count(engine::LogLevel::Error, "late"), 1u);
}

TEST_F(TweenTest, FinishedTweensAreDroppedFromTheService) {
    auto& tweens = world.Service<platform::Tweens>();
    engine::Transform& t = Make();
    // Lengths cycle through 0, 0.01, 0.02, 0.03 and 0.04 s, so the tweens end in different frames
    // and are removed while others still run.
    for (int i = 0; i < 50; ++i) platform::DOMoveX(t, 1.f, 0.01f * static_cast<float>(i % 5));
    // Those of zero length are included, since nothing ends before the first step.
    EXPECT_EQ(tweens.ActiveCount(), 50);
    Steps(5);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

}  // namespace
