/*
 * Formats balances for display, with the HUD and panel versions sharing the same threshold and
 * helpers.
 */
#include "ui/CoinText.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace ui {

namespace {
constexpr float kThousand = 1000.f;
std::string TwoDecimalsK(float thousands);
}  // namespace

std::string PlainNumber(float value) {
    char buf[32];
    // to_chars adds no terminator, so the returned end pointer sets the length.
    const auto end = std::to_chars(buf, buf + sizeof buf, value).ptr;
    return std::string(buf, end);
}

namespace {
std::string TwoDecimalsK(float thousands) {
    char buf[48];
    const int n = std::snprintf(buf, sizeof buf, "%.2fK", static_cast<double>(thousands));
    return std::string(buf, n > 0 ? static_cast<std::size_t>(n) : 0);
}
}  // namespace

std::string HudCoins(float value) {
    // Exactly 1000 stays "1000". The negated test also sends NaN down the plain path.
    if (!(value > kThousand)) return PlainNumber(value);
    const float k = value / kThousand;
    // 20000 gives 20 and prints "20K"; 12000 gives 12 and prints "12.00K".
    if (std::fmod(k, 10.f) == 0.f) return PlainNumber(k) + "K";
    return TwoDecimalsK(k);
}

std::string PanelCoins(float value) {
    if (!(value > kThousand)) return PlainNumber(value);
    return TwoDecimalsK(value / kThousand);
}

}  // namespace ui
