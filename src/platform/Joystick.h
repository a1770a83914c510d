#pragma once
// On-screen joystick. A press anywhere starts a drag at the pointer; the
// offset of the pointer from that point, divided by handleRange, is the
// direction (length at most 1); a release puts it back to zero.
//
// Scripts (the headless runner, tests) can set the direction directly:
// SetScripted wins over the pointer while set, until ClearScripted or Reset.
//
// The graphics only follow the state: the background is placed at the press
// point (screen pixels) and the handle at direction x handleRange from the
// background's centre. Input is taken whether or not the joystick's images are
// enabled: turning them off hides the joystick, it does not disable moving.
// Hiding the object or disabling the component drops the drag.
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/UI.h"

namespace platform {

class Joystick : public engine::Component {
  public:
    // Pointer distance in pixels that gives full deflection.
    float handleRange = 100.f;
    // Deflection (fraction of handleRange) below which the direction is zero.
    float deadZone = 0.f;
    // Optional graphics.
    engine::Ref<engine::RectTransform> background;
    engine::Ref<engine::RectTransform> handle;

    engine::Vector2 Direction() const;
    float Horizontal() const { return Direction().x; }
    float Vertical() const { return Direction().y; }

    // Back to zero: ends the drag in progress (a new press is needed) and
    // clears a scripted value.
    void Reset();

    // Length clamped to 1; a non-finite value is logged and counts as zero.
    void SetScripted(const engine::Vector2& direction);
    void ClearScripted();
    bool isScripted() const { return scripted_; }

    // Pointer events; Update feeds them from engine Input.
    void PointerDown(const engine::Vector2& screenPosition);
    void PointerDrag(const engine::Vector2& screenPosition);
    void PointerUp();
    bool isDragging() const { return dragging_; }

    // Graphics state, also without graphics attached.
    const engine::Vector2& backgroundPosition() const { return origin_; }
    engine::Vector2 handleOffset() const { return pointer_ * Range(); }

    void Update() override;
    void OnDisable() override { Reset(); }

  private:
    float Range() const;
    void Apply();

    engine::Vector2 origin_{0.f};
    engine::Vector2 pointer_{0.f};  // clamped direction from the pointer
    engine::Vector2 scriptedValue_{0.f};
    bool scripted_ = false;
    bool dragging_ = false;
};

}  // namespace platform
