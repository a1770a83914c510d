// The app-open ad network stand-in: scripted loads and shows, delivered on
// the main loop, one show per ad.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SdkTestSupport.h"
#include "platform/AppOpenAds.h"

namespace platform {
namespace {

using sdk_test::SdkTest;
using testing::ElementsAre;

// The "sim-" prefix matters: an id of the same shape that starts with "ca-" is refused as
// malformed.
const std::string kUnit = "sim-0000000000000001/0000000001";

class AppOpenAdsTest : public SdkTest {
  protected:
    AppOpenAds& net() { return world().Service<AppOpenAds>(); }

    // Loads one ad and waits for the answer.
    AppOpenLoadResult LoadOne(const std::string& unit = kUnit) {
        AppOpenLoadResult out;
        bool done = false;
        net().Load(unit, ScreenOrientation::Portrait, [&](const AppOpenLoadResult& r) {
            out = r;
            done = true;
        });
        // ASSERT cannot be used in a function that returns a value. If no answer comes, the result
        // keeps its null ad, which the callers' own checks then catch.
        EXPECT_TRUE(StepUntil([&] { return done; }));
        return out;
    }

    // Every event of `ad`, as text, in order.
    void Watch(AppOpenAd& ad) {
        // Listeners must be attached before the ad is shown, or its early events are lost. A
        // payment is written with currency and amount, as in "paid USD 1500".
        ad.OnAdFullScreenContentOpened.AddListener([this] { events_.push_back("opened"); });
        ad.OnAdImpressionRecorded.AddListener([this] { events_.push_back("impression"); });
        ad.OnAdPaid.AddListener([this](const AdValue& v) {
            events_.push_back("paid " + v.currencyCode + " " + std::to_string(v.value));
        });
        ad.OnAdFullScreenContentClosed.AddListener([this] { events_.push_back("closed"); });
        ad.OnAdFullScreenContentFailed.AddListener(
            [this](const AppOpenAdError& e) { events_.push_back("failed " + e.message); });
    }

    std::vector<std::string> CallTexts() {
        std::vector<std::string> out;
        // Keeps just the text of each call, so tests can compare the log as plain strings.
        for (const AppOpenCall& c : net().Calls()) out.push_back(c.call);
        return out;
    }

    std::vector<std::string> events_;
};

TEST_F(AppOpenAdsTest, ALoadFillsAfterItsDelayAndNothingArrivesInsideTheCall) {
    // Stays true until Load has returned, so a callback run from inside the call would fail the
    // check in the lambda.
    bool inCall = true, done = false;
    AppOpenLoadResult got;
    net().QueueLoad(AppOpenLoadScript::Fill(0.5));
    net().Load(kUnit, ScreenOrientation::Portrait, [&](const AppOpenLoadResult& r) {
        EXPECT_FALSE(inCall);
        got = r;
        done = true;
    });
    inCall = false;
    Step(24);  // 0.48 s
    EXPECT_FALSE(done);
    // The 25th frame brings the total to 0.50 s, the scripted delay.
    Step(1);
    ASSERT_TRUE(done);
    EXPECT_NE(got.ad, nullptr);
}

TEST_F(AppOpenAdsTest, FailedAndMalformedLoadsAnswerWithAnError) {
    net().QueueLoad(AppOpenLoadScript::Fail("No fill."));
    AppOpenLoadResult failed = LoadOne();
    EXPECT_EQ(failed.ad, nullptr);
    EXPECT_EQ(failed.error.message, "No fill.");

    // The refused id gets an error answer like a failed load, but the log holds just its Load
    // entry, with no LoadFailed after it. Hence three entries for two failures.
    AppOpenLoadResult malformed = LoadOne("ca-0000000000000001/0000000001");
    EXPECT_EQ(malformed.ad, nullptr);
    EXPECT_EQ(malformed.error.message, "Invalid ad unit id.");
    // The unit id itself is never recorded.
    for (const AppOpenCall& c : net().Calls())
        EXPECT_EQ(c.call.find("0000000001"), std::string::npos);
    EXPECT_THAT(CallTexts(), ElementsAre("Load(app_open_unit, portrait)", "LoadFailed(No fill.)",
                                         "Load(invalid_unit, portrait)"));
}

// Opening, impression and payment arrive together on the first frame after Show, in that order.
// The close waits for the scripted second, which the next 50 frames cover.
TEST_F(AppOpenAdsTest, AShowPresentsPaysAndClosesAfterTheWatch) {
    std::shared_ptr<AppOpenAd> ad = LoadOne().ad;
    ASSERT_NE(ad, nullptr);
    Watch(*ad);
    net().QueueShow(AppOpenShowScript::Close(1.0));
    ad->Show();
    EXPECT_TRUE(events_.empty());
    Step(1);
    EXPECT_THAT(events_, ElementsAre("opened", "impression", "paid USD 1500"));
    EXPECT_EQ(net().presentedCount(), 1);
    Step(50);
    EXPECT_THAT(events_, ElementsAre("opened", "impression", "paid USD 1500", "closed"));
}

TEST_F(AppOpenAdsTest, AnAdServesOneShowAndAScriptedFailureOnlyFails) {
    std::shared_ptr<AppOpenAd> ad = LoadOne().ad;
    ASSERT_NE(ad, nullptr);
    Watch(*ad);
    net().QueueShow(AppOpenShowScript::FailToPresent("Screen busy."));
    ad->Show();
    Step(1);
    EXPECT_THAT(events_, ElementsAre("failed Screen busy."));
    // The failed attempt has used up the ad, so a second Show is answered with an error and needs
    // no script. presentedCount stays at 0 because neither attempt reached the screen.
    ad->Show();
    Step(1);
    EXPECT_THAT(events_,
                ElementsAre("failed Screen busy.", "failed The ad has already been shown."));
    EXPECT_EQ(net().presentedCount(), 0);
}

TEST_F(AppOpenAdsTest, AnAdDroppedByTheGameStillGetsItsEvents) {
    std::shared_ptr<AppOpenAd> ad = LoadOne().ad;
    ASSERT_NE(ad, nullptr);
    int closed = 0;
    // The game drops its only reference inside the event, and before it.
    ad->OnAdFullScreenContentClosed.AddListener([&] {
        ++closed;
        ad.reset();
    });
    // Once shown, the ad must be kept alive by the network until its last event, since this
    // listener drops the test's reference while the event is still running. The weak pointer then
    // shows that the network lets go as well: after 200 frames, 4 s, no owner is left.
    ad->Show();
    std::weak_ptr<AppOpenAd> watch = ad;
    Step(200);
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(watch.expired());
}

}  // namespace
}  // namespace platform
