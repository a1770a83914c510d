// The screen-edge indicator against a real camera projection.
#include "ui/Error.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"

namespace {

using engine::Vector3;

constexpr float kDt = 0.02f;

struct IndicatorCase {
    const char* name;
    int width, height;
    bool isTut;
    Vector3 target;  // world; the camera stands at the origin looking along +z
    Vector3 goal;    // screen pixels
    float arrow;     // signed degrees about the screen normal; 0 is upright
    float arrowTol = 0.01f;
};
void PrintTo(const IndicatorCase& c, std::ostream* os) {
    *os << c.name;
}

class ErrorIndicator : public testing::Test {
  protected:
    void SetUp() override {
        engine::Log::SetEchoToStderr(false);
        camera_ = world_.CreateGameObject("Main Camera")->AddComponent<engine::Camera>();
        target_ = world_.CreateGameObject("Customer");
        engine::GameObject* ui = world_.CreateGameObject("Indicator");
        ui->SetActive(false);  // editor data first, as a scene would have it
        arrow_ = world_.CreateGameObject("Arrow", &ui->transform());
        indicator_ = ui->AddComponent<Error>();
        indicator_->cus = target_;
        indicator_->arrow = arrow_;
    }
    void TearDown() override { engine::Log::SetEchoToStderr(true); }

    void Show(bool isTut = false) {
        indicator_->isTut = isTut;
        indicator_->gameObject().SetActive(true);
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) world_.Step(kDt);
    }
    float ArrowAngle() const {
        // Euler angles come back in [0, 360); the indicator turns within ±180.
        float z = arrow_->transform().eulerAngles().z;
        return z > 180.f ? z - 360.f : z;
    }
    Vector3 Position() const { return indicator_->transform().position(); }

    engine::World world_;
    engine::Camera* camera_ = nullptr;
    engine::GameObject* target_ = nullptr;
    engine::GameObject* arrow_ = nullptr;
    Error* indicator_ = nullptr;
};

class IndicatorGoal : public ErrorIndicator, public testing::WithParamInterface<IndicatorCase> {};

TEST_P(IndicatorGoal, SettlesOnItsGoalWithTheArrowTurned) {
    const IndicatorCase& c = GetParam();
    camera_->SetScreenSize(c.width, c.height);
    target_->transform().position(c.target);
    Show(c.isTut);
    Steps(100);  // two seconds: twenty smoothing times

    EXPECT_NEAR(Position().x, c.goal.x, 0.5f);
    EXPECT_NEAR(Position().y, c.goal.y, 0.5f);
    EXPECT_FLOAT_EQ(Position().z, 0.f);
    // Compared on the circle: 180 and -180 are the same turn.
    EXPECT_NEAR(std::remainder(ArrowAngle() - c.arrow, 360.f), 0.f, c.arrowTol);
}

// On 1080 x 1920 the offset is (0, 192) and the margin 96. A point 10 m ahead
// spans ±5.77 m up and down and ±3.25 m across.
const float kBehindArrow = static_cast<float>(std::acos(1056.0 / std::hypot(444.0, 1056.0)) *
                                              180.0 / 3.14159265358979323846);
INSTANTIATE_TEST_SUITE_P(
    Targets, IndicatorGoal,
    testing::Values(
        IndicatorCase{"CentreInFrontSitsAboveIt", 1080, 1920, false, {0, 0, 10}, {540, 1152, 0}, 0},
        // Off the left edge: held at x = m, at the target's own height (no offset),
        // the arrow turned clockwise to point left.
        IndicatorCase{
            "LeftOffScreenSticksToTheLeftEdge", 1080, 1920, false, {-20, 0, 10}, {96, 960, 0}, -90},
        IndicatorCase{"RightOffScreenSticksToTheRightEdge",
                      1080,
                      1920,
                      false,
                      {20, 0, 10},
                      {984, 960, 0},
                      90},
        // Above the top: the offset would push it further out, so it is taken out
        // and the point is held below the top margin; the arrow points up.
        IndicatorCase{"AboveTheTopIsHeldUnderTheTopEdge",
                      1080,
                      1920,
                      false,
                      {0, 30, 10},
                      {540, 1824, 0},
                      180,
                      0.01f},
        // Behind the camera the projection mirrors: a target behind and to the
        // right comes out left of the centre, so the goal is the bottom-right corner.
        IndicatorCase{"BehindMirroredLeftGoesBottomRight",
                      1080,
                      1920,
                      false,
                      {2, 0, -10},
                      {984, 96, 0},
                      kBehindArrow,
                      0.05f},
        IndicatorCase{"BehindMirroredRightGoesBottomLeft",
                      1080,
                      1920,
                      false,
                      {-2, 0, -10},
                      {96, 96, 0},
                      -kBehindArrow,
                      0.05f},
        // The tutorial margin is 200 pixels whatever the screen.
        IndicatorCase{"TutorialMarginOnALandscapeScreen",
                      1920,
                      1080,
                      true,
                      {-40, 0, 10},
                      {200, 540, 0},
                      -90}),
    [](const testing::TestParamInfo<IndicatorCase>& info) { return info.param.name; });

TEST_F(ErrorIndicator, FirstFrameSetsOffsetAndMarginFromTheScreenHeight) {
    camera_->SetScreenSize(1080, 1919);  // integer division: 191 and 95
    target_->transform().position({0, 0, 10});
    Show();
    Steps(1);
    EXPECT_EQ(indicator_->offset, Vector3(0, 191, 0));
    EXPECT_FLOAT_EQ(indicator_->minDis, 95.f);
}

TEST_F(ErrorIndicator, EasesTowardsTheGoalWithoutJumping) {
    target_->transform().position({-20, 0, 10});
    Show();
    Steps(1);  // first frame: Start, then the first eased step from the origin
    const float first = Position().x;
    EXPECT_GT(first, 0.f);
    EXPECT_LT(first, 96.f);
    Steps(100);
    EXPECT_NEAR(Position().x, 96.f, 0.5f);
    // A goal that moves on screen is followed: the target walks in front.
    target_->transform().position({0, 0, 10});
    Steps(1);
    EXPECT_LT(Position().x, 540.f);
    EXPECT_EQ(ArrowAngle(), 0.f);
    Steps(100);
    EXPECT_NEAR(Position().x, 540.f, 0.5f);
    EXPECT_NEAR(Position().y, 1152.f, 0.5f);
}

TEST_F(ErrorIndicator, DisablingPutsItOnTheTarget) {
    target_->transform().position({-20, 0, 10});
    Show();
    Steps(10);
    indicator_->enabled(false);
    EXPECT_EQ(Position(), Vector3(-20, 0, 10));
}

TEST_F(ErrorIndicator, WithoutTargetOrCameraItStaysPut) {
    Show();
    indicator_->cus = nullptr;
    Steps(5);
    EXPECT_EQ(Position(), Vector3(0.f));
    indicator_->cus = target_;
    target_->transform().position({-20, 0, 10});
    world_.DestroyImmediate(&camera_->gameObject());
    Steps(5);
    EXPECT_EQ(Position(), Vector3(0.f));
}

}  // namespace
