/*
 * Drives AdMediation with scripted loads and shows and checks what it reports and in which order.
 * The fixture's listeners turn callbacks into short strings in one shared journal, so a test can
 * compare a whole sequence at once. Load and show calls return before their callbacks run; those
 * arrive in later frames, which the tests count out. Tests that need a loaded ad call Initialise
 * and then LoadRewarded, and both clear the journal so that only what follows is compared.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "SdkTestSupport.h"
#include "engine/Component.h"
#include "platform/AdMediation.h"

namespace platform {
namespace {

using engine::LogLevel;
using sdk_test::SdkTest;
using testing::ElementsAre;
using testing::HasSubstr;

// Only the length of the key reaches the call log, as "SetSdkKey(86 chars)".
const std::string kKey(86, 'k');
// The call log and AdInfo show labels such as "rewarded_unit" in place of these ids. The unit
// argument of a callback still carries the real id, which is why listeners can compare it with
// kRewarded or pass it straight back to a load.
const std::string kRewarded = "00000000000000a1";
const std::string kInter = "00000000000000a2";
const std::string kBanner = "00000000000000a3";

// Sees the app pause and resume that a full-screen ad causes.
class PauseProbe : public engine::Component {
  public:
    explicit PauseProbe(std::vector<std::string>* journal) : journal_(journal) {}
    void OnApplicationPause(bool paused) override {
        journal_->push_back(paused ? "app_paused" : "app_resumed");
    }

  private:
    // Not owned. It points at the fixture's journal, so pauses line up with the ad callbacks in
    // one sequence; TearDown destroys the world, and the probe with it, before that journal goes
    // away.
    std::vector<std::string>* journal_;
};

class AdMediationTest : public SdkTest {
  protected:
    void SetUp() override {
        // The base must run first, since ads() looks the service up in the world it creates.
        SdkTest::SetUp();
        AdMediation& a = ads();
        a.OnSdkInitialized.AddListener([this](const SdkConfiguration& c) {
            journal_.push_back("initialised:" + c.countryCode);
        });
        // Builds a listener that writes a fixed word. The inner lambda copies the word because the
        // parameter is gone once note returns. A callback for a unit other than kRewarded gets
        // ":other_unit" added, so a wrong id breaks the journal comparison.
        auto note = [this](std::string what) {
            return [this, what](const std::string& unit, const AdInfo&) {
                journal_.push_back(what + (unit == kRewarded ? "" : ":other_unit"));
            };
        };
        a.OnRewardedAdLoaded.AddListener(note("loaded"));
        a.OnRewardedAdDisplayed.AddListener(note("displayed"));
        a.OnRewardedAdClicked.AddListener(note("clicked"));
        a.OnRewardedAdHidden.AddListener(note("hidden"));
        a.OnRewardedAdRevenuePaid.AddListener(note("revenue"));
        a.OnRewardedAdReceivedReward.AddListener(
            [this](const std::string&, const AdReward&, const AdInfo&) {
                journal_.push_back("reward");
            });
        a.OnRewardedAdLoadFailed.AddListener([this](const std::string&, const AdError& e) {
            // Description() joins name, code and message, for example "NoFill (204): no ad to
            // show", so one string checks all three.
            journal_.push_back("load_failed:" + e.Description());
        });
        a.OnRewardedAdDisplayFailed.AddListener(
            [this](const std::string&, const AdError& e, const AdInfo&) {
                journal_.push_back("display_failed:" + e.Description());
            });
        a.OnInterstitialLoaded.AddListener(
            [this](const std::string&, const AdInfo&) { journal_.push_back("inter_loaded"); });
    }

    AdMediation& ads() { return world().Service<AdMediation>(); }

    // With no delay set, one frame is enough for the SDK to start. Clearing the journal drops the
    // "initialised" entry and whatever came before it. A failed ASSERT here leaves this helper,
    // not the calling test.
    void Initialise() {
        ads().SetSdkKey(kKey);
        ads().InitializeSdk();
        Step();
        ASSERT_TRUE(ads().IsInitialized());
        journal_.clear();
    }
    // Loads the rewarded unit with the default script and waits for it.
    void LoadRewarded() {
        // A load script queued beforehand is used up here in place of the default one, which is
        // how the revenue test supplies its own ad. The "loaded" entry is dropped with the rest of
        // the journal.
        ads().LoadRewardedAd(kRewarded);
        ASSERT_TRUE(StepUntil([&] { return ads().IsRewardedAdReady(kRewarded); }));
        journal_.clear();
    }

    std::vector<std::string> journal_;
};

TEST_F(AdMediationTest, InitialisesAtALaterPumpWithTheConfiguredCountry) {
    ads().SetCountryCode("DE");
    ads().SetInitializeDelay(0.5);
    ads().SetSdkKey(kKey);
    ads().InitializeSdk();
    EXPECT_TRUE(journal_.empty());
    // 24 frames are 0.48 s, just short of the 0.5 s delay; the next frame reaches it.
    Step(24);
    EXPECT_FALSE(ads().IsInitialized());
    Step();
    EXPECT_THAT(journal_, ElementsAre("initialised:DE"));
    EXPECT_EQ(ads().GetSdkConfiguration().countryCode, "DE");
    // A second start is noted in the call log as ignored and raises no second callback.
    ads().InitializeSdk();
    Step(2);
    EXPECT_EQ(journal_.size(), 1u);
    EXPECT_THAT(ads().Calls(),
                ElementsAre("SetSdkKey(86 chars)", "InitializeSdk", "InitializeSdk ignored"));
}

// The single warning covers the key, the start and the load together, and it must not quote the
// key. The load still gets an answer, a NotInitialized failure, so a caller waiting on the
// callback does not hang.
TEST_F(AdMediationTest, MalformedKeyWarnsOnceAndTheSdkNeverStarts) {
    engine::LogCapture log;
    ads().SetSdkKey("short-key");
    ads().InitializeSdk();
    ads().LoadRewardedAd(kRewarded);
    Step(60);
    EXPECT_FALSE(ads().IsInitialized());
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_FALSE(log.Contains("short-key"));
    EXPECT_THAT(journal_, ElementsAre(HasSubstr("load_failed:NotInitialized")));
}

TEST_F(AdMediationTest, DefaultLoadFillsAfterOneSecondAndALoadInProgressIsIgnored) {
    Initialise();
    ads().LoadRewardedAd(kRewarded);
    ads().LoadRewardedAd(kRewarded);
    // 49 frames are 0.98 s, one short of the default one-second fill.
    Step(49);
    EXPECT_FALSE(ads().IsRewardedAdReady(kRewarded));
    EXPECT_TRUE(journal_.empty());
    Step();
    EXPECT_TRUE(ads().IsRewardedAdReady(kRewarded));
    // Another 1.2 s gives the second request time to fill, had it been accepted; a single "loaded"
    // shows that it was not.
    Step(60);
    EXPECT_THAT(journal_, ElementsAre("loaded"));
    EXPECT_THAT(ads().Calls(), testing::Contains("LoadRewardedAd(rewarded_unit) ignored"));
}

// Each load takes the next script from the queue. The first fails at once, the reload fails after
// 0.5 s, and the third finds the queue empty and fills after the default second. This works only
// if the unit has stopped counting as loading by the time the failure callback runs; otherwise the
// reload inside it would be ignored and the chain would stop.
TEST_F(AdMediationTest, QueuedLoadOutcomesApplyInOrderThenTheDefault) {
    Initialise();
    ads().QueueLoad(AdFormat::Rewarded, LoadScript::Fail(AdErrorCode::NoFill, 0));
    ads().QueueLoad(AdFormat::Rewarded, LoadScript::Fail(AdErrorCode::NetworkError, 0.5));
    AdInfo loadedInfo;
    ads().OnRewardedAdLoaded.AddListener(
        [&](const std::string&, const AdInfo& info) { loadedInfo = info; });
    // Reload from inside the failure callback, as the game's retry does.
    ads().OnRewardedAdLoadFailed.AddListener(
        [&](const std::string& unit, const AdError&) { ads().LoadRewardedAd(unit); });
    ads().LoadRewardedAd(kRewarded);
    ASSERT_TRUE(StepUntil([&] { return ads().IsRewardedAdReady(kRewarded); }));
    EXPECT_THAT(journal_, ElementsAre("load_failed:NoFill (204): no ad to show",
                                      HasSubstr("load_failed:NetworkError (-1000)"), "loaded"));
    EXPECT_EQ(loadedInfo.adUnitIdentifier, "rewarded_unit");
    EXPECT_EQ(loadedInfo.adFormat, "rewarded");
    EXPECT_EQ(loadedInfo.networkName, "SimNetwork");
    EXPECT_EQ(loadedInfo.countryCode, "US");
}

// Both mistakes are reported through the failure callback a frame later, not by the call itself.
// The malformed id is logged as "invalid_unit", so its text stays out of the call log.
TEST_F(AdMediationTest, LoadsBeforeInitialisationOrWithAMalformedUnitFail) {
    ads().LoadRewardedAd(kRewarded);
    Step();
    EXPECT_THAT(journal_, ElementsAre(HasSubstr("load_failed:NotInitialized")));
    Initialise();
    ads().LoadRewardedAd("NOT-A-UNIT");
    Step();
    EXPECT_THAT(journal_, ElementsAre(HasSubstr("load_failed:InvalidAdUnit")));
    EXPECT_THAT(ads().Calls(), testing::Contains("LoadRewardedAd(invalid_unit)"));
}

// One scripted show and the exact journal it must produce. The name becomes part of the test's
// name, so it must be unique and hold only letters, digits and underscores.
struct ShowCase {
    const char* name;
    ShowScript script;
    std::vector<std::string> expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the name in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const ShowCase& c, std::ostream* os) {
    *os << c.name;
}

class AdShowOutcomeTest : public AdMediationTest, public testing::WithParamInterface<ShowCase> {};

TEST_P(AdShowOutcomeTest, CallbacksArriveInNetworkOrderAfterTheShowCall) {
    // The probe writes to the same journal, so the order of pause and callback is checked too.
    world().CreateGameObject("probe")->AddComponent<PauseProbe>(&journal_);
    Initialise();
    LoadRewarded();
    ads().QueueShow(GetParam().script);
    ads().ShowRewardedAd(kRewarded, "x2_coins");
    // The show call has raised no callback yet, but the ad is already spent: readiness turns false
    // before the first frame.
    EXPECT_TRUE(journal_.empty());
    EXPECT_FALSE(ads().IsRewardedAdReady(kRewarded));
    // More frames than these scripts need, so that a late or repeated callback would also show up
    // in the comparison.
    Step(10);
    EXPECT_EQ(journal_, GetParam().expected);
    // The ad is used up: a new load is accepted and fills.
    journal_.clear();
    ads().LoadRewardedAd(kRewarded);
    EXPECT_TRUE(StepUntil([&] { return ads().IsRewardedAdReady(kRewarded); }));
}

// Written out in full because the expected lists are compared as plain strings, where HasSubstr
// cannot be used.
const std::string kDisplayFailed =
    "display_failed:DisplayFailed (-5): the ad could not be displayed";

// Revenue comes with the display, so an ad closed without a reward still pays. The reward may come
// before or after "hidden", and a failed display may or may not be followed by "hidden"; game code
// has to cope with each of these orders. When the ad pauses the app, the pause comes before
// "displayed" and the resume before "hidden".
INSTANTIATE_TEST_SUITE_P(
    Outcomes, AdShowOutcomeTest,
    testing::Values(ShowCase{"RewardThenHidden",
                             {ShowOutcome::RewardThenHidden},
                             {"displayed", "revenue", "reward", "hidden"}},
                    ShowCase{"HiddenWithoutReward",
                             {ShowOutcome::HiddenWithoutReward},
                             {"displayed", "revenue", "hidden"}},
                    ShowCase{"HiddenThenReward",
                             {ShowOutcome::HiddenThenReward},
                             {"displayed", "revenue", "hidden", "reward"}},
                    ShowCase{"DisplayFailed", {ShowOutcome::DisplayFailed}, {kDisplayFailed}},
                    ShowCase{"DisplayFailedThenHidden",
                             {ShowOutcome::DisplayFailedThenHidden},
                             {kDisplayFailed, "hidden"}},
                    ShowCase{"ClickedAndPausingTheApp",
                             {ShowOutcome::RewardThenHidden, 0, /*click=*/true, /*pauseApp=*/true},
                             {"app_paused", "displayed", "revenue", "clicked", "reward",
                              "app_resumed", "hidden"}}),
    [](const testing::TestParamInfo<ShowCase>& info) { return info.param.name; });

