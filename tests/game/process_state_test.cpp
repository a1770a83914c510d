#include <gtest/gtest.h>

#include "engine/AppInfo.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "platform/KeyValueStore.h"
#include "platform/Vibration.h"
#include "services/AnalyticsManager.h"
#include "support/ProcessState.h"

namespace {

// Every state left dirty by an earlier test starts fresh under the guard, and
// what the guard's test leaves is cleaned up when it goes.
TEST(ProcessState, StartsEveryProcessWideStateFreshAndPutsItBack) {
    const auto defaultDataDir = engine::DataDir();
    const auto defaultContentDir = engine::Resources::ContentDir();
    engine::Application().version = "9.9.9";
    engine::Log::SetEchoToStderr(true);
    {
        // Dirty state from "an earlier test".
        engine::SetDataDir("/nonexistent/earlier");
        engine::Resources::SetContentDir("/nonexistent/content");
        AnalyticsManager::appliedAoaFirstOpen = true;
        platform::Vibration::SetEnabled(false);
        platform::Vibration::Vibrate(5);

        testing_support::ProcessState state;
        EXPECT_FALSE(engine::Log::EchoToStderr());
        EXPECT_EQ(engine::Application().version, engine::AppInfo{}.version);
        EXPECT_EQ(engine::DataDir(), defaultDataDir);
        EXPECT_EQ(engine::Resources::ContentDir(), defaultContentDir);
        EXPECT_FALSE(AnalyticsManager::appliedAoaFirstOpen.has_value());
        EXPECT_TRUE(platform::Vibration::IsEnabled());
        EXPECT_TRUE(platform::Vibration::Calls().empty());
        // Both stores are open, in memory.
        EXPECT_TRUE(engine::Prefs::SetString("k", "v"));
        EXPECT_TRUE(platform::KeyValueStore::SaveInt("k", 3));
        EXPECT_EQ(platform::KeyValueStore::LoadInt("k", 0), 3);

        // This test's own changes.
        engine::Application().version = "2.0.0";
        engine::SetDataDir("/nonexistent/mine");
        platform::Vibration::Vibrate(5);
    }
    EXPECT_TRUE(engine::Log::EchoToStderr());
    EXPECT_EQ(engine::Application().version, "9.9.9");
    EXPECT_EQ(engine::DataDir(), defaultDataDir);
    EXPECT_TRUE(platform::Vibration::Calls().empty());
    engine::Application() = engine::AppInfo{};
    // The stores were closed: a fresh in-memory one holds nothing of the test's.
    engine::Prefs::OpenInMemory();
    EXPECT_FALSE(engine::Prefs::HasKey("k"));
    engine::Prefs::Close();
}

}  // namespace
