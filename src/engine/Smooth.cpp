/*
 * Moves a value towards a goal with a damped spring, for floats and vectors. The full overloads
 * limit the distance to the goal, step the spring and stop at the goal; the short ones pass no
 * speed limit and the frame's time. The caller keeps the velocity between calls.
 */
#include "engine/Smooth.h"

#include <algorithm>
#include <cmath>

#include "engine/Time.h"

namespace engine {

namespace {

struct Spring {
    float omega;
    float decay;  // ~exp(-omega * dt)
};

// With smoothTime 0.5 and deltaTime 0.1, omega is 4, x is 0.4 and decay about 0.670, close to
// exp(-0.4).
Spring MakeSpring(float smoothTime, float deltaTime) {
    float omega = 2.f / std::max(1e-4f, smoothTime);
    float x = omega * deltaTime;
    return {omega, 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x)};
}

}  // namespace

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime) {
    if (!(deltaTime > 0.f)) return current;
    // Besides avoiding a division by zero, the floor keeps an infinite maxSpeed times smoothTime
    // from becoming NaN.
    smoothTime = std::max(1e-4f, smoothTime);
    // Negated so that NaN also becomes 0; a negative limit would give clamp reversed bounds.
    if (!(maxSpeed >= 0.f)) maxSpeed = 0.f;
    Spring s = MakeSpring(smoothTime, deltaTime);
    const float goal = target;
    float change = current - target;
    float maxChange = maxSpeed * smoothTime;
    change = std::clamp(change, -maxChange, maxChange);
    target = current - change;
    // From 0 towards 10 at rest, with the numbers above: change -10, temp -4, velocity about 10.7,
    // out about 0.62.
    float temp = (velocity + s.omega * change) * deltaTime;
    velocity = (velocity - s.omega * temp) * s.decay;
    float out = target + (change + temp) * s.decay;
    // Never pass the real goal: land on it and keep only the speed that fits.
    if ((goal - current > 0.f) == (out > goal)) {
        out = goal;
        velocity = 0.f;
    }
    return out;
}

Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity,
                   float smoothTime, float maxSpeed, float deltaTime) {
    if (!(deltaTime > 0.f)) return current;
    smoothTime = std::max(1e-4f, smoothTime);
    if (!(maxSpeed >= 0.f)) maxSpeed = 0.f;
    Spring s = MakeSpring(smoothTime, deltaTime);
    const Vector3 goal = target;
    Vector3 change = current - target;
    float maxChange = maxSpeed * smoothTime;
    float len = glm::length(change);
    // Scales the whole vector, so the speed limit keeps the direction: length 10 with maxChange 4
    // is multiplied by 0.4.
    if (len > maxChange && len > 0.f) change *= maxChange / len;
    Vector3 moved = current - change;
    Vector3 temp = (velocity + s.omega * change) * deltaTime;
    velocity = (velocity - s.omega * temp) * s.decay;
    Vector3 out = moved + (change + temp) * s.decay;
    // Past the goal along the approach direction: land on it and stop.
    if (glm::dot(goal - current, out - goal) > 0.f) {
        out = goal;
        velocity = Vector3(0.f);
    }
    return out;
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime) {
    return SmoothDamp(current, target, velocity, smoothTime, kNoSpeedLimit, Time::deltaTime());
}

Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity,
                   float smoothTime) {
    return SmoothDamp(current, target, velocity, smoothTime, kNoSpeedLimit, Time::deltaTime());
}

}  // namespace engine
