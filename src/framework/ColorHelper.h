#pragma once
// Colour conversions and a set of named colours; kept for tools.
#include <cstdint>
#include <string_view>

#include "engine/Color.h"

class ColorHelper {
  public:
    // "#RRGGBB", "0xRRGGBB" or with an alpha pair, "#RRGGBBAA"; alpha is 1
    // unless exactly eight digits are given. Anything else is logged and gives
    // opaque black.
    static engine::Color HexToColor(std::string_view pHex);
    // Red in the highest byte, then green, blue and alpha; channels are rounded
    // to the nearest step (halves to even) and clamped to a byte.
    static std::uint32_t ColorToInt(const engine::Color& c);
    static engine::Color IntToColor(std::uint32_t val);

    static const engine::Color ElectricBlue, ElectricGreen, ElectricIndigo, ElectricLime,
        ElectricPurple, ElectricViolet, CGBlue, CGRed, DarkBlueGray, DarkBrown, DarkByzantium,
        DarkCornflowerBlue, DarkCyan, DarkElectricBlue, DarkGoldenrod, DarkGreen, DarkGreenX11,
        DarkJungleGreen, DarkKhaki, DarkLava, DarkLiver, DarkLiverHorses, DarkMagenta,
        DarkMossGreen, DarkOliveGreen, DarkOrange, DarkOrchid, DarkPastelGreen, DarkPurple, DarkRed,
        DarkSalmon, DarkSeaGreen, DarkSienna, DarkSkyBlue, DarkSlateBlue, DarkSlateGray,
        DarkSpringGreen;
};
