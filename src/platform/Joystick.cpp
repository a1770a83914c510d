/*
 * Turns a mouse press, drag and release into a direction held in pointer_, which a scripted value
 * can replace when the direction is read. Update calls the three pointer methods, which change the
 * state and then call Apply to move the graphics. Scripted values do not move the handle, which
 * follows pointer_ alone.
 */
#include "platform/Joystick.h"

#include <cmath>
#include <string>

#include "engine/Input.h"
#include "engine/Log.h"

namespace platform {

using engine::Vector2;

namespace {

// A zero vector passes through without a division. (3, 4) has length 5 and becomes (0.6, 0.8).
Vector2 ClampLength(const Vector2& v) {
    float len = glm::length(v);
    return len > 1.f ? v / len : v;
}

}  // namespace

Vector2 Joystick::Direction() const {
    Vector2 d = scripted_ ? scriptedValue_ : pointer_;
    // A length exactly at deadZone counts, and what passes is not rescaled; a scripted direction
    // is filtered too.
    return glm::length(d) < deadZone ? Vector2(0.f) : d;
}

void Joystick::Reset() {
    dragging_ = false;
    scripted_ = false;
    scriptedValue_ = Vector2(0.f);
    pointer_ = Vector2(0.f);
    Apply();
}

void Joystick::SetScripted(const Vector2& direction) {
    if (!std::isfinite(direction.x) || !std::isfinite(direction.y)) {
        engine::Log::Warning("Joystick::SetScripted: ignored a non-finite direction on '" + name() +
                             "'; using zero");
        scriptedValue_ = Vector2(0.f);
    } else {
        scriptedValue_ = ClampLength(direction);
    }
    scripted_ = true;
}

void Joystick::ClearScripted() {
    scripted_ = false;
    scriptedValue_ = Vector2(0.f);
}

void Joystick::PointerDown(const Vector2& screenPosition) {
    dragging_ = true;
    origin_ = screenPosition;
    pointer_ = Vector2(0.f);
    Apply();
}

void Joystick::PointerDrag(const Vector2& screenPosition) {
    // After Reset with the button still held, Update keeps calling this; the check ignores it
    // until a new press.
    if (!dragging_) return;
    pointer_ = ClampLength((screenPosition - origin_) / Range());
    Apply();
}

void Joystick::PointerUp() {
    dragging_ = false;
    pointer_ = Vector2(0.f);
    Apply();
}

void Joystick::Update() {
    using engine::Input;
    if (Input::GetMouseButtonDown(0))
        PointerDown(Input::mousePosition());
    else if (Input::GetMouseButton(0))
        PointerDrag(Input::mousePosition());
    else if (dragging_)
        PointerUp();
}

// A range under one pixel (zero, negative) would divide by zero: one pixel.
float Joystick::Range() const {
    return handleRange > 1.f ? handleRange : 1.f;
}

void Joystick::Apply() {
    if (background) background->anchoredPosition(origin_);
    if (handle) handle->anchoredPosition(handleOffset());
}

}  // namespace platform
