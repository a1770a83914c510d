/*
 * Steers an overlay marker towards a world target. Start derives the offset and margin from the
 * screen height, and Update has GoalFor turn the target's position into a screen point and arrow
 * angle, then smooths the marker towards that point. GoalFor changes no member, so the only state
 * carried between frames is the position and the smoothing velocity.
 */
#include "ui/Error.h"

#include <algorithm>
#include <cmath>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Smooth.h"

namespace {

// Degrees between two vectors; 0 when either is (nearly) zero.
float AngleBetween(const engine::Vector3& a, const engine::Vector3& b) {
    const double product = std::sqrt(static_cast<double>(glm::dot(a, a))) *
                           std::sqrt(static_cast<double>(glm::dot(b, b)));
    if (product < 1e-15) return 0.f;
    // Rounding can push the quotient just past 1 or -1, where acos would return NaN.
    const double cosine = std::clamp(static_cast<double>(glm::dot(a, b)) / product, -1.0, 1.0);
    return static_cast<float>(std::acos(cosine) * 180.0 / 3.14159265358979323846);
}

// The lower bound is tested first, so a screen narrower than two margins
// still gives one definite point.
float ClampTo(float v, float lo, float hi) {
    if (v < lo) return lo;
    if (v > hi) return hi;
    return v;
}

}  // namespace

void Error::Start() {
    const int h = engine::Screen::height();
    // Both divisions are on integers and drop the remainder: a height of 1085 gives an offset of
    // 108 and a margin of 54.
    offset = engine::Vector3(0.f, static_cast<float>(h / 10), 0.f);
    minDis = isTut ? kTutorialMargin : static_cast<float>(h / 20);
}

bool Error::GoalFor(const engine::Vector3& world, Goal& goal) const {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return false;
    const float w = static_cast<float>(camera->pixelWidth());
    const float h = static_cast<float>(camera->pixelHeight());
    const float cw = static_cast<float>(camera->pixelWidth() / 2);
    const float ch = static_cast<float>(camera->pixelHeight() / 2);
    const float m = minDis;
    const float ox = offset.x, oy = offset.y;

    const engine::Vector3 screen = camera->WorldToScreenPoint(world);
    const engine::Transform& eye = camera->transform();
    const float facing = glm::dot(world - eye.position(), eye.forward());

    float x = 0, y = 0;
    if (facing >= 0) {
        x = screen.x + ox;
        y = screen.y + oy;
    } else {
        // Behind the camera the projection is mirrored: the bottom corner on
        // the far side of the mirrored point.
        x = screen.x + ox < cw ? w - m : m;
        // Placing y exactly on the margin fails the strict test below, so a target behind the
        // camera always gets a turned arrow.
        y = m;
    }

    goal.arrowAngle = 0;
    const bool onScreen = m < x && x < w - m && m < y && y < h - m;
    if (!onScreen) {
        // The offset is taken off again so that the angle aims at the target itself, not at the
        // point above it.
        x -= ox;
        y -= oy;
        const float dx = x - cw, dy = y - ch;
        // The angle is measured from straight down and signed by side: a target directly right of
        // the centre gives 90, one directly left gives -90.
        const float a = AngleBetween({dx, dy, 0.f}, {0.f, -1.f, 0.f});
        goal.arrowAngle = dx > 0 ? a : -a;
    }
    // Clamping also repairs the offset removed above. With a margin of 50 and an offset of 100, a
    // target behind the camera has y = 50 - 100 = -50, which returns to 50.
    goal.point = {ClampTo(x, m, w - m), ClampTo(y, m, h - m), 0.f};
    return true;
}

void Error::Update() {
    if (!cus) return;
    Goal goal;
    if (!GoalFor(cus->transform().position(), goal)) return;
    if (arrow) arrow->transform().eulerAngles({0.f, 0.f, goal.arrowAngle});
    transform().position(
        engine::SmoothDamp(transform().position(), goal.point, velocity, kSmoothTime));
}

void Error::OnDisable() {
    if (cus) transform().position(cus->transform().position());
}
