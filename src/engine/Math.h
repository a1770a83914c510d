#pragma once
// Vectors and rotations. Y is up and +Z is forward; Euler angles are in
// degrees and apply Z first, then X, then Y.
#include <bit>
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Quaternion = glm::quat;

namespace vec3 {
inline constexpr Vector3 zero{0.f, 0.f, 0.f};
inline constexpr Vector3 one{1.f, 1.f, 1.f};
inline constexpr Vector3 up{0.f, 1.f, 0.f};
inline constexpr Vector3 down{0.f, -1.f, 0.f};
inline constexpr Vector3 right{1.f, 0.f, 0.f};
inline constexpr Vector3 left{-1.f, 0.f, 0.f};
inline constexpr Vector3 forward{0.f, 0.f, 1.f};
inline constexpr Vector3 back{0.f, 0.f, -1.f};
}  // namespace vec3

inline Quaternion IdentityRotation() {
    return Quaternion(1.f, 0.f, 0.f, 0.f);
}

// Rotation from Euler angles in degrees (Z, then X, then Y).
Quaternion Euler(const Vector3& degrees);
inline Quaternion Euler(float x, float y, float z) {
    return Euler(Vector3(x, y, z));
}
// Euler angles in degrees, each in [0, 360).
Vector3 EulerAngles(const Quaternion& q);
// Rotation whose forward is `forward` and whose up is as close to `up` as possible.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = vec3::up);

// Equal bit for bit (so -0 differs from +0 and a NaN can equal itself): what
// a cache may compare its inputs by when its result must come out the same.
inline bool SameBits(float a, float b) {
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}
inline bool SameBits(const Vector3& a, const Vector3& b) {
    return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z);
}

// Inline: moving characters ask for these many times a frame.
inline float Distance(const Vector3& a, const Vector3& b) {
    return glm::length(a - b);
}
inline float Magnitude(const Vector3& v) {
    return glm::length(v);
}
inline float SqrMagnitude(const Vector3& v) {
    return glm::dot(v, v);
}
Vector3 Normalized(const Vector3& v);  // zero stays zero
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta);
float Lerp(float a, float b, float t);  // t clamped to [0, 1]
float Clamp01(float v);
bool Approximately(float a, float b);

}  // namespace engine
