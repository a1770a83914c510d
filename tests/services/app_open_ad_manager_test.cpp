// App-open ads: the first-open ad 4.5 s after the first frame, the
// return-to-app rule on the wall clock, and the caps on game time.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ServicesTestSupport.h"
#include "data/Storage.h"
#include "engine/AppInfo.h"
#include "platform/AppOpenAds.h"
#include "services/AppOpenAdManager.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;
using platform::AppOpenLoadScript;
using platform::AppOpenShowScript;
using services_test::ServicesTest;

class AppOpenTest : public ServicesTest {
  public:  // table rows reach in
    void SetUp() override {
        ServicesTest::SetUp();
        world().SetWallClock(1'800'000'000.0);
        Storage::CarTutorial(true);
    }

    platform::AppOpenAds& net() { return world().Service<platform::AppOpenAds>(); }

    // The ads manager and the app-open manager, as the loading scene makes them.
    AppOpenAdManager* Make(const std::function<void(AdsManager&)>& editAds = {}) {
        ads_ = MakeAds(editAds);
        aoa_ = world().CreateGameObject("AppOpenAdManager")->AddComponent<AppOpenAdManager>();
        return aoa_;
    }

    // Game time of each show request the network got.
    std::vector<double> ShowTimes() {
        std::vector<double> out;
        for (const auto& c : net().Calls())
            if (c.call == "Show") out.push_back(c.time);
        return out;
    }

    // The app goes to the background for `seconds` of wall-clock time; no
    // frames run meanwhile. Then one frame, so the network's answer arrives.
    void Away(double seconds) {
        world().SetApplicationPaused(true);
        world().AdvanceWallClock(seconds);
        world().SetApplicationPaused(false);
        Step();
    }

    // Past the first-open ad (shown and closed), with both ads-manager
    // timers at 15 or more and the next ad loaded.
    void PastFirstOpen() {
        ASSERT_TRUE(StepUntil([&] { return net().presentedCount() == 1; }, 6.f));
        StepSeconds(16.f);
        ASSERT_FALSE(aoa_->isShowingAd);
        ASSERT_TRUE(aoa_->IsAdAvailable());
        ASSERT_GE(ads_->timeWatchAds, 15.f);
    }

    AdsManager* ads_ = nullptr;
    AppOpenAdManager* aoa_ = nullptr;
};

TEST_F(AppOpenTest, FirstOpenAdComesFourAndAHalfSecondsAfterTheFirstFrame) {
    LogCapture log;
    Make();
    Step();  // the first frame
    const double firstFrame = world().GetClock().time;
    ASSERT_TRUE(StepUntil([&] { return !ShowTimes().empty(); }, 6.f));
    ASSERT_EQ(ShowTimes().size(), 1u);
    EXPECT_NEAR(ShowTimes()[0], firstFrame + 4.5, 1e-6);
    // Shown although the ads manager's timers are still far below 15.
    EXPECT_LT(ads_->timeWatchAds, 15.f);
    EXPECT_TRUE(aoa_->isFirstOpen_FormHome);
    EXPECT_TRUE(aoa_->AOA_FirstOpen);
    Step();
    EXPECT_TRUE(aoa_->isShowingAd);
    EXPECT_TRUE(log.Contains("Displayed app open ad"));
    EXPECT_EQ(log.Count(LogLevel::Error, "111111111111"), 1u);
    EXPECT_TRUE(log.Contains("Received paid event. (currency: USD, value: 1500"));

    // Closed by the player: dropped, and the next one loads.
    ASSERT_TRUE(StepUntil([&] { return !aoa_->isShowingAd; }, 5.f));
    EXPECT_FALSE(aoa_->IsAdAvailable());
    EXPECT_TRUE(StepUntil([&] { return aoa_->IsAdAvailable(); }, 2.f));
    EXPECT_EQ(log.Count(LogLevel::Warning, "AOA_LoadAd()"), 2u);
}

struct SkipCase {
    const char* name;
    std::function<void(AppOpenTest&)> before;  // before the managers are made
    std::function<void(AdsManager&)> editAds;
    bool attemptMade;  // the first-open attempt ran (and was refused)
};
void PrintTo(const SkipCase& c, std::ostream* os) {
    *os << c.name;
}

class FirstOpenSkipped : public AppOpenTest, public testing::WithParamInterface<SkipCase> {};

TEST_P(FirstOpenSkipped, NoAppOpenAdAtAllInThatLaunch) {
    const SkipCase& c = GetParam();
    if (c.before) c.before(*this);
    Make(c.editAds);
    StepSeconds(20.f);
    EXPECT_EQ(aoa_->isFirstOpen_FormHome, c.attemptMade);
    ASSERT_GE(ads_->timeWatchAds, 15.f);
    // A late ad has arrived by now, or a failed load stayed failed (no retry).
    EXPECT_EQ(aoa_->IsAdAvailable(), std::string(c.name) != "LoadFailed");
    Away(60);
    StepSeconds(2.f);
    EXPECT_EQ(net().presentedCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FirstOpenSkipped,
    testing::Values(
        // The ad is still loading at 4.5 s: the attempt is skipped for good.
        SkipCase{"AdNotLoadedInTime",
                 [](AppOpenTest& t) { t.net().QueueLoad(AppOpenLoadScript::Fill(6.0)); },
                 {},
                 false},
        SkipCase{"LoadFailed",
                 [](AppOpenTest& t) { t.net().QueueLoad(AppOpenLoadScript::Fail("No fill.")); },
                 {},
                 false},
        // The remote key "aoa_active" arrived before the manager existed.
        SkipCase{"RemoteFirstOpenFlag",
                 [](AppOpenTest&) { AnalyticsManager::appliedAoaFirstOpen = true; },
                 {},
                 false},
        // Ads switched off: the attempt runs and every show is refused.
        SkipCase{"AdsSwitchedOff", {}, [](AdsManager& a) { a.isNoAds = true; }, true},
        // A desktop editor shows nothing, but the attempt counts.
        SkipCase{"DesktopEditor",
                 [](AppOpenTest&) {
                     engine::Application().platform = "macos";
                     engine::Application().isEditor = true;
                 },
                 {},
                 true}),
    [](const testing::TestParamInfo<SkipCase>& info) { return info.param.name; });

TEST_F(AppOpenTest, RemoteFirstOpenFlagFromTheFetchKeepsTheFirstAdAway) {
    remote().SetNextFetchValue("aoa_active", true);
    remote().SetNextFetchValue("aoa_time", 40);
    MakeAnalytics();
    Make();
    StepSeconds(6.f);
    EXPECT_TRUE(aoa_->AOA_FirstOpen);
    EXPECT_EQ(aoa_->AOA_SwitchApps_Seconds, 40);
    EXPECT_EQ(net().presentedCount(), 0);
    EXPECT_FALSE(aoa_->isFirstOpen_FormHome);
}

struct ReturnCase {
    const char* name;
    double away;                               // wall-clock seconds in the background
    std::function<void(AppOpenTest&)> before;  // just before going away
    bool shown;
    const char* refusal;  // a line logged when refused, or null
};
void PrintTo(const ReturnCase& c, std::ostream* os) {
    *os << c.name;
}

class ReturnToApp : public AppOpenTest, public testing::WithParamInterface<ReturnCase> {};

TEST_P(ReturnToApp, ShowsOnlyWhenEveryRuleAllows) {
    const ReturnCase& c = GetParam();
    Make();
    PastFirstOpen();
    if (c.before) c.before(*this);
    const double gameTime = world().GetClock().time;
    LogCapture log;
    Away(c.away);
    // The absence is wall-clock time: game time moved by one frame only.
    EXPECT_NEAR(world().GetClock().time, gameTime + kDt, 1e-6);
    EXPECT_EQ(net().presentedCount(), c.shown ? 2 : 1);
    if (c.refusal) {
        EXPECT_TRUE(log.Contains(c.refusal)) << c.refusal;
    }
    EXPECT_TRUE(log.Contains("AOA_Khi vào lại game"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReturnToApp,
    testing::Values(ReturnCase{"TwentySeconds", 20, {}, true, nullptr},
                    ReturnCase{"NineteenSeconds", 19, {}, false, nullptr},
                    ReturnCase{"RemoteAbsenceOfAMinute", 59,
                               [](AppOpenTest& t) { t.aoa_->AOA_SwitchApps_Seconds = 60; }, false,
                               nullptr},
                    ReturnCase{"CarTutorialNotDone", 60,
                               [](AppOpenTest&) { Storage::CarTutorial(false); }, false, nullptr},
                    // A store switch set the ads manager's timers below 15.
                    ReturnCase{"AfterAStoreSwitch", 60,
                               [](AppOpenTest& t) {
                                   t.ads_->Capping_Inter_Start_In_Game = 10;
                                   t.ads_->ShowInterAds();
                               },
                               false, "AOA_Loi thoi gian capping"},
                    // Coming back from a rewarded ad never shows one; the flag is cleared after.
                    ReturnCase{"BackFromARewardedAd", 60,
                               [](AppOpenTest& t) { t.ads_->showingVideoAds = true; }, false,
                               "AOA_Vừa xem Ads xong"},
                    ReturnCase{"AdsSwitchedOffLater", 60,
                               [](AppOpenTest& t) { t.ads_->isNoAds = true; }, false,
                               "AOA_Loi thoi gian capping"}),
    [](const testing::TestParamInfo<ReturnCase>& info) { return info.param.name; });

TEST_F(AppOpenTest, ARewardedReturnClearsTheFlagAfterTheRefusal) {
    Make();
    PastFirstOpen();
    ads_->showingVideoAds = true;
    Away(60);
    EXPECT_FALSE(ads_->showingVideoAds);
    EXPECT_EQ(net().presentedCount(), 1);
}

TEST_F(AppOpenTest, FifteenSecondsOfGameTimeBetweenTwoAdsWithoutARefusal) {
    Make();
    PastFirstOpen();
    net().QueueShow(AppOpenShowScript::Close(0.5));
    Away(20);
    ASSERT_EQ(net().presentedCount(), 2);
    ASSERT_TRUE(StepUntil([&] { return aoa_->IsAdAvailable(); }, 3.f));
    StepSeconds(5.f);  // 10 s of game time since the second ad: capped by its own timer
    LogCapture log;
    Away(20);
    EXPECT_EQ(net().presentedCount(), 2);
    EXPECT_TRUE(log.Contains("111111111111"));
    EXPECT_FALSE(log.Contains("AOA_Loi thoi gian capping"));
    EXPECT_FALSE(log.Contains("AOA_ ShowAdIfAvailable() thanh cong"));
    StepSeconds(10.f);
    Away(20);
    EXPECT_EQ(net().presentedCount(), 3);
}

TEST_F(AppOpenTest, AReturnWithoutAnAdStartsALoadAndIsRefused) {
    Make();
    PastFirstOpen();
    aoa_->ad.reset();
    LogCapture log;
    Away(20);
    EXPECT_EQ(net().presentedCount(), 1);
    EXPECT_TRUE(log.Contains("AOA_LoadAd()"));
    EXPECT_TRUE(log.Contains("AOA_Loi thoi gian capping"));
    EXPECT_TRUE(StepUntil([&] { return aoa_->IsAdAvailable(); }, 2.f));
    // One attempt per absence: a second return needs a new trip away.
    EXPECT_FALSE(aoa_->AOA_SwitchApps);
}

TEST_F(AppOpenTest, AFailedShowDropsTheAdAndLoadsTheNext) {
    LogCapture log;
    net().QueueShow(AppOpenShowScript::FailToPresent("Screen busy."));
    Make();
    ASSERT_TRUE(StepUntil([&] { return log.Contains("Failed to present the ad"); }, 6.f));
    EXPECT_TRUE(log.Contains("Failed to present the ad (reason: Screen busy.)"));
    EXPECT_FALSE(aoa_->isShowingAd);
    EXPECT_TRUE(StepUntil([&] { return aoa_->IsAdAvailable(); }, 2.f));
}

TEST_F(AppOpenTest, AMalformedUnitKeepsAppOpenAdsOffWithoutQuotingIt) {
    LogCapture log;
    auto* go = world().CreateGameObject("AppOpenAdManager");
    go->SetActive(false);
    auto* aoa = go->AddComponent<AppOpenAdManager>();
    aoa->adUnitId = platform::Secret("sim-leakme");
    go->SetActive(true);
    ads_ = MakeAds();
    StepSeconds(6.f);
    EXPECT_EQ(log.Count(LogLevel::Warning, "app-open ad unit id is missing or malformed"), 1u);
    EXPECT_FALSE(log.Contains("leakme"));
    EXPECT_EQ(net().presentedCount(), 0);
    for (const auto& c : net().Calls()) EXPECT_EQ(c.call.rfind("Load", 0), std::string::npos);
}

TEST_F(AppOpenTest, ASecondManagerRemovesItself) {
    Make();
    auto* second = world().CreateGameObject("Copy")->AddComponent<AppOpenAdManager>();
    (void)second;
    EXPECT_EQ(AppOpenAdManager::Instance.get(), aoa_);
    EXPECT_EQ(world().Find("Copy"), nullptr);
}

}  // namespace
