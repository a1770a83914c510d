// Daily notifications scheduled on quit, and the social SDK's start-up.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>

#include "ServicesTestSupport.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "platform/LocalNotifications.h"
#include "platform/SocialSdk.h"
#include "services/MobileNotificationsManager.h"
#include "services/SocialSdkManager.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;
using services_test::ServicesTest;

constexpr double kLaunch = 1'800'000'000.0;
constexpr std::int64_t kDayMs = 86'400'000;

class NotificationsTest : public ServicesTest {
  protected:
    void SetUp() override {
        ServicesTest::SetUp();
        world().SetWallClock(kLaunch);
        // The fixed seed makes the text draws repeat from run to run, so the check for more than
        // one distinct text cannot fail by chance.
        engine::Random::InitState(3);
    }
    platform::LocalNotifications& system() {
        return world().Service<platform::LocalNotifications>();
    }
    // A launch on the same data folder, quit after `seconds` of play.
    void PlayAndQuit(float seconds) {
        world().CreateGameObject("Notifications")->AddComponent<MobileNotificationsManager>();
        StepSeconds(seconds);
        // Quitting is what triggers the scheduling. The world stays alive afterwards, so callers
        // can still read system() and the manager's Instance().
        world().Quit();
    }
    void Relaunch(double wallClock) {
        // The old world has to go first: assigning straight from make_unique would build the
        // second world while the first still existed.
        world_.reset();
        world_ = std::make_unique<engine::World>();
        world_->SetWallClock(wallClock);
    }
    // Checks the ten daily notifications scheduled at `quitMs`.
    void ExpectTenDays(std::int64_t quitMs) {
        const auto& all = system().Scheduled();
        // A failed ASSERT leaves only this helper, not the calling test. It must come before the
        // loop, which indexes entries 0 to 9.
        ASSERT_EQ(all.size(), 10u);
        std::set<std::string_view> texts(MobileNotificationsManager::kTexts.begin(),
                                         MobileNotificationsManager::kTexts.end());
        for (int day = 1; day <= 10; ++day) {
            // The list is expected in day order: day 1 at index 0, day 10 at index 9.
            const platform::ScheduledNotification& s = all[static_cast<std::size_t>(day - 1)];
            const std::string channel = "day-" + std::to_string(day);
            EXPECT_EQ(s.channel, channel);
            EXPECT_EQ(s.notification.title, "Pizza Crumvale Restaurent");
            EXPECT_EQ(texts.count(s.notification.text), 1u) << s.notification.text;
            EXPECT_EQ(s.notification.smallIcon, "icon_0");
            EXPECT_EQ(s.notification.largeIcon, "icon_1");
            // Exact to the millisecond: day 3, for example, fires at quitMs + 259,200,000.
            EXPECT_EQ(s.notification.fireTime, quitMs + day * kDayMs) << channel;
        }
        // Scheduling again under the same channel ids must not pile up: after two rounds there are
        // still ten channels, not twenty.
        ASSERT_EQ(system().Channels().size(), 10u);
        for (const platform::NotificationChannel& c : system().Channels()) {
            EXPECT_EQ(c.name, c.id);
            EXPECT_EQ(c.description, "Generic notifications");
            EXPECT_EQ(c.importance, platform::NotificationImportance::High);
            EXPECT_TRUE(c.canBypassDnd && c.canShowBadge && c.enableLights && c.enableVibration);
            EXPECT_TRUE(c.vibrationPattern.empty());
            EXPECT_FALSE(c.lockScreenVisibility.has_value());
        }
    }
};

TEST_F(NotificationsTest, QuittingSchedulesTenDailyNotifications) {
    LogCapture log;
    PlayAndQuit(10.f);
    // No frame runs between the quit and this read, so NowMs() still gives the moment of
    // scheduling.
    const std::int64_t quitMs = system().NowMs();
    ExpectTenDays(quitMs);
    // Spelled out in hours instead of using kDayMs, so a wrong constant would show: 24 h is
    // 86,400,000 ms and 240 h is 864,000,000 ms.
    EXPECT_EQ(system().Scheduled()[0].notification.fireTime - quitMs, 24LL * 3600 * 1000);
    EXPECT_EQ(system().Scheduled()[9].notification.fireTime - quitMs, 240LL * 3600 * 1000);
    EXPECT_TRUE(log.Contains("Start schedule"));
    EXPECT_TRUE(log.Contains("End schedule"));
}

