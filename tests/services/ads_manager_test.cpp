/*
 * Tests the ads manager against a scripted ad SDK: rewarded shows, revenue events, load retries,
 * interstitial timing and start-up. A test queues a load or show script, asks the manager for an
 * ad, steps the world until the callbacks have arrived, then checks flags, game time, events and
 * the SDK's call list. Scripts have to be queued before the call that uses them. A rewarded show
 * stops game time, and the cases check that it runs again however the show ends. Interstitial
 * checks are counted through interstitialSteps, driven by timers that tests set directly.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "ServicesTestSupport.h"
#include "data/Storage.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "services/AnalyticsRevenueAds.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;
using platform::AdFormat;
using platform::AnalyticsParameter;
using platform::LoadScript;
using platform::ShowOutcome;
using platform::ShowScript;
using services_test::ServicesTest;
using testing::ElementsAre;
using testing::HasSubstr;

// Adds a manager that is ready to show, which most rewarded cases start from.
class AdsManagerTest : public ServicesTest {
  protected:
    // An ads manager (with analytics and attribution) whose rewarded ad is loaded.
    AdsManager* ReadyAds(const std::function<void(AdsManager&)>& edit = {}) {
        MakeAnalytics();
        MakeAttribution();
        AdsManager* ads = MakeAds(edit);
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(StepUntil([&] { return ads->isRewardedVideoAvailable(); }));
        return ads;
    }
    std::vector<platform::AnalyticsEvent> Events(const char* name) {
        return analytics().EventsNamed(name);
    }
};

// ---- rewarded outcomes ----

struct OutcomeCase {
    const char* name;
    ShowOutcome outcome;
    // True means that the show was started, not that it succeeded: both display failures return
    // true as well.
    bool shown;         // ShowRewardedAd's answer
    int rewards;        // times the caller's reward ran
    bool showingAfter;  // showingVideoAds once everything has arrived
    int failEvents;     // "ads_reward_fail" sent
};

void PrintTo(const OutcomeCase& c, std::ostream* os) {
    *os << c.name;
}

class RewardedOutcome : public AdsManagerTest, public testing::WithParamInterface<OutcomeCase> {};

TEST_P(RewardedOutcome, RewardOnlyWhenGrantedAndGameTimeAlwaysRestarts) {
    const OutcomeCase& c = GetParam();
    AdsManager* ads = ReadyAds();
    ShowScript show;
    show.outcome = c.outcome;
    // One second is 8 frames, so the two steps below end while the ad is still up.
    show.watchSeconds = 1.0;
    sdk().QueueShow(show);

    int rewards = 0;
    const bool shown = ads->ShowRewardedAd(
        "x2_coins", [&] { ++rewards; }, nullptr);
    EXPECT_EQ(shown, c.shown);
    if (shown) {
        // Frames keep coming while game time is 0, and the ad's callbacks must still arrive during
        // them, or nothing would start the game again.
        EXPECT_EQ(engine::Time::timeScale(), 0.f);
        EXPECT_TRUE(ads->isStartWaitting_Reward);
        EXPECT_FLOAT_EQ(ads->timeWatchAdsInter, 30.f);
        Step(2);
        // Still on screen: game time stands still and nothing is granted yet.
        if (c.outcome == ShowOutcome::RewardThenHidden ||
            c.outcome == ShowOutcome::HiddenWithoutReward ||
            c.outcome == ShowOutcome::HiddenThenReward) {
            // Display failures are left out of this check because their callback may already have
            // come within the two frames.
            EXPECT_EQ(engine::Time::timeScale(), 0.f);
            EXPECT_EQ(rewards, 0);
        }
    }
    StepSeconds(3.f);  // every callback, late ones included, has arrived

    EXPECT_EQ(rewards, c.rewards);
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
    EXPECT_FALSE(ads->isStartWaitting_Reward);
    // The flags that carry a result from the callbacks must be down again, or the next show would
    // start with the last one's answer.
    EXPECT_FALSE(ads->recieveReward);
    EXPECT_FALSE(ads->OnRewardAds_Finish);
    EXPECT_FALSE(ads->OnRewardAds_Fail);
    EXPECT_EQ(ads->showingVideoAds, c.showingAfter);
    EXPECT_EQ(Events("ads_reward_fail").size(), static_cast<std::size_t>(c.failEvents));
    // A new ad is on its way or loaded after every outcome.
    EXPECT_GE(CallCount("LoadRewardedAd("), 2u);
}

// A reward that arrives after the close is dropped, so RewardAfterClose grants 0. showingVideoAds
// does not mean "on screen now": it stays true after an ad that was shown and closed, and is false
// after a display failure. An expired ad returns false and sends no fail event.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, RewardedOutcome,
    testing::Values(
        OutcomeCase{"RewardThenHidden", ShowOutcome::RewardThenHidden, true, 1, true, 0},
        OutcomeCase{"ClosedEarly", ShowOutcome::HiddenWithoutReward, true, 0, true, 0},
        OutcomeCase{"RewardAfterClose", ShowOutcome::HiddenThenReward, true, 0, true, 0},
        OutcomeCase{"DisplayFailed", ShowOutcome::DisplayFailed, true, 0, false, 1},
        OutcomeCase{"HiddenAfterDisplayFailed", ShowOutcome::DisplayFailedThenHidden, true, 0,
                    false, 1},
        OutcomeCase{"Expired", ShowOutcome::NotReady, false, 0, false, 0}),
    [](const testing::TestParamInfo<OutcomeCase>& info) { return info.param.name; });

TEST_F(AdsManagerTest, ClosingTheAdResetsTimeWatchAdsWhateverTheOutcome) {
    AdsManager* ads = ReadyAds();
    for (ShowOutcome outcome : {ShowOutcome::RewardThenHidden, ShowOutcome::HiddenWithoutReward}) {
        StepSeconds(2.f);
        // The previous round used up the loaded ad, so the second round has to wait for the
        // reload.
        ASSERT_TRUE(StepUntil([&] { return ads->isRewardedVideoAvailable(); }));
        // Makes sure that the timer has grown, or the reset checked below would prove nothing.
        ASSERT_GT(ads->timeWatchAds, 1.f);
        sdk().QueueShow({outcome});
        ads->ShowRewardedAd(
            "unlock_build", [] {}, nullptr);
        ASSERT_TRUE(StepUntil([&] { return !ads->isStartWaitting_Reward; }));
        // Not exactly 0, because the timer may run on for a frame after the close; two frames are
        // 0.25 s.
        EXPECT_LT(ads->timeWatchAds, 2 * kDt) << platform::ShowOutcomeName(outcome);
    }
}

TEST_F(AdsManagerTest, HiddenCallbackAfterADisplayFailureChangesNothing) {
    AdsManager* ads = ReadyAds();
    sdk().QueueShow({ShowOutcome::DisplayFailedThenHidden});
    ads->ShowRewardedAd(
        "unlock_build", [] {}, nullptr);
    // Written after the show call so that a reset by the late hidden callback would be visible.
    // One second of running time takes it above 7.
    ads->timeWatchAds = 7.f;
    StepSeconds(1.f);
    // The stray hidden callback neither resets the timer nor touches game time.
    EXPECT_GT(ads->timeWatchAds, 7.f);
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
}

TEST_F(AdsManagerTest, DisplayFailureEventCarriesTheErrorText) {
    AdsManager* ads = ReadyAds();
    sdk().QueueShow({ShowOutcome::DisplayFailed});
    LogCapture log;
    ads->ShowRewardedAd(
        "bonus_speed", [] {}, nullptr);
    StepSeconds(0.5f);
    auto fails = Events("ads_reward_fail");
    ASSERT_EQ(fails.size(), 1u);
    ASSERT_EQ(fails[0].params.size(), 3u);
    EXPECT_EQ(fails[0].params[0], AnalyticsParameter("placement", ""));
    EXPECT_EQ(fails[0].params[1], AnalyticsParameter("total_level", 0));
    EXPECT_EQ(fails[0].params[2].name, "errormsg");
    // std::get throws if the parameter is not text, so this also checks its type.
    const auto& msg = std::get<std::string>(fails[0].params[2].value);
    // Compares only the start of the message, so text after the error code may change freely. The
    // event and the log must carry the same string.
    EXPECT_EQ(msg.rfind("Rewarded ad failed to display with error code: DisplayFailed (-5)", 0), 0u)
        << msg;
    EXPECT_TRUE(log.Contains(msg));
}

TEST_F(AdsManagerTest, NoAdReadyFailsAtOnceAndShowsTheNoticeForOneAndAHalfSeconds) {
    auto* notice = world().CreateGameObject("checkInternet");
    notice->SetActive(false);
    // The load takes 30 s, far longer than the test runs, so no ad is ready when one is asked for.
    sdk().SetDefaultLoad(AdFormat::Rewarded, LoadScript::Fill(30.0));
    AdsManager* ads = MakeAds([&](AdsManager& a) { a.checkInternet = notice; });
    Step();
    LogCapture log;
    int rewards = 0;
    EXPECT_FALSE(ads->ShowRewardedAd(
        "hire_staff", [&] { ++rewards; }, nullptr));
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
    EXPECT_FALSE(ads->showingVideoAds);
    EXPECT_FALSE(ads->isStartWaitting_Reward);
    EXPECT_TRUE(log.Contains("Lỗi chưa load đc Video Ads"));
    EXPECT_TRUE(notice->activeSelf());

    // The second request comes at 1 s and restarts the countdown. At 2 s the notice is still up,
    // since only 1 s has passed since that request; at 2.75 s it has had 1.75 s, more than 1.5,
    // and is gone.
    StepSeconds(1.f);
    ads->ShowRewardedAd(
        "hire_staff", [&] { ++rewards; }, nullptr);  // restarts the 1.5 s
    StepSeconds(1.f);
    EXPECT_TRUE(notice->activeSelf());
    StepSeconds(0.75f);
    EXPECT_FALSE(notice->activeSelf());
    EXPECT_EQ(rewards, 0);
}

TEST_F(AdsManagerTest, NoAdsGrantsAtOnceWithoutAnyEvent) {
    AdsManager* ads = ReadyAds([](AdsManager& a) { a.isNoAds = true; });
    // Start-up may send attribution events of its own, so the test compares with this count
    // instead of expecting none.
    const std::size_t attributionBefore = attribution().Events().size();
    int rewards = 0;
    EXPECT_TRUE(ads->ShowRewardedAd(
        "x2_coins", [&] { ++rewards; }, nullptr));
    // Granted inside the call: no frame has been stepped, and game time was left running.
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
    EXPECT_FALSE(ads->isStartWaitting_Reward);
    EXPECT_FALSE(ads->showingVideoAds);
    StepSeconds(1.f);
    EXPECT_TRUE(Events("ads_reward_click").empty());
    EXPECT_EQ(attribution().Events().size(), attributionBefore);
    // The SDK was not asked to show anything, and with ads off no interstitial is loaded either.
    EXPECT_EQ(CallCount("ShowRewardedAd("), 0u);
    EXPECT_EQ(CallCount("LoadInterstitial("), 0u);
}

TEST_F(AdsManagerTest, AShowThatThrowsIsLoggedAndRestartsGameTime) {
    AdsManager* ads = ReadyAds();
    // Applies to the next show alone.
    sdk().ThrowOnNextShow("the view is gone");
    LogCapture log;
    int rewards = 0;
    EXPECT_FALSE(ads->ShowRewardedAd(
        "staff_speed", [&] { ++rewards; }, nullptr));
    EXPECT_EQ(log.Count(LogLevel::Error, "Lỗi VideoAds: the view is gone"), 1u);
    // Checked before a frame is stepped: no callback will follow a show that threw, so the call
    // itself has to undo the stop.
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
    EXPECT_FALSE(ads->showingVideoAds);
    EXPECT_FALSE(ads->isStartWaitting_Reward);
    StepSeconds(2.f);
    EXPECT_EQ(rewards, 0);
}

TEST_F(AdsManagerTest, ARewardThatThrowsStillRestartsGameTime) {
    AdsManager* ads = ReadyAds();
    LogCapture log;
    ads->ShowRewardedAd(
        "upgrade_price", [] { throw std::runtime_error("bad reward"); }, nullptr);
    // The exception must be caught inside the manager. If it escaped, it would leave through Step,
    // and the waiting flag and game time would stay as they were during the ad.
    ASSERT_TRUE(StepUntil([&] { return !ads->isStartWaitting_Reward; }));
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
    EXPECT_TRUE(log.Contains("bad reward"));
}

TEST_F(AdsManagerTest, RequestSendsItsEventsInOrder) {
    AdsManager* ads = ReadyAds();
    ads->ShowRewardedAd(
        "unlock_build", [] {}, nullptr);
    ASSERT_TRUE(StepUntil([&] { return !ads->isStartWaitting_Reward; }));
    // Without this wait the last entry of the funnel, the load that follows the close, might be
    // missing.
    StepSeconds(2.f);  // the next ad loads
    std::vector<std::string> names;
    // Interstitial loads run on their own schedule, so their event is left out of the order.
    for (const auto& e : analytics().Events())
        if (e.name != "ads_inter_load") names.push_back(e.name);
    // ElementsAre checks order and count, so an extra event fails the test as well.
    EXPECT_THAT(names, ElementsAre("ads_reward_click", "ads_reward_show", "ad_impression_qev",
                                   "ad_impression"));
    const auto click = Events("ads_reward_click");
    EXPECT_THAT(click[0].params, ElementsAre(AnalyticsParameter("placement", "unlock_build"),
                                             AnalyticsParameter("total_level", 0)));
    // Click and show carry the same parameters, so the two can be matched.
    EXPECT_EQ(Events("ads_reward_show")[0].params, click[0].params);

    std::vector<std::string> funnel;
    for (const auto& e : attribution().Events()) funnel.push_back(e.name);
    // The first two entries are the start-up loads of both formats; the closing
    // rewarded_ad_api_called is the reload after the ad was closed.
    EXPECT_THAT(funnel, ElementsAre("interstitial_ad_api_called", "rewarded_ad_api_called",
                                    "rewarded_ad_eligible", "rewarded_ad_displayed",
                                    "rewarded_ad_api_called"));
}

// ---- revenue ----

TEST_F(AdsManagerTest, OneImpressionSendsTwoRevenueEventsWithEightParameters) {
    AdsManager* ads = ReadyAds();
    ads->ShowRewardedAd(
        "x2_coins", [] {}, nullptr);
    ASSERT_TRUE(StepUntil([&] { return !ads->isStartWaitting_Reward; }));
    std::vector<platform::AnalyticsEvent> revenue;
    // The shared prefix picks up both revenue events, in the order they were sent.
    for (const auto& e : analytics().Events())
        if (e.name.rfind("ad_impression", 0) == 0) revenue.push_back(e);
    ASSERT_THAT(services_test::Names(revenue), ElementsAre("ad_impression_qev", "ad_impression"));
    // Both events must carry the same eight parameters in the same order; the two differ only by
    // name.
    for (const auto& e : revenue)
        EXPECT_THAT(e.params, ElementsAre(AnalyticsParameter("ad_platform", "admediation"),
                                          AnalyticsParameter("ad_source", "SimNetwork"),
                                          AnalyticsParameter("ad_unit_name", "rewarded_unit"),
                                          AnalyticsParameter("currency", "USD"),
                                          AnalyticsParameter("value", 0.0125),
                                          AnalyticsParameter("placement", "x2_coins"),
                                          AnalyticsParameter("country_code", "US"),
                                          AnalyticsParameter("ad_format", "video_reward")));
}

TEST_F(AdsManagerTest, RevenueEventsHaveNoGuard) {
    // Set before the managers are made. A development build holds back the click event, while both
    // revenue events still go out.
    engine::Application().isDevelopmentBuild = true;
    AdsManager* ads = ReadyAds();
    ads->ShowRewardedAd(
        "x2_coins", [] {}, nullptr);
    ASSERT_TRUE(StepUntil([&] { return !ads->isStartWaitting_Reward; }));
    EXPECT_TRUE(Events("ads_reward_click").empty());
    EXPECT_EQ(Events("ad_impression_qev").size(), 1u);
    EXPECT_EQ(Events("ad_impression").size(), 1u);
}

TEST_F(AdsManagerTest, ARevenueValueThatCannotBeWrittenIsOneWarningPerEvent) {
    ImpressionData data;
    // NaN has no written form, so the value parameter cannot be filled in. The event must still go
    // out with the other seven of its eight parameters, and the warning comes once per event.
    data.Revenue = std::nan("");
    data.AdFormat = "video_reward";
    LogCapture log;
    AnalyticsRevenueAds::SendEventRealtime(data, 0);
    AnalyticsRevenueAds::SendEventRealtimeNoQev(data, 0);
    EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
    ASSERT_EQ(analytics().Events().size(), 2u);
    EXPECT_EQ(analytics().Events()[0].params.size(), 7u);  // only "value" is dropped
    EXPECT_EQ(analytics().Events()[0].Find("value"), nullptr);
}

// ---- load retries ----

TEST(AdsRetryDelay, DoublesFromTwoUpToSixtyFour) {
    // The delay is 2 to the power of the attempt, held at 64: attempt 3 waits 8 s, attempt 6 waits
    // 64 s, and attempts 7 and 8 stay there. Attempts count from 1, hence the n - 1 in the lookup.
    const std::vector<double> expected = {2, 4, 8, 16, 32, 64, 64, 64};
    for (int n = 1; n <= 8; ++n) EXPECT_EQ(AdsManager::RetryDelay(n), expected[n - 1]) << n;
}

TEST_F(AdsManagerTest, FailedRewardedLoadsAreRetriedWithTheBackOff) {
    sdk().SetDefaultLoad(AdFormat::Rewarded, LoadScript::Fail(platform::AdErrorCode::NoFill, 0));
    MakeAds();
    std::vector<double> loadTimes;
    LogCapture log;
    // Nine loads are needed to measure eight waits, which add up to 254 s. The limit of 4000
    // frames is 500 s, so a manager that stops retrying ends the loop instead of hanging it.
    for (int frame = 0; frame < 4000 && loadTimes.size() < 9; ++frame) {
        // Comparing the count before and after one step dates a load to its frame.
        const std::size_t before = CallCount("LoadRewardedAd(");
        Step();
        if (CallCount("LoadRewardedAd(") > before)
            loadTimes.push_back(engine::Time::timeAsDouble());
    }
    ASSERT_EQ(loadTimes.size(), 9u);
    const std::vector<double> waits = {2, 4, 8, 16, 32, 64, 64, 64};
    // A failure and the retry after it both land on frame boundaries, so a wait may be off by up
    // to 2.5 frames, about 0.31 s.
    for (std::size_t i = 0; i < waits.size(); ++i)
        EXPECT_NEAR(loadTimes[i + 1] - loadTimes[i], waits[i], 2.5 * kDt) << "retry " << i + 1;
    // The ninth load may not have reported its failure yet when the loop stops, so at least 8
    // warnings are expected.
    EXPECT_GE(log.Count(LogLevel::Warning, "Rewarded ad failed to load with error code: NoFill"),
              8u);
}

TEST_F(AdsManagerTest, ASuccessfulLoadStartsTheBackOffAgain) {
    using platform::AdErrorCode;
    // The scripts are used in the order queued: three failures, one fill, then a failure for the
    // load after the close. The first three waits are 2 + 4 + 8 = 14 s, well within the 30 s
    // allowed below.
    for (int i = 0; i < 3; ++i)
        sdk().QueueLoad(AdFormat::Rewarded, LoadScript::Fail(AdErrorCode::NetworkError, 0));
    sdk().QueueLoad(AdFormat::Rewarded, LoadScript::Fill(0));
    sdk().QueueLoad(AdFormat::Rewarded, LoadScript::Fail(AdErrorCode::NoFill, 0));
    MakeAnalytics();
    AdsManager* ads = MakeAds();
    ASSERT_TRUE(StepUntil([&] { return ads->isRewardedVideoAvailable(); }, 30.f));
    // The fill clears the attempt count, which is what starts the back-off again.
    EXPECT_EQ(ads->rewardedRetryAttempt, 0);

    ads->ShowRewardedAd(
        "x2_coins", [] {}, nullptr);  // its close asks for the failing load
    // The count is 1 after this failure; had the fill not cleared it, it would be 4 and the next
    // wait 16 s instead of 2.
    ASSERT_TRUE(StepUntil([&] { return ads->rewardedRetryAttempt == 1; }));
    const std::size_t loads = CallCount("LoadRewardedAd(");
    const double failedAt = engine::Time::timeAsDouble();
    ASSERT_TRUE(StepUntil([&] { return CallCount("LoadRewardedAd(") > loads; }));
    EXPECT_NEAR(engine::Time::timeAsDouble() - failedAt, 2.0, 2 * kDt);
}

TEST_F(AdsManagerTest, InterstitialLoadsAreRetriedToo) {
    sdk().SetDefaultLoad(AdFormat::Interstitial,
                         LoadScript::Fail(platform::AdErrorCode::NetworkTimeout, 0));
    AdsManager* ads = MakeAds();
    // Loads fall at about 0, 2 and 6 s, and each fails. The fourth would come 8 s later, at about
    // 14 s, so 7 s sees exactly three loads and three failures.
    StepSeconds(2.5f + 4.5f);
    EXPECT_EQ(ads->interstitialRetryAttempt, 3);
    EXPECT_EQ(CallCount("LoadInterstitial("), 3u);
}

// ---- interstitial load guards ----

struct InterLoadCase {
    const char* name;
    bool noAds;
    bool reachable;
    bool loads;
};

void PrintTo(const InterLoadCase& c, std::ostream* os) {
    *os << c.name;
}

class InterstitialLoad : public AdsManagerTest,
                         public testing::WithParamInterface<InterLoadCase> {};

TEST_P(InterstitialLoad, LoadsOnlyWithAdsOnAndANetwork) {
    const InterLoadCase& c = GetParam();
    // Set before the ads manager exists, so that its first load already finds the network gone.
    if (!c.reachable)
        engine::Application().reachability = engine::AppInfo::Reachability::NotReachable;
    AnalyticsManager* analyticsManager = MakeAnalytics();
    analyticsManager->analyticsReady = true;
    MakeAds([&](AdsManager& a) { a.isNoAds = c.noAds; });
    StepSeconds(2.f);
    // Exactly one: a load that succeeded is not repeated within the 2 s. The analytics event
    // follows the load, so a blocked load sends none.
    EXPECT_EQ(CallCount("LoadInterstitial("), c.loads ? 1u : 0u);
    EXPECT_EQ(Events("ads_inter_load").size(), c.loads ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Guards, InterstitialLoad,
                         testing::Values(InterLoadCase{"Normal", false, true, true},
                                         InterLoadCase{"NoNetwork", false, false, false},
                                         InterLoadCase{"NoAds", true, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- timers and the interstitial timing ----

TEST_F(AdsManagerTest, TimersFollowGameTimeAndTheStoreSwitch) {
    AdsManager* ads = MakeAds();
    Step();
    // Zeroed after the first frame, because start-up gives the timers values of its own.
    ads->timeWatchAds = ads->timeWatchAdsInter = ads->timeChecktoShowAds = 0;
    StepSeconds(1.f);
    // Eight frames of 0.125 s add up to exactly 1.
    EXPECT_FLOAT_EQ(ads->timeWatchAds, 1.f);
    EXPECT_FLOAT_EQ(ads->timeWatchAdsInter, 1.f);
    EXPECT_FLOAT_EQ(ads->timeChecktoShowAds, 1.f);
    // With game time stopped the timers stand still, although frames go on.
    engine::Time::timeScale(0.f);
    StepSeconds(1.f);
    EXPECT_FLOAT_EQ(ads->timeWatchAds, 1.f);
    engine::Time::timeScale(1.f);

    // ShowInterAds sets both timers to this cap rather than to 0, so they go from 1 to 12 here.
    ads->Capping_Inter_Start_In_Game = 12;
    ads->ShowInterAds();
    EXPECT_FLOAT_EQ(ads->timeWatchAds, 12.f);
    EXPECT_FLOAT_EQ(ads->timeWatchAdsInter, 12.f);
}

TEST_F(AdsManagerTest, InterstitialChecksFireInOrderAtTheirCaps) {
    // The stored switch that allows the interstitial checks; with it off none of them fire.
    Storage::ShowInter(true);
    AdsManager* ads = MakeAds([](AdsManager& a) {
        // The in-game cap is set below the start cap on purpose, to show that the second check
        // cannot fire before the first is due.
        a.Capping_Inter_Start = 5;
        a.Capping_Inter_Start_In_Game = 3;
        a.Capping_Inter = 8;
    });
    // Held down for the whole test, so the recent-touch condition is met on each frame and only
    // the caps decide.
    engine::Input::SetPointer(true, {0.f, 0.f});
    // Before the start cap nothing fires, even past the in-game cap.
    ASSERT_TRUE(StepUntil([&] { return ads->timeWatchAdsInter >= 4.5f; }));
    EXPECT_EQ(ads->interstitialSteps(), 0);
    // The frame that reaches 5 runs the first two checks together.
    ASSERT_TRUE(StepUntil([&] { return ads->timeWatchAdsInter >= 5.f; }));
    EXPECT_EQ(ads->interstitialSteps(), 2);
    // By now both marks are set, and the count staying at 2 up to 7.5 s shows that these two
    // checks do not repeat.
    EXPECT_TRUE(Storage::IsFirstADS());
    EXPECT_TRUE(ads->isInterDone);
    ASSERT_TRUE(StepUntil([&] { return ads->timeWatchAdsInter >= 7.5f; }));
    EXPECT_EQ(ads->interstitialSteps(), 2);
    // From the rate cap on, the third check runs every frame: nothing resets the timer.
    ASSERT_TRUE(StepUntil([&] { return ads->timeWatchAdsInter >= 8.f; }));
    EXPECT_EQ(ads->interstitialSteps(), 3);
    Step(4);
    EXPECT_EQ(ads->interstitialSteps(), 7);
}

struct InterGuardCase {
    const char* name;
    bool touch;
    bool haveThief;
    bool showInter;
};

void PrintTo(const InterGuardCase& c, std::ostream* os) {
    *os << c.name;
}

class InterstitialGuard : public AdsManagerTest,
                          public testing::WithParamInterface<InterGuardCase> {};

// Each row breaks one condition and leaves the others met, so a row that fires names the condition
// that was not honoured.
TEST_P(InterstitialGuard, EveryCheckNeedsARecentTouchNoThiefAndShowInter) {
    const InterGuardCase& c = GetParam();
    Storage::ShowInter(c.showInter);
    Storage::HaveThief(c.haveThief);
    AdsManager* ads = MakeAds();
    Step();
    // Far past the caps, so that a guard is the one thing left to stop a check.
    ads->timeWatchAdsInter = 1000.f;
    ads->timeChecktoShowAds = 5.f;  // the start counts as a touch
    if (c.touch) engine::Input::SetPointer(true, {0.f, 0.f});
    StepSeconds(2.f);
    EXPECT_EQ(ads->interstitialSteps(), 0);
}

INSTANTIATE_TEST_SUITE_P(Guards, InterstitialGuard,
                         testing::Values(InterGuardCase{"NoTouch", false, false, true},
                                         InterGuardCase{"Thief", true, true, true},
                                         InterGuardCase{"ShowInterOff", true, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsManagerTest, TheTouchMustBeLessThanASecondOld) {
    Storage::ShowInter(true);
    AdsManager* ads = MakeAds();
    Step();
    ads->timeWatchAdsInter = 1000.f;
    // Pressed for two frames, then released; the age of the touch counts from there.
    engine::Input::SetPointer(true, {0.f, 0.f});
    Step(2);
    engine::Input::SetPointer(false, {0.f, 0.f});
    Step();
    const int fired = ads->interstitialSteps();
    EXPECT_GT(fired, 0);
    StepSeconds(1.f);
    // Checks may go on firing during the first second after the release, so the count is taken
    // once that second is over and must then stay the same.
    const int afterSecond = ads->interstitialSteps();
    StepSeconds(1.f);
    EXPECT_EQ(ads->interstitialSteps(), afterSecond);
}

TEST_F(AdsManagerTest, InterstitialStepLeavesGameTimeStoppedUnderARewardedAd) {
    Storage::ShowInter(true);
    AdsManager* ads = ReadyAds([](AdsManager& a) {
        // Low caps keep the checks due throughout, so they fire again and again while the ad is on
        // screen.
        a.Capping_Inter_Start = 1;
        a.Capping_Inter_Start_In_Game = 1;
        a.Capping_Inter = 1;
    });
    engine::Input::SetPointer(true, {0.f, 0.f});
    ShowScript show;
    // 16 frames on screen, so the 8 stepped below end halfway through the ad.
    show.watchSeconds = 2.0;
    sdk().QueueShow(show);
    int rewards = 0;
    ASSERT_TRUE(ads->ShowRewardedAd(
        "x2_coins", [&] { ++rewards; }, nullptr));
    Step(8);  // 1 s on screen; timeWatchAdsInter is 30, past every cap
    EXPECT_GT(ads->interstitialSteps(), 0);
    // The interstitial checks have run by now and must not have restarted the game under the ad.
    // That is left to the close of the rewarded ad.
    EXPECT_EQ(engine::Time::timeScale(), 0.f);
    ASSERT_TRUE(StepUntil([&] { return !ads->isStartWaitting_Reward; }));
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
}

// ---- start-up, configuration and secrets ----

TEST_F(AdsManagerTest, BannerIsCreatedBlackAtTheBottomAndNeverShown) {
    AdsManager* ads = MakeAds();
    StepSeconds(0.5f);
    auto banner = sdk().Banner(services_test::kBannerUnit);
    // Fatal, because the checks below read through the optional.
    ASSERT_TRUE(banner.has_value());
    EXPECT_EQ(banner->position, platform::BannerPosition::BottomCenter);
    EXPECT_EQ(banner->backgroundColor, (engine::Color{0, 0, 0, 1}));
    // Calling this leaves the banner created but hidden.
    ads->ShowBanner();
    EXPECT_FALSE(sdk().Banner(services_test::kBannerUnit)->visible);
}

TEST_F(AdsManagerTest, KeysAndUnitIdsNeverReachTheLog) {
    // Started before the managers are made, so that start-up lines are searched too.
    LogCapture log;
    AdsManager* ads = ReadyAds();
    ads->ShowRewardedAd(
        "x2_coins", [] {}, nullptr);
    StepSeconds(3.f);
    // Looks for the ids as parts of a line, so one inside a longer message would be found as well.
    for (const auto& line : log.Lines())
        for (const std::string& secret :
             {services_test::kSdkKey, services_test::kRewardedUnit, services_test::kInterUnit,
              services_test::kBannerUnit, services_test::kDevKey})
            EXPECT_EQ(line.text.find(secret), std::string::npos) << line.text;
}

TEST_F(AdsManagerTest, AMalformedRewardedUnitTurnsRewardedAdsOffWithOneWarning) {
    const std::string bad = "NOT-A-UNIT-ID";
    LogCapture log;
    AdsManager* ads = MakeAds(
        [&](AdsManager& a) { a.sdkSettings->androidUnits.rewarded = platform::Secret(bad); });
    StepSeconds(1.f);
    // The warning says which setting is wrong without repeating its value, which the next line
    // checks.
    EXPECT_EQ(log.Count(LogLevel::Warning, "rewarded ad unit id is missing or malformed"), 1u);
    EXPECT_FALSE(log.Contains(bad));
    // A bad unit is not treated as a failed load: no request goes out, so there is nothing to
    // retry.
    EXPECT_EQ(CallCount("LoadRewardedAd("), 0u);
    EXPECT_FALSE(ads->ShowRewardedAd(
        "x2_coins", [] {}, nullptr));
    // A refused request must not leave the game stopped.
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
}

TEST_F(AdsManagerTest, AMalformedSdkKeyLeavesTheSdkOff) {
    LogCapture log;
    // Only the key is changed here; the unit ids stay valid, and still the SDK does not start.
    MakeAds([](AdsManager& a) { a.sdkSettings->adSdkKey = platform::Secret("short"); });
    StepSeconds(1.f);
    EXPECT_EQ(log.Count(LogLevel::Warning, "ad SDK key is missing or malformed"), 1u);
    EXPECT_FALSE(sdk().IsInitialized());
}

TEST_F(AdsManagerTest, IosSelectsTheIosUnits) {
    // Different from the id that both platforms share in TestSettings, or the test could not tell
    // which set was used.
    const std::string iosRewarded = "00000000000000b1";
    AdsManager* ads = MakeAds([&](AdsManager& a) {
        a.isIOS = true;
        a.sdkSettings->iosUnits.rewarded = platform::Secret(iosRewarded);
    });
    ASSERT_TRUE(StepUntil([&] { return ads->isRewardedVideoAvailable(); }));
    EXPECT_TRUE(sdk().IsRewardedAdReady(iosRewarded));
    EXPECT_FALSE(sdk().IsRewardedAdReady(services_test::kRewardedUnit));
}

TEST_F(AdsManagerTest, OneInstanceOutlivesLoadsAndGatesSaving) {
    // Holds only while no instance exists, so it has to come before MakeAds.
    EXPECT_TRUE(AdsManager::LoadDone());  // no ads manager: saving is allowed
    AdsManager* first = MakeAds();
    EXPECT_EQ(AdsManager::Ins.get(), first);
    // From here saving is blocked until isLoadDone is set.
    EXPECT_FALSE(AdsManager::LoadDone());
    first->isLoadDone = true;
    EXPECT_TRUE(AdsManager::LoadDone());

    // An engine::Ref turns false once its object is destroyed, which a raw pointer could not show.
    engine::Ref<engine::GameObject> second = world().CreateGameObject("AdsManager (2)");
    second->AddComponent<AdsManager>();
    // The duplicate removes its own object while being added, without a frame in between, and the
    // first instance stays in charge.
    EXPECT_FALSE(second);
    EXPECT_EQ(AdsManager::Ins.get(), first);

    world().RegisterScene("empty", [](engine::World&) {});
    // The new scene is empty, so an ads manager found afterwards must be the one that was carried
    // over.
    world().LoadScene("empty");
    Step();
    EXPECT_EQ(AdsManager::Ins.get(), first);
}

}  // namespace
