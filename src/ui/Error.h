#pragma once
// A screen-space indicator that follows one world object, its target. While
// the target is on screen the indicator sits a little above it with its arrow
// upright; when the target is off screen or behind the camera the indicator
// is held inside the screen edge and its arrow turns towards the target. It
// eases towards that point each frame.
//
// The indicator is an overlay element: its position is in screen pixels
// (origin bottom-left, y up). Its arrow is a separate element that points
// down the screen at rotation 0 and turns counter-clockwise.
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class GameObject;
}

class Error : public engine::Component {
  public:
    // ---- editor data ----
    engine::Ref<engine::GameObject> cus;    // the target
    engine::Ref<engine::GameObject> arrow;  // the arrow element
    bool isTut = false;                     // a fixed 200-pixel margin

    // ---- set at the first frame ----
    engine::Vector3 offset{0.f};  // (0, h / 10, 0)
    float minDis = 0;             // the margin in pixels

    // The smoothing state; starts at rest.
    engine::Vector3 velocity{0.f};

    static constexpr float kSmoothTime = 0.1f;
    static constexpr float kTutorialMargin = 200.f;

    void Start() override;
    void Update() override;
    void OnDisable() override;

    // Where the indicator is heading this frame, and the arrow's turn in
    // degrees, for a target at `world` seen by the main camera. False when
    // there is no main camera.
    struct Goal {
        engine::Vector3 point{0.f};
        float arrowAngle = 0;
    };
    bool GoalFor(const engine::Vector3& world, Goal& goal) const;
};
