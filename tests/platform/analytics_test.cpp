/*
 * Checks that Analytics keeps accepted events in memory and also appends them as JSON lines to a
 * file in the data directory. Bad names and values are dropped with a warning, while a file that
 * cannot be used costs one error and leaves the events in memory. The dependency check answers
 * through the main loop, so its tests step frames to receive it. The last test is separate and
 * covers how BuildFlags reads the application info.
 */
#include "platform/Analytics.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "SdkTestSupport.h"
#include "engine/AppInfo.h"
#include "platform/BuildFlags.h"

namespace platform {
namespace {

using engine::LogLevel;
using sdk_test::Json;
using sdk_test::ReadAll;
using sdk_test::ReadLines;
using sdk_test::SdkTest;

class AnalyticsTest : public SdkTest {
  protected:
    Analytics& analytics() { return world().Service<Analytics>(); }
};

TEST_F(AnalyticsTest, EventIsAppendedAsOneJsonLineWithTypedParamsInOrder) {
    Step(3);  // frame 3, game time 0.06
    analytics().LogEvent("ad_impression", {{"ad_source", "SimNetwork"},
                                           {"value", 0.0125},
                                           {"total_level", 7},
                                           {"big", std::int64_t{1} << 40}});
    analytics().LogEvent("ads_inter_load");

    const auto& events = analytics().Events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].seq, 1);
    EXPECT_EQ(events[0].frame, 3);
    ASSERT_EQ(events[0].params.size(), 4u);
    EXPECT_EQ(events[0].params[0].name, "ad_source");
    EXPECT_EQ(std::get<std::string>(events[0].params[0].value), "SimNetwork");
    EXPECT_EQ(std::get<double>(events[0].params[1].value), 0.0125);
    EXPECT_EQ(std::get<std::int64_t>(events[0].params[2].value), 7);  // int widened
    EXPECT_EQ(std::get<std::int64_t>(*events[0].Find("big")), std::int64_t{1} << 40);

    const auto lines = ReadLines(analytics().EventFile());
    ASSERT_EQ(lines.size(), 2u);
    // Comparing dumped text also checks key order, which ordered_json keeps. The time goes through
    // the same serializer, so both sides print the double alike.
    EXPECT_EQ(lines[0].dump(),
              Json::parse(R"({"seq":1,"frame":3,"time":)" + Json(world().GetClock().time).dump() +
                          R"(,"name":"ad_impression","params":{"ad_source":"SimNetwork",)"
                          R"("value":0.0125,"total_level":7,"big":1099511627776}})")
                  .dump());
    EXPECT_EQ(lines[1]["seq"], 2);
    // An event without parameters still writes an empty object, so readers can count on the key.
    EXPECT_EQ(lines[1]["params"], Json::object());
    EXPECT_EQ(analytics().EventFile(), dataDir_ / "analytics.jsonl");
}

// A pipe with no reader at the event file's path used to hold the game in
// its first event, waiting to open it; now it is refused at once.
TEST_F(AnalyticsTest, APipeAtTheEventFileIsRefusedWithOneErrorAndNoWait) {
    // SetUp names the data directory without creating it, and mkfifo needs the parent to exist.
    sdk_test::fs::create_directories(dataDir_);
    ASSERT_EQ(::mkfifo((dataDir_ / "analytics.jsonl").c_str(), 0600), 0);
    engine::LogCapture log;
    Analytics& a = analytics();
    a.LogEvent("level_start", {{"level", 1}});
    a.LogEvent("level_end", {{"level", 1}});
    EXPECT_EQ(a.Events().size(), 2u);
    // Two events but one error: the refusal is remembered, not repeated for each event.
    EXPECT_EQ(log.Count(LogLevel::Error, "is not a regular file"), 1u);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
}

// The names accepted here use lower-case letters, digits and underscores, up to 40 characters. The
// bad ones are empty, have a capital, a space, a hyphen or a non-ASCII letter, or are one
// character too long at 41.
TEST_F(AnalyticsTest, EventNamesOutsideTheRuleAreDroppedWithOneWarningEach) {
    const std::string longest(40, 'a');
    const std::vector<std::string> bad = {"",           "Level_swap",         "level swap",
                                          "level-swap", std::string(41, 'a'), "caf\xc3\xa9"};
    engine::LogCapture log;
    for (const auto& name : bad) analytics().LogEvent(name);
    analytics().LogEvent(longest);
    analytics().LogEvent("check_point_07");
    EXPECT_EQ(log.Count(LogLevel::Warning), bad.size());
    ASSERT_EQ(analytics().Events().size(), 2u);
    EXPECT_EQ(analytics().Events()[0].name, longest);
    EXPECT_EQ(ReadLines(analytics().EventFile()).size(), 2u);
}

TEST_F(AnalyticsTest, BadParametersAreDroppedAndTheEventIsKept) {
    engine::LogCapture log;
    analytics().LogEvent("ads_reward_fail", {{"placement", ""},
                                             {"Bad Name", 1},
                                             {"placement", "again"},
                                             {"value", std::numeric_limits<double>::quiet_NaN()},
                                             {"value2", std::numeric_limits<double>::infinity()},
                                             {"errormsg", "x"}});
    // The four are the name with a space, the second "placement", the NaN and the infinity,
    // neither of which JSON can express. Of the six parameters two remain: an empty string is a
    // valid value, and the first of two equal names wins.
    EXPECT_EQ(log.Count(LogLevel::Warning), 4u);
    ASSERT_EQ(analytics().Events().size(), 1u);
    const auto& params = analytics().Events()[0].params;
    ASSERT_EQ(params.size(), 2u);
    EXPECT_EQ(params[0], AnalyticsParameter("placement", ""));
    EXPECT_EQ(params[1], AnalyticsParameter("errormsg", "x"));
    EXPECT_EQ(ReadLines(analytics().EventFile())[0]["params"].size(), 2u);
}

