/*
 * Drives an on-screen joystick through a real World by feeding it pointer states and reading back
 * its direction and handle. The press position becomes the centre and 100 units of drag make a
 * full deflection. Later tests layer the other sources of the direction on top: a scripted value,
 * Reset, the dead zone and hiding the object.
 */
#include "platform/Joystick.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/World.h"

namespace platform {
namespace {

using engine::Input;
using engine::Vector2;

void ExpectNear(const Vector2& a, const Vector2& b) {
    EXPECT_NEAR(a.x, b.x, 1e-5f);
    EXPECT_NEAR(a.y, b.y, 1e-5f);
}

class JoystickTest : public testing::Test {
  protected:
    void SetUp() override {
        auto* go = world.CreateGameObject("Joystick");
        stick = go->AddComponent<Joystick>();
        stick->background =
            world.CreateGameObject("Bg", &go->transform())->AddComponent<engine::RectTransform>();
        stick->handle = world.CreateGameObject("Handle", &go->transform())
                            ->AddComponent<engine::RectTransform>();
    }
    // The pointer state is set before the step, because the stick picks it up while the world
    // updates.
    void Pointer(bool down, Vector2 at) {
        Input::SetPointer(down, at);
        world.Step(0.02f);
    }

    engine::World world;
    // Owned by its game object in world, so it is never deleted here.
    Joystick* stick = nullptr;
};

TEST_F(JoystickTest, DragGivesAClampedDirectionAndReleaseResets) {
    Pointer(true, {300, 200});
    // The press itself counts as a drag with direction zero, and moves the background under the
    // pointer.
    EXPECT_TRUE(stick->isDragging());
    ExpectNear(stick->Direction(), {0, 0});
    ExpectNear(stick->background->anchoredPosition(), {300, 200});

    Pointer(true, {350, 200});  // half the range to the right
    ExpectNear(stick->Direction(), {0.5f, 0});
    EXPECT_FLOAT_EQ(stick->Horizontal(), 0.5f);
    EXPECT_FLOAT_EQ(stick->Vertical(), 0.f);
    ExpectNear(stick->handle->anchoredPosition(), {50, 0});

    Pointer(true, {300 - 300, 200 - 400});  // 5 ranges away: clamped to length 1
    // The offset (-300, -400) has length 500; dividing by it keeps the angle and gives (-0.6,
    // -0.8).
    ExpectNear(stick->Direction(), {-0.6f, -0.8f});
    ExpectNear(stick->handle->anchoredPosition(), {-60, -80});

    Pointer(false, {0, 0});
    EXPECT_FALSE(stick->isDragging());
    ExpectNear(stick->Direction(), {0, 0});
    ExpectNear(stick->handle->anchoredPosition(), {0, 0});

    Pointer(false, {500, 500});  // moving without a press does nothing
    ExpectNear(stick->Direction(), {0, 0});
}

TEST_F(JoystickTest, ScriptedValueWinsWhileSet) {
    Pointer(true, {100, 100});
    Pointer(true, {100, 150});
    stick->SetScripted({3, 4});  // clamped
    ExpectNear(stick->Direction(), {0.6f, 0.8f});
    world.Step(0.02f);  // the held pointer does not override it
    ExpectNear(stick->Direction(), {0.6f, 0.8f});

    stick->ClearScripted();
    // The drag went on underneath: 50 of 100 units up gives 0.5 at once, without a step.
    ExpectNear(stick->Direction(), {0, 0.5f});

    engine::Log::SetEchoToStderr(false);
    engine::LogCapture log;
    stick->SetScripted({std::numeric_limits<float>::quiet_NaN(), 0});
    EXPECT_TRUE(stick->isScripted());
    // A non-finite value counts as a scripted zero. The held drag would give (0, 0.5), so zero
    // shows that the script still wins.
    ExpectNear(stick->Direction(), {0, 0});
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "non-finite"), 1u);
    engine::Log::SetEchoToStderr(true);
}

TEST_F(JoystickTest, ResetZeroesUntilTheNextPress) {
    Pointer(true, {100, 100});
    Pointer(true, {200, 100});
    stick->SetScripted({0, 1});
    stick->Reset();
    EXPECT_FALSE(stick->isScripted());
    ExpectNear(stick->Direction(), {0, 0});
    Pointer(true, {250, 100});  // same drag continues: still zero
    ExpectNear(stick->Direction(), {0, 0});
    // Reset lasts until a release and a new press. The centre is then (250, 100), so 75 units up
    // give 0.75.
    Pointer(false, {250, 100});
    Pointer(true, {250, 100});
    Pointer(true, {250, 175});
    ExpectNear(stick->Direction(), {0, 0.75f});
}

TEST_F(JoystickTest, DeadZoneAndHidingDropTheDirection) {
    stick->deadZone = 0.2f;
    Pointer(true, {0, 0});
    Pointer(true, {10, 10});  // length ~0.14
    ExpectNear(stick->Direction(), {0, 0});
    Pointer(true, {30, 0});
    // Above the dead zone the value passes unscaled; stretching the remaining range would give
    // 0.125.
    ExpectNear(stick->Direction(), {0.3f, 0});

    // The pointer is still down here, so hiding alone has to end the drag.
    stick->gameObject().SetActive(false);
    EXPECT_FALSE(stick->isDragging());
    ExpectNear(stick->Direction(), {0, 0});
}

}  // namespace
}  // namespace platform
