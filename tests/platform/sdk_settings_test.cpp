/*
 * Checks how the SDK keys and ad unit ids are loaded and that their text stays out of anything
 * written. Settings start from placeholders, which the data file overrides and the environment
 * overrides in turn; a malformed value is refused with a warning and the earlier one stays. The
 * leak tests plant recognisable text in the settings and then search the log, the ad call list and
 * the event files for it. The last part covers the attribution service, which drops events until
 * it has been started with a well-formed key.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "SdkTestSupport.h"
#include "platform/AdMediation.h"
#include "platform/Analytics.h"
#include "platform/Attribution.h"
#include "platform/SdkSettings.h"

namespace platform {
namespace {

using engine::LogLevel;
using sdk_test::ReadAll;
using sdk_test::SdkTest;
using sdk_test::WriteAll;

// The fixture unsets these before and after each test. The environment belongs to the process, so
// a value from the developer's shell or an earlier test would otherwise override what a test sets
// up. A variable that a test sets must be listed here.
const char* const kEnvNames[] = {
    "PIZZASTORE_AD_SDK_KEY",
    "PIZZASTORE_AD_UNIT_ANDROID_REWARDED",
    "PIZZASTORE_AD_UNIT_ANDROID_INTERSTITIAL",
    "PIZZASTORE_AD_UNIT_ANDROID_BANNER",
    "PIZZASTORE_AD_UNIT_IOS_REWARDED",
    "PIZZASTORE_AD_UNIT_IOS_INTERSTITIAL",
    "PIZZASTORE_AD_UNIT_IOS_BANNER",
    "PIZZASTORE_AD_UNIT_APP_OPEN",
    "PIZZASTORE_ATTRIBUTION_DEV_KEY",
};

class SdkSettingsTest : public SdkTest {
  protected:
    void SetUp() override {
        SdkTest::SetUp();
        for (const char* name : kEnvNames) unsetenv(name);
        sdk_test::fs::create_directories(dataDir_);
    }
    void TearDown() override {
        for (const char* name : kEnvNames) unsetenv(name);
        SdkTest::TearDown();
    }
    // Every log line so far, joined, to search for leaked text.
    static std::string AllText(const engine::LogCapture& log) {
        std::string all;
        for (const auto& line : log.Lines()) all += line.text + "\n";
        return all;
    }
};

TEST(SdkSettingsForms, ValidatorsAcceptOnlyTheExactForms) {
    // 84 + 2 makes the required 86 characters. The cases below miss by one on either side, or have
    // the right length with a character that is not allowed.
    EXPECT_TRUE(IsValidSdkKey(std::string(84, 'a') + "_-"));
    EXPECT_FALSE(IsValidSdkKey(std::string(85, 'a')));
    EXPECT_FALSE(IsValidSdkKey(std::string(87, 'a')));
    EXPECT_FALSE(IsValidSdkKey(std::string(85, 'a') + "="));
    EXPECT_TRUE(IsValidAdUnitId("0123456789abcdef"));
    // Sixteen hex digits in lower case are required, so capitals, fifteen digits and a "g" each
    // fail.
    EXPECT_FALSE(IsValidAdUnitId("0123456789ABCDEF"));
    EXPECT_FALSE(IsValidAdUnitId("0123456789abcde"));
    EXPECT_FALSE(IsValidAdUnitId("0123456789abcdeg"));
    EXPECT_TRUE(IsValidAppOpenAdUnitId("sim-0123456789012345/0123456789"));
    EXPECT_FALSE(IsValidAppOpenAdUnitId("sim-0123456789012345/012345678"));
    // The total length is right, but the slash sits one place early, giving 15 and 11 digits where
    // 16 and 10 are needed.
    EXPECT_FALSE(IsValidAppOpenAdUnitId("sim-012345678901234/50123456789"));
    EXPECT_FALSE(IsValidAppOpenAdUnitId("xyz-0123456789012345/0123456789"));
    EXPECT_FALSE(IsValidAppOpenAdUnitId("sim-01234567890123a5/0123456789"));
    EXPECT_FALSE(IsValidAppOpenAdUnitId("sim-0123456789012345/0123456789/"));
    EXPECT_TRUE(IsValidAttributionDevKey("Abcdefghij0123456789XY"));
    // 22 characters as required, but unlike the SDK key this form takes no underscore.
    EXPECT_FALSE(IsValidAttributionDevKey("Abcdefghij0123456789X_"));
    EXPECT_FALSE(IsValidAttributionDevKey("Abcdefghij0123456789X"));
}

TEST_F(SdkSettingsTest, PlaceholdersThenTheDataFileThenTheEnvironment) {
    const std::string fileUnit = "1111111111111111";
    const std::string envKey(86, 'E');
    // The file holds one good override, one malformed id and a number where text is expected. The
    // malformed id contains a marker word that is searched for in the log at the end.
    WriteAll(dataDir_ / "sdk_settings.json",
             R"({"adUnits": {"android": {"rewarded": ")" + fileUnit +
                 R"("}, "ios": {"banner": "NOT-HEX-leakme99"}}, "adSdkKey": 12})");
    setenv("PIZZASTORE_AD_SDK_KEY", envKey.c_str(), 1);
    setenv("PIZZASTORE_ATTRIBUTION_DEV_KEY", "too-short-leakme", 1);
    setenv("PIZZASTORE_AD_UNIT_APP_OPEN", "sim-1111111111111111/2222222222", 1);
    engine::LogCapture log;
    const SdkSettings s = LoadSdkSettings();
    EXPECT_EQ(s.appOpenUnit.Reveal(), "sim-1111111111111111/2222222222");

    EXPECT_EQ(s.adSdkKey.Reveal(), envKey);
    EXPECT_EQ(s.androidUnits.rewarded.Reveal(), fileUnit);
    EXPECT_EQ(s.androidUnits.interstitial.Reveal(), "000000000000a002");  // placeholder
    EXPECT_EQ(s.iosUnits.banner.Reveal(), "000000000000b003");  // malformed override refused
    // true selects the iOS set: the result is its placeholder, not the rewarded id that the file
    // gave for Android.
    EXPECT_EQ(s.Units(true).rewarded.Reveal(), "000000000000b001");
    EXPECT_TRUE(IsValidAttributionDevKey(s.attributionDevKey.Reveal()));
    // ios banner, adSdkKey (not text) in the file; the dev key in the environment.
    EXPECT_EQ(log.Count(LogLevel::Warning, "malformed"), 3u);
    EXPECT_EQ(log.Count(LogLevel::Warning, "adUnits.ios.banner"), 1u);
    EXPECT_EQ(log.Count(LogLevel::Warning, "PIZZASTORE_ATTRIBUTION_DEV_KEY"), 1u);
    EXPECT_EQ(AllText(log).find("leakme"), std::string::npos);
}

TEST_F(SdkSettingsTest, DamagedDataFileIsIgnoredWithoutQuotingIt) {
    // The text and the object are never closed, so parsing fails in the middle of the value, where
    // an error message could easily quote it.
    WriteAll(dataDir_ / "sdk_settings.json", R"({"adSdkKey": "half-written-leakme)");
    engine::LogCapture log;
    const SdkSettings s = LoadSdkSettings();
    // The placeholder is itself a well-formed key, so loading still yields something the ad SDK's
    // form check accepts.
    EXPECT_TRUE(IsValidSdkKey(s.adSdkKey.Reveal()));
    EXPECT_EQ(log.Count(LogLevel::Warning, "sdk_settings.json"), 1u);
    EXPECT_EQ(AllText(log).find("leakme"), std::string::npos);
}

TEST_F(SdkSettingsTest, SecretsNeverReachTheLogTheCallListOrTheEventFiles) {
    // 12 + 74 makes 86 characters. All three values have the valid form, since a refused one would
    // be replaced by its placeholder and the search would look for text that was never in use.
    const std::string key = "S3cretSdkKey" + std::string(74, 'q');
    const std::string unit = "5ec7e75ec7e75ec7";
    const std::string devKey = "S3cretDevKey0123456789";
    setenv("PIZZASTORE_AD_SDK_KEY", key.c_str(), 1);
    setenv("PIZZASTORE_AD_UNIT_ANDROID_REWARDED", unit.c_str(), 1);
    setenv("PIZZASTORE_ATTRIBUTION_DEV_KEY", devKey.c_str(), 1);
    engine::LogCapture log;
    const SdkSettings s = LoadSdkSettings();
    ASSERT_EQ(s.adSdkKey.Reveal(), key);

    // The game's wiring, in short: revenue goes to analytics, loads to attribution.
    AdMediation& ads = world().Service<AdMediation>();
    Analytics& analytics = world().Service<Analytics>();
    Attribution& attribution = world().Service<Attribution>();
    ASSERT_TRUE(attribution.Start(s.attributionDevKey));
    // The listeners are added before anything is loaded or shown, so they are in place when the
    // events fire. This one writes the ad unit identifier to the event file, so the search below
    // also covers what AdInfo carries in that field.
    ads.OnRewardedAdRevenuePaid.AddListener([&](const std::string&, const AdInfo& info) {
        analytics.LogEvent("ad_impression", {{"ad_source", info.networkName},
                                             {"ad_unit_name", info.adUnitIdentifier},
                                             {"value", info.revenue},
                                             {"placement", info.placement}});
    });
    ads.OnRewardedAdLoaded.AddListener(
        [&](const std::string&, const AdInfo&) { attribution.SendEvent("rewarded_loaded"); });
    ads.SetSdkKey(s.adSdkKey.Reveal());
    ads.InitializeSdk();
    Step();
    ads.LoadRewardedAd(s.androidUnits.rewarded.Reveal());
    // Showing needs a loaded ad; without one there would be no revenue event to inspect.
    ASSERT_TRUE(StepUntil([&] { return ads.IsRewardedAdReady(unit); }));
    ads.ShowRewardedAd(unit, "unlock_build");
    Step(3);
    // The prefix makes the key 89 characters long and thus malformed, but it still contains the
    // whole real key. A warning that quoted it would be found by the same search.
    ads.SetSdkKey("bad" + key);  // a malformed key is refused without quoting it
    attribution.Start(Secret("bad" + devKey));

    // Both files must hold an event, or finding no secret in them would mean nothing. The search
    // for "rewarded_unit" guards the joined text in the same way.
    ASSERT_EQ(analytics.Events().size(), 1u);
    ASSERT_EQ(attribution.Events().size(), 1u);
    std::string calls;
    for (const auto& c : ads.Calls()) calls += c + "\n";
    const std::string everything =
        AllText(log) + calls + ReadAll(analytics.EventFile()) + ReadAll(attribution.EventFile());
    EXPECT_NE(everything.find("rewarded_unit"), std::string::npos);
    // The beginnings of the two keys are searched for as well, so a shortened print counts as a
    // leak too.
    for (const std::string& secret : {key, unit, devKey, key.substr(0, 20), devKey.substr(0, 12)})
        EXPECT_EQ(everything.find(secret), std::string::npos) << "leaked: " << secret;
}

class AttributionTest : public SdkTest {
  protected:
    Attribution& attribution() { return world().Service<Attribution>(); }
};

TEST_F(AttributionTest, EventsAreDroppedUntilStartedThenRecordedAndWritten) {
    engine::LogCapture log;
    attribution().SendEvent("early");
    attribution().SendEvent("early_again");
    // Two events are dropped but the warning comes once, so early callers don't flood the log.
    EXPECT_EQ(log.Count(LogLevel::Warning, "before Start"), 1u);
    EXPECT_FALSE(attribution().Start(Secret("short")));
    ASSERT_TRUE(attribution().Start(Secret("Abcdefghij0123456789XY")));
    Step(2);
    attribution().SendEvent("rewarded_ad_eligible");
    // Dots, hyphens and digits are allowed in a name; the space in the next one is not.
    attribution().SendEvent("with.values-1", {{"b", "2"}, {"a", "1"}});
    attribution().SendEvent("bad name");
    // The three are the early drop, the short key and the name with a space.
    EXPECT_EQ(log.Count(LogLevel::Warning), 3u);

    const auto& events = attribution().Events();
    // The events sent before Start are not kept and replayed; just the two valid later ones are
    // recorded.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].name, "rewarded_ad_eligible");
    EXPECT_TRUE(events[0].values.empty());
    EXPECT_EQ(events[1].frame, 2);
    const auto lines = sdk_test::ReadLines(dataDir_ / "attribution.jsonl");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["seq"], 1);
    // An event without values is written with an empty object, not null, so a reader can treat all
    // lines alike.
    EXPECT_EQ(lines[0]["values"], sdk_test::Json::object());
    // The values come out sorted by key, although "b" was given first, which keeps the written
    // line predictable.
    EXPECT_EQ(lines[1]["values"].dump(), R"({"a":"1","b":"2"})");
}

}  // namespace
}  // namespace platform