// The byte 0xff cannot occur in UTF-8, and the JSON library by default throws when asked to write
// it. The file therefore gets U+FFFD (ef bf bd) in its place, while the event in memory keeps the
// raw byte.
TEST_F(AnalyticsTest, TextThatIsNotUtf8IsWrittenWithReplacementCharacters) {
    analytics().LogEvent("ads_reward_fail", {{"errormsg", std::string("bad \xff byte")}});
    const auto lines = ReadLines(analytics().EventFile());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["params"]["errormsg"], "bad \xef\xbf\xbd byte");
    EXPECT_EQ(std::get<std::string>(analytics().Events()[0].params[0].value), "bad \xff byte");
}

TEST_F(AnalyticsTest, UserPropertiesAreRecordedAndWritten) {
    engine::LogCapture log;
    // Property names follow a looser rule than event names: dots pass here, and the empty name is
    // refused.
    analytics().SetUserProperty("1.0.1", "1.0.0");
    analytics().SetUserProperty("", "x");
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    ASSERT_EQ(analytics().UserProperties().size(), 1u);
    EXPECT_EQ(analytics().UserProperties()[0].name, "1.0.1");
    EXPECT_EQ(analytics().UserProperties()[0].value, "1.0.0");
    const auto lines = ReadLines(analytics().EventFile());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["user_property"], "1.0.1");
    EXPECT_EQ(lines[0]["value"], "1.0.0");
}

TEST_F(AnalyticsTest, AnUnwritableLogIsReportedOnceAndEventsStayInMemory) {
    // A regular file stands where a directory is needed, so no path below it can be opened. This
    // is set before Analytics is first used in the test.
    sdk_test::WriteAll(root_ / "blocker", "a file where the data folder should be");
    engine::SetDataDir(root_ / "blocker");
    engine::LogCapture log;
    analytics().LogEvent("level_swap", {{"level", 2}});
    analytics().LogEvent("level_swap", {{"level", 3}});
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Count(LogLevel::Error, "cannot open"), 1u);
    EXPECT_EQ(analytics().Events().size(), 2u);
}

TEST_F(AnalyticsTest, DependencyCheckAnswersOnTheMainLoopAfterItsDelay) {
    const auto mainThread = std::this_thread::get_id();
    std::vector<DependencyStatus> got;
    std::thread::id ranOn;
    analytics().SetDependencyCheckDelay(0.1);
    analytics().CheckAndFixDependenciesAsync([&](DependencyStatus s) {
        got.push_back(s);
        ranOn = std::this_thread::get_id();
    });
    EXPECT_TRUE(got.empty());
    // Four frames are 0.08 s; the fifth reaches the 0.1 s delay.
    Step(4);
    EXPECT_TRUE(got.empty());
    Step();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0], DependencyStatus::Available);
    // The answer must run on the thread that steps the world, so callbacks can touch game state
    // without locks.
    EXPECT_EQ(ranOn, mainThread);
}

TEST_F(AnalyticsTest, DependencyCheckCanFailOrThrow) {
    std::vector<DependencyStatus> got;
    analytics().SetDependencyCheckResult(DependencyStatus::UnavailableMissing);
    analytics().CheckAndFixDependenciesAsync([&](DependencyStatus s) { got.push_back(s); });
    // Set after the first check has started, so it hits the second one. That call throws and its
    // callback does not run, leaving a single result in the list.
    analytics().ThrowOnNextDependencyCheck("no services");
    EXPECT_THROW(
        analytics().CheckAndFixDependenciesAsync([&](DependencyStatus s) { got.push_back(s); }),
        std::runtime_error);
    Step();
    EXPECT_EQ(got, std::vector<DependencyStatus>{DependencyStatus::UnavailableMissing});
    EXPECT_STREQ(DependencyStatusName(got[0]), "UnavailableMissing");
}

TEST_F(AnalyticsTest, EndingTheWorldWithACheckInFlightIsClean) {
    bool ran = false;
    // Ten seconds keep the check pending when the world is destroyed, as no frame is stepped.
    analytics().SetDependencyCheckDelay(10);
    analytics().CheckAndFixDependenciesAsync([&](DependencyStatus) { ran = true; });
    world_.reset();  // joins the worker; the answer is never delivered
    EXPECT_FALSE(ran);
}

TEST(BuildFlagsTest, FollowTheApplicationInfo) {
    // Application() is shared by the whole process and this test has no fixture, so it saves and
    // restores the value itself. The checks are EXPECT, not ASSERT, so a failure still reaches the
    // restore at the end.
    engine::AppInfo saved = engine::Application();
    engine::Application().isDevelopmentBuild = true;
    engine::Application().isEditor = false;
    BuildFlags flags = BuildFlags::Current();
    EXPECT_TRUE(flags.developmentBuild);
    EXPECT_FALSE(flags.editor);
    engine::Application() = engine::AppInfo{};
    flags = BuildFlags::Current();
    EXPECT_FALSE(flags.developmentBuild);  // the headless game is a release build
    EXPECT_FALSE(flags.editor);
    engine::Application() = saved;
}

}  // namespace
}  // namespace platform
