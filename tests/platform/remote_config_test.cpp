/*
 * Checks remote settings that arrive in two stages: a fetch takes values from a simulated server
 * file, and a separate activation makes them readable. Until then a key reads from its default, or
 * as zero when it has none, and Source() tells which case applies. The fixture's Fetch() and
 * Activate() step the world until the callback has run and hand back its result, so tests read as
 * plain sequences. The table at the end checks type conversion on ConfigValue alone, without a
 * world.
 */
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "SdkTestSupport.h"
#include "platform/RemoteConfig.h"

namespace platform {
namespace {

using engine::LogLevel;
using sdk_test::Json;
using sdk_test::SdkTest;
using sdk_test::WriteAll;

class RemoteConfigTest : public SdkTest {
  protected:
    void SetUp() override {
        SdkTest::SetUp();
        // The tests write the server file straight into this directory, so it has to exist before
        // the first WriteServer().
        sdk_test::fs::create_directories(dataDir_);
    }
    RemoteConfig& config() { return world().Service<RemoteConfig>(); }
    void WriteServer(const std::string& text) { WriteAll(dataDir_ / "remote_config.json", text); }

    // Fetches with cache age 0 and waits for the completion.
    std::optional<FetchStatus> Fetch(double cacheAge = 0) {
        // Stays empty if the callback never runs, so a missing completion shows up as a failed
        // comparison and can't be mistaken for a status.
        std::optional<FetchStatus> status;
        config().FetchAsync(cacheAge, [&](FetchStatus s) { status = s; });
        StepUntil([&] { return status.has_value(); }, 100);
        return status;
    }
    bool Activate() {
        std::optional<bool> activated;
        config().ActivateAsync([&](bool a) { activated = a; });
        StepUntil([&] { return activated.has_value(); }, 5);
        // A callback that never came and an activation with nothing new both give false here. A
        // test that must tell them apart calls ActivateAsync itself.
        return activated.value_or(false);
    }
};

TEST_F(RemoteConfigTest, FetchedValuesAreSeenOnlyAfterActivation) {
    WriteServer(R"({"aoa_active": true, "aoa_time": 30, "key_remote_income_price": 12})");
    config().SetDefaults(Json{{"aoa_time", 5}});
    std::optional<FetchStatus> status;
    // A frame lasts 0.02 s, so four steps reach 0.08 s with no answer yet and the fifth reaches
    // 0.1 s.
    config().SetFetchDelay(0.1);
    config().FetchAsync(0, [&](FetchStatus s) { status = s; });
    Step(4);
    EXPECT_FALSE(status.has_value());
    Step();
    ASSERT_EQ(status, FetchStatus::Success);

    EXPECT_EQ(config().Source("aoa_active"), ConfigSource::Static);
    // The fetched 30 is already held but not active, so the default 5 still answers. aoa_active
    // has no default and therefore reports Static.
    EXPECT_EQ(config().Source("aoa_time"), ConfigSource::Default);
    EXPECT_EQ(config().GetLong("aoa_time"), 5);

    std::optional<bool> activated;
    config().ActivateAsync([&](bool a) { activated = a; });
    EXPECT_FALSE(activated.has_value());  // never inside the call
    Step();
    EXPECT_EQ(activated, true);
    EXPECT_TRUE(config().GetBool("aoa_active"));
    EXPECT_EQ(config().GetLong("aoa_time"), 30);
    EXPECT_EQ(config().Source("aoa_time"), ConfigSource::Remote);
    EXPECT_EQ(config().GetLong("key_remote_income_price"), 12);
    // A key the server did not send reads as zero, and says so.
    EXPECT_EQ(config().Source("inter_rate_time"), ConfigSource::Static);
    EXPECT_EQ(config().GetLong("inter_rate_time"), 0);
    EXPECT_FALSE(config().GetBool("inter_rate_time"));
    EXPECT_FALSE(Activate());  // nothing new fetched
}

TEST_F(RemoteConfigTest, ScriptedFailureAndCancellationChangeNothingAndLastOneFetch) {
    WriteServer(R"({"aoa_time": 30})");
    for (auto [outcome, expected] : {std::pair{FetchOutcome::Fail, FetchStatus::Failure},
                                     std::pair{FetchOutcome::Cancel, FetchStatus::Cancelled}}) {
        // The scripted outcome lasts for one fetch, so it is set again in each round and the plain
        // fetch after the loop succeeds.
        config().SetNextFetchOutcome(outcome);
        EXPECT_EQ(Fetch(), expected) << FetchStatusName(expected);
        EXPECT_FALSE(Activate());
        EXPECT_EQ(config().Source("aoa_time"), ConfigSource::Static);
    }
    // Both scripted rounds ended without reading the server file.
    EXPECT_EQ(config().ServerReads(), 0);
    EXPECT_EQ(Fetch(), FetchStatus::Success);
    EXPECT_TRUE(Activate());
    EXPECT_EQ(config().GetLong("aoa_time"), 30);
}

TEST_F(RemoteConfigTest, DamagedServerFileWarnsOnceFailsAndKeepsActiveValues) {
    WriteServer(R"({"aoa_time": 30})");
    ASSERT_EQ(Fetch(), FetchStatus::Success);
    ASSERT_TRUE(Activate());
    // In turn: text cut off, valid JSON that is not an object (twice), and an object with a nested
    // value (twice). One unusable value fails the whole fetch; it is not just left out.
    for (const char* damaged : {"{\"aoa_time\": 4", "[1, 2]", "\"text\"",
                                R"({"aoa_time": {"nested": 1}})", R"({"aoa_time": [1]})"}) {
        WriteServer(damaged);
        // Made anew for each case so that the counts below start at zero.
        engine::LogCapture log;
        EXPECT_EQ(Fetch(), FetchStatus::Failure) << damaged;
        EXPECT_EQ(log.Count(LogLevel::Warning, "remote_config.json"), 1u) << damaged;
        EXPECT_EQ(log.Lines().size(), 1u) << damaged;
        EXPECT_FALSE(Activate()) << damaged;
        EXPECT_EQ(config().GetLong("aoa_time"), 30) << damaged;
    }
}

TEST_F(RemoteConfigTest, MissingFileIsAServerWithNoKeys) {
    EXPECT_EQ(Fetch(), FetchStatus::Success);
    // A fetch that brings no keys still counts as new, so activation reports true.
    EXPECT_TRUE(Activate());
    EXPECT_EQ(config().Source("aoa_active"), ConfigSource::Static);
}

TEST_F(RemoteConfigTest, ScriptValuesWinOverTheFileAndNullLeavesAKeyOut) {
    WriteServer(R"({"aoa_active": true, "aoa_time": 30, "inter_rate_time": null})");
    // Script values are laid over the file: 45 replaces 30, and null removes aoa_active although
    // the file has it as true. The text "60" is accepted and later reads as the number 60.
    config().SetNextFetchValue("aoa_time", 45);
    config().SetNextFetchValue("aoa_active", nullptr);
    config().SetNextFetchValue("inter_start_time", "60");
    // Has to exist before the next call, because an array is refused with a warning when it is
    // set, not when it is fetched.
    engine::LogCapture log;
    config().SetNextFetchValue("bad", Json::array({1}));
    EXPECT_EQ(log.Count(LogLevel::Warning, "'bad'"), 1u);
    ASSERT_EQ(Fetch(), FetchStatus::Success);
    ASSERT_TRUE(Activate());
    EXPECT_EQ(config().GetLong("aoa_time"), 45);
    EXPECT_EQ(config().Source("aoa_active"), ConfigSource::Static);
    EXPECT_EQ(config().Source("inter_rate_time"), ConfigSource::Static);
    EXPECT_EQ(config().GetLong("inter_start_time"), 60);
    EXPECT_EQ(config().Source("bad"), ConfigSource::Static);
    // The script's values stay on the simulated server until cleared.
    config().ClearFetchValues();
    ASSERT_EQ(Fetch(), FetchStatus::Success);
    ASSERT_TRUE(Activate());
    EXPECT_EQ(config().GetLong("aoa_time"), 30);
}

TEST_F(RemoteConfigTest, CacheAgeAnswersFromTheLastReadWhileItIsYoungEnough) {
    WriteServer(R"({"aoa_time": 1})");
    ASSERT_EQ(Fetch(0), FetchStatus::Success);
    WriteServer(R"({"aoa_time": 2})");
    // The last read is younger than 3600, so this fetch succeeds without touching the file.
    // ServerReads() stays at 1 and the value activated below is 1, not the 2 now on disk.
    ASSERT_EQ(Fetch(3600), FetchStatus::Success);
    EXPECT_EQ(config().ServerReads(), 1);
    ASSERT_TRUE(Activate());
    EXPECT_EQ(config().GetLong("aoa_time"), 1);
    // An age of 0 accepts no earlier read, so the file is opened again and the 2 arrives.
    ASSERT_EQ(Fetch(0), FetchStatus::Success);
    EXPECT_EQ(config().ServerReads(), 2);
    ASSERT_TRUE(Activate());
    EXPECT_EQ(config().GetLong("aoa_time"), 2);
}

TEST_F(RemoteConfigTest, DefaultsMustBeAFlatObject) {
    engine::LogCapture log;
    // The nested value and the array are both refused with a warning and a false return; a flat
    // object holding text is accepted.
    EXPECT_FALSE(config().SetDefaults(Json{{"a", Json::object()}}));
    EXPECT_FALSE(config().SetDefaults(Json::array()));
    EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
    EXPECT_TRUE(config().SetDefaults(Json{{"a", "x"}}));
    EXPECT_EQ(config().GetString("a"), "x");
    EXPECT_EQ(config().Source("a"), ConfigSource::Default);
}

// One row: an input and what each of the four readers must return for it. The name becomes part of
// the test's name, so it has to be unique and purely alphanumeric.
struct ConversionCase {
    const char* name;
    Json data;
    bool asBool;
    std::int64_t asLong;
    double asDouble;
    std::string asString;
};

// gtest finds this by argument-dependent lookup, so it must stay in the same namespace as
// ConversionCase. Without it a failure would print the row as raw bytes.
void PrintTo(const ConversionCase& c, std::ostream* os) {
    *os << c.name;
}

class ConfigValueConversionTest : public testing::TestWithParam<ConversionCase> {};

TEST_P(ConfigValueConversionTest, ReadsEachType) {
    const ConversionCase& c = GetParam();
    ConfigValue v{ConfigSource::Remote, c.data};
    EXPECT_EQ(v.BooleanValue(), c.asBool);
    EXPECT_EQ(v.LongValue(), c.asLong);
    EXPECT_DOUBLE_EQ(v.DoubleValue(), c.asDouble);
    EXPECT_EQ(v.StringValue(), c.asString);
}

// Limits that out-of-range numbers are clamped to when read as a long.
constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
constexpr auto kMin = std::numeric_limits<std::int64_t>::min();

// Floats lose their fraction toward zero, so -2.75 gives -2, and 1e30 or the largest unsigned
// value clamps to kMax. Text is matched without regard to case or outer spaces: " TRUE " is true
// and " 7.9 " gives 7, while StringValue keeps the spaces. Text is numeric only as a whole, so
// "12abc" gives 0, not 12. The two kinds don't mix: "42" is false as a bool though it reads as 42,
// and a real true reads as 0.
INSTANTIATE_TEST_SUITE_P(
    Values, ConfigValueConversionTest,
    testing::Values(ConversionCase{"True", true, true, 0, 0, "true"},
                    ConversionCase{"False", false, false, 0, 0, "false"},
                    ConversionCase{"Int", 12, true, 12, 12, "12"},
                    ConversionCase{"Zero", 0, false, 0, 0, "0"},
                    ConversionCase{"Negative", -3, true, -3, -3, "-3"},
                    ConversionCase{"Float", 2.75, true, 2, 2.75, "2.75"},
                    ConversionCase{"NegativeFloat", -2.75, true, -2, -2.75, "-2.75"},
                    ConversionCase{"HugeFloat", 1e30, true, kMax, 1e30, "1e+30"},
                    ConversionCase{"HugeNegative", -1e30, true, kMin, -1e30, "-1e+30"},
                    ConversionCase{"Unsigned", std::uint64_t{18446744073709551615ull}, true, kMax,
                                   18446744073709551615.0, "18446744073709551615"},
                    ConversionCase{"TextTrue", " TRUE ", true, 0, 0, " TRUE "},
                    ConversionCase{"TextYes", "yes", true, 0, 0, "yes"},
                    ConversionCase{"TextOff", "off", false, 0, 0, "off"},
                    ConversionCase{"TextNumber", "42", false, 42, 42, "42"},
                    ConversionCase{"TextDecimal", " 7.9 ", false, 7, 7.9, " 7.9 "},
                    ConversionCase{"TextJunk", "12abc", false, 0, 0, "12abc"},
                    ConversionCase{"Missing", nullptr, false, 0, 0, ""}),
    [](const testing::TestParamInfo<ConversionCase>& info) { return info.param.name; });

}  // namespace
}  // namespace platform
