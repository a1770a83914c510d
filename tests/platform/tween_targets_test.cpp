// Tween factories for transforms, UI widgets and materials, and the easing curves.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/UI.h"
#include "engine/World.h"
#include "platform/Tween.h"
#include "support/ProcessState.h"
#include "support/RowName.h"

using engine::Color;
using engine::Vector2;
using engine::Vector3;
using platform::Ease;

namespace {

// Round tween lengths are whole frames at this step: 0.5 s is 25 frames, 0.1 s is 5.
constexpr float kDt = 0.02f;

// Time moves only through world.Step, so each test decides exactly how many frames a tween has
// lived. state_ is declared before world and is therefore built first and destroyed last, after
// the world and its objects are gone.
class TweenTargetsTest : public ::testing::Test {
  protected:
    testing_support::ProcessState state_;
    void Steps(int n, float dt = kDt) {
        for (int i = 0; i < n; ++i) world.Step(dt);
    }
    engine::World world;
};

// ---- transforms: every move ends exactly where asked ----

struct MoveCase {
    std::string name;
    // Returns the handle with the case's own settings already chained, so that the test can still
    // add its OnComplete before the first step.
    std::function<platform::Tween(engine::Transform&)> start;
    // Under a parent at (10, 0, 0), starting at local (0.1, 0.2, 0.3). World
    // tweens are exact in world space, local ones in parent space.
    bool world;
    // Compared with ==, not with a tolerance. Relative cases spell it as a sum such as 0.1f +
    // 0.5f, so that the expected number goes through the same float addition as the tween's end.
    Vector3 end;
};

void PrintTo(const MoveCase& c, std::ostream* os) {
    *os << c.name;
}

class MoveEndTest : public TweenTargetsTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(MoveEndTest, EndsExactlyAndOnlyWhereAsked) {
    engine::GameObject* parent = world.CreateGameObject("parent");
    // The offset parent keeps the two spaces apart: local x 0.1 is world x 10.1, so a tween that
    // wrote in the wrong space would miss its end by 10.
    parent->transform().position(Vector3(10.f, 0.f, 0.f));
    engine::Transform& t = world.CreateGameObject("child", &parent->transform())->transform();
    t.localPosition(Vector3(0.1f, 0.2f, 0.3f));
    int completed = 0;
    GetParam().start(t).OnComplete([&] { ++completed; });
    // That is 0.8 s, so the tween is also stepped for a while after its end; a second completion
    // or a late write would show up below.
    Steps(40);  // every case lasts 0.5 s or less
    EXPECT_EQ(GetParam().world ? t.position() : t.localPosition(), GetParam().end);
    EXPECT_EQ(completed, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Moves, MoveEndTest,
    ::testing::Values(
        MoveCase{"LocalMove",
                 [](engine::Transform& t) {
                     return platform::DOLocalMove(t, Vector3(0.7f, -1.3f, 2.9f), 0.5f);
                 },
                 false, Vector3(0.7f, -1.3f, 2.9f)},
        MoveCase{"LocalMoveY",
                 [](engine::Transform& t) { return platform::DOLocalMoveY(t, 1.25f, 0.3f); }, false,
                 Vector3(0.1f, 1.25f, 0.3f)},
        MoveCase{"LocalMoveZ",
                 [](engine::Transform& t) { return platform::DOLocalMoveZ(t, -2.f, 0.3f); }, false,
                 Vector3(0.1f, 0.2f, -2.f)},
        MoveCase{"LocalMoveXRelative",
                 [](engine::Transform& t) {
                     // The 0.5 is a distance here: the start 0.1 is read and the move ends at 0.1
                     // + 0.5, with y and z left alone.
                     return platform::DOLocalMoveX(t, 0.5f, 0.3f).SetRelative();
                 },
                 false, Vector3(0.1f + 0.5f, 0.2f, 0.3f)},
        MoveCase{"WorldMoveY", [](engine::Transform& t) { return platform::DOMoveY(t, 2.f, 0.5f); },
                 true, Vector3(10.1f, 2.f, 0.3f)},
        MoveCase{"WorldMoveYRelativeLinear",
                 [](engine::Transform& t) {
                     // 0.075 s is not a whole number of frames: three make 0.06 s and the fourth
                     // 0.08 s. The last frame overshoots the length and must still land on the
                     // end.
                     return platform::DOMoveY(t, 0.75f, 0.075f).SetRelative().SetEase(Ease::Linear);
                 },
                 true, Vector3(10.1f, 0.2f + 0.75f, 0.3f)},
        MoveCase{"LocalJump",
                 [](engine::Transform& t) {
                     return platform::DOLocalJump(t, Vector3(0.f, 0.09f, 0.f), 0.75f, 1, 0.2f);
                 },
                 false, Vector3(0.f, 0.09f, 0.f)},
        MoveCase{"LocalJumpOutBack",
                 [](engine::Transform& t) {
                     // OutBack runs past 1 on its way (1.0877 half way through), so this shows
                     // that the overshoot and three arcs leave nothing behind at the end.
                     return platform::DOLocalJump(t, Vector3(1.f, 0.f, -1.f), 2.5f, 3, 0.4f)
                         .SetEase(Ease::OutBack);
                 },
                 false, Vector3(1.f, 0.f, -1.f)},
        MoveCase{"Shake",
                 [](engine::Transform& t) {
                     // A shake has no destination; it must come back to the start, so the expected
                     // end is the local position set by the test.
                     return platform::DOShakePosition(t, 0.5f, Vector3(0.f, 0.5f, 0.f), 10, 0.f,
                                                      true);
                 },
                 false, Vector3(0.1f, 0.2f, 0.3f)},
        MoveCase{"RandomShake",
                 [](engine::Transform& t) {
                     return platform::DOShakePosition(t, 0.5f, 1.f, 30, 180.f, false);
                 },
                 false, Vector3(0.1f, 0.2f, 0.3f)}),
    [](const auto& info) { return info.param.name; });

TEST_F(TweenTargetsTest, WorldMoveAndJumpEndExactlyAtTheWorldPoint) {
    engine::Transform& a = world.CreateGameObject("a")->transform();
    engine::Transform& b = world.CreateGameObject("b")->transform();
    a.position(Vector3(0.3f, 0.1f, 0.7f));
    platform::DOMove(a, Vector3(2.17f, 12.65f, -22.31f), 0.5f);
    platform::DOJump(b, Vector3(-0.3f, 0.2f, 1.9f), 3.5f, 1, 0.5f);
    // Exactly the 25 frames of 0.5 s, with no frame to spare: a tween that needed one more because
    // of summed float error would fail here.
    Steps(25);
    EXPECT_EQ(a.position(), Vector3(2.17f, 12.65f, -22.31f));
    EXPECT_EQ(b.position(), Vector3(-0.3f, 0.2f, 1.9f));
}

TEST_F(TweenTargetsTest, JumpArcsRiseByThePowerAboveTheLine) {
    engine::Transform& one = world.CreateGameObject("one")->transform();
    engine::Transform& two = world.CreateGameObject("two")->transform();
    platform::DOJump(one, Vector3(4.f, 1.f, 0.f), 2.f, 1, 1.f).SetEase(Ease::Linear);
    platform::DOJump(two, Vector3(4.f, 0.f, 0.f), 2.f, 2, 1.f).SetEase(Ease::Linear);
    // 13 frames are 0.26 s. With two arcs in 1 s each lasts 0.5 s, so the first one is 0.52
    // through, a little past its top; that is why the height is checked to 0.01 and not to 1e-4.
    Steps(13);  // a quarter
    EXPECT_NEAR(two.position().y, 2.f, 0.01f);
    Steps(12);  // half way
    EXPECT_NEAR(one.position().x, 2.f, 1e-4f);
    EXPECT_NEAR(one.position().y, 0.5f + 2.f, 1e-4f);  // line height 0.5 plus the arc
    EXPECT_NEAR(two.position().y, 0.f, 1e-4f);         // between the two arcs
    Steps(25);
    EXPECT_EQ(one.position(), Vector3(4.f, 1.f, 0.f));
}

TEST_F(TweenTargetsTest, ZeroJumpsCountAsOneWithAWarning) {
    engine::LogCapture capture;
    engine::Transform& t = world.CreateGameObject("t")->transform();
    platform::DOJump(t, Vector3(1.f, 0.f, 0.f), 1.f, 0, 1.f).SetEase(Ease::Linear);
    // One step covers half of the 1 s, the top of a single arc. The line from start to end is
    // flat, so the height there is the power itself, 1.
    world.Step(0.5f);
    EXPECT_NEAR(t.position().y, 1.f, 1e-4f);
    EXPECT_EQ(capture.Count(engine::LogLevel::Warning, "jumps"), 1u);
}

// ---- shake ----

std::vector<Vector3> ShakeTrack(engine::World& world, float randomness) {
    engine::Transform& t = world.CreateGameObject("shaken")->transform();
    t.position(Vector3(1.f, 2.f, 3.f));
    platform::DOShakePosition(t, 0.5f, Vector3(0.f, 0.5f, 0.f), 10, randomness, true);
    std::vector<Vector3> track;
    // 26 steps are one more than the 25 of the 0.5 s shake, so the last entry is taken after the
    // end and has to be the start position again.
    for (int i = 0; i < 26; ++i) {
        world.Step(kDt);
        track.push_back(t.position());
    }
    return track;
}

TEST_F(TweenTargetsTest, ShakeWithoutRandomnessRepeatsExactlyAndDrawsNoRandomNumber) {
    engine::Random::InitState(11);
    const auto first = ShakeTrack(world, 0.f);
    // The first number drawn after the shake. Had the shake drawn any itself, this would not be
    // the first number of seed 11, and the comparison after reseeding below would fail.
    const float nextDraw = engine::Random::value();
    engine::Random::InitState(999);  // a different generator state must not matter
    // A second world gives the repeat the same beginning as the first run: no frames passed and no
    // other tweens alive.
    engine::World other;
    const auto second = ShakeTrack(other, 0.f);
    EXPECT_EQ(first, second);
    engine::Random::InitState(11);
    EXPECT_EQ(engine::Random::value(), nextDraw);

    float highest = 0.f, lowest = 0.f;
    for (const Vector3& p : first) {
        EXPECT_EQ(p.x, 1.f);  // strength on the vertical axis only
        EXPECT_EQ(p.z, 3.f);
        // Offsets from the resting height of 2; starting both at 0 means that a shake to one side
        // only leaves the other at 0 and fails the limits below.
        highest = std::max(highest, p.y - 2.f);
        lowest = std::min(lowest, p.y - 2.f);
    }
    EXPECT_GT(highest, 0.25f);  // it really shakes, both ways, within the strength
    EXPECT_LT(lowest, -0.1f);
    EXPECT_LE(highest, 0.5f);
    EXPECT_EQ(first.back(), Vector3(1.f, 2.f, 3.f));
}

TEST_F(TweenTargetsTest, RandomShakeFollowsTheSeed) {
    engine::Random::InitState(5);
    const auto first = ShakeTrack(world, 90.f);
    // The generator is shared by the whole process, not held by a world, so it has to be seeded
    // again right before each track.
    engine::Random::InitState(5);
    engine::World other;
    const auto second = ShakeTrack(other, 90.f);
    engine::Random::InitState(6);
    engine::World third;
    const auto different = ShakeTrack(third, 90.f);
    EXPECT_EQ(first, second);
    // Without this a shake that ignored its randomness would pass, as it would give equal tracks
    // for any seed.
    EXPECT_NE(first, different);
    EXPECT_EQ(first.back(), Vector3(1.f, 2.f, 3.f));
}

TEST_F(TweenTargetsTest, ShakeRandomnessOutOfRangeIsClampedWithAWarning) {
    engine::LogCapture capture;
    engine::Transform& t = world.CreateGameObject("t")->transform();
    platform::DOShakePosition(t, 0.2f, 1.f, 10, 400.f);
    // 15 frames for a shake of 10. The warning is counted after all of them, so it must come once
    // for the tween and not once per frame.
    Steps(15);
    EXPECT_EQ(t.position(), Vector3(0.f));
    EXPECT_EQ(capture.Count(engine::LogLevel::Warning, "randomness"), 1u);
}

TEST_F(TweenTargetsTest, VeryLongShakeIsCappedWithAWarningAndStillEndsAtTheStart) {
    engine::LogCapture capture;
    engine::Transform& t = world.CreateGameObject("t")->transform();
    t.localPosition(Vector3(0.5f, 0.f, 0.f));
    auto shake = platform::DOShakePosition(t, 1e7f, 1.f, 10, 0.f);
    // Checked before any step: the limit is applied inside the factory call, when the swings are
    // laid out.
    EXPECT_EQ(capture.Count(engine::LogLevel::Warning, "swings"), 1u);
    Steps(3);
    // Completing is the only practical way to the end: 1e7 s would take 500 million steps of 0.02
    // s.
    shake.Complete();
    EXPECT_EQ(t.localPosition(), Vector3(0.5f, 0.f, 0.f));
}

// ---- rotation and scale ----

float AngleBetween(const engine::Quaternion& a, const engine::Quaternion& b) {
    // q and -q are the same rotation, so the sign of the dot product is dropped; otherwise equal
    // rotations could read as 360 degrees apart. The cap at 1 matters because rounding can push
    // the product slightly above it, where acos gives NaN. The result is doubled since a
    // quaternion holds half the angle.
    const float d = std::min(1.f, std::abs(glm::dot(a, b)));
    return glm::degrees(2.f * std::acos(d));
}

TEST_F(TweenTargetsTest, LocalRotateTakesTheShortWayAndEndsOnTheEulerRotation) {
    engine::Transform& door = world.CreateGameObject("door")->transform();
    platform::DOLocalRotate(door, Vector3(0.f, 170.f, 0.f), 0.5f).SetEase(Ease::Linear);
    Steps(13);
    // 13 of 25 frames at constant speed are 0.52 of the way, and 0.52 * 170 = 88.4 degrees.
    EXPECT_NEAR(AngleBetween(door.localRotation(), engine::Euler(0.f, 88.4f, 0.f)), 0.f, 0.05f);
    Steps(12);
    // This compares the four components, so even the same rotation stored as -q would fail. The
    // tween has to finish on the very quaternion that Euler gives, not on the last interpolated
    // one.
    EXPECT_EQ(door.localRotation(), engine::Euler(0.f, 170.f, 0.f));
    // 170 -> -90 is 100 degrees on through 180, not 260 back.
    platform::DOLocalRotate(door, Vector3(0.f, -90.f, 0.f), 0.5f).SetEase(Ease::Linear);
    Steps(13);
    // 0.52 of the 100 degrees is 52, and 170 + 52 = 222. The long way back would be near 35
    // degrees at this moment.
    EXPECT_NEAR(AngleBetween(door.localRotation(), engine::Euler(0.f, 222.f, 0.f)), 0.f, 0.05f);
    Steps(12);
    EXPECT_EQ(door.localRotation(), engine::Euler(0.f, -90.f, 0.f));
}

TEST_F(TweenTargetsTest, WorldRotateAndScaleEndExactly) {
    engine::GameObject* parent = world.CreateGameObject("parent");
    parent->transform().localRotation(engine::Euler(0.f, 30.f, 0.f));
    engine::Transform& t = world.CreateGameObject("t", &parent->transform())->transform();
    // The target is a world rotation under a parent turned by 30 degrees, so the local one has to
    // become 60. The world value is then put together again from both, hence the angle tolerance
    // below; the scale is local and can be compared exactly.
    platform::DORotate(t, Vector3(0.f, 90.f, 0.f), 0.1f);
    platform::DOScale(t, 2.f, 0.1f);
    Steps(5);
    EXPECT_NEAR(AngleBetween(t.rotation(), engine::Euler(0.f, 90.f, 0.f)), 0.f, 0.05f);
    EXPECT_EQ(t.localScale(), Vector3(2.f));
}

// ---- UI and materials ----

TEST_F(TweenTargetsTest, UiTweensEndExactlyAndTouchOnlyTheirChannel) {
    engine::GameObject* go = world.CreateGameObject("ui");
    auto* fill = go->AddComponent<engine::Image>();
    // The fade and the colour tween each get an image of their own. On a shared one both would
    // write alpha, and neither result could be told from the other's.
    auto* faded = world.CreateGameObject("faded")->AddComponent<engine::Image>();
    auto* text = go->AddComponent<engine::Text>();
    auto* group = go->AddComponent<engine::CanvasGroup>();
    auto* mesh = go->AddComponent<engine::Renderer>();
    auto* tinted = world.CreateGameObject("tinted")->AddComponent<engine::Image>();
    auto* rect = go->AddComponent<engine::RectTransform>();
    fill->fillAmount(0.f);
    faded->color(Color(0.2f, 0.4f, 0.6f, 1.f));
    text->color(Color(0.1f, 0.1f, 0.1f, 1.f));
    group->alpha(0.f);
    // Starts at alpha 0 with three different colour channels, so a fade that rewrote the whole
    // colour would be noticed.
    mesh->material().color(Color(1.f, 0.5f, 0.25f, 0.f));
    rect->anchoredPosition(Vector2(30.f, 40.f));

    platform::DOFillAmount(fill, 0.35f, 0.75f);
    platform::DOFade(faded, 0.3f, 0.75f);
    platform::DOFade(text, 0.f, 0.75f);
    platform::DOFade(group, 1.f, 0.75f);
    platform::DOFade(mesh, 1.f, 0.75f);
    platform::DOColor(tinted, Color(0.9f, 0.1f, 0.3f, 0.7f), 0.6f);
    platform::DOAnchorPosY(rect, 41.5f, 0.4f);
    // 38 frames are 0.76 s, the first whole frame past the longest tween of 0.75 s.
    Steps(38);

    EXPECT_EQ(fill->fillAmount(), 0.35f);
    EXPECT_EQ(faded->color(), Color(0.2f, 0.4f, 0.6f, 0.3f));
    EXPECT_EQ(text->color(), Color(0.1f, 0.1f, 0.1f, 0.f));
    EXPECT_EQ(group->alpha(), 1.f);
    EXPECT_EQ(mesh->material().color(), Color(1.f, 0.5f, 0.25f, 1.f));
    EXPECT_EQ(tinted->color(), Color(0.9f, 0.1f, 0.3f, 0.7f));
    // Only y was tweened; x must still be the 30 set above.
    EXPECT_EQ(rect->anchoredPosition(), Vector2(30.f, 41.5f));
}

TEST_F(TweenTargetsTest, AnchorPosWithInOutBackOvershootsAndSettles) {
    auto* rect = world.CreateGameObject("handle")->AddComponent<engine::RectTransform>();
    rect->anchoredPosition(Vector2(20.f, 5.f));
    platform::DOAnchorPos(rect, Vector2(-20.f, 5.f), 0.4f).SetEase(Ease::InOutBack);
    float lowest = 0.f, highest = 20.f;
    for (int i = 0; i < 20; ++i) {
        // The extremes are sampled every frame because the overshoot is gone by the end. The path
        // is 40 long and the curve gives about -0.093 at 0.2 and 1.093 at 0.8, so x peaks near
        // 23.7 in frame 4 and dips to about -23.7 in frame 16.
        world.Step(kDt);
        lowest = std::min(lowest, rect->anchoredPosition().x);
        highest = std::max(highest, rect->anchoredPosition().x);
    }
    EXPECT_LT(lowest, -20.5f);  // past the end before settling
    EXPECT_GT(highest, 20.5f);  // and back beyond the start at first
    EXPECT_EQ(rect->anchoredPosition(), Vector2(-20.f, 5.f));
}

TEST_F(TweenTargetsTest, KillingAnImagesTweensStopsEveryFillOnIt) {
    auto* bar = world.CreateGameObject("bar")->AddComponent<engine::Image>();
    auto* other = world.CreateGameObject("other")->AddComponent<engine::Image>();
    bar->fillAmount(0.f);
    other->fillAmount(0.f);
    int emptied = 0;
    platform::DOFillAmount(other, 1.f, 1.5f);
    for (int i = 0; i < 10; ++i) {  // a new fill each step, as a count-down bar does
        // Starting a fill does not replace the earlier one: they pile up on the same image and all
        // write to it.
        platform::DOFillAmount(bar, 1.f, 1.5f).OnComplete([&] { ++emptied; });
        world.Step(kDt);
    }
    // Only 0.2 s have passed and each fill takes 1.5 s, so none has ended by itself and all ten
    // are counted. The fill on the other image is not among them.
    EXPECT_EQ(platform::KillTweensOf(bar), 10);
    bar->fillAmount(0.f);
    // 2 s, longer than any fill. One survivor would lift the bar from 0 again, while the other
    // image reaching 1 shows that tweens in general kept running.
    Steps(100);
    EXPECT_EQ(bar->fillAmount(), 0.f);
    EXPECT_EQ(emptied, 0);
    EXPECT_EQ(other->fillAmount(), 1.f);
}

TEST_F(TweenTargetsTest, NullWidgetIsLoggedAndGivesAnEmptyHandle) {
    engine::LogCapture capture;
    engine::Ref<engine::Image> gone;
    // The caller still gets a handle it can use without a check; it merely reports that nothing is
    // active.
    auto t = platform::DOFillAmount(gone, 1.f, 1.f);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(capture.Count(engine::LogLevel::Error, "DOFillAmount"), 1u);
}

// ---- easing curves ----

struct EaseCase {
    Ease ease;
    float t;
    float expected;
};

std::string RowName(const EaseCase& c) {
    // Gives names such as a curve followed by its input, which must be unique within the suite.
    // EaseName is found through the namespace of its argument, while the float overload of RowName
    // needs its qualifier because this function hides it.
    return std::string(EaseName(c.ease)) + "_at_" + testing_support::RowName(c.t);
}

void PrintTo(const EaseCase& c, std::ostream* os) {
    *os << RowName(c);
}

class EaseTest : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseTest, KnownValues) {
    const auto& c = GetParam();
    EXPECT_NEAR(platform::Evaluate(c.ease, c.t), c.expected, 1e-4f) << platform::EaseName(c.ease);
}

// Values follow from the formulas: InOutQuad at 0.75 is 1 - 2 * 0.25 * 0.25 = 0.875, and
// InOutCubic at 0.25 is 4 * 0.25^3 = 0.0625. InBack and OutBack mirror each other, so their values
// at 0.5 add up to 1. The last two rows lie outside 0..1 and must be clamped: -1 gives 0 and 2
// gives 1.
INSTANTIATE_TEST_SUITE_P(
    Curves, EaseTest,
    ::testing::Values(
        EaseCase{Ease::Linear, 0.3f, 0.3f}, EaseCase{Ease::InQuad, 0.5f, 0.25f},
        EaseCase{Ease::OutQuad, 0.5f, 0.75f}, EaseCase{Ease::InOutQuad, 0.25f, 0.125f},
        EaseCase{Ease::InOutQuad, 0.75f, 0.875f}, EaseCase{Ease::OutCubic, 0.5f, 0.875f},
        EaseCase{Ease::InOutCubic, 0.25f, 0.0625f}, EaseCase{Ease::InOutSine, 0.5f, 0.5f},
        EaseCase{Ease::InOutSine, 0.25f, 0.1464466f}, EaseCase{Ease::OutSine, 0.5f, 0.7071068f},
        EaseCase{Ease::OutBack, 0.5f, 1.0876975f}, EaseCase{Ease::InBack, 0.5f, -0.0876975f},
        EaseCase{Ease::InOutBack, 0.2f, -0.0925557f}, EaseCase{Ease::InOutBack, 0.8f, 1.0925557f},
        EaseCase{Ease::InOutBack, 0.5f, 0.5f}, EaseCase{Ease::OutQuad, -1.f, 0.f},
        EaseCase{Ease::OutBack, 2.f, 1.f}),
    [](const auto& info) { return RowName(info.param); });

TEST(EaseEnds, EveryCurveStartsAtZeroAndEndsAtOneExactly) {
    // Walks the enum by number, so it relies on values without gaps from 0 and on InOutBack being
    // the last one. A curve added behind it is not covered until this bound moves.
    for (int i = 0; i <= static_cast<int>(Ease::InOutBack); ++i) {
        const auto ease = static_cast<Ease>(i);
        // Exact on purpose: the move tests compare end positions with ==, and a curve ending at
        // 0.9999999 would be off by a rounding error.
        EXPECT_EQ(platform::Evaluate(ease, 0.f), 0.f) << platform::EaseName(ease);
        EXPECT_EQ(platform::Evaluate(ease, 1.f), 1.f) << platform::EaseName(ease);
        // Comparisons with NaN are all false, so a plain clamp may let it through; it has to count
        // as the start, or it would spread into positions.
        EXPECT_EQ(platform::Evaluate(ease, std::nanf("")), 0.f) << platform::EaseName(ease);
    }
    EXPECT_EQ(platform::kDefaultEase, Ease::OutQuad);
}

}  // namespace
