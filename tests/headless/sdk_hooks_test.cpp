#include <gtest/gtest.h>

#include "TestGame.h"
#include "engine/Paths.h"
#include "headless/FreshDir.h"
#include "headless/SdkHooks.h"
#include "platform/AdMediation.h"
#include "platform/Analytics.h"
#include "platform/RemoteConfig.h"
#include "platform/SdkMainLoop.h"

namespace headless_test {
namespace {

using headless::Runner;

// A world with an SDK pump and a private data folder (the analytics file).
class SdkHooksTest : public HeadlessTest {
  protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        std::string error;
        dir = headless::FreshDir::Make("headless-sdk-", &error);
        ASSERT_TRUE(dir) << error;
        engine::SetDataDir(dir->path());
        world = std::make_unique<engine::World>();
        world->CreateGameObject("sdk")->AddComponent<platform::SdkDispatcher>();
        headless::AddSdkHooks(hooks);
        headless::RunOptions options;
        options.quitAtEnd = false;  // the tests step on after their scripts
        runner = std::make_unique<Runner>(*world, hooks, options);
    }
    void TearDown() override {
        runner.reset();
        world.reset();
        engine::SetDataDir({});
        HeadlessTest::TearDown();
    }
    bool StepUntil(const std::function<bool()>& done) { return runner->StepUntil(done, 5.0); }

    std::optional<headless::FreshDir> dir;
    std::unique_ptr<engine::World> world;
    headless::GameHooks hooks;
    std::unique_ptr<Runner> runner;
};

TEST_F(SdkHooksTest, AnalyticsEventsAndUserPropertiesAreInTheSnapshot) {
    EXPECT_EQ(runner->Snapshot()["analytics"],
              Json::parse(R"({"events": [], "userProperties": []})"));
    runner->StepFrames(2);
    auto& analytics = world->Service<platform::Analytics>();
    analytics.LogEvent("level_start", {{"level", 2}, {"store", "a"}, {"ratio", 0.5}});
    analytics.SetUserProperty("1.0.1", "1.0.0");
    EXPECT_EQ(runner->Snapshot()["analytics"], Json::parse(R"({
        "events": [{"seq": 1, "frame": 2, "time": 0.04, "name": "level_start",
                    "params": {"level": 2, "store": "a", "ratio": 0.5}}],
        "userProperties": [{"seq": 2, "name": "1.0.1", "value": "1.0.0"}]})"));
}

TEST_F(SdkHooksTest, RemoteValuesReachTheNextFetch) {
    ASSERT_TRUE(runner->Run(Parse("remote greeting \"hello there\"\nremote bonus 2.5\n")).ok());
    auto& remote = world->Service<platform::RemoteConfig>();
    bool fetched = false, activated = false;
    remote.FetchAsync(0, [&](platform::FetchStatus s) {
        fetched = s == platform::FetchStatus::Success;
        remote.ActivateAsync([&](bool ok) { activated = ok; });
    });
    ASSERT_TRUE(StepUntil([&] { return activated; }));
    EXPECT_TRUE(fetched);
    EXPECT_EQ(remote.GetString("greeting"), "hello there");
    EXPECT_DOUBLE_EQ(remote.GetDouble("bonus"), 2.5);
}

struct AdCase {
    const char* outcome;
    bool rewarded;
    bool hidden;
    bool displayFailed;
};

void PrintTo(const AdCase& c, std::ostream* os) {
    *os << c.outcome;
}

class SdkAdTest : public SdkHooksTest, public testing::WithParamInterface<AdCase> {};

TEST_P(SdkAdTest, TheNextRewardedAdEndsAsScripted) {
    const AdCase& c = GetParam();
    const std::string unit = "00000000000000a1";
    auto& ads = world->Service<platform::AdMediation>();
    bool rewarded = false, hidden = false, failed = false;
    ads.OnRewardedAdReceivedReward.AddListener([&](const std::string&, const platform::AdReward&,
                                                   const platform::AdInfo&) { rewarded = true; });
    ads.OnRewardedAdHidden.AddListener(
        [&](const std::string&, const platform::AdInfo&) { hidden = true; });
    ads.OnRewardedAdDisplayFailed.AddListener([&](const std::string&, const platform::AdError&,
                                                  const platform::AdInfo&) { failed = true; });
    ads.SetSdkKey(std::string(86, 'k'));
    ads.InitializeSdk();
    ASSERT_TRUE(StepUntil([&] { return ads.IsInitialized(); }));
    ads.LoadRewardedAd(unit);
    ASSERT_TRUE(StepUntil([&] { return ads.IsRewardedAdReady(unit); }));

    ASSERT_TRUE(runner->Run(Parse(std::string("ad ") + c.outcome + "\n")).ok());
    ads.ShowRewardedAd(unit, "test");
    runner->StepFrames(50);
    EXPECT_EQ(rewarded, c.rewarded);
    EXPECT_EQ(hidden, c.hidden);
    EXPECT_EQ(failed, c.displayFailed);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SdkAdTest,
    testing::Values(AdCase{"reward", true, true, false}, AdCase{"close", false, true, false},
                    AdCase{"fail", false, false, true}, AdCase{"unready", false, false, true}),
    [](const testing::TestParamInfo<AdCase>& info) { return std::string(info.param.outcome); });

}  // namespace
}  // namespace headless_test
