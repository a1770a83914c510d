#pragma once
// Stand-in for the second ad network, which serves full-screen app-open ads.
// No network and no screen: what each load and show does is chosen by a test
// or a script, per request, through queues:
//   QueueLoad(AppOpenLoadScript::Fail("No fill.", 2.0));
//   QueueShow(AppOpenShowScript::FailToPresent("Ad was already used."));
// An empty queue uses the defaults: a load fills after 1 s; a show presents
// the ad, records an impression and a paid event at the next pump, and is
// closed by the player 3 s later.
//
// Every callback is delivered on the main loop (SdkMainLoop), never inside the
// call that caused it; delays run on the unscaled clock.
//
// An ad serves one show: a second Show of the same ad fails to present. A load
// for a unit id of the wrong form (see IsValidAppOpenAdUnitId) fails with
// "Invalid ad unit id.". The unit id is secret configuration: it is never
// kept in Calls(), which names it "app_open_unit" (or "invalid_unit").
// Main thread only.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Listeners.h"
#include "engine/World.h"
#include "platform/SdkMainLoop.h"

namespace platform {

enum class ScreenOrientation { Portrait, Landscape };

struct AppOpenAdError {
    std::string message;
};

// A paid impression in the network's integer units (millionths of the currency).
struct AdValue {
    std::string currencyCode;
    std::int64_t value = 0;
};

struct AppOpenLoadScript {
    bool fill = true;
    double delaySeconds = 1.0;
    std::string errorMessage = "No fill.";
    AdValue paid{"USD", 1500};

    static AppOpenLoadScript Fill(double delaySeconds = 1.0) { return {true, delaySeconds}; }
    static AppOpenLoadScript Fail(std::string message = "No fill.", double delaySeconds = 1.0) {
        return {false, delaySeconds, std::move(message)};
    }
};

struct AppOpenShowScript {
    bool present = true;
    double watchSeconds = 3.0;  // from presented to closed
    std::string errorMessage = "The ad could not be presented.";

    static AppOpenShowScript Close(double watchSeconds = 3.0) { return {true, watchSeconds}; }
    static AppOpenShowScript FailToPresent(std::string message = "The ad could not be presented.") {
        return {false, 0, std::move(message)};
    }
};

class AppOpenAds;

// One loaded ad. The game subscribes to its events and shows it once.
class AppOpenAd : public std::enable_shared_from_this<AppOpenAd> {
  public:
    engine::Listeners<> OnAdFullScreenContentOpened{"app-open ad event"};
    engine::Listeners<> OnAdImpressionRecorded{"app-open ad event"};
    engine::Listeners<const AdValue&> OnAdPaid{"app-open ad event"};
    engine::Listeners<> OnAdFullScreenContentClosed{"app-open ad event"};
    engine::Listeners<const AppOpenAdError&> OnAdFullScreenContentFailed{"app-open ad event"};

    void Show();
    bool shown() const { return shown_; }

  private:
    friend class AppOpenAds;
    AppOpenAd(AppOpenAds& network, AdValue paid) : network_(&network), paid_(std::move(paid)) {}

    AppOpenAds* network_;
    AdValue paid_;
    bool shown_ = false;
};

// What the load completion gets: an ad, or (ad empty) an error.
struct AppOpenLoadResult {
    std::shared_ptr<AppOpenAd> ad;
    AppOpenAdError error;
};

// One call made to the network, as the snapshot shows it.
struct AppOpenCall {
    std::int64_t frame = 0;
    double time = 0;  // game time
    std::string call;
};

class AppOpenAds : public SdkService {
  public:
    explicit AppOpenAds(engine::World& world);
    static AppOpenAds& Get();  // of the current world

    // ---- the network's calls ----
    void Initialize(std::function<void()> onComplete);
    bool IsInitialized() const { return initialized_; }
    void Load(const std::string& adUnitId, ScreenOrientation orientation,
              std::function<void(const AppOpenLoadResult&)> onComplete);

    // ---- script / test controls ----
    void QueueLoad(AppOpenLoadScript script) { loadQueue_.push_back(std::move(script)); }
    void QueueShow(AppOpenShowScript script) { showQueue_.push_back(std::move(script)); }
    void SetDefaultLoad(AppOpenLoadScript script) { defaultLoad_ = std::move(script); }
    void SetDefaultShow(AppOpenShowScript script) { defaultShow_ = std::move(script); }

    // ---- what tests and the headless dump read ----
    // "Initialize", "Load(app_open_unit, portrait)", "Show", "Presented",
    // "Closed", "FailedToPresent(reason)"... in order.
    const std::vector<AppOpenCall>& Calls() const { return calls_; }
    // How many ads have been presented.
    int presentedCount() const { return presented_; }

  private:
    friend class AppOpenAd;
    void Show(std::shared_ptr<AppOpenAd> ad);
    void Record(std::string call);

    bool initialized_ = false;
    bool initializing_ = false;
    std::deque<AppOpenLoadScript> loadQueue_;
    std::deque<AppOpenShowScript> showQueue_;
    AppOpenLoadScript defaultLoad_;
    AppOpenShowScript defaultShow_;
    std::vector<AppOpenCall> calls_;
    int presented_ = 0;
};

}  // namespace platform