TEST_F(NotificationsTest, PausingSchedulesNothing) {
    world().CreateGameObject("Notifications")->AddComponent<MobileNotificationsManager>();
    Step();
    // A trip to the background and back is not a quit and must leave the list empty.
    world().SetApplicationPaused(true);
    world().SetApplicationPaused(false);
    EXPECT_TRUE(system().Scheduled().empty());
}

TEST_F(NotificationsTest, QuittingTwiceStillLeavesTen) {
    PlayAndQuit(5.f);
    MobileNotificationsManager::Instance()->ScheduleDailyPush();  // twice in one launch
    ExpectTenDays(system().NowMs());

    // The system keeps them while the app is away; the next quit replaces them.
    const double back = kLaunch + 3600;
    Relaunch(back);
    EXPECT_EQ(system().Scheduled().size(), 10u);
    PlayAndQuit(5.f);
    ExpectTenDays(system().NowMs());
    // The send time tells the new batch from the old one: 1,800,003,600 s in milliseconds plus 5 s
    // of play is 1,800,003,605,000, while the first launch quit at 1,800,000,005,000.
    EXPECT_EQ(system().Scheduled()[0].sentAt, static_cast<std::int64_t>(back * 1000) + 5000);
}

TEST_F(NotificationsTest, EachDayDrawsItsOwnText) {
    // Ten independent draws from eleven texts, not one draw for all days.
    PlayAndQuit(1.f);
    std::set<std::string> texts;
    for (const auto& s : system().Scheduled()) texts.insert(s.notification.text);
    // Days may repeat a text, so ten distinct ones cannot be demanded, only more than one.
    EXPECT_GT(texts.size(), 1u);
    EXPECT_LE(texts.size(), 10u);
}

class SocialTest : public ServicesTest {
  protected:
    platform::SocialSdk& sdk() { return world().Service<platform::SocialSdk>(); }
    SocialSdkManager* Make() {
        return world().CreateGameObject("SocialSdkManager")->AddComponent<SocialSdkManager>();
    }
};

TEST_F(SocialTest, StartsTheSdkAndActivatesTheApp) {
    // Set before the manager exists, because the login state is reported during its start-up.
    sdk().SetLoggedIn(true);
    LogCapture log;
    Make();
    Step(2);
    EXPECT_TRUE(sdk().IsInitialized());
    EXPECT_EQ(sdk().activations(), 1);
    EXPECT_TRUE(log.Contains("INIT success"));
    EXPECT_TRUE(log.Contains("logged in"));
}

TEST_F(SocialTest, AnSdkAlreadyStartedIsOnlyActivated) {
    Make();
    Step(2);
    world().LoadScene("Nowhere");  // the manager outlives scene loads
    Make();
    Step(2);
    // One activation from each manager; the second finds the SDK already initialised and skips the
    // init.
    EXPECT_EQ(sdk().activations(), 2);
    int inits = 0;
    // The default "" lets a record without a "call" key count as zero.
    for (const auto& line : sdk().Calls()) inits += line.value("call", "") == "init" ? 1 : 0;
    EXPECT_EQ(inits, 1);
    // Both managers stay: a second one does not remove itself, so code must not assume there is a
    // single instance.
    EXPECT_EQ(world().FindObjectsOfType<SocialSdkManager>().size(), 2u);
}

TEST_F(SocialTest, AFailedStartIsOnlyLogged) {
    sdk().SetInitSucceeds(false);
    LogCapture log;
    Make();
    Step(2);
    // Activation depends on a successful init, so a failed one must leave the count at zero.
    EXPECT_EQ(sdk().activations(), 0);
    EXPECT_EQ(log.Count(LogLevel::Warning, "Social SDK failed to initialise"), 1u);
    EXPECT_FALSE(log.Contains("INIT success"));
}

TEST_F(SocialTest, GameTimeStandsStillWhileTheSdkCoversTheGame) {
    Make();
    Step(2);
    sdk().CoverGame(true);
    Step();
    EXPECT_EQ(engine::Time::timeScale(), 0.f);
    // Read after the frame that set the scale to 0, so any time that frame itself added is already
    // included.
    const double frozen = world().GetClock().time;
    Step(8);
    // Exact equality is fair here: at scale 0 nothing is added to the clock.
    EXPECT_EQ(world().GetClock().time, frozen);
    sdk().CoverGame(false);
    Step();
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
    // The previous frame restored the scale but may itself have run at 0, so movement is expected
    // only after one more.
    Step();
    EXPECT_GT(world().GetClock().time, frozen);
}

}  // namespace
