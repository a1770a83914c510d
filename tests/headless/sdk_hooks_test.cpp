/*
 * Runs simulated SDK services inside a headless world and checks that script commands steer them
 * and that snapshots show what they did. The fixture builds a world with a dispatcher, fills the
 * hooks with AddSdkHooks and hands both to a Runner. A test then runs a short script to set
 * outcomes, calls the service as the game would, and steps frames until the callbacks arrive.
 * Outcomes have to be scripted before the call they are meant for. What the services recorded is
 * read back from the "analytics" and "sdk" sections of the snapshot.
 */
#include <gtest/gtest.h>

#include "TestGame.h"
#include "engine/Paths.h"
#include "headless/FreshDir.h"
#include "headless/SdkHooks.h"
#include "platform/AdMediation.h"
#include "platform/Analytics.h"
#include "platform/AppOpenAds.h"
#include "platform/LocalNotifications.h"
#include "platform/RemoteConfig.h"
#include "platform/SdkMainLoop.h"
#include "platform/SocialSdk.h"

namespace headless_test {
namespace {

using headless::Runner;

// A world with an SDK pump and a private data folder (the analytics file).
class SdkHooksTest : public HeadlessTest {
  protected:
    // The order matters: the data folder is set before the world exists, so that files opened on
    // its behalf land in the private folder, and the hooks are filled before the Runner is built
    // from them.
    void SetUp() override {
        HeadlessTest::SetUp();
        std::string error;
        dir = headless::FreshDir::Make("headless-sdk-", &error);
        // A failure here leaves SetUp early. GoogleTest then skips the test body but still calls
        // TearDown, where resetting the empty runner and world does nothing.
        ASSERT_TRUE(dir) << error;
        engine::SetDataDir(dir->path());
        world = std::make_unique<engine::World>();
        world->CreateGameObject("sdk")->AddComponent<platform::SdkDispatcher>();
        headless::AddSdkHooks(hooks);
        headless::RunOptions options;
        options.quitAtEnd = false;  // the tests step on after their scripts
        runner = std::make_unique<Runner>(*world, hooks, options);
    }
    // Takes things down in reverse. The runner was built on a reference to the world, so it goes
    // first, and the data folder setting is cleared once the world is gone. The folder itself
    // lasts until the fixture is destroyed.
    void TearDown() override {
        runner.reset();
        world.reset();
        engine::SetDataDir({});
        HeadlessTest::TearDown();
    }
    // Steps frames until done returns true. The limit of 5.0 turns a callback that does not come
    // into a failed ASSERT_TRUE instead of an endless loop.
    bool StepUntil(const std::function<bool()>& done) { return runner->StepUntil(done, 5.0); }

