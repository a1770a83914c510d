/*
 * Builds the world, settings and managers that the ads and analytics tests share, and drives them
 * frame by frame. SetUp resets process-wide state before the world exists, and the Make helpers
 * then add managers whose settings can be changed before the first step. Tests advance time in
 * fixed steps, then read the SDK services back from the world to see what was called or sent. The
 * ids are constants so that tests can look for them in calls, settings and log lines.
 */
#pragma once
// A fresh world with in-memory stores, a private data directory and the SDK
// stand-ins, for the ads and analytics services.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/AppInfo.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Prefs.h"
#include "engine/World.h"
#include "platform/AdMediation.h"
#include "platform/Analytics.h"
#include "platform/Attribution.h"
#include "platform/KeyValueStore.h"
#include "platform/RemoteConfig.h"
#include "platform/SdkSettings.h"
#include "services/AdsManager.h"
#include "services/AnalyticsManager.h"
#include "services/AttributionTracker.h"
#include "services/ItemPrice.h"
#include "support/Files.h"
#include "support/ProcessState.h"

namespace services_test {

namespace fs = std::filesystem;

// Well formed, because AdsManager leaves the SDK off when the key is malformed. The three unit ids
// differ, so a call can be traced to its ad format.
inline const std::string kSdkKey = std::string(80, 'K') + "_-abcd";
inline const std::string kRewardedUnit = "00000000000000a1";
inline const std::string kInterUnit = "00000000000000a2";
inline const std::string kBannerUnit = "00000000000000a3";
inline const std::string kDevKey = "DevKey0000000000000000";

inline platform::SdkSettings TestSettings() {
    platform::SdkSettings s;
    s.adSdkKey = platform::Secret(kSdkKey);
    s.androidUnits = {platform::Secret(kRewardedUnit), platform::Secret(kInterUnit),
                      platform::Secret(kBannerUnit)};
    // Both platforms share ids here; a test that has to tell them apart must override one.
    s.iosUnits = s.androidUnits;
    s.attributionDevKey = platform::Secret(kDevKey);
    return s;
}

inline std::vector<std::string> Names(const std::vector<platform::AnalyticsEvent>& events) {
    std::vector<std::string> out;
    for (const auto& e : events) out.push_back(e.name);
    return out;
}

class ServicesTest : public testing::Test {
  protected:
    static constexpr float kDt = 0.125f;  // binary-exact, so due times land on frames

    void SetUp() override {
        root_ = testing_support::MakeTempDir("svctest");
        // A fatal failure in SetUp keeps the test body from running without a directory of its
        // own.
        ASSERT_FALSE(root_.empty());
        engine::SetDataDir(root_ / "data");
        engine::Application().version = "1.2.0";
        // These are static and would carry a value from one test into the next. They are emptied
        // before the world is built.
        AnalyticsManager::appliedAoaFirstOpen.reset();
        AnalyticsManager::appliedAoaSwitchAppsSeconds.reset();
        world_ = std::make_unique<engine::World>();
    }

    void TearDown() override {
        // The world goes first, so nothing in it still uses the directory being deleted. The
        // error_code overload keeps a failed removal from throwing.
        world_.reset();
        std::error_code ec;
        fs::remove_all(root_, ec);
    }

    engine::World& world() { return *world_; }
    platform::AdMediation& sdk() { return world_->Service<platform::AdMediation>(); }
    platform::Analytics& analytics() { return world_->Service<platform::Analytics>(); }
    platform::Attribution& attribution() { return world_->Service<platform::Attribution>(); }
    platform::RemoteConfig& remote() { return world_->Service<platform::RemoteConfig>(); }

    void Step(int frames = 1, float dt = kDt) {
        for (int i = 0; i < frames; ++i) world_->Step(dt);
    }
    // Rounds to whole frames: 3 s is 24 frames of 0.125 s.
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds / kDt + 0.5f)); }
    // Tests the condition before stepping, so one that already holds costs no frame, and once more
    // after the last step. The default limit is 80 frames.
    bool StepUntil(const std::function<bool()>& done, float maxSeconds = 10.f) {
        for (float t = 0; t < maxSeconds; t += kDt) {
            if (done()) return true;
            world_->Step(kDt);
        }
        return done();
    }

    // The edit runs after the component is added but before a frame is stepped, so overrides are
    // in place when the first step comes.
    AdsManager* MakeAds(const std::function<void(AdsManager&)>& edit = {}) {
        auto* ads = world_->CreateGameObject("AdsManager")->AddComponent<AdsManager>();
        ads->sdkSettings = TestSettings();
        if (edit) edit(*ads);
        return ads;
    }
    // Its remote price reaches the item templates "ItemA" and "ItemB".
    AnalyticsManager* MakeAnalytics() {
        auto* m = world_->CreateGameObject("AnalyticsManager")->AddComponent<AnalyticsManager>();
        m->listObj = {"ItemA", "ItemB"};
        return m;
    }
    // The remote price applied to an item template, if any.
    std::optional<int> RemotePrice(std::string_view templateName) const {
        const ItemPrice* prices = world_->FindService<ItemPrice>();
        // No price service and no price for this template look the same to the caller.
        return prices ? prices->Remote(templateName) : std::nullopt;
    }
    AttributionTracker* MakeAttribution() {
        auto* t =
            world_->CreateGameObject("AttributionTracker")->AddComponent<AttributionTracker>();
        t->devKey = platform::Secret(kDevKey);
        return t;
    }

    // Counts calls that start with the prefix. Passing the opening parenthesis as well, as in
    // "LoadRewardedAd(", keeps longer call names out.
    std::size_t CallCount(const std::string& prefix) const {
        const auto& calls = world_->FindService<platform::AdMediation>()->Calls();
        return static_cast<std::size_t>(std::count_if(
            calls.begin(), calls.end(), [&](const auto& c) { return c.rfind(prefix, 0) == 0; }));
    }

    // Members are destroyed in reverse order, so this one outlives the world.
    testing_support::ProcessState state_;
    fs::path root_;
    std::unique_ptr<engine::World> world_;
};

}  // namespace services_test
