/*
 * Feeds script text to ParseScript and checks the commands or the error that come back, without
 * running a script. ParseScript returns a variant, so tests of good text unwrap it through Ok and
 * index the command list, while the table of bad text takes the ParseError and compares its line
 * and part of its message. The order of commands matters to the parser as well as their syntax:
 * the table covers what may follow a wait, a pause or a quit. The last test checks ParseNumber
 * directly.
 */
#include "headless/Script.h"

#include <gtest/gtest.h>

#include <cmath>

namespace headless {
namespace {

using Json = nlohmann::ordered_json;

// Unwraps a successful parse. A ParseError is reported as a non-fatal failure with its line and
// message, and the caller then gets an empty Script. The test therefore goes on, which is why
// callers check the number of commands with ASSERT before they index into it.
Script Ok(const std::variant<Script, ParseError>& parsed) {
    if (auto* bad = std::get_if<ParseError>(&parsed))
        ADD_FAILURE() << "line " << bad->line << ": " << bad->message;
    auto* s = std::get_if<Script>(&parsed);
    return s ? *s : Script{};
}

TEST(ScriptTest, EveryCommandParsesWithItsLineAndArguments) {
    auto parsed = ParseScript(
        "# a header comment\n"
        "set player_coins 250\n"
        "\n"
        "remote coin_bonus 1.5   # trailing comment\n"
        "ad close\n"
        "wait 1.5\n"
        "stick 0.5 -1\n"
        "stick off\n"
        "walk-to station:2/Pad 7\n"
        "walk-to point:desk\n"
        "tap\n"
        "tap 10 20\n"
        "hold 0.4 30 40\n"
        "click \"Button Upgrade\"\n"
        "pause\n"
        "resume\n"
        "dump out/snap.json\n"
        "expect /store/stations/0/name == \"Pizza # 1\"\n"
        "quit\n");
    const auto c = Ok(parsed).commands;
    // This has to be fatal, because the checks below index up to c[16].
    ASSERT_EQ(c.size(), 17u);

    EXPECT_EQ(c[0].kind, CommandKind::Set);
    EXPECT_EQ(c[0].line, 2);
    EXPECT_EQ(c[0].name, "player_coins");
    // A set keeps its argument as raw text, while the remote below is checked through its parsed
    // JSON value.
    EXPECT_EQ(c[0].valueText, "250");

    EXPECT_EQ(c[1].kind, CommandKind::Remote);
    EXPECT_EQ(c[1].line, 4);
    EXPECT_EQ(c[1].name, "coin_bonus");
    EXPECT_EQ(c[1].value, Json(1.5));
    // The command's own text ends before the trailing comment, and the spaces in front of the #
    // are gone too.
    EXPECT_EQ(c[1].text, "remote coin_bonus 1.5");

    EXPECT_EQ(c[2].kind, CommandKind::Ad);
    EXPECT_EQ(c[2].name, "close");
    EXPECT_EQ(c[3].kind, CommandKind::Wait);
    EXPECT_DOUBLE_EQ(c[3].seconds, 1.5);
    EXPECT_EQ(c[4].kind, CommandKind::Stick);
    EXPECT_EQ(c[4].vector, engine::Vector2(0.5f, -1.f));
    EXPECT_EQ(c[5].kind, CommandKind::StickOff);

    EXPECT_EQ(c[6].kind, CommandKind::WalkTo);
    EXPECT_EQ(c[6].target.kind, "station");
    // The kind is what stands before the colon. The rest stays in one piece, so the station number
    // and the child name are still joined by their slash here.
    EXPECT_EQ(c[6].target.arg, "2/Pad");
    EXPECT_DOUBLE_EQ(c[6].seconds, 7);
    EXPECT_EQ(c[7].target.Text(), "point:desk");
    // The first walk-to gave 7 as its timeout; this one gave none and gets the default.
    EXPECT_DOUBLE_EQ(c[7].seconds, kDefaultWalkTimeout);

    EXPECT_EQ(c[8].kind, CommandKind::Tap);
    // The flag tells a bare tap from one with coordinates, since the vector member exists in both
    // cases.
    EXPECT_FALSE(c[8].hasPosition);
    EXPECT_TRUE(c[9].hasPosition);
    EXPECT_EQ(c[9].vector, engine::Vector2(10, 20));
    EXPECT_EQ(c[10].kind, CommandKind::Hold);
    EXPECT_DOUBLE_EQ(c[10].seconds, 0.4);
    EXPECT_EQ(c[10].vector, engine::Vector2(30, 40));

    EXPECT_EQ(c[11].kind, CommandKind::Click);
    EXPECT_EQ(c[11].name, "Button Upgrade");
    EXPECT_EQ(c[12].kind, CommandKind::Pause);
    EXPECT_EQ(c[13].kind, CommandKind::Resume);
    EXPECT_EQ(c[14].kind, CommandKind::Dump);
    EXPECT_EQ(c[14].name, "out/snap.json");

    EXPECT_EQ(c[15].kind, CommandKind::Expect);
    EXPECT_EQ(c[15].path, "/store/stations/0/name");
    EXPECT_EQ(c[15].op, CompareOp::Equal);
    EXPECT_EQ(c[15].value, Json("Pizza # 1"));  // a # inside quotes is no comment
    // The value is the decoded string, while valueText keeps the quotes as they were typed.
    EXPECT_EQ(c[15].valueText, "\"Pizza # 1\"");
    EXPECT_EQ(c[16].kind, CommandKind::Quit);
    EXPECT_EQ(c[16].line, 19);
}

// A time after the outcome replaces the default: "close" alone gives 3.0 and "close 0.5" gives
// 0.5. A "fail" takes no time at all, and the error table below has the row that refuses one.
TEST(ScriptTest, AppOpenOutcomesTakeTheirDefaultTimes) {
    const auto c =
        Ok(ParseScript("appopen fill\nappopen nofill 6\nappopen close\nappopen close 0.5\n"
                       "appopen fail\n"))
            .commands;
    ASSERT_EQ(c.size(), 5u);
    EXPECT_EQ(c[0].kind, CommandKind::AppOpen);
    EXPECT_EQ(c[0].name, "fill");
    EXPECT_DOUBLE_EQ(c[0].seconds, 1.0);
    EXPECT_EQ(c[1].name, "nofill");
    EXPECT_DOUBLE_EQ(c[1].seconds, 6.0);
    EXPECT_DOUBLE_EQ(c[2].seconds, 3.0);
    EXPECT_DOUBLE_EQ(c[3].seconds, 0.5);
    EXPECT_EQ(c[4].name, "fail");
}

TEST(ScriptTest, EmptyAndCommentOnlyTextsAndWindowsLineEndsParse) {
    EXPECT_TRUE(Ok(ParseScript("")).commands.empty());
    EXPECT_TRUE(Ok(ParseScript("   \n# only\n\t\n")).commands.empty());
    const auto c = Ok(ParseScript("wait 1\r\n\r\nexpect /frame == 50\r\n")).commands;
    ASSERT_EQ(c.size(), 2u);
    EXPECT_EQ(c[1].line, 3);
    // nlohmann compares integers and floating-point numbers by value, so this check does not
    // depend on which of the two the parser stored.
    EXPECT_EQ(c[1].value, Json(50.0));
}

TEST(ScriptTest, ExpectOperatorsAndValuesParse) {
    // Values are wider than JSON: .5 is no JSON number but is read as 0.5, and the bare word idle
    // becomes a string. The words false and null, and the bracketed list, keep their JSON meaning.
    const auto c = Ok(ParseScript("expect /a != false\n"
                                  "expect /a < -2\n"
                                  "expect /a <= .5\n"
                                  "expect /a > 1e3\n"
                                  "expect /a >= 0\n"
                                  "expect /a ~ 3.14\n"
                                  "expect /a == null\n"
                                  "expect /a == idle\n"
                                  "expect /a == [\"MainPanel\"]\n"))
                       .commands;
    ASSERT_EQ(c.size(), 9u);
    // Matched by index with the script lines above, so a line added there needs its operator at
    // the same place here.
    const CompareOp ops[] = {CompareOp::NotEqual, CompareOp::Less,         CompareOp::LessEqual,
                             CompareOp::Greater,  CompareOp::GreaterEqual, CompareOp::Near,
                             CompareOp::Equal,    CompareOp::Equal,        CompareOp::Equal};
    for (int i = 0; i < 9; ++i) EXPECT_EQ(c[i].op, ops[i]) << i;
    EXPECT_EQ(c[0].value, Json(false));
    EXPECT_EQ(c[1].value, Json(-2.0));
    EXPECT_EQ(c[2].value, Json(0.5));
    EXPECT_EQ(c[3].value, Json(1000.0));
    EXPECT_TRUE(c[6].value.is_null());
    EXPECT_EQ(c[7].value, Json("idle"));
    EXPECT_EQ(c[8].value, Json::array({"MainPanel"}));
}

// One script that must be refused. The name becomes part of the generated test name, so it has to
// be unique in the table and made of characters that GoogleTest accepts there.
struct BadCase {
    const char* name;
    const char* text;
    // The line the error must point at, counted from 1.
    int line;
    const char* message;  // a fragment of it
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter. Without it, the
// struct would be shown as raw bytes, mostly pointer values.
void PrintTo(const BadCase& c, std::ostream* os) {
    *os << c.name;
}

class ScriptErrorTest : public testing::TestWithParam<BadCase> {};

TEST_P(ScriptErrorTest, StopsAtTheLineWithAClearMessage) {
    const BadCase& c = GetParam();
    // Kept in a local variable because bad points into it.
    auto parsed = ParseScript(c.text);
    auto* bad = std::get_if<ParseError>(&parsed);
    // Fatal, since the next checks dereference the pointer.
    ASSERT_NE(bad, nullptr) << "parsed: " << c.text;
    EXPECT_EQ(bad->line, c.line);
    EXPECT_NE(bad->message.find(c.message), std::string::npos) << bad->message;
}

INSTANTIATE_TEST_SUITE_P(
    Table, ScriptErrorTest,
    testing::Values(
        BadCase{"UnknownCommand", "wait 1\n\nwiat 1\n", 3, "unknown command \"wiat\""},
        BadCase{"TrailingGarbageInNumber", "wait 1.5x\n", 1, "\"1.5x\" is not a number"},
        BadCase{"EmptyNumberMissingArgument", "wait\n", 1, "usage: wait SECONDS"},
        BadCase{"TooManyArguments", "wait 1 2\n", 1, "usage: wait SECONDS"},
        BadCase{"NegativeWait", "wait -1\n", 1, "wait time must be 0 or more"},
        BadCase{"InfiniteWait", "wait inf\n", 1, "\"inf\" is not a number"},
        BadCase{"NanStick", "stick nan 0\n", 1, "\"nan\" is not a number"},
        BadCase{"StickOneNumber", "stick 1\n", 1, "usage: stick X Y | stick off"},
        BadCase{"HugeWait", "wait 1e12\n", 1, "at most 1e9"},
        BadCase{"ZeroHold", "hold 0\n", 1, "hold time must be more than 0"},
        BadCase{"TapOneNumber", "tap 3\n", 1, "usage: tap [X Y]"},
        BadCase{"UnknownTargetKind", "walk-to desk\n", 1, "unknown target \"desk\""},
        BadCase{"StationWithoutNumber", "walk-to station:x\n", 1, "needs a station number"},
        BadCase{"NegativeStation", "walk-to station:-1\n", 1, "needs a station number"},
        BadCase{"EmptyChild", "walk-to station:1/\n", 1, "empty child name"},
        BadCase{"UnknownPoint", "walk-to point:kitchen\n", 1, "unknown store point \"kitchen\""},
        BadCase{"EmptyName", "walk-to name:\n", 1, "name target needs an object name"},
        BadCase{"ZeroTimeout", "walk-to name:A 0\n", 1, "timeout must be more than 0"},
        BadCase{"BadTimeout", "walk-to name:A soon\n", 1, "\"soon\" is not a number"},
        BadCase{"UnknownAdOutcome", "ad skip\n", 1, "unknown ad outcome \"skip\""},
        BadCase{"UnknownAppOpenOutcome", "appopen show\n", 1, "unknown app-open outcome \"show\""},
        BadCase{"AppOpenFailWithTime", "appopen fail 2\n", 1, "usage: appopen fail"},
        BadCase{"AppOpenNegativeTime", "appopen fill -1\n", 1, "app-open time must be 0 or more"},
        BadCase{"RemoteWithoutValue", "remote key\n", 1, "usage: remote KEY VALUE"},
        BadCase{"RemoteArray", "remote key [1]\n", 1, "remote value must be"},
        BadCase{"SetAfterWait", "wait 1\nset tutorial false\n", 2, "before game time runs (line 1"},
        BadCase{"SetAfterTap", "tap\nset tutorial false\n", 2, "before game time runs"},
        BadCase{"WaitAfterQuit", "quit\nexpect /frame == 0\nwait 1\n", 3, "after quit (line 1)"},
        BadCase{"TapWhilePaused", "pause\ntap\n", 2, "while the app is paused (line 1)"},
        BadCase{"ClickWhilePaused", "pause\nclick Play\n", 2, "resume first"},
        BadCase{"PauseTwice", "pause\npause\n", 2, "already paused"},
        BadCase{"ResumeWithoutPause", "resume\n", 1, "resume without a pause"},
        BadCase{"BadPointer", "expect player/coins == 1\n", 1,
                "bad snapshot path \"player/coins\""},
        BadCase{"BadPointerEscape", "expect /a~2 == 1\n", 1, "bad snapshot path"},
        BadCase{"UnknownOp", "expect /a = 1\n", 1, "unknown comparison \"=\""},
        BadCase{"OrderedNeedsNumber", "expect /a < idle\n", 1, "needs a number"},
        BadCase{"NearNeedsNumber", "expect /a ~ true\n", 1, "needs a number"},
        BadCase{"BadNumberValue", "expect /a == 1.5x\n", 1, "\"1.5x\" is not a number"},
        BadCase{"UnclosedQuote", "expect /a == \"open\n", 1, "not well-formed JSON"},
        BadCase{"SpacesNeedQuotes", "expect /a == two words\n", 1, "quote it"},
        BadCase{"ExpectMissingValue", "expect /a ==\n", 1, "usage: expect PATH OP VALUE"},
        BadCase{"ClickWithoutName", "click\n", 1, "usage: click BUTTON"},
        BadCase{"PauseWithArgument", "pause now\n", 1, "usage: pause"}),
    [](const testing::TestParamInfo<BadCase>& info) { return std::string(info.param.name); });

// The counterpart of the SetAfterWait row, where the same kind of wait without a pause makes the
// set an error. It also shows that a wait is accepted between pause and resume, unlike a tap or a
// click.
TEST(ScriptTest, WaitingWhilePausedDoesNotCountAsGameTime) {
    // Nothing runs in the background, so a set may still follow.
    EXPECT_EQ(Ok(ParseScript("pause\nwait 60\nresume\nset tutorial false\n")).commands.size(), 4u);
}

// An empty optional means that the text must be refused; the table writes it both as std::nullopt
// and as {}.
struct NumberCase {
    const char* text;
    std::optional<double> value;
};

TEST(ScriptTest, NumbersAreStrict) {
    // The whole text has to be a plain decimal number. Several refused entries, such as " 1",
    // "0x10", "inf" and "nan", are ones that strtod would take, so swapping in a looser conversion
    // breaks this test. 1e999 is well formed but too large for a double.
    const NumberCase cases[] = {{"1.5", 1.5},  {"-2", -2.0},         {"0", 0.0},
                                {".25", 0.25}, {"1e-3", 0.001},      {"1.5x", std::nullopt},
                                {"", {}},      {" 1", std::nullopt}, {"1 ", std::nullopt},
                                {"0x10", {}},  {"inf", {}},          {"nan", {}},
                                {"1e999", {}}, {"--1", {}}};
    for (const auto& c : cases) {
        auto v = ParseNumber(c.text);
        // Whether there is a value is compared first, and the numbers are compared when both sides
        // have one. A mismatch is thus reported without reading an empty optional, and the loop
        // goes on to the next case.
        EXPECT_EQ(v.has_value(), c.value.has_value()) << '"' << c.text << '"';
        if (v && c.value) {
            EXPECT_DOUBLE_EQ(*v, *c.value) << c.text;
        }
    }
}

}  // namespace
}  // namespace headless
