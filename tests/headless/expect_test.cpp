/*
 * Checks how an expect line of a script is judged against a JSON snapshot. A table drives Compare
 * over the operators and JSON kinds; the later tests turn text into a command with ParseScript and
 * give it to CheckExpect, so the parser takes part in them. CheckExpect answers with no value when
 * the check holds and with a message when it does not. Lookup, which finds a value by its path, is
 * also tested directly. These later tests share one constant snapshot.
 */
#include "headless/Expect.h"

#include <gtest/gtest.h>

namespace headless {
namespace {

using Json = nlohmann::ordered_json;

// One row of the table. The actual value is the left operand, so 1 Less 2.0 holds. A row with
// holds false pins what the operator must refuse.
struct CompareCase {
    const char* name;
    Json actual;
    CompareOp op;
    Json expected;
    bool holds;
};

// GoogleTest finds this by the argument's type and prints the row's name on a failure, instead of
// the bytes of the struct.
void PrintTo(const CompareCase& c, std::ostream* os) {
    *os << c.name;
}

class CompareTest : public testing::TestWithParam<CompareCase> {};

TEST_P(CompareTest, Holds) {
    const CompareCase& c = GetParam();
    EXPECT_EQ(Compare(c.actual, c.op, c.expected), c.holds);
}

// The name of a row becomes the end of its test's name, so it must be unique and hold nothing but
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, CompareTest,
    testing::Values(
        // Numbers of any JSON kind compare as doubles.
        CompareCase{"IntEqualsDouble", Json(3), CompareOp::Equal, Json(3.0), true},
        CompareCase{"UnsignedEqualsDouble", Json(3u), CompareOp::Equal, Json(3.0), true},
        CompareCase{"FloatIsExact", Json(0.1), CompareOp::Equal, Json(0.1), true},
        CompareCase{"CloseIsNotEqual", Json(1.005), CompareOp::Equal, Json(1.0), false},
        CompareCase{"NotEqualNumbers", Json(2), CompareOp::NotEqual, Json(3.0), true},
        CompareCase{"NotEqualSame", Json(2), CompareOp::NotEqual, Json(2.0), false},
        CompareCase{"Less", Json(1), CompareOp::Less, Json(2.0), true},
        CompareCase{"LessNotOnEqual", Json(2), CompareOp::Less, Json(2.0), false},
        CompareCase{"LessEqualOnEqual", Json(2), CompareOp::LessEqual, Json(2.0), true},
        CompareCase{"LessEqualAbove", Json(2.5), CompareOp::LessEqual, Json(2.0), false},
        CompareCase{"Greater", Json(-1), CompareOp::Greater, Json(-2.0), true},
        CompareCase{"GreaterNotOnEqual", Json(-2), CompareOp::Greater, Json(-2.0), false},
        CompareCase{"GreaterEqualOnEqual", Json(7), CompareOp::GreaterEqual, Json(7.0), true},
        CompareCase{"GreaterEqualBelow", Json(6.99), CompareOp::GreaterEqual, Json(7.0), false},
        // ~ holds within 0.01 either way, including exactly 0.01 off.
        CompareCase{"NearWithin", Json(1.004), CompareOp::Near, Json(1.0), true},
        CompareCase{"NearAtTheEdge", Json(1.01), CompareOp::Near, Json(1.0), true},
        CompareCase{"NearBelowAtTheEdge", Json(0.99), CompareOp::Near, Json(1.0), true},
        CompareCase{"NearJustOutside", Json(1.0101), CompareOp::Near, Json(1.0), false},
        CompareCase{"NearInt", Json(10), CompareOp::Near, Json(9.995), true},
        // Strings, flags and null by equality only.
        CompareCase{"StringEqual", Json("idle"), CompareOp::Equal, Json("idle"), true},
        CompareCase{"StringDiffers", Json("idle"), CompareOp::Equal, Json("walk"), false},
        CompareCase{"StringNotEqual", Json("idle"), CompareOp::NotEqual, Json("walk"), true},
        CompareCase{"BoolEqual", Json(true), CompareOp::Equal, Json(true), true},
        CompareCase{"BoolIsNotOne", Json(true), CompareOp::Equal, Json(1.0), false},
        CompareCase{"BoolNotEqualOne", Json(true), CompareOp::NotEqual, Json(1.0), true},
        CompareCase{"NumberIsNotItsText", Json(5), CompareOp::Equal, Json("5"), false},
        CompareCase{"NullEqual", Json(nullptr), CompareOp::Equal, Json(nullptr), true},
        CompareCase{"NullIsNotZero", Json(nullptr), CompareOp::Equal, Json(0.0), false},
        CompareCase{"ArrayEqual", Json::array({"A", "B"}), CompareOp::Equal,
                    Json::array({"A", "B"}), true},
        CompareCase{"EmptyArray", Json::array(), CompareOp::Equal, Json::array(), true},
        // An ordered comparison of a non-number never holds.
        CompareCase{"StringNotLess", Json("a"), CompareOp::Less, Json(5.0), false},
        CompareCase{"StringNotGreaterEqual", Json("a"), CompareOp::GreaterEqual, Json(0.0), false},
        CompareCase{"NullNotNear", Json(nullptr), CompareOp::Near, Json(0.0), false},
        CompareCase{"BoolNotGreater", Json(true), CompareOp::Greater, Json(0.0), false}),
    [](const testing::TestParamInfo<CompareCase>& info) { return std::string(info.param.name); });

Command ExpectLine(int line, const std::string& text) {
    auto parsed = ParseScript(std::string(line - 1, '\n') + text + "\n");
    auto* s = std::get_if<Script>(&parsed);
    if (!s || s->commands.size() != 1) {
        // An ASSERT cannot be used in a function that returns a value, so the failure is recorded
        // and an empty command goes back to the caller.
        ADD_FAILURE() << "cannot parse " << text;
        return {};
    }
    return s->commands[0];
}

// The coins, 120, lie between the 100 that a check must pass and the 150 that one must miss.
const Json kSnapshot = Json::parse(R"({"time": 1.5, "player": {"coins": 120, "state": "idle"},
                                       "store": {"stations": [{"locked": true}]}})");

