#include "ui/CoinText.h"

#include <cmath>
#include <format>

namespace ui {

namespace {
constexpr float kThousand = 1000.f;
}

std::string PlainNumber(float value) {
    return std::format("{}", value);
}

std::string HudCoins(float value) {
    if (!(value > kThousand)) return PlainNumber(value);
    const float k = value / kThousand;
    if (std::fmod(k, 10.f) == 0.f) return PlainNumber(k) + "K";
    return std::format("{:.2f}K", k);
}

std::string PanelCoins(float value) {
    if (!(value > kThousand)) return PlainNumber(value);
    return std::format("{:.2f}K", value / kThousand);
}

}  // namespace ui
