#pragma once
// Ad mediation SDK stand-in: no network, no screen. What each load and show
// does is chosen by a test or a script, per request, through queues:
//   QueueLoad(AdFormat::Rewarded, LoadScript::Fail(AdErrorCode::NoFill));
//   QueueShow({ShowOutcome::HiddenWithoutReward});
// An empty queue uses the defaults: a load fills after 1 s, a show grants the
// reward and then closes.
//
// Every callback is delivered on the main loop (SdkMainLoop: the game places
// an SdkDispatcher), never inside the call that caused it. Delays run on the
// unscaled clock, since the game stops its time scale while an ad is shown.
//
// Order of a show, as a network reports it:
//   [app paused]  displayed  revenue-paid  [clicked]   -- at the next pump
//   ...watchSeconds later:
//   RewardThenHidden         reward-received  [app resumed]  hidden
//   HiddenWithoutReward      [app resumed]  hidden
//   HiddenThenReward         [app resumed]  hidden  reward-received (late)
//   DisplayFailed            display-failed                 -- at the next pump
//   DisplayFailedThenHidden  display-failed  hidden
//   NotReady                 the loaded ad has expired: the next ready query
//                            answers false (or a show gets display-failed)
// A show with no ready ad gets display-failed (NotReady). Revenue is paid once
// per ad that is displayed; the ad is used up by hidden or display-failed.
//
// Loads: a unit holds one ad. A load while the unit is loading, ready or
// showing is ignored (recorded in Calls()). Loads before the SDK reports it
// is initialised, or for a unit id of the wrong form (16 lower-case hex
// digits), fail with NotInitialized / InvalidAdUnit. A unit serves the format
// of the first call that used it; a load of another format fails with
// InvalidAdUnit and the ready queries of another format answer false.
//
// Secrets: the SDK key is checked for its form and never logged or kept in
// Calls(). Unit ids are the game's own configuration and are passed back to
// its callbacks as given, but AdInfo::adUnitIdentifier holds a stable label
// ("rewarded_unit", "interstitial_unit", "banner_unit", then "_2"...) and
// Calls() uses the same label, because AdInfo goes into analytics events.
// Main thread only.
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Color.h"
#include "engine/Listeners.h"
#include "engine/World.h"
#include "platform/SdkMainLoop.h"

namespace platform {

enum class AdFormat { Rewarded, Interstitial, Banner };
const char* AdFormatName(AdFormat format);  // "rewarded", "interstitial", "banner"

enum class AdErrorCode {
    Unspecified = -1,
    NoFill = 204,
    NetworkError = -1000,
    NetworkTimeout = -1001,
    NotInitialized = -2,
    InvalidAdUnit = -3,
    NotReady = -4,
    DisplayFailed = -5,
};

struct AdError {
    AdErrorCode code = AdErrorCode::Unspecified;
    std::string message;
    // "NoFill (204): no ad to show" and so on; what the game logs.
    std::string Description() const;
};

struct AdInfo {
    std::string adUnitIdentifier;  // a label, never the configured id (see above)
    std::string adFormat;          // AdFormatName
    std::string networkName;
    std::string placement;    // given to the show; empty before
    double revenue = 0;       // US dollars, for this impression
    std::string countryCode;  // the SDK configuration's
};

struct SdkConfiguration {
    std::string countryCode;
};

struct AdReward {
    std::string label = "reward";
    int amount = 1;
};

enum class BannerPosition { TopCenter, BottomCenter };

struct BannerInfo {
    BannerPosition position = BannerPosition::BottomCenter;
    engine::Color backgroundColor{0, 0, 0, 0};
    bool visible = false;  // never shown by this stand-in
};

struct LoadScript {
    bool fill = true;
    double delaySeconds = 1.0;
    AdErrorCode errorCode = AdErrorCode::NoFill;
    std::string networkName = "SimNetwork";
    double revenue = 0.0125;

    static LoadScript Fill(double delaySeconds = 1.0) { return {true, delaySeconds}; }
    static LoadScript Fail(AdErrorCode code, double delaySeconds = 1.0) {
        return {false, delaySeconds, code};
    }
};

enum class ShowOutcome {
    RewardThenHidden,
    HiddenWithoutReward,
    HiddenThenReward,
    DisplayFailed,
    DisplayFailedThenHidden,
    NotReady,
};
const char* ShowOutcomeName(ShowOutcome outcome);
// For scripts: the names above, exactly.
std::optional<ShowOutcome> ShowOutcomeFromName(std::string_view name);

struct ShowScript {
    ShowOutcome outcome = ShowOutcome::RewardThenHidden;
    double watchSeconds = 0;  // from displayed to the closing callbacks
    bool click = false;
    bool pauseApp = false;  // the full-screen ad pauses the app while shown
    AdErrorCode errorCode = AdErrorCode::DisplayFailed;  // for the display-failed outcomes
};

class AdMediation : public SdkService {
  public:
    explicit AdMediation(engine::World& world);
    static AdMediation& Get();  // of the current world

