#include "engine/Text.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace engine {
namespace {

// |value| = 0.digits x 10^point, digits exact, with no leading or trailing zeros.
struct Decimal {
    std::string digits;
    int point = 0;
    bool negative = false;
};

Decimal Exact(float value) {
    Decimal d;
    d.negative = std::signbit(value);
    if (value == 0) return d;
    // 120 places hold every float's exact expansion (the smallest needs 105).
    char buf[160];
    auto end = std::to_chars(buf, buf + sizeof buf, static_cast<double>(std::fabs(value)),
                             std::chars_format::scientific, 120)
                   .ptr;
    std::string_view text(buf, static_cast<std::size_t>(end - buf));
    const auto e = text.find('e');
    d.digits.push_back(text[0]);
    d.digits.append(text.substr(2, e - 2));
    int exponent = 0;
    std::from_chars(text.data() + e + 1 + (text[e + 1] == '+'), end, exponent);
    d.point = exponent + 1;
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    return d;
}

// Keeps `keep` leading digits, rounding half away from zero.
void RoundTo(Decimal& d, int keep) {
    if (keep >= static_cast<int>(d.digits.size())) return;
    if (keep < 0) {
        d.digits.clear();
        return;
    }
    const bool up = d.digits[static_cast<std::size_t>(keep)] >= '5';
    d.digits.resize(static_cast<std::size_t>(keep));
    if (up) {
        int i = keep - 1;
        while (i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9') {
            d.digits[static_cast<std::size_t>(i)] = '0';
            --i;
        }
        if (i >= 0) {
            ++d.digits[static_cast<std::size_t>(i)];
        } else {
            d.digits.insert(d.digits.begin(), '1');
            ++d.point;
        }
    }
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
}

const char* NonFinite(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    return nullptr;
}

}  // namespace

std::string FormatFloat(float value) {
    if (const char* text = NonFinite(value)) return text;
    Decimal d = Exact(value);
    RoundTo(d, 7);
    if (d.digits.empty()) return "0";

    std::string out = d.negative ? "-" : "";
    const int exponent = d.point - 1;
    const int count = static_cast<int>(d.digits.size());
    if (exponent < -4 || exponent >= 7) {
        out += d.digits[0];
        if (count > 1) out += "." + d.digits.substr(1);
        const int magnitude = std::abs(exponent);
        out += exponent < 0 ? "E-" : "E+";
        if (magnitude < 10) out += '0';
        out += std::to_string(magnitude);
    } else if (d.point <= 0) {
        out += "0." + std::string(static_cast<std::size_t>(-d.point), '0') + d.digits;
    } else if (d.point >= count) {
        out += d.digits + std::string(static_cast<std::size_t>(d.point - count), '0');
    } else {
        const auto p = static_cast<std::size_t>(d.point);
        out += d.digits.substr(0, p) + "." + d.digits.substr(p);
    }
    return out;
}

std::string FormatF2(float value) {
    if (const char* text = NonFinite(value)) return text;
    Decimal d = Exact(value);
    RoundTo(d, d.point + 2);
    if (d.digits.empty()) return "0.00";

    auto digitAt = [&](int i) {
        return i >= 0 && i < static_cast<int>(d.digits.size())
                   ? d.digits[static_cast<std::size_t>(i)]
                   : '0';
    };
    std::string out = d.negative ? "-" : "";
    if (d.point <= 0) {
        out += '0';
    } else {
        for (int i = 0; i < d.point; ++i) out += digitAt(i);
    }
    out += '.';
    out += digitAt(d.point);
    out += digitAt(d.point + 1);
    return out;
}

std::string FormatInt(long long value) {
    return std::to_string(value);
}

}  // namespace engine
