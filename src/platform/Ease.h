#pragma once
// Easing curves: map a tween's linear progress in [0, 1] to the eased
// progress. Every curve gives exactly 0 at 0 and exactly 1 at 1; the Back
// curves overshoot in between.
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

// Eased progress for linear progress t (clamped to [0, 1] first).
float Evaluate(Ease ease, float t);

std::string_view EaseName(Ease ease);

}  // namespace platform