TEST_F(AdMediationTest, ClosingCallbacksWaitTheWatchTimeEvenWithGameTimeStopped) {
    Initialise();
    LoadRewarded();
    // With game time stopped, the watch can end only if it is measured in unscaled time.
    world().SetTimeScale(0.f);
    ads().QueueShow({ShowOutcome::RewardThenHidden, /*watchSeconds=*/2.0});
    ads().ShowRewardedAd(kRewarded, "unlock_build");
    Step();
    EXPECT_THAT(journal_, ElementsAre("displayed", "revenue"));
    // The 2 s watch is 100 frames counted from the show call: one has shown the ad, these 98 bring
    // the total to 99 (1.98 s), and the next one closes it.
    Step(98);
    EXPECT_EQ(journal_.size(), 2u);
    Step();
    EXPECT_THAT(journal_, ElementsAre("displayed", "revenue", "reward", "hidden"));
}

TEST_F(AdMediationTest, RevenueCarriesThePlacementAndTheLoadedAdsNetwork) {
    Initialise();
    // Network name and revenue belong to the loaded ad, while the placement is given at the show
    // call; the revenue callback has to combine the two.
    LoadScript fill = LoadScript::Fill(0);
    fill.networkName = "";
    fill.revenue = 0.5;
    ads().QueueLoad(AdFormat::Rewarded, fill);
    LoadRewarded();
    std::vector<AdInfo> paid;
    ads().OnRewardedAdRevenuePaid.AddListener(
        [&](const std::string&, const AdInfo& info) { paid.push_back(info); });
    ads().ShowRewardedAd(kRewarded, "bonus_speed");
    Step();
    ASSERT_EQ(paid.size(), 1u);
    EXPECT_EQ(paid[0].placement, "bonus_speed");
    EXPECT_EQ(paid[0].networkName, "");  // passed on as the network gave it
    EXPECT_DOUBLE_EQ(paid[0].revenue, 0.5);
    EXPECT_EQ(paid[0].adUnitIdentifier, "rewarded_unit");
}

