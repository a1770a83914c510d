#pragma once
// Critically damped smoothing towards a moving goal: the value eases in with
// no overshoot, and `velocity` carries the motion from one call to the next
// (start it at zero). The spring's exponential decay is approximated by a
// cubic, which stays accurate for steps up to about the smooth time.
#include <limits>

#include "engine/Math.h"

namespace engine {

inline constexpr float kNoSpeedLimit = std::numeric_limits<float>::infinity();

// smoothTime: about the time to reach the goal (at least 1e-4 s).
// maxSpeed: cap on the speed of approach (the goal is pulled in to
// maxSpeed * smoothTime from the current value; negative counts as 0).
// deltaTime <= 0 leaves both the value and the velocity unchanged.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime);
Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity,
                   float smoothTime, float maxSpeed, float deltaTime);

// With no speed limit and this frame's game time.
float SmoothDamp(float current, float target, float& velocity, float smoothTime);
Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity,
                   float smoothTime);

}  // namespace engine
