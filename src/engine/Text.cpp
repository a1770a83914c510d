/*
 * Turns numbers into label text by laying out decimal digits by hand. Both float formatters send
 * NaN and infinities out early as words, expand the value to its exact digits, round those digits,
 * then write them into a small stack buffer. The minus sign is written after the check for a value
 * rounded to zero, so a tiny negative prints as plain zero.
 */
#include "engine/Text.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace engine {
namespace {

// |value| = 0.digits x 10^point, digits exact, with no leading or trailing
// zeros. Fixed buffers: a label formatted every frame allocates nothing while
// its text fits the string's own buffer.
struct Decimal {
    // 120 places hold every float's exact expansion (the smallest needs 105).
    char digits[128];
    int count = 0;
    // Can be zero or negative: 12.5 is digits 125 with point 2, and 0.0625 is digits 625 with
    // point -1.
    int point = 0;
    bool negative = false;

    // Places outside the stored digits read as '0', so FormatF2 can ask for decimals that trimming
    // took away.
    char At(int i) const { return i >= 0 && i < count ? digits[i] : '0'; }
    void TrimZeros() {
        while (count > 0 && digits[count - 1] == '0') --count;
    }
};

// Reads the digits back from scientific notation: 950 prints as 9.5 followed by zeros and e+02,
// which gives digits 95 and point 3.
Decimal Exact(float value) {
    Decimal d;
    d.negative = std::signbit(value);
    if (value == 0) return d;
    char buf[160];
    auto end = std::to_chars(buf, buf + sizeof buf, static_cast<double>(std::fabs(value)),
                             std::chars_format::scientific, 120)
                   .ptr;
    std::string_view text(buf, static_cast<std::size_t>(end - buf));
    const auto e = text.find('e');
    d.digits[d.count++] = text[0];
    for (std::size_t i = 2; i < e; ++i) d.digits[d.count++] = text[i];
    int exponent = 0;
    // from_chars rejects a leading plus, so it is skipped; a minus is left for it to read.
    std::from_chars(text.data() + e + 1 + (text[e + 1] == '+'), end, exponent);
    d.point = exponent + 1;
    d.TrimZeros();
    return d;
}

// Keeps `keep` leading digits, rounding half away from zero.
void RoundTo(Decimal& d, int keep) {
    if (keep >= d.count) return;
    // The value is below a tenth of the last kept place, so it rounds to nothing.
    if (keep < 0) {
        d.count = 0;
        return;
    }
    // The digits are exact, so the first dropped one decides alone. With keep 0 the carry below
    // still works: 0.0078125 to two places becomes digit 1 with point -1, printed as 0.01.
    const bool up = d.digits[keep] >= '5';
    d.count = keep;
    if (up) {
        int i = keep - 1;
        while (i >= 0 && d.digits[i] == '9') {
            d.digits[i] = '0';
            --i;
        }
        if (i >= 0) {
            ++d.digits[i];
        } else {
            // All nines: 1 followed by the zeros, which the trim drops.
            d.digits[0] = '1';
            d.count = 1;
            ++d.point;
        }
    }
    d.TrimZeros();
}

const char* NonFinite(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    return nullptr;
}

// A short text built in place; the longest a float gives is well inside.
struct Out {
    char text[96];
    int size = 0;

    void Put(char c) { text[size++] = c; }
    void Put(const char* s) {
        while (*s) Put(*s++);
    }
    void Zeros(int n) {
        for (int i = 0; i < n; ++i) Put('0');
    }
    std::string str() const { return std::string(text, static_cast<std::size_t>(size)); }
};

}  // namespace

std::string FormatFloat(float value) {
    if (const char* text = NonFinite(value)) return text;
    Decimal d = Exact(value);
    RoundTo(d, 7);
    if (d.count == 0) return "0";

    Out out;
    if (d.negative) out.Put('-');
    const int exponent = d.point - 1;
    const int count = d.count;
    if (exponent < -4 || exponent >= 7) {
        out.Put(d.digits[0]);
        if (count > 1) {
            out.Put('.');
            for (int i = 1; i < count; ++i) out.Put(d.digits[i]);
        }
        const int magnitude = std::abs(exponent);
        out.Put(exponent < 0 ? "E-" : "E+");
        if (magnitude < 10) out.Put('0');
        char buf[8];
        const auto end = std::to_chars(buf, buf + sizeof buf, magnitude).ptr;
        for (const char* c = buf; c != end; ++c) out.Put(*c);
    } else if (d.point <= 0) {
        out.Put("0.");
        // 0.0625 has point -1 and so takes one zero before 625.
        out.Zeros(-d.point);
        for (int i = 0; i < count; ++i) out.Put(d.digits[i]);
    } else if (d.point >= count) {
        for (int i = 0; i < count; ++i) out.Put(d.digits[i]);
        out.Zeros(d.point - count);
    } else {
        for (int i = 0; i < count; ++i) {
            if (i == d.point) out.Put('.');
            out.Put(d.digits[i]);
        }
    }
    return out.str();
}

std::string FormatF2(float value) {
    if (const char* text = NonFinite(value)) return text;
    Decimal d = Exact(value);
    // point + 2 digits reach exactly two decimals: 1.5 has point 1 and keeps 3.
    RoundTo(d, d.point + 2);
    if (d.count == 0) return "0.00";

    Out out;
    if (d.negative) out.Put('-');
    if (d.point <= 0) {
        out.Put('0');
    } else {
        for (int i = 0; i < d.point; ++i) out.Put(d.At(i));
    }
    out.Put('.');
    out.Put(d.At(d.point));
    out.Put(d.At(d.point + 1));
    return out.str();
}

std::string FormatInt(long long value) {
    return std::to_string(value);
}

}  // namespace engine
