#pragma once
// Whole-number arithmetic that stops at the ends of int instead of wrapping
// (signed overflow is undefined): for prices, levels and coin counts that come
// from stored or remote values.
#include <climits>
#include <cmath>

namespace engine {

inline int SatAdd(int a, int b) {
    int r = 0;
    if (!__builtin_add_overflow(a, b, &r)) return r;
    return b > 0 ? INT_MAX : INT_MIN;
}

inline int SatSub(int a, int b) {
    int r = 0;
    if (!__builtin_sub_overflow(a, b, &r)) return r;
    return b < 0 ? INT_MAX : INT_MIN;
}

inline int SatMul(int a, int b) {
    int r = 0;
    if (!__builtin_mul_overflow(a, b, &r)) return r;
    return (a < 0) != (b < 0) ? INT_MIN : INT_MAX;
}

// A float as the nearest int, clamped to int's range; NaN gives 0.
inline int SatToInt(float v) {
    if (std::isnan(v)) return 0;
    if (v >= 2147483648.f) return INT_MAX;
    if (v < -2147483648.f) return INT_MIN;
    return static_cast<int>(v);
}

}  // namespace engine