TEST(ExpectTest, APassingCheckGivesNoMessage) {
    EXPECT_EQ(CheckExpect(kSnapshot, ExpectLine(1, "expect /player/coins >= 100")), std::nullopt);
    EXPECT_EQ(CheckExpect(kSnapshot, ExpectLine(1, "expect /store/stations/0/locked == true")),
              std::nullopt);
    EXPECT_EQ(CheckExpect(kSnapshot, ExpectLine(1, "expect /player/state == \"idle\"")),
              std::nullopt);
}

TEST(ExpectTest, AFailureNamesTheLinePathExpectedAndActual) {
    // The trailing remark must not show up in the quoted command, and the 7 comes from the padding
    // in ExpectLine.
    auto failure = CheckExpect(kSnapshot, ExpectLine(7, "expect /player/coins > 150  # rich"));
    ASSERT_TRUE(failure);
    EXPECT_EQ(*failure,
              "line 7: \"expect /player/coins > 150\" failed: path /player/coins, expected > 150, "
              "actual 120");
}

TEST(ExpectTest, NothingAtThePathIsAFailureNotACrash) {
    // In turn: a missing key, an index past the only station, a word used as an array index, and a
    // step into a plain number. The first asks for 0, so an absent value must not count as zero.
    for (const char* line : {"expect /player/gems == 0", "expect /store/stations/3/locked == true",
                             "expect /store/stations/x == 1", "expect /time/deeper == 1"}) {
        auto failure = CheckExpect(kSnapshot, ExpectLine(2, line));
        ASSERT_TRUE(failure) << line;
        EXPECT_NE(failure->find("actual (nothing at this path)"), std::string::npos) << *failure;
    }
}

TEST(ExpectTest, StructuredActualValuesPrintAsCompactJson) {
    // An object never equals a number, so this check is sure to fail and print the object.
    auto failure = CheckExpect(kSnapshot, ExpectLine(1, "expect /store == 1"));
    ASSERT_TRUE(failure);
    EXPECT_NE(failure->find("actual {\"stations\":[{\"locked\":true}]}"), std::string::npos)
        << *failure;
}

TEST(ExpectTest, LookupFindsNestedValuesAndRejectsBadPointers) {
    ASSERT_NE(Lookup(kSnapshot, "/player/state"), nullptr);
    EXPECT_EQ(*Lookup(kSnapshot, "/player/state"), "idle");
    // A JSON pointer that is not empty must start with a slash.
    EXPECT_EQ(Lookup(kSnapshot, "player"), nullptr);
    // In a JSON pointer "-" means the place after the last element, where there is nothing to
    // read.
    EXPECT_EQ(Lookup(kSnapshot, "/store/stations/-"), nullptr);
}

}  // namespace
}  // namespace headless
