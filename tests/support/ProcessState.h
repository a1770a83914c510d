#pragma once
// One guard for every process-wide state the tests touch. While it lives:
// the string preferences and the key-value save store are open in memory,
// the application info, data folder and content folder are the defaults,
// logging does not echo to stderr, and the remote item price, the applied
// remote analytics values, the vibration record and the stores' frame state
// (failures, injected faults) are cleared. When it goes
// every one is put back (stores closed, defaults and echo restored).
//
// Make it the first member of a fixture, before any world, so the world's
// teardown still finds the stores open. A test program sees only the layers
// it links; the parts for layers above it drop out.
#include "engine/AppInfo.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/Sqlite.h"

#if __has_include("platform/KeyValueStore.h")
#include "platform/KeyValueStore.h"
#include "platform/Vibration.h"
#define PIZZASTORE_TEST_PLATFORM 1
#endif
#if __has_include("services/AnalyticsManager.h")
#include "services/AnalyticsManager.h"
#define PIZZASTORE_TEST_SERVICES 1
#endif

namespace testing_support {

class ProcessState {
  public:
    ProcessState() : echo_(engine::Log::EchoToStderr()), app_(engine::Application()) {
        engine::Log::SetEchoToStderr(false);
        Defaults();
        engine::Prefs::OpenInMemory();
#ifdef PIZZASTORE_TEST_PLATFORM
        platform::KeyValueStore::OpenInMemory();
#endif
    }
    ~ProcessState() {
#ifdef PIZZASTORE_TEST_PLATFORM
        platform::KeyValueStore::Close();
#endif
        engine::Prefs::Close();
        Defaults();
        engine::Application() = app_;
        engine::Log::SetEchoToStderr(echo_);
    }
    ProcessState(const ProcessState&) = delete;
    ProcessState& operator=(const ProcessState&) = delete;

  private:
    static void Defaults() {
        engine::Application() = engine::AppInfo{};
        engine::SetDataDir({});
        engine::Resources::SetContentDir({});
        engine::SqliteKv::ResetForTest();
#ifdef PIZZASTORE_TEST_PLATFORM
        platform::Vibration::Clear();
        platform::Vibration::SetEnabled(true);
#endif
#ifdef PIZZASTORE_TEST_SERVICES
        AnalyticsManager::appliedAoaFirstOpen.reset();
        AnalyticsManager::appliedAoaSwitchAppsSeconds.reset();
#endif
    }

    bool echo_;
    engine::AppInfo app_;
};

}  // namespace testing_support
