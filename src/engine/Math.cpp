/*
 * Builds rotations from degrees or directions, reads angles back from them, and holds the small
 * float helpers used for movement and comparison. Near-zero lengths get explicit results, so that
 * normalising does not divide by zero.
 */
#include "engine/Math.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
constexpr float kDeg = 3.14159265358979323846f / 180.f;

// Brings an angle into [0, 360): -90 stays -90 after fmod and becomes 270. Values within 1e-4 of
// either end snap to 0, so rounding noise does not show up as 359.99997.
float Wrap360(float deg) {
    float r = std::fmod(deg, 360.f);
    if (r < 0.f) r += 360.f;
    if (r >= 360.f - 1e-4f) r = 0.f;
    if (std::fabs(r) < 1e-4f) r = 0.f;
    return r;
}
}  // namespace

Quaternion Euler(const Vector3& d) {
    Quaternion qx = glm::angleAxis(d.x * kDeg, vec3::right);
    Quaternion qy = glm::angleAxis(d.y * kDeg, vec3::up);
    Quaternion qz = glm::angleAxis(d.z * kDeg, vec3::forward);
    // The rightmost factor acts on a vector first, so this product is what makes the order Z, X,
    // Y.
    return glm::normalize(qy * qx * qz);
}

Vector3 EulerAngles(const Quaternion& qIn) {
    // Inverse of R = Ry * Rx * Rz, read off the rotation matrix.
    glm::mat3 m = glm::mat3_cast(glm::normalize(qIn));
    // m[col][row]
    float sx = -m[2][1];
    // Rounding can push the sine slightly past 1, where asin would give NaN.
    sx = std::clamp(sx, -1.f, 1.f);
    // asin covers only -90 to 90, so a pitch of 100 reads back as about 80 with yaw and roll near
    // 180: other angles, same rotation.
    float x = std::asin(sx);
    float y, z;
    if (std::fabs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: fold the roll into the yaw.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.f;
    }
    return {Wrap360(x / kDeg), Wrap360(y / kDeg), Wrap360(z / kDeg)};
}

Quaternion LookRotation(const Vector3& forwardIn, const Vector3& upIn) {
    if (SqrMagnitude(forwardIn) < 1e-12f) return IdentityRotation();
    Vector3 f = glm::normalize(forwardIn);
    Vector3 r = glm::cross(upIn, f);
    if (SqrMagnitude(r) < 1e-12f) {
        // Looking straight along `up`: pick any right axis.
        r = glm::cross(std::fabs(f.x) < 0.9f ? vec3::right : vec3::forward, f);
        // Crossing again keeps r perpendicular to f. For f = (0, 1, 0) the first cross gives (0,
        // 0, 1) and this one (1, 0, 0).
        r = glm::cross(f, r);
    }
    r = glm::normalize(r);
    Vector3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);
    return glm::normalize(glm::quat_cast(m));
}

Vector3 Normalized(const Vector3& v) {
    float m = glm::length(v);
    return m > 1e-5f ? v / m : vec3::zero;
}

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta) {
    Vector3 d = target - current;
    float dist = glm::length(d);
    // The zero test matters when maxDelta is negative: it keeps the division below from seeing a
    // zero length.
    if (dist <= maxDelta || dist == 0.f) return target;
    return current + d / dist * maxDelta;
}

float Clamp01(float v) {
    return std::clamp(v, 0.f, 1.f);
}
float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
bool Approximately(float a, float b) {
    // The tolerance is relative for large values and never below 1e-6: near 1000 it is about
    // 0.001.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f);
}

}  // namespace engine