// A show with nothing loaded neither throws nor stays silent; it reports NotReady through the
// display-failed callback on the next frame.
TEST_F(AdMediationTest, ShowWithoutAReadyAdFailsToDisplay) {
    Initialise();
    ads().ShowRewardedAd(kRewarded, "hire_staff");
    Step();
    EXPECT_THAT(journal_, ElementsAre(HasSubstr("display_failed:NotReady")));
}

TEST_F(AdMediationTest, NotReadyMakesTheLoadedAdExpireAtTheNextQuery) {
    Initialise();
    LoadRewarded();
    // This outcome acts at the readiness query, not at the show. The first query uses up the
    // script and discards the ad; the second confirms that the ad does not come back.
    ads().QueueShow({ShowOutcome::NotReady});
    EXPECT_FALSE(ads().IsRewardedAdReady(kRewarded));
    EXPECT_FALSE(ads().IsRewardedAdReady(kRewarded));
    ads().LoadRewardedAd(kRewarded);  // accepted: the unit is empty again
    ASSERT_TRUE(StepUntil([&] { return ads().IsRewardedAdReady(kRewarded); }));
    ads().ShowRewardedAd(kRewarded, "p");  // the queue is empty: default show
    Step();
    // "loaded" appears here because this reload did not go through LoadRewarded, which would have
    // cleared it.
    EXPECT_THAT(journal_, ElementsAre("loaded", "displayed", "revenue", "reward", "hidden"));
}