    // ---- the SDK's calls ----
    // A malformed key (not 86 of [A-Za-z0-9_-]) logs one warning; Initialize
    // then logs another and the SDK stays uninitialised.
    void SetSdkKey(const std::string& key);
    void InitializeSdk();
    bool IsInitialized() const { return initialized_; }
    SdkConfiguration GetSdkConfiguration() const { return {countryCode_}; }

    void LoadRewardedAd(const std::string& adUnitId);
    bool IsRewardedAdReady(const std::string& adUnitId);
    void ShowRewardedAd(const std::string& adUnitId, const std::string& placement = "");
    void LoadInterstitial(const std::string& adUnitId);
    bool IsInterstitialReady(const std::string& adUnitId) const;
    void CreateBanner(const std::string& adUnitId, BannerPosition position);
    void SetBannerBackgroundColor(const std::string& adUnitId, engine::Color color);

    // ---- callbacks (subscribe with AddListener) ----
    engine::Listeners<const SdkConfiguration&> OnSdkInitialized{"SDK initialised callback"};
    engine::Listeners<const std::string&, const AdInfo&> OnInterstitialLoaded{"ad callback"};
    engine::Listeners<const std::string&, const AdError&> OnInterstitialLoadFailed{"ad callback"};
    engine::Listeners<const std::string&, const AdInfo&> OnRewardedAdLoaded{"ad callback"};
    engine::Listeners<const std::string&, const AdError&> OnRewardedAdLoadFailed{"ad callback"};
    engine::Listeners<const std::string&, const AdError&, const AdInfo&> OnRewardedAdDisplayFailed{
        "ad callback"};
    engine::Listeners<const std::string&, const AdInfo&> OnRewardedAdDisplayed{"ad callback"};
    engine::Listeners<const std::string&, const AdInfo&> OnRewardedAdClicked{"ad callback"};
    engine::Listeners<const std::string&, const AdInfo&> OnRewardedAdHidden{"ad callback"};
    engine::Listeners<const std::string&, const AdReward&, const AdInfo&>
        OnRewardedAdReceivedReward{"ad callback"};
    engine::Listeners<const std::string&, const AdInfo&> OnRewardedAdRevenuePaid{"ad callback"};

    // ---- script / test controls ----
    void QueueLoad(AdFormat format, LoadScript script);
    void QueueShow(ShowScript script);
    void SetDefaultLoad(AdFormat format, LoadScript script);
    void SetDefaultShow(ShowScript script) { defaultShow_ = script; }
    void ClearQueues();
    void SetCountryCode(std::string code) { countryCode_ = std::move(code); }
    // Unscaled seconds from InitializeSdk to its callback (default 0: next pump).
    void SetInitializeDelay(double seconds) { initializeDelay_ = seconds; }
    // The next ShowRewardedAd throws std::runtime_error with this text.
    void ThrowOnNextShow(std::string message) { throwOnShow_ = std::move(message); }

    // ---- what tests and the headless dump read ----
    // Every call, in order, with unit labels: "SetSdkKey(86 chars)",
    // "LoadRewardedAd(rewarded_unit)", "ShowRewardedAd(rewarded_unit, x2_coins)"...
    const std::vector<std::string>& Calls() const { return calls_; }
    std::optional<BannerInfo> Banner(const std::string& adUnitId) const;

  private:
    enum class Phase { Idle, Loading, Ready, Showing };
    struct Unit {
        AdFormat format = AdFormat::Rewarded;
        std::string label;
        Phase phase = Phase::Idle;
        AdInfo ad;
        std::optional<BannerInfo> banner;
    };

    Unit& UnitFor(const std::string& id, AdFormat format);
    std::string LabelOf(const std::string& id) const;
    void Load(const std::string& id, AdFormat format, const char* call);
    void FinishLoad(const std::string& id, const LoadScript& script);
    void FailLoad(const std::string& id, AdFormat format, AdError error);
    bool ExpireIfScripted(Unit& unit);

    std::optional<std::size_t> keyLength_;  // only the length of a valid key is kept
    bool keyMalformed_ = false;
    bool initializing_ = false;
    bool initialized_ = false;
    double initializeDelay_ = 0;
    std::string countryCode_ = "US";
    std::unordered_map<std::string, Unit> units_;
    std::unordered_map<AdFormat, std::deque<LoadScript>> loadQueue_;
    std::unordered_map<AdFormat, LoadScript> defaultLoad_;
    std::deque<ShowScript> showQueue_;
    ShowScript defaultShow_;
    std::optional<std::string> throwOnShow_;
    std::vector<std::string> calls_;
};

}  // namespace platform
