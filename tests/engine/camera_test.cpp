/*
 * Checks how Camera maps points between world, screen and viewport, and how Camera::main()
 * chooses. Most expected pixels follow from the default 1080 by 1920 screen, whose centre is (540,
 * 960); y grows upwards and z carries the depth along the camera's forward axis. The screen size
 * is reached through static Screen calls as well as through a camera, so a change made on one side
 * shows on the other.
 */
#include "engine/Camera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/Log.h"
#include "engine/World.h"
#include "support/ProcessState.h"

using engine::Camera;
using engine::Vector3;
using engine::World;

namespace {

constexpr float kTol = 1e-2f;  // pixels

class CameraTest : public ::testing::Test {
  protected:
    // Declared before world, so it is constructed first and destroyed after it.
    testing_support::ProcessState state_;
    Camera* Make(const char* name, const Vector3& pos = Vector3(0.f),
                 const Vector3& euler = Vector3(0.f)) {
        engine::GameObject* go = world.CreateGameObject(name);
        go->transform().position(pos);
        go->transform().eulerAngles(euler);
        return go->AddComponent<Camera>();
    }
    World world;
};

// x and y are pixels and get the loose tolerance; z is a depth in world units and is held tighter.
void ExpectNear(const Vector3& got, const Vector3& want) {
    EXPECT_NEAR(got.x, want.x, kTol);
    EXPECT_NEAR(got.y, want.y, kTol);
    EXPECT_NEAR(got.z, want.z, 1e-4f);
}

TEST_F(CameraTest, DefaultScreenIsPortrait) {
    Camera* cam = Make("Main Camera");
    EXPECT_EQ(cam->pixelWidth(), 1080);
    EXPECT_EQ(cam->pixelHeight(), 1920);
    EXPECT_EQ(engine::Screen::width(), 1080);
    EXPECT_EQ(engine::Screen::height(), 1920);
}

TEST_F(CameraTest, PointStraightAheadLandsInTheCentre) {
    // A rotated, displaced camera: the point 5 m along its forward.
    Camera* cam = Make("Main Camera", Vector3(2.f, 10.f, -20.f), Vector3(50.f, 30.f, 0.f));
    Vector3 ahead = cam->transform().position() + cam->transform().forward() * 5.f;
    ExpectNear(cam->WorldToScreenPoint(ahead), Vector3(540.f, 960.f, 5.f));
}

TEST_F(CameraTest, EdgesOfTheFieldOfViewLandOnTheScreenEdges) {
    Camera* cam = Make("Main Camera");
    cam->fieldOfView(60.f);
    const float d = 10.f;
    // The field of view is the full vertical angle, so half of 60 degrees is used: 10 * tan(30) is
    // about 5.77. The half width follows from the aspect ratio, about 3.25.
    const float halfH = d * std::tan(glm::radians(30.f));
    const float halfW = halfH * 1080.f / 1920.f;
    ExpectNear(cam->WorldToScreenPoint(Vector3(0.f, halfH, d)), Vector3(540.f, 1920.f, d));
    ExpectNear(cam->WorldToScreenPoint(Vector3(0.f, -halfH, d)), Vector3(540.f, 0.f, d));
    ExpectNear(cam->WorldToScreenPoint(Vector3(halfW, 0.f, d)), Vector3(1080.f, 960.f, d));
    ExpectNear(cam->WorldToScreenPoint(Vector3(-halfW, halfH, d)), Vector3(0.f, 1920.f, d));
}

TEST_F(CameraTest, RightOfTheCameraIsRightOnScreen) {
    // Camera turned to face +X: world -Z is then on its right.
    Camera* cam = Make("Main Camera", Vector3(0.f), Vector3(0.f, 90.f, 0.f));
    // The point is 10 ahead and 1 to the right. Its depth is the 10 along forward, not the
    // distance of about 10.05.
    Vector3 p = cam->WorldToScreenPoint(Vector3(10.f, 0.f, -1.f));
    EXPECT_GT(p.x, 540.f);
    EXPECT_NEAR(p.y, 960.f, kTol);
    EXPECT_NEAR(p.z, 10.f, 1e-4f);
}

TEST_F(CameraTest, PointBehindIsMirroredWithNegativeDepth) {
    Camera* cam = Make("Main Camera");
    Vector3 front = cam->WorldToScreenPoint(Vector3(1.f, 1.f, 10.f));
    // Dividing by a negative depth flips both offsets about the centre, so front and back add up
    // to 1080 in x and 1920 in y.
    Vector3 back = cam->WorldToScreenPoint(Vector3(1.f, 1.f, -10.f));
    EXPECT_LT(back.z, 0.f);
    EXPECT_NEAR(back.x, 1080.f - front.x, kTol);
    EXPECT_NEAR(back.y, 1920.f - front.y, kTol);
}

TEST_F(CameraTest, PointInTheCameraPlaneStaysFinite) {
    Camera* cam = Make("Main Camera");
    // The depth is zero here, where a plain perspective divide would not be finite.
    Vector3 p = cam->WorldToScreenPoint(Vector3(1.f, 0.f, 0.f));
    EXPECT_TRUE(std::isfinite(p.x));
    EXPECT_TRUE(std::isfinite(p.y));
}

TEST_F(CameraTest, ScreenRoundTripAndViewport) {
    Camera* cam = Make("Main Camera", Vector3(1.f, 2.f, 3.f), Vector3(20.f, -40.f, 0.f));
    cam->SetScreenSize(800, 600);
    Vector3 world(4.f, -1.f, 12.f);
    Vector3 screen = cam->WorldToScreenPoint(world);
    Vector3 back = cam->ScreenToWorldPoint(screen);
    EXPECT_NEAR(glm::length(back - world), 0.f, 1e-3f);
    // 400 / 800 is 0.5 and 150 / 600 is 0.25; the depth passes through unchanged.
    Vector3 vp = cam->ScreenToViewportPoint(Vector3(400.f, 150.f, 7.f));
    ExpectNear(vp, Vector3(0.5f, 0.25f, 7.f));
    EXPECT_EQ(engine::Screen::height(), 600);
}

TEST_F(CameraTest, BadResolutionIsRefused) {
    engine::LogCapture log;
    // One bad dimension refuses the whole call, so the width stays 1080.
    engine::Screen::SetResolution(0, 100);
    EXPECT_EQ(engine::Screen::width(), 1080);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "resolution"), 1u);
}

TEST_F(CameraTest, MainIsTheFirstNamedOrMarkedEnabledCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    // Created before the named camera, which is why it wins later, once both qualify.
    Camera* other = Make("Route Camera");
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* named = Make("Main Camera");
    EXPECT_EQ(Camera::main(), named);
    named->enabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
    other->isMainCamera = true;
    EXPECT_EQ(Camera::main(), other);
    named->enabled(true);
    EXPECT_EQ(Camera::main(), other);  // first in hierarchy order
    other->gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), named);
    // The other camera is still hidden, so no candidate remains.
    world.DestroyImmediate(&named->gameObject());
    EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