// The failure callback starts a new load, and "hidden" for the failed show arrives after that. The
// late "hidden" must not reset the unit, or the load in progress would be lost. The extra load
// request checks this, since it is ignored while the first still runs, and just one "loaded"
// follows.
TEST_F(AdMediationTest, ReloadStartedOnDisplayFailureSurvivesTheLaterHidden) {
    Initialise();
    LoadRewarded();
    ads().OnRewardedAdDisplayFailed.AddListener([&](const std::string& unit, const AdError&,
                                                    const AdInfo&) { ads().LoadRewardedAd(unit); });
    ads().QueueShow({ShowOutcome::DisplayFailedThenHidden});
    ads().ShowRewardedAd(kRewarded, "p");
    Step();
    ads().LoadRewardedAd(kRewarded);  // ignored: the reload is still in progress
    ASSERT_TRUE(StepUntil([&] { return ads().IsRewardedAdReady(kRewarded); }));
    EXPECT_THAT(journal_, ElementsAre(kDisplayFailed, "hidden", "loaded"));
}

TEST_F(AdMediationTest, ThrowSwitchThrowsFromTheNextShowOnly) {
    Initialise();
    LoadRewarded();
    ads().ThrowOnNextShow("simulated SDK fault");
    EXPECT_THROW(ads().ShowRewardedAd(kRewarded, "p"), std::runtime_error);
    // The throw comes before the ad is spent, so the same ad can be shown again without a reload.
    // The switch has also turned itself off by then.
    EXPECT_TRUE(ads().IsRewardedAdReady(kRewarded));
    EXPECT_NO_THROW(ads().ShowRewardedAd(kRewarded, "p"));
    Step();
    EXPECT_THAT(journal_, ElementsAre("displayed", "revenue", "reward", "hidden"));
}

