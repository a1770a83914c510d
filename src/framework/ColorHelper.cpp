/*
 * Converts colours between hex text, a packed 32-bit integer and the float channels of
 * engine::Color, and defines the named colours. The integer holds red in its top byte and alpha in
 * its lowest. The named colours are built by HexToColor at program start, so a static initialiser
 * in another file cannot count on them being set.
 */
#include "framework/ColorHelper.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Log.h"

namespace {

// Gives -1 for anything but a hex digit, which HexToColor tests before it accepts a pair.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::uint32_t Channel(float v) {
    // nearbyint rounds halves to even under the default rounding mode.
    float scaled = std::nearbyint(v * 255.f);
    // The negated test also catches NaN, which fails every comparison; like a negative value it
    // gives 0, as converting either to unsigned would be undefined.
    if (!(scaled >= 0.f)) return 0;
    // Values above 1 are capped: 1.2 scales to 306 and gives 255.
    return static_cast<std::uint32_t>(std::min(scaled, 255.f));
}

}  // namespace

engine::Color ColorHelper::HexToColor(std::string_view pHex) {
    std::string digits(pHex);
    // Markers are removed wherever they stand, not only at the front.
    for (std::string_view marker : {std::string_view("0x"), std::string_view("#")})
        for (std::size_t at; (at = digits.find(marker)) != std::string::npos;)
            digits.erase(at, marker.size());
    // Alpha starts at 255 and is overwritten only when there are exactly 8 digits. Any other
    // length from 6 up reads three pairs and ignores the rest.
    int pairs[4] = {0, 0, 0, 255};
    bool ok = digits.size() >= 6;
    const int count = digits.size() == 8 ? 4 : 3;
    // One bad digit ends the loop and rejects the whole text, so a half-read colour is never
    // returned.
    for (int i = 0; ok && i < count; ++i) {
        int hi = HexDigit(digits[2 * i]), lo = HexDigit(digits[2 * i + 1]);
        ok = hi >= 0 && lo >= 0;
        pairs[i] = hi * 16 + lo;
    }
    if (!ok) {
        engine::Log::Warning("ColorHelper.HexToColor: '" + std::string(pHex) +
                             "' is not a colour; using black");
        return engine::Color::Black();
    }
    return {pairs[0] / 255.f, pairs[1] / 255.f, pairs[2] / 255.f, pairs[3] / 255.f};
}

// Opaque red becomes 0xFF0000FF. Channel returns an unsigned value, so shifting 255 by 24 does not
// overflow a signed int.
std::uint32_t ColorHelper::ColorToInt(const engine::Color& c) {
    return Channel(c.r) << 24 | Channel(c.g) << 16 | Channel(c.b) << 8 | Channel(c.a);
}

// A packed value survives the trip back through ColorToInt, whose rounding absorbs the small float
// error.
engine::Color ColorHelper::IntToColor(std::uint32_t val) {
    constexpr float k = 1.f / 255.f;
    return {static_cast<float>((val >> 24) & 0xFF) * k, static_cast<float>((val >> 16) & 0xFF) * k,
            static_cast<float>((val >> 8) & 0xFF) * k, static_cast<float>(val & 0xFF) * k};
}

// 7D is 7 * 16 + 13 = 125, so red is 125 / 255, about 0.49; six digits leave alpha at 1.
const engine::Color ColorHelper::ElectricBlue = HexToColor("#7DF9FF");
const engine::Color ColorHelper::ElectricGreen = HexToColor("#00FF00");
const engine::Color ColorHelper::ElectricIndigo = HexToColor("#6F00FF");
const engine::Color ColorHelper::ElectricLime = HexToColor("#CCFF00");
const engine::Color ColorHelper::ElectricPurple = HexToColor("#BF00FF");
const engine::Color ColorHelper::ElectricViolet = HexToColor("#8F00FF");
const engine::Color ColorHelper::CGBlue = HexToColor("#007AA5");
const engine::Color ColorHelper::CGRed = HexToColor("#E03C31");
const engine::Color ColorHelper::DarkBlueGray = HexToColor("#666699");
const engine::Color ColorHelper::DarkBrown = HexToColor("#654321");
const engine::Color ColorHelper::DarkByzantium = HexToColor("#5D3954");
const engine::Color ColorHelper::DarkCornflowerBlue = HexToColor("#26428B");
const engine::Color ColorHelper::DarkCyan = HexToColor("#008B8B");
const engine::Color ColorHelper::DarkElectricBlue = HexToColor("#536878");
const engine::Color ColorHelper::DarkGoldenrod = HexToColor("#B8860B");
// A different shade from DarkGreenX11: this one is 1, 50, 32 and that one 0, 100, 0.
const engine::Color ColorHelper::DarkGreen = HexToColor("#013220");
const engine::Color ColorHelper::DarkGreenX11 = HexToColor("#006400");
const engine::Color ColorHelper::DarkJungleGreen = HexToColor("#1A2421");
const engine::Color ColorHelper::DarkKhaki = HexToColor("#BDB76B");
const engine::Color ColorHelper::DarkLava = HexToColor("#483C32");
const engine::Color ColorHelper::DarkLiver = HexToColor("#534B4F");
const engine::Color ColorHelper::DarkLiverHorses = HexToColor("#543D37");
const engine::Color ColorHelper::DarkMagenta = HexToColor("#8B008B");
const engine::Color ColorHelper::DarkMossGreen = HexToColor("#4A5D23");
const engine::Color ColorHelper::DarkOliveGreen = HexToColor("#556B2F");
const engine::Color ColorHelper::DarkOrange = HexToColor("#FF8C00");
const engine::Color ColorHelper::DarkOrchid = HexToColor("#9932CC");
const engine::Color ColorHelper::DarkPastelGreen = HexToColor("#03C03C");
const engine::Color ColorHelper::DarkPurple = HexToColor("#301934");
const engine::Color ColorHelper::DarkRed = HexToColor("#8B0000");
const engine::Color ColorHelper::DarkSalmon = HexToColor("#E9967A");
const engine::Color ColorHelper::DarkSeaGreen = HexToColor("#8FBC8F");
const engine::Color ColorHelper::DarkSienna = HexToColor("#3C1414");
const engine::Color ColorHelper::DarkSkyBlue = HexToColor("#8CBED6");
const engine::Color ColorHelper::DarkSlateBlue = HexToColor("#483D8B");
const engine::Color ColorHelper::DarkSlateGray = HexToColor("#2F4F4F");
const engine::Color ColorHelper::DarkSpringGreen = HexToColor("#177245");
