#pragma once
// Easing curves: map a tween's linear progress in [0, 1] to the eased
// progress. Every curve gives exactly 0 at 0 and exactly 1 at 1; the Back
// curves overshoot in between.
#include <cmath>
#include <numbers>
#include <string_view>

namespace platform {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
    InOutBack,
};

// The ease of every tween that does not set one. The game names no ease for
// most of its tweens and relies on this one.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

namespace detail {
inline constexpr float kBack = 1.70158f;             // overshoot of the Back curves (about 10 %)
inline constexpr float kBackInOut = kBack * 1.525f;  // same overshoot for each half
inline constexpr float kHalfPi = std::numbers::pi_v<float> / 2.f;
}  // namespace detail

// Eased progress for linear progress t (clamped to [0, 1] first). Inline:
// every running tween eases once a frame.
inline float Evaluate(Ease ease, float t) {
    if (!(t > 0.f)) return 0.f;  // also catches NaN
    if (t >= 1.f) return 1.f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.f - std::cos(t * detail::kHalfPi);
        case Ease::OutSine:
            return std::sin(t * detail::kHalfPi);
        case Ease::InOutSine:
            return -(std::cos(std::numbers::pi_v<float> * t) - 1.f) / 2.f;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1.f - (1.f - t) * (1.f - t);
        case Ease::InOutQuad: {
            if (t < 0.5f) return 2.f * t * t;
            const float u = -2.f * t + 2.f;
            return 1.f - u * u / 2.f;
        }
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            const float u = 1.f - t;
            return 1.f - u * u * u;
        }
        case Ease::InOutCubic: {
            if (t < 0.5f) return 4.f * t * t * t;
            const float u = -2.f * t + 2.f;
            return 1.f - u * u * u / 2.f;
        }
        case Ease::InBack:
            return (detail::kBack + 1.f) * t * t * t - detail::kBack * t * t;
        case Ease::OutBack: {
            const float u = t - 1.f;
            return 1.f + (detail::kBack + 1.f) * u * u * u + detail::kBack * u * u;
        }
        case Ease::InOutBack: {
            if (t < 0.5f) {
                const float u = 2.f * t;
                return u * u * ((detail::kBackInOut + 1.f) * u - detail::kBackInOut) / 2.f;
            }
            const float u = 2.f * t - 2.f;
            return (u * u * ((detail::kBackInOut + 1.f) * u + detail::kBackInOut) + 2.f) / 2.f;
        }
    }
    return t;
}

std::string_view EaseName(Ease ease);

}  // namespace platform
