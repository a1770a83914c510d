/*
 * Checks number-to-text functions against exact expected strings. Two parameterized suites share
 * one row type, a float paired with its text, and each row runs as a test of its own, while whole
 * numbers are checked inline. What a row expects depends on the binary value its literal rounds
 * to, which may differ from the decimal written there.
 */
#include "engine/Text.h"

#include <gtest/gtest.h>

#include <climits>
#include <limits>

namespace engine {
namespace {

struct FloatText {
    float value;
    const char* text;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FloatText.
void PrintTo(const FloatText& c, std::ostream* os) {
    *os << c.text;
}

class FormatFloatCases : public testing::TestWithParam<FloatText> {};

TEST_P(FormatFloatCases, ShortestWithSevenDigits) {
    EXPECT_EQ(FormatFloat(GetParam().value), GetParam().text);
}

// These rows pin the switch to exponent form: 9999999 and 0.0001 stay plain, 1e7 and 1e-5 do not.
// Floats just below ten million are 1 apart, so 9999999.5f is already 10000000 before it is
// formatted.
INSTANTIATE_TEST_SUITE_P(
    Table, FormatFloatCases,
    testing::Values(FloatText{1.5f, "1.5"}, FloatText{92.5f, "92.5"}, FloatText{950.f, "950"},
                    FloatText{0.1f, "0.1"}, FloatText{0.3f, "0.3"}, FloatText{1234567.f, "1234567"},
                    FloatText{-2.25f, "-2.25"}, FloatText{0.f, "0"}, FloatText{-0.f, "0"},
                    FloatText{999.5f, "999.5"}, FloatText{1000.f, "1000"}, FloatText{790.f, "790"},
                    FloatText{1.2345f, "1.2345"}, FloatText{1.f / 3, "0.3333333"},
                    FloatText{2.f / 3, "0.6666667"}, FloatText{123456.78f, "123456.8"},
                    FloatText{9999999.f, "9999999"}, FloatText{1e7f, "1E+07"},
                    FloatText{12345678.f, "1.234568E+07"}, FloatText{-3.5e12f, "-3.5E+12"},
                    FloatText{1e-5f, "1E-05"}, FloatText{0.0001f, "0.0001"},
                    FloatText{-0.00012f, "-0.00012"}, FloatText{0.000123f, "0.000123"},
                    FloatText{1.5e-6f, "1.5E-06"}, FloatText{9999999.5f, "1E+07"},
                    FloatText{1e-40f, "9.999946E-41"},
                    FloatText{std::numeric_limits<float>::max(), "3.402823E+38"},
                    FloatText{std::numeric_limits<float>::quiet_NaN(), "NaN"},
                    FloatText{-std::numeric_limits<float>::infinity(), "-Infinity"}));

class FormatF2Cases : public testing::TestWithParam<FloatText> {};

TEST_P(FormatF2Cases, TwoDecimalsHalfAwayFromZero) {
    EXPECT_EQ(FormatF2(GetParam().value), GetParam().text);
}

// 0.125 is exact in binary and so a true tie: it becomes 0.13, where half-to-even would give 0.12.
// A negative value that rounds to zero loses its sign, as -0.001 does.
INSTANTIATE_TEST_SUITE_P(
    Table, FormatF2Cases,
    testing::Values(FloatText{1.5f, "1.50"}, FloatText{-0.25f, "-0.25"}, FloatText{0.125f, "0.13"},
                    FloatText{-0.125f, "-0.13"}, FloatText{0.f, "0.00"}, FloatText{-0.001f, "0.00"},
                    FloatText{0.005f, "0.00"},  // 0.005f is a little below 0.005
                    FloatText{2.675f, "2.67"},  // and 2.675f a little below 2.675
                    FloatText{9.995f, "9.99"}, FloatText{9.996f, "10.00"},
                    FloatText{99.999f, "100.00"}, FloatText{1234.5f, "1234.50"},
                    FloatText{0.004f, "0.00"}, FloatText{1e10f, "10000000000.00"},
                    FloatText{3e-30f, "0.00"}, FloatText{0.995f, "1.00"} /* a little above */,
                    FloatText{0.375f, "0.38"}, FloatText{-7.f, "-7.00"}));

TEST(FormatInt, PlainDecimal) {
    EXPECT_EQ(FormatInt(0), "0");
    EXPECT_EQ(FormatInt(250), "250");
    EXPECT_EQ(FormatInt(-42), "-42");
    EXPECT_EQ(FormatInt(LLONG_MAX), "9223372036854775807");
    // The lowest value has no positive counterpart in long long, so negating it to print the
    // digits would overflow.
    EXPECT_EQ(FormatInt(LLONG_MIN), "-9223372036854775808");
}

}  // namespace
}  // namespace engine