    // Optional because making the folder can fail. Declared first so that it is destroyed last,
    // after the members that may still use files in it.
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
    // Two frames of 0.02 s put the event at frame 2, time 0.04. Events and user properties share
    // one sequence, so the property gets number 2 although it is first in its own list.
    EXPECT_EQ(runner->Snapshot()["analytics"], Json::parse(R"({
        "events": [{"seq": 1, "frame": 2, "time": 0.04, "name": "level_start",
                    "params": {"level": 2, "store": "a", "ratio": 0.5}}],
        "userProperties": [{"seq": 2, "name": "1.0.1", "value": "1.0.0"}]})"));
}

TEST_F(SdkHooksTest, RemoteValuesReachTheNextFetch) {
    // The values are scripted before the fetch starts, since it is the next fetch that picks them
    // up.
    ASSERT_TRUE(runner->Run(Parse("remote greeting \"hello there\"\nremote bonus 2.5\n")).ok());
    auto& remote = world->Service<platform::RemoteConfig>();
    // Activation is requested inside the fetch callback, so waiting for activated covers both
    // steps, and fetched then tells whether the fetch reported success.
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

TEST_F(SdkHooksTest, AppOpenOutcomesScriptTheNextLoadAndShow) {
    // Loads use up their outcomes in script order: the first load gets the no-fill and the second
    // the fill. The "fail" is left for the Show further down.
    ASSERT_TRUE(runner->Run(Parse("appopen nofill 0.5\nappopen fill 0.2\nappopen fail\n")).ok());
    auto& net = world->Service<platform::AppOpenAds>();
    std::vector<std::string> got;
    std::shared_ptr<platform::AppOpenAd> ad;
    auto load = [&] {
        net.Load("sim-0000000000000000/0000000000", platform::ScreenOrientation::Portrait,
                 [&](const platform::AppOpenLoadResult& r) {
                     got.push_back(r.ad ? "ad" : r.error.message);
                     if (r.ad) ad = r.ad;
                 });
    };
    load();
    load();
    // Both loads are under way at once, so results arrive by their delays and not in the order of
    // the requests.
    ASSERT_TRUE(StepUntil([&] { return got.size() == 2; }));
    EXPECT_EQ(got, (std::vector<std::string>{"ad", "No fill."}));  // 0.2 s beats 0.5 s
    ASSERT_NE(ad, nullptr);
    bool failed = false;
    ad->OnAdFullScreenContentFailed.AddListener(
        [&](const platform::AppOpenAdError&) { failed = true; });
    // The listener is added before Show, and one frame is enough for the failure to arrive.
    ad->Show();
    runner->StepFrames(1);
    EXPECT_TRUE(failed);
    const Json calls = runner->Snapshot()["sdk"]["appOpenAds"]["calls"];
    ASSERT_EQ(calls.size(), 6u);
    // The last of the six recorded calls is the refused presentation.
    EXPECT_EQ(calls[5]["call"], "FailedToPresent(The ad could not be presented.)");
}

TEST_F(SdkHooksTest, NotificationsAndTheSocialSdkAreInTheSnapshot) {
    // The sections are complete, with zeros and empty lists, before a test has touched the
    // services.
    EXPECT_EQ(runner->Snapshot()["sdk"], Json::parse(R"({
        "appOpenAds": {"presented": 0, "calls": []},
        "notifications": {"channels": [], "pending": 0, "scheduled": []},
        "social": {"initialized": false, "loggedIn": false, "activations": 0, "calls": []}})"));
    // 1000.0 seconds are 1,000,000 ms. The notification below fires at 87,400,000 ms, which leaves
    // the 86,400,000 ms, or 24 hours, expected as fireAfterMs.
    world->SetWallClock(1000.0);
    auto& system = world->Service<platform::LocalNotifications>();
    platform::NotificationChannel channel;
    channel.id = channel.name = "day-1";
    system.RegisterNotificationChannel(channel);
    system.SendNotification({"T", "text", "icon_0", "icon_1", 87'400'000}, "day-1");
    world->Service<platform::SocialSdk>().ActivateApp();
    // The snapshot is taken at frame 3, yet the social call must still show frame 0 and time 0.0,
    // the moment it was made.
    runner->StepFrames(3);
    const Json sdk = runner->Snapshot()["sdk"];
    EXPECT_EQ(sdk["notifications"]["pending"], 1);
    EXPECT_EQ(sdk["notifications"]["channels"][0]["id"], "day-1");
    EXPECT_EQ(sdk["notifications"]["scheduled"][0], Json::parse(R"({
        "id": 1, "channel": "day-1", "title": "T", "text": "text", "smallIcon": "icon_0",
        "largeIcon": "icon_1", "fireTime": 87400000, "fireAfterMs": 86400000})"));
    EXPECT_EQ(sdk["social"]["activations"], 1);
    EXPECT_EQ(sdk["social"]["calls"][0], Json::parse(R"({"seq": 1, "frame": 0, "time": 0.0,
        "call": "activate_app"})"));
}

// A scripted outcome and the events it must cause. A display failure comes without a hidden event,
// so code that waits for hidden alone would not notice a failed ad.
struct AdCase {
    const char* outcome;
    bool rewarded;
    bool hidden;
    bool displayFailed;
};

void PrintTo(const AdCase& c, std::ostream* os) {
    *os << c.outcome;
}

// Takes WithParamInterface and not TestWithParam, because the fixture already derives from
// testing::Test and a second such base would be ambiguous.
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
    // The listeners are in place before this point. Initializing and loading each finish some
    // frames later, so each is waited for before the next step.
    ads.SetSdkKey(std::string(86, 'k'));
    ads.InitializeSdk();
    ASSERT_TRUE(StepUntil([&] { return ads.IsInitialized(); }));
    ads.LoadRewardedAd(unit);
    ASSERT_TRUE(StepUntil([&] { return ads.IsRewardedAdReady(unit); }));

    // Scripted once the ad is ready and before it is shown, so the outcome applies to this very
    // show.
    ASSERT_TRUE(runner->Run(Parse(std::string("ad ") + c.outcome + "\n")).ok());
    ads.ShowRewardedAd(unit, "test");
    // A fixed 50 frames, one second at 0.02 s each, rather than a wait for some event: the flags
    // that must stay false need time in which they could have gone wrong.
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