TEST_F(AdMediationTest, InterstitialLoadsReportOnTheirOwnCallbacks) {
    Initialise();
    ads().LoadInterstitial(kInter);
    Step(50);
    EXPECT_TRUE(ads().IsInterstitialReady(kInter));
    // Readiness is kept per format as well as per unit: a filled interstitial does not make the
    // unit ready for a rewarded show.
    EXPECT_FALSE(ads().IsRewardedAdReady(kInter));
    EXPECT_FALSE(ads().IsInterstitialReady(kRewarded));
    EXPECT_THAT(journal_, ElementsAre("inter_loaded"));
    ads().LoadRewardedAd(kInter);  // the unit serves interstitials
    Step();
    EXPECT_THAT(journal_, ElementsAre("inter_loaded", HasSubstr("load_failed:InvalidAdUnit")));
}

TEST_F(AdMediationTest, BannerIsRecordedButNeverVisible) {
    engine::LogCapture log;
    Initialise();
    // Setting a colour needs an existing banner; before CreateBanner it gives a warning, and
    // afterwards it is stored.
    ads().SetBannerBackgroundColor(kBanner, engine::Color(1, 1, 1, 1));
    EXPECT_EQ(log.Count(LogLevel::Warning, "before CreateBanner"), 1u);
    ads().CreateBanner(kBanner, BannerPosition::BottomCenter);
    ads().SetBannerBackgroundColor(kBanner, engine::Color(0, 0, 0, 1));
    auto banner = ads().Banner(kBanner);
    ASSERT_TRUE(banner.has_value());
    EXPECT_EQ(banner->position, BannerPosition::BottomCenter);
    EXPECT_EQ(banner->backgroundColor, engine::Color(0, 0, 0, 1));
    EXPECT_FALSE(banner->visible);
    EXPECT_THAT(ads().Calls(), testing::Contains("CreateBanner(banner_unit, BottomCenter)"));
}

TEST(ShowOutcomeNames, RoundTripForScripts) {
    // The outcomes are listed by hand, so a new one must be added here to be covered. Lookup is
    // case-sensitive, and an unknown name gives nullopt, not a default outcome.
    for (ShowOutcome o : {ShowOutcome::RewardThenHidden, ShowOutcome::HiddenWithoutReward,
                          ShowOutcome::HiddenThenReward, ShowOutcome::DisplayFailed,
                          ShowOutcome::DisplayFailedThenHidden, ShowOutcome::NotReady})
        EXPECT_EQ(ShowOutcomeFromName(ShowOutcomeName(o)), o);
    EXPECT_EQ(ShowOutcomeFromName("rewardthenhidden"), std::nullopt);
}

}  // namespace
}  // namespace platform
