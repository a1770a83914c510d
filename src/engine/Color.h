/*
 * Does colour arithmetic channel by channel, alpha included, and builds both blends from the same
 * operators.
 */
#pragma once
// A linear RGBA colour with float channels, nominally 0..1 (not clamped, so
// tweens may pass through over-bright values).
#include <algorithm>

namespace engine {

struct Color {
    float r = 0.f;
    float g = 0.f;
    float b = 0.f;
    float a = 1.f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.f) : r(r_), g(g_), b(b_), a(a_) {}

    constexpr Color WithAlpha(float alpha) const { return Color(r, g, b, alpha); }

    // Compares the floats exactly, so a blended colour may differ from its target by rounding.
    friend constexpr bool operator==(const Color&, const Color&) = default;
    friend constexpr Color operator+(const Color& x, const Color& y) {
        return Color(x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a);
    }
    friend constexpr Color operator-(const Color& x, const Color& y) {
        return Color(x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a);
    }
    // Alpha is scaled too: White() * 0.5f is half transparent as well as grey. WithAlpha() can put
    // the old alpha back.
    friend constexpr Color operator*(const Color& x, float s) {
        return Color(x.r * s, x.g * s, x.b * s, x.a * s);
    }
    // Tints one colour by another; White() leaves the other operand unchanged.
    friend constexpr Color operator*(const Color& x, const Color& y) {
        return Color(x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a);
    }

    static constexpr Color White() { return {1.f, 1.f, 1.f, 1.f}; }
    static constexpr Color Black() { return {0.f, 0.f, 0.f, 1.f}; }
    static constexpr Color Red() { return {1.f, 0.f, 0.f, 1.f}; }
    static constexpr Color Green() { return {0.f, 1.f, 0.f, 1.f}; }
    static constexpr Color Blue() { return {0.f, 0.f, 1.f, 1.f}; }
    // Not the same as Red() + Green(), which gives green 1, blue 0 and an alpha of 2.
    static constexpr Color Yellow() { return {1.f, 0.92f, 0.016f, 1.f}; }
    static constexpr Color Cyan() { return {0.f, 1.f, 1.f, 1.f}; }
    static constexpr Color Magenta() { return {1.f, 0.f, 1.f, 1.f}; }
    static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1.f}; }
    // Its channels are black as well as transparent, so halfway from here to White() is 0.5 in all
    // four.
    static constexpr Color Clear() { return {0.f, 0.f, 0.f, 0.f}; }
};

// Channel-wise blend; t is clamped to [0, 1].
constexpr Color Lerp(const Color& a, const Color& b, float t) {
    // A t of 1.5 becomes 1 and gives b, up to rounding.
    t = std::clamp(t, 0.f, 1.f);
    return a + (b - a) * t;
}
// Same without the clamp, for eases that overshoot.
constexpr Color LerpUnclamped(const Color& a, const Color& b, float t) {
    // From 0 to 1 in a channel, t = 1.2 gives 1.2 and t = -0.1 gives -0.1.
    return a + (b - a) * t;
}

}  // namespace engine
