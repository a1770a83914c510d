/*
 * Writes records to JSON text, reads them back and checks both the values and what was logged. A
 * record lists its members with ENGINE_JSON_FIELDS, and the name passed to FromJson labels its log
 * line. A bad value inside a record costs that value alone: it keeps its default, one warning is
 * logged and the call returns true. Malformed text, a top level that is not an object or a broken
 * limit costs the whole read: one error, false, and a target left as it was. The last tests
 * compare the streamed text with the output of the nlohmann DOM.
 */
#include "engine/Json.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cstring>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Random.h"
#include "support/ProcessState.h"

namespace {

// The gap between the values shows that the number is written, not the position: Counter becomes
// 3, not 1.
enum class Kind { Oven = 0, Counter = 3 };

struct Spot {
    glm::vec3 position{};
    // The glm::quat constructor takes w first, so this is the identity; the JSON puts w last.
    glm::quat rotation{1, 0, 0, 0};
    ENGINE_JSON_FIELDS(Spot, position, rotation)
};

struct Station {
    int id = 0;
    Kind kind = Kind::Oven;
    bool unlocked = false;
    std::string name = "oven";
    Spot spot;
    ENGINE_JSON_FIELDS(Station, id, kind, unlocked, name, spot)
};

// Declared out of alphabetical order so that order is visible.
struct Save {
    float zeta = 0;
    long long coins = 0;
    double alpha = 0;
    std::vector<float> speeds;
    std::vector<Station> stations;
    std::map<std::string, int> counters;
    ENGINE_JSON_FIELDS(Save, zeta, coins, alpha, speeds, stations, counters)
};

// The defaults are neither zero nor empty, so a member that kept its default can be told from one
// that was merely cleared.
struct Defaults {
    int level = 4;
    float speed = 2.5f;
    std::string title = "Tiệm";
    std::vector<int> list{1, 2};
    ENGINE_JSON_FIELDS(Defaults, level, speed, title, list)
};

class JsonTest : public testing::Test {
  protected:
    testing_support::ProcessState state_;
    engine::LogCapture log;
};

TEST_F(JsonTest, WritesMembersInDeclarationOrderCompact) {
    Save save;
    save.zeta = 0.1f;
    save.coins = 1234567890123;
    // The double and the float must both print as 0.1. A float widened to double and printed in
    // full would give 0.10000000149011612.
    save.alpha = 0.1;
    save.speeds = {1.5f, 0.3f};
    Station s;
    s.id = 2;
    s.kind = Kind::Counter;
    s.unlocked = true;
    s.name = "quầy";
    s.spot.position = {1.25f, 0, -0.7f};
    save.stations = {s};
    // std::map sorts its keys, so "a" is written first although "b" is listed first; record
    // members, by contrast, keep their declared order.
    save.counters = {{"b", 2}, {"a", 1}};
    EXPECT_EQ(engine::ToJson(save),
              R"({"zeta":0.1,"coins":1234567890123,"alpha":0.1,"speeds":[1.5,0.3],)"
              R"("stations":[{"id":2,"kind":3,"unlocked":true,"name":"quầy",)"
              R"("spot":{"position":{"x":1.25,"y":0.0,"z":-0.7},)"
              R"("rotation":{"x":0.0,"y":0.0,"z":0.0,"w":1.0}}}],"counters":{"a":1,"b":2}})");
}

TEST_F(JsonTest, NestedRecordsRoundTrip) {
    Save save;
    save.zeta = -3.75f;
    save.coins = -5;
    save.speeds = {0.1f, 2.f};
    Station a, b;
    a.id = 1;
    a.spot.rotation.x = 0.5f;
    a.spot.rotation.y = 0.5f;
    a.spot.rotation.z = -0.5f;
    a.spot.rotation.w = 0.5f;
    b.id = 2;
    b.name = "";
    b.spot.position = {0.2f, 3e-8f, 1e20f};
    save.stations = {a, b};
    save.counters = {{"x", 9}};

    Save back;
    ASSERT_TRUE(engine::FromJson(engine::ToJson(save), back, "save"));
    // Comparing the two texts covers every listed member at once; the checks below then look at
    // single values without going through the writer.
    EXPECT_EQ(engine::ToJson(back), engine::ToJson(save));
    ASSERT_EQ(back.stations.size(), 2u);
    EXPECT_EQ(back.stations[0].spot.rotation.w, 0.5f);
    EXPECT_EQ(back.stations[0].spot.rotation.z, -0.5f);
    EXPECT_EQ(back.stations[1].spot.position.z, 1e20f);
    EXPECT_EQ(back.speeds, save.speeds);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(JsonTest, MissingMembersKeepDefaultsAndUnknownOnesAreIgnored) {
    Defaults d;
    d.level = 99;  // what `out` held before does not leak into missing members
    ASSERT_TRUE(engine::FromJson(R"({"speed":1,"extra":{"deep":[1,2]},"title":"x"})", d, "d"));
    EXPECT_EQ(d.level, 4);
    EXPECT_EQ(d.speed, 1.f);
    EXPECT_EQ(d.title, "x");
    EXPECT_EQ(d.list, (std::vector<int>{1, 2}));

    Station s;
    // An empty nested object counts as present with all its members missing, so the rotation keeps
    // its w of 1.
    ASSERT_TRUE(engine::FromJson(R"({"id":7,"spot":{}})", s, "station"));
    EXPECT_EQ(s.id, 7);
    EXPECT_EQ(s.name, "oven");
    EXPECT_EQ(s.spot.rotation.w, 1.f);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(JsonTest, NullFloatReadsAsDefault) {
    Defaults d;
    // JSON has no NaN, so it is written as null. Reading null gives the member's default of 2.5,
    // not the 7 that the target held before.
    d.speed = std::numeric_limits<float>::quiet_NaN();
    const std::string text = engine::ToJson(d);
    EXPECT_NE(text.find(R"("speed":null)"), std::string::npos) << text;
    Defaults back;
    back.speed = 7;
    ASSERT_TRUE(engine::FromJson(text, back, "d"));
    EXPECT_EQ(back.speed, 2.5f);
}

TEST_F(JsonTest, FloatsAreShortAndExact) {
    struct Case {
        float value;
        const char* text;
    };
    // One third needs all eight digits: 0.3333333 would read back as a neighbouring float. Whole
    // values keep ".0", as in 16777216.0.
    for (auto [value, text] :
         {Case{0.1f, "0.1"}, Case{92.5f, "92.5"}, Case{1.f / 3, "0.33333334"}, Case{-0.7f, "-0.7"},
          Case{16777216.f, "16777216.0"}, Case{1e-10f, "1e-10"}}) {
        EXPECT_EQ(engine::ToJson(value), text);
        float back = 0;
        ASSERT_TRUE(engine::FromJson(text, back, "float"));
        EXPECT_EQ(back, value) << text;
    }
    // Any float must come back bit for bit.
    engine::Random::InitState(5);
    for (int i = 0; i < 20000; ++i) {
        // 0x7f7fffff is the bit pattern of the largest finite float, so patterns from 0 up to it
        // give zero, denormals and normal values but no infinity or NaN. The sign is added below
        // by turns.
        const auto bits = static_cast<uint32_t>(engine::Random::Range(0, 0x7f7fffff));
        float v;
        std::memcpy(&v, &bits, sizeof v);
        Defaults d;
        d.speed = i % 2 ? v : -v;
        Defaults back;
        ASSERT_TRUE(engine::FromJson(engine::ToJson(d), back, "d"));
        ASSERT_EQ(back.speed, d.speed) << engine::ToJson(d);
    }
}

TEST_F(JsonTest, MalformedTextLogsOnceAndLeavesOutUntouched) {
    // The case with trailing text starts with a complete object whose level is 1. That 42 survives
    // shows that nothing is stored until the whole text has parsed.
    for (const char* text : {"", "{", R"({"level":})", "[1,2", "{\"level\":1}trailing", "nul"}) {
        log.Clear();
        Defaults d;
        d.level = 42;
        EXPECT_FALSE(engine::FromJson(text, d, "GameSave")) << text;
        EXPECT_EQ(d.level, 42);
        EXPECT_EQ(log.Lines().size(), 1u) << text;
        EXPECT_EQ(log.Count(engine::LogLevel::Error, "GameSave"), 1u) << text;
    }
}

struct TypeCase {
    const char* name;
    const char* text;
    const char* mentions;  // the member path the error must name
};

// GoogleTest finds this overload through the argument's namespace and uses it to show a failing
// row by name.
void PrintTo(const TypeCase& c, std::ostream* os) {
    *os << c.name;
}

class JsonWrongType : public JsonTest, public testing::WithParamInterface<TypeCase> {};

// One bad value keeps its default; everything else in the document is read.
TEST_P(JsonWrongType, KeepsTheDefaultOfTheBadValueWithOneWarningAndReadsTheRest) {
    Save save;
    save.coins = 77;
    ASSERT_TRUE(engine::FromJson(GetParam().text, save, "GameSave"));
    // Every row holds an alpha of 2.5, which differs from its default of 0, so this proves that
    // the rest of the document was read.
    EXPECT_EQ(save.alpha, 2.5);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "GameSave"), 1u);
    EXPECT_TRUE(log.Contains(GetParam().mentions)) << log.Lines()[0].text;
}

// The range rows pick values that are valid JSON numbers but do not fit the member: 1e39 is past
// the float maximum of about 3.4e38, and 4294967296 is 2^32, which would wrap to 0, a valid Kind,
// if it were cut to 32 bits before the check. The row names become test names, so they must be
// unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, JsonWrongType,
    testing::Values(
        TypeCase{"stringForNumber", R"({"alpha":2.5,"coins":"lots"})",
                 "coins (type must be number"},
        TypeCase{"nestedField", R"({"alpha":2.5,"stations":[{"id":1},{"name":5}]})",
                 "stations[1].name"},
        TypeCase{"vectorComponent",
                 R"({"alpha":2.5,"stations":[{"spot":{"position":{"x":1,"y":"up","z":0}}}]})",
                 "stations[0].spot.position.y (type must be number"},
        TypeCase{"flagForNumber", R"({"alpha":2.5,"coins":true})", "coins (type must be number"},
        TypeCase{"flagForComponent",
                 R"({"alpha":2.5,"stations":[{"spot":{"rotation":{"x":0,"y":0,"z":0,"w":true}}}]})",
                 "stations[0].spot.rotation.w"},
        TypeCase{"nullRecord", R"({"alpha":2.5,"stations":[null]})",
                 "stations[0] (type must be object"},
        TypeCase{"hugeForWhole", R"({"alpha":2.5,"coins":1e308})", "coins (1e+308 is out of range"},
        TypeCase{"floatMaxForInt", R"({"alpha":2.5,"stations":[{"id":3.4e38}]})",
                 "stations[0].id (3.4e+38 is out of range"},
        TypeCase{"pastFloat", R"({"alpha":2.5,"zeta":1e39})", "zeta (1e+39 is out of range"},
        TypeCase{"enumPastItsType", R"({"alpha":2.5,"stations":[{"kind":4294967296}]})",
                 "stations[0].kind"},
        TypeCase{"wrongElement", R"({"alpha":2.5,"speeds":[1,"x",2]})", "speeds[1]"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(JsonTest, ABadElementKeepsOnlyItsOwnDefault) {
    Save save;
    ASSERT_TRUE(engine::FromJson(
        R"({"speeds":[1,"x",2],"stations":[{"id":1,"spot":{"position":{"x":4,"y":5}}},7,{"id":3}]})",
        save, "GameSave"));
    // The bad element still takes its place, as 0, so the elements after it keep their index.
    EXPECT_EQ(save.speeds, (std::vector<float>{1.f, 0.f, 2.f}));
    ASSERT_EQ(save.stations.size(), 3u);
    EXPECT_EQ(save.stations[0].id, 1);
    // A missing component keeps its default silently, like a missing member.
    EXPECT_EQ(save.stations[0].spot.position, glm::vec3(4.f, 5.f, 0.f));
    // The 7 stands where an object is needed, so this station is a default one.
    EXPECT_EQ(save.stations[1].id, 0);
    EXPECT_EQ(save.stations[2].id, 3);
    // Two values were bad, speeds[1] and stations[1], yet they share one line.
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(JsonTest, ManyProblemsMakeOneWarningThatCountsThem) {
    std::string text = R"({"speeds":[)";
    for (int i = 0; i < 50; ++i) text += std::string(i ? "," : "") + "\"bad\"";
    text += "]}";
    Save save;
    ASSERT_TRUE(engine::FromJson(text, save, "GameSave"));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("50 values")) << log.Lines()[0].text;
    // Five of the 50 bad values are described one by one and the other 45 are only counted, which
    // keeps the line short however damaged the text is.
    EXPECT_TRUE(log.Contains("and 45 more")) << log.Lines()[0].text;
}

TEST_F(JsonTest, ARecordFromSomethingElseFailsWithOneError) {
    // These texts are valid JSON, but with no object at the top there are no members to read, so
    // the call fails instead of filling in defaults.
    for (const char* text : {"[1,2,3]", "7", "null", "\"x\""}) {
        log.Clear();
        Save save;
        save.coins = 77;
        EXPECT_FALSE(engine::FromJson(text, save, "GameSave")) << text;
        EXPECT_EQ(save.coins, 77);
        EXPECT_EQ(log.Count(engine::LogLevel::Error, "GameSave"), 1u) << text;
    }
}

struct LimitCase {
    const char* name;
    std::string text;
    const char* problem;
};
// Prints the name alone, since each text is 200,000 characters or longer.
void PrintTo(const LimitCase& row, std::ostream* os) { *os << row.name; }

class JsonLimit : public JsonTest, public testing::WithParamInterface<LimitCase> {};

TEST_P(JsonLimit, IsRefusedWithOneError) {
    Defaults d;
    d.level = 42;
    EXPECT_FALSE(engine::FromJson(GetParam().text, d, "GameSave"));
    EXPECT_EQ(d.level, 42);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, GetParam().problem), 1u) << log.Lines()[0].text;
}

// In the row with a sibling, a valid level of 1 follows the deep array; level must still end as
// 42, so one branch that is too deep refuses the whole text. The large row holds 17 * 1,048,576 =
// 17,825,792 letters in one string, so size is refused even where nesting is shallow.
INSTANTIATE_TEST_SUITE_P(
    Cases, JsonLimit,
    testing::Values(LimitCase{"deepArrays", std::string(100000, '[') + std::string(100000, ']'),
                              "nested deeper"},
                    LimitCase{"deepWithASiblingAfter",
                              "{\"a\":" + std::string(100000, '[') + std::string(100000, ']') +
                                  ",\"level\":1}",
                              "nested deeper"},
                    LimitCase{"deepObjects",
                              [] {
                                  std::string t;
                                  for (int i = 0; i < 100000; ++i) t += "{\"a\":";
                                  return t + "1" + std::string(100000, '}');
                              }(),
                              "nested deeper"},
                    LimitCase{"tooLarge", "{\"title\":\"" + std::string(17u << 20, 'x') + "\"}",
                              "larger than"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(JsonTest, NestingUpToTheLimitIsRead) {
    nlohmann::ordered_json j;
    std::string problem;
    // Taken from the default limits, so the test follows a change to them. The limit is inclusive:
    // maxDepth nested arrays are read and one more is refused.
    const int depth = engine::JsonLimits{}.maxDepth;
    EXPECT_TRUE(engine::ParseJson(std::string(depth, '[') + std::string(depth, ']'), j, problem))
        << problem;
    EXPECT_FALSE(
        engine::ParseJson(std::string(depth + 1, '[') + std::string(depth + 1, ']'), j, problem));
}

TEST_F(JsonTest, ManyMembersKeepTheirOrderAndTheLastDuplicateWins) {
    std::string text = "{";
    // The count matters as well as the order: ordered_json finds a key by linear search, so one
    // search per insertion would need about five billion comparisons for 100,000 members.
    for (int i = 0; i < 100000; ++i)
        text += "\"m" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    text += R"("m5":-5,"level":9})";
    nlohmann::ordered_json j;
    std::string problem;
    ASSERT_TRUE(engine::ParseJson(text, j, problem)) << problem;
    // The 100,000 numbered members plus level; the second "m5" replaces the value of the first and
    // adds no entry.
    ASSERT_EQ(j.size(), 100001u);
    EXPECT_EQ(j.begin().key(), "m0");
    EXPECT_EQ(j["m5"], -5);
    // The last entry is level, so the repeated "m5" was not moved to the end.
    EXPECT_EQ(j.back(), 9);
    Defaults d;
    ASSERT_TRUE(engine::FromJsonValue(j, d, "GameSave"));
    EXPECT_EQ(d.level, 9);
}

TEST_F(JsonTest, InvalidUtf8IsReplacedWithAnError) {
    Defaults d;
    // The byte 0xff never occurs in valid UTF-8. The writer logs the error but still returns text
    // that parses, with the byte replaced by U+FFFD, whose UTF-8 form is EF BF BD.
    d.title = "bad \xff byte";
    const std::string text = engine::ToJson(d);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    Defaults back;
    ASSERT_TRUE(engine::FromJson(text, back, "d"));
    EXPECT_EQ(back.title, "bad \xEF\xBF\xBD byte");
}

}  // namespace

namespace {

// What the DOM prints for the same record, the form every earlier text has.
template <class T>
std::string DomText(const T& value) {
    // dump() without arguments writes compact text, and it throws on invalid UTF-8, so records
    // passed here need valid strings.
    nlohmann::ordered_json j = value;
    return j.dump();
}

TEST_F(JsonTest, TheStreamedTextIsTheDomsTextForEverydayValues) {
    Save save;
    // Besides everyday numbers, the list holds negative zero, a denormal (1e-45f) and the
    // non-finite values, which JSON cannot write as numbers.
    save.speeds = {0.f,   -0.f,    0.1f,    92.5f,        -0.7f,   250.f, -3.f, 1000.f, 1e7f,
                   16777215.f, -16777217.f, 1e-5f,
                   1e-4f, 1e15f,   1e16f,   123456789.f,  3.4e38f, 1e-45f, 6613258731520.f,
                   std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()};
    save.zeta = -1e20f;
    save.alpha = 1.0 / 3;
    // The smallest long long has no positive counterpart in its type, so a writer cannot simply
    // negate it and print the digits.
    save.coins = std::numeric_limits<long long>::min();
    save.stations.resize(2);
    save.stations[1].spot.rotation = glm::quat(0.5f, -0.25f, 1e-7f, 7.f);
    EXPECT_EQ(engine::ToJson(save), DomText(save));
    EXPECT_EQ(engine::ToJson(Defaults{}), DomText(Defaults{}));
}

// The DOM's digits are not always the shortest; both texts read back as the
// same values, bit for bit.
TEST_F(JsonTest, TheStreamedAndTheDomTextsReadBackAlike) {
    // A fixed seed gives the same values on every run, so a failing index can be reproduced.
    engine::Random::InitState(11);
    Save save;
    for (int i = 0; i < 4000; ++i) {
        const auto bits = static_cast<uint32_t>(engine::Random::Range(0, 0x7f7fffff));
        float f;
        std::memcpy(&f, &bits, sizeof f);
        save.speeds.push_back(i % 2 ? f : -f);
    }
    Save streamed, dom;
    ASSERT_TRUE(engine::FromJson(engine::ToJson(save), streamed, "streamed"));
    ASSERT_TRUE(engine::FromJson(DomText(save), dom, "dom"));
    ASSERT_EQ(streamed.speeds.size(), save.speeds.size());
    for (std::size_t i = 0; i < save.speeds.size(); ++i) {
        ASSERT_EQ(streamed.speeds[i], save.speeds[i]) << i;
        ASSERT_EQ(dom.speeds[i], save.speeds[i]) << i;
    }
}

TEST_F(JsonTest, WritingIntoAKeptBufferReusesItsStorage) {
    Save save;
    save.speeds.assign(50, 0.25f);
    save.stations.resize(5);
    std::string buffer;
    engine::ToJson(save, buffer);
    // A real copy is needed, because the next call overwrites buffer.
    const std::string first = buffer;
    const char* storage = buffer.data();
    // 0.25 and 0.75 have the same length, so the new text fits the old storage and a changed data
    // pointer can only mean a needless allocation.
    save.speeds[3] = 0.75f;
    engine::ToJson(save, buffer);
    EXPECT_EQ(buffer.data(), storage);
    EXPECT_EQ(buffer.size(), first.size());
    EXPECT_NE(buffer, first);
}

}  // namespace
