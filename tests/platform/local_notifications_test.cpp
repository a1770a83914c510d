// The local notifications stand-in: a schedule recorded to a JSON-lines file
// that, like the system's, outlives the app.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <memory>
#include <string>

#include "SdkTestSupport.h"
#include "platform/LocalNotifications.h"

namespace platform {
namespace {

using engine::LogCapture;
using engine::LogLevel;
using sdk_test::SdkTest;

// Runs each test on a world whose wall clock starts at a fixed time, so whether a notification has
// fired depends on the numbers in the test and not on the real clock.
class LocalNotificationsTest : public SdkTest {
  protected:
    void SetUp() override {
        SdkTest::SetUp();
        world().SetWallClock(kStart);
    }
    LocalNotifications& system() { return world().Service<LocalNotifications>(); }
    // A new launch on the same data folder.
    void Relaunch(double wallClock) {
        // The old world is destroyed before the new one is made, so the two never use the data
        // folder at once and nothing held in memory carries over.
        world_.reset();
        world_ = std::make_unique<engine::World>();
        world_->SetWallClock(wallClock);
    }
    static NotificationChannel Channel(const std::string& id) {
        NotificationChannel c;
        c.id = id;
        c.name = id;
        c.description = "Generic notifications";
        c.importance = NotificationImportance::High;
        return c;
    }
    // The fire time is in milliseconds, while the world's clock is set in seconds.
    static Notification Note(const std::string& text, std::int64_t fireTime) {
        return {"Title", text, "icon_0", "icon_1", fireTime};
    }

    static constexpr double kStart = 1'800'000'000.0;
    // The same instant as kStart, times 1000.
    static constexpr std::int64_t kStartMs = 1'800'000'000'000;
};

TEST_F(LocalNotificationsTest, SendsNeedARegisteredChannelAndCancelAllEmptiesTheSchedule) {
    LogCapture log;
    // 0 is the refusal; accepted notifications get ids above it.
    EXPECT_EQ(system().SendNotification(Note("lost", kStartMs + 1000), "day-1"), 0);
    EXPECT_EQ(log.Count(LogLevel::Warning, "'day-1' is not registered"), 1u);
    system().RegisterNotificationChannel(Channel("day-1"));
    const int id = system().SendNotification(Note("kept", kStartMs + 1000), "day-1");
    EXPECT_GT(id, 0);
    ASSERT_EQ(system().Scheduled().size(), 1u);
    EXPECT_EQ(system().Scheduled()[0].notification.text, "kept");
    // Sending stamps the entry with the world's wall clock, converted to milliseconds.
    EXPECT_EQ(system().Scheduled()[0].sentAt, kStartMs);
    system().CancelAllScheduledNotifications();
    EXPECT_TRUE(system().Scheduled().empty());
    EXPECT_EQ(system().Channels().size(), 1u);  // channels stay registered
}

TEST_F(LocalNotificationsTest, TheScheduleOutlivesTheAppUntilItsNotificationsFire) {
    system().RegisterNotificationChannel(Channel("day-1"));
    system().RegisterNotificationChannel(Channel("day-2"));
    // 86'400'000 ms is one day, so these two fire one and two days after the start.
    system().SendNotification(Note("tomorrow", kStartMs + 86'400'000), "day-1");
    system().SendNotification(Note("in two days", kStartMs + 2 * 86'400'000), "day-2");

    Relaunch(kStart + 3600);
    // One hour later neither is due, and both come back from the file in the order they were sent.
    ASSERT_EQ(system().Scheduled().size(), 2u);
    EXPECT_EQ(system().Scheduled()[1].notification.text, "in two days");
    EXPECT_EQ(system().Channels()[0].importance, NotificationImportance::High);
    // Ids go on from the earlier launch.
    const int id = system().SendNotification(Note("third", kStartMs + 3 * 86'400'000), "day-1");
    // Ids 1 and 2 were given out before the relaunch; starting again from 1 would give two entries
    // the same id.
    EXPECT_EQ(id, 3);

    // One second past the first fire time: of the three entries, those due after two and three
    // days remain.
    Relaunch(kStart + 86'400 + 1);  // the first has fired meanwhile
    ASSERT_EQ(system().Scheduled().size(), 2u);
    EXPECT_EQ(system().Scheduled()[0].notification.text, "in two days");
}

TEST_F(LocalNotificationsTest, DamagedLinesAreSkippedWithOneWarning) {
    system().RegisterNotificationChannel(Channel("day-1"));
    system().SendNotification(Note("kept", kStartMs + 1000), "day-1");
    // Fetched now because the service that knows the path goes away with the world.
    const auto file = system().CallFile();
    world_.reset();
    {
        std::ofstream out(file, std::ios::app);
        // Two different kinds of damage: valid JSON whose id has the wrong type, and text that is
        // not JSON. They come after good lines, which must still load.
        out << "{\"call\":\"send\",\"id\":\"x\"}\n"
            << "not json\n";
    }
    LogCapture log;
    Relaunch(kStart);
    // The clock is back at the start, a second before the kept notification is due, so it must
    // still be listed.
    EXPECT_EQ(system().Scheduled().size(), 1u);
    EXPECT_EQ(log.Count(LogLevel::Warning, "damaged"), 2u);  // one per kind of damage
}

// Something at the path that is not a regular file is refused with one error
// and never waited on; the schedule works in memory.
TEST_F(LocalNotificationsTest, APipeAtThePathIsRefusedWithoutBlocking) {
    sdk_test::fs::create_directories(dataDir_);
    const auto pipe = dataDir_ / "notifications.jsonl";
    // Opening a pipe for one direction normally waits for the other side, which never comes here;
    // a plain open would hang the test.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    LogCapture log;
    system().RegisterNotificationChannel(Channel("day-1"));
    system().SendNotification(Note("in memory", kStartMs + 1000), "day-1");
    EXPECT_EQ(system().Scheduled().size(), 1u);
    // Both the registration and the send want the file, yet the refusal is logged once.
    EXPECT_EQ(log.Count(LogLevel::Error, "not a regular file"), 1u);
}

}  // namespace
}  // namespace platform
