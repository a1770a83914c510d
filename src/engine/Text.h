#pragma once
// Number-to-text for game labels. Rounding is half away from zero on the
// float's exact value, and never yields "-0".
#include <string>

namespace engine {

// Up to 7 significant digits, no trailing zeros: 1.5f -> "1.5", 950.f -> "950".
// Exponent form past 7 integer digits or below 1e-4: 1e7f -> "1E+07", 1e-5f -> "1E-05".
std::string FormatFloat(float value);

// Exactly two decimals: 1.5f -> "1.50", 0.125f -> "0.13".
std::string FormatF2(float value);

std::string FormatInt(long long value);

}  // namespace engine
