#pragma once
// Test-row names made from values: a name may hold only letters, digits and
// underscores, so "-0.5" becomes "m0p5" and other signs become "_".
#include <cctype>
#include <cstdio>
#include <string>
#include <string_view>

namespace testing_support {

inline std::string RowName(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (std::isalnum(static_cast<unsigned char>(c)))
            out += c;
        else if (c == '.')
            out += 'p';
        else if (c == '-')
            out += 'm';
        else
            out += '_';
    }
    return out.empty() ? "empty" : out;
}

inline std::string RowName(double value) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", value);
    return RowName(std::string_view(buf));
}

}  // namespace testing_support
