/*
 * Checks the static vibration recorder: which requests are recorded, with what duration and game
 * time, and how many are kept. The enabled flag and the recorded calls are static and outlive a
 * test, so each test starts with recording switched on and the list cleared. Time comes from an
 * engine::World when one exists and reads 0 when there is none. A request of zero or fewer
 * milliseconds leaves a warning in place of a record.
 */
#include "platform/Vibration.h"

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/World.h"

namespace platform {
namespace {

class VibrationTest : public testing::Test {
  protected:
    void SetUp() override {
        Vibration::SetEnabled(true);
        Vibration::Clear();
    }
    void TearDown() override {
        Vibration::SetEnabled(true);
        Vibration::Clear();
    }
};

TEST_F(VibrationTest, RecordsDurationAndGameTimeOnlyWhileEnabled) {
    engine::World world;
    world.Step(0.5f);
    Vibration::Vibrate(25);
    Vibration::SetEnabled(false);
    EXPECT_FALSE(Vibration::IsEnabled());
    Vibration::Vibrate(15);
    Vibration::SetEnabled(true);
    world.Step(0.25f);
    Vibration::Vibrate(20);

    ASSERT_EQ(Vibration::Calls().size(), 2u);
    EXPECT_EQ(Vibration::Calls()[0].milliseconds, 25);
    EXPECT_DOUBLE_EQ(Vibration::Calls()[0].gameTime, 0.5);
    EXPECT_EQ(Vibration::Calls()[1].milliseconds, 20);
    EXPECT_DOUBLE_EQ(Vibration::Calls()[1].gameTime, 0.75);

    // Clearing drops the records but leaves the enabled flag alone.
    Vibration::Clear();
    EXPECT_TRUE(Vibration::Calls().empty());
    EXPECT_TRUE(Vibration::IsEnabled());
}

TEST_F(VibrationTest, NonPositiveDurationIsLoggedAndNotRecorded) {
    engine::LogCapture log;
    Vibration::Vibrate(0);
    Vibration::Vibrate(-5);
    EXPECT_TRUE(Vibration::Calls().empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "-5 ms"), 1u);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2u);
}

TEST_F(VibrationTest, WorksWithoutAWorld) {
    Vibration::Vibrate(10);
    ASSERT_EQ(Vibration::Calls().size(), 1u);
    EXPECT_EQ(Vibration::Calls()[0].gameTime, 0.0);
}

}  // namespace
}  // namespace platform

namespace {

TEST(VibrationRecord, StaysBoundedAndKeepsTheNewestCalls) {
    platform::Vibration::Clear();
    platform::Vibration::SetEnabled(true);
    // Three capacities plus 7 overflow the record whatever its size. The front check expects
    // consecutive survivors: with a capacity of 4, total is 19, and if 4 calls remain the front is
    // 19 - 4 + 1 = 16.
    const int total = static_cast<int>(platform::Vibration::kRecordCapacity) * 3 + 7;
    for (int i = 1; i <= total; ++i) platform::Vibration::Vibrate(i);
    const auto& calls = platform::Vibration::Calls();
    ASSERT_FALSE(calls.empty());
    EXPECT_LE(calls.size(), platform::Vibration::kRecordCapacity);
    EXPECT_EQ(calls.back().milliseconds, total);
    EXPECT_EQ(calls.front().milliseconds, total - static_cast<int>(calls.size()) + 1);
    platform::Vibration::Clear();
}

}  // namespace
