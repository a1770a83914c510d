/*
 * Connects the game to the ad SDK and turns its callbacks into one outcome per rewarded request.
 * Start checks the configured ids and initialises the SDK; the initialised callback then
 * subscribes the listeners and starts the first loads. ShowRewardedAd stores a finish and a fail
 * action, and the hidden or display-failed callback later runs one of them and clears both. Failed
 * loads are retried through RetryLoad with a growing wait. Update separately advances the ad
 * timers and counts interstitial steps.
 */
#include "services/AdsManager.h"

#include <algorithm>
#include <exception>

#include "data/Storage.h"
#include "engine/AppInfo.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "platform/SdkMainLoop.h"
#include "services/AnalyticsManager.h"
#include "services/AnalyticsRevenueAds.h"
#include "services/AttributionTracker.h"

using engine::Log;
using platform::AdError;
using platform::AdInfo;
using platform::AdMediation;

namespace {

AttributionTracker* Attribution() {
    return AttributionTracker::Instance.get();
}

// Checks one configured unit id for its form; the id itself is never logged.
bool CheckUnit(const platform::Secret& id, const char* role) {
    if (platform::IsValidAdUnitId(id.Reveal())) return true;
    Log::Warning(std::string("AdsManager: the ") + role +
                 " ad unit id is missing or malformed; that format stays off");
    return false;
}

}  // namespace

void AdsManager::OnCreated() {
    // A second manager removes itself and leaves the first in charge, together with its listeners
    // and any request in progress.
    if (Ins) {
        engine::DestroyImmediate(&gameObject());
        return;
    }
    Ins = this;
    engine::DontDestroyOnLoad(&gameObject());
    isLoadDone = false;
    // The SDK callbacks arrive through the main loop; make sure it is pumped.
    if (!GetComponent<platform::SdkDispatcher>())
        gameObject().AddComponent<platform::SdkDispatcher>();
}

void AdsManager::OnDestroy() {
    // A duplicate being destroyed must not clear the reference to the live instance, hence the
    // comparison.
    if (Ins.get() == this) Ins = nullptr;
}

void AdsManager::Start() {
    timeWatchAds = 0;
    timeWatchAdsInter = 0;
    // Settings assigned beforehand take precedence over the stored configuration.
    if (!sdkSettings) sdkSettings = platform::LoadSdkSettings();
    units_ = sdkSettings->Units(isIOS);
    rewardedUnitOk_ = CheckUnit(units_.rewarded, "rewarded");
    interstitialUnitOk_ = CheckUnit(units_.interstitial, "interstitial");
    bannerUnitOk_ = CheckUnit(units_.banner, "banner");

    AdMediation& sdk = AdMediation::Get();
    engine::Ref<AdsManager> self(this);
    // Listen before InitializeSdk is called, so that the callback cannot be missed. The Ref is
    // tested inside because the SDK may call after this component is gone.
    sdk.OnSdkInitialized.AddListener([self](const platform::SdkConfiguration& config) {
        if (self) self->OnSdkInitialized(config);
    });
    if (!platform::IsValidSdkKey(sdkSettings->adSdkKey.Reveal())) {
        Log::Warning("AdsManager: the ad SDK key is missing or malformed; ads stay off");
        // Subscribing and loading both hang on the initialised callback, so returning before
        // InitializeSdk leaves them undone as well.
        return;
    }
    sdk.SetSdkKey(sdkSettings->adSdkKey.Reveal());
    sdk.InitializeSdk();
}

void AdsManager::OnSdkInitialized(const platform::SdkConfiguration&) {
    Log::Info("Ad SDK initialised");
    // A repeated callback would add the listeners twice, and one failed load would then start two
    // retries.
    if (subscribed_) return;
    subscribed_ = true;
    SubscribeInterstitial();
    LoadInterstitial();
    SubscribeRewarded();
    LoadRewardedAd();
    if (bannerUnitOk_) {
        AdMediation& sdk = AdMediation::Get();
        sdk.CreateBanner(BannerUnit(), platform::BannerPosition::BottomCenter);
        sdk.SetBannerBackgroundColor(BannerUnit(), engine::Color{0, 0, 0, 1});
    }
}

void AdsManager::SubscribeInterstitial() {
    AdMediation& sdk = AdMediation::Get();
    engine::Ref<AdsManager> self(this);
    sdk.OnInterstitialLoaded.AddListener([self](const std::string& unit, const AdInfo&) {
        if (!self || unit != self->InterstitialUnit()) return;
        // A success resets the back-off, so the next failure waits 2 s again.
        self->interstitialRetryAttempt = 0;
        Log::Info("Interstitial loaded");
        if (auto* t = Attribution()) t->TrackAppInterApiCaller();
    });
    sdk.OnInterstitialLoadFailed.AddListener([self](const std::string& unit, const AdError& e) {
        if (!self || unit != self->InterstitialUnit()) return;
        ++self->interstitialRetryAttempt;
        self->StartRoutine(self->RetryLoad(false, RetryDelay(self->interstitialRetryAttempt)));
        Log::Warning("Interstitial failed to load with error code: " + e.Description());
    });
}

void AdsManager::SubscribeRewarded() {
    AdMediation& sdk = AdMediation::Get();
    engine::Ref<AdsManager> self(this);
    // The listeners receive the unit id with the event; this filter drops events for other units
    // and those arriving after the manager is gone.
    auto mine = [self](const std::string& unit) { return self && unit == self->RewardedUnit(); };

    sdk.OnRewardedAdLoaded.AddListener([self, mine](const std::string& unit, const AdInfo&) {
        if (!mine(unit)) return;
        self->rewardedRetryAttempt = 0;
        Log::Info("Rewarded ad loaded");
        if (auto* t = Attribution()) t->TrackAppRewardAdsApiCalled();
    });
    sdk.OnRewardedAdLoadFailed.AddListener([self, mine](const std::string& unit, const AdError& e) {
        if (!mine(unit)) return;
        ++self->rewardedRetryAttempt;
        self->StartRoutine(self->RetryLoad(true, RetryDelay(self->rewardedRetryAttempt)));
        Log::Warning("Rewarded ad failed to load with error code: " + e.Description());
    });
    sdk.OnRewardedAdDisplayed.AddListener([self, mine](const std::string& unit, const AdInfo&) {
        if (!mine(unit)) return;
        // Forget any earlier grant, so that this ad has to earn its own reward.
        self->recieveReward = false;
        Log::Info("Rewarded ad displayed");
    });
    sdk.OnRewardedAdReceivedReward.AddListener(
        [self, mine](const std::string& unit, const platform::AdReward&, const AdInfo&) {
            if (!mine(unit)) return;
            // A reward after the ad closed (or failed) belongs to no request.
            if (self->RequestPending()) self->recieveReward = true;
            Log::Info("Rewarded ad received reward");
        });
    sdk.OnRewardedAdHidden.AddListener([self, mine](const std::string& unit, const AdInfo&) {
        if (!mine(unit)) return;
        // With no request pending, an event changes nothing, so a repeated hidden event cannot pay
        // out twice.
        if (self->RequestPending()) {
            self->isStartWaitting_Reward = false;
            self->LoadRewardedAd();
            self->timeWatchAds = 0;
            if (self->recieveReward) {
                self->recieveReward = false;
                // Take the action out and clear both slots before running it: the reward may start
                // another rewarded request, whose actions would be lost if the slots were cleared
                // afterwards.
                std::function<void()> finish = std::move(self->OnRewardAds_Finish);
                self->OnRewardAds_Finish = nullptr;
                self->OnRewardAds_Fail = nullptr;
                finish();
            } else {
                // The ad was closed without a grant, so the caller gets no reward and game time
                // restarts.
                self->RunFail();
            }
        }
        Log::Info("Rewarded ad dismissed");
    });
    sdk.OnRewardedAdDisplayFailed.AddListener(
        [self, mine](const std::string& unit, const AdError& e, const AdInfo&) {
            if (!mine(unit)) return;
            const std::string message =
                "Rewarded ad failed to display with error code: " + e.Description();
            if (self->RequestPending()) {
                self->isStartWaitting_Reward = false;
                // The ad that failed to display is not tried again; a fresh one is requested for
                // the next call.
                self->LoadRewardedAd();
                self->RunFail();
                self->showingVideoAds = false;
                AnalyticsManager::ads_reward_fail("", 0, message);
            }
            Log::Warning(message);
        });
    sdk.OnRewardedAdClicked.AddListener([mine](const std::string& unit, const AdInfo&) {
        if (mine(unit)) Log::Info("Rewarded ad clicked");
    });
    sdk.OnRewardedAdRevenuePaid.AddListener([mine](const std::string& unit, const AdInfo& info) {
        if (!mine(unit)) return;
        ImpressionData data;
        data.AdFormat = "video_reward";
        data.AdUnitIdentifier = info.adUnitIdentifier;
        data.NetworkName = info.networkName;
        data.Placement = info.placement;
        data.Revenue = info.revenue;
        data.CountryCode = AdMediation::Get().GetSdkConfiguration().countryCode;
        AnalyticsRevenueAds::SendEventRealtime(data, 0);
        AnalyticsRevenueAds::SendEventRealtimeNoQev(data, 0);
        Log::Info("Rewarded ad revenue paid");
    });
}

// ---- loads ----

double AdsManager::RetryDelay(int attempt) {
    // Attempt 1 waits 2 s, attempt 3 waits 8 s, and from attempt 6 on it stays at 64 s. The clamp
    // also keeps the shift count from going negative.
    const int n = std::clamp(attempt, 0, 6);
    return static_cast<double>(1 << n);
}

engine::Routine AdsManager::RetryLoad(bool rewarded, double seconds) {
    co_await engine::WaitForSeconds{static_cast<float>(seconds)};
    // The load methods repeat their own checks here, so a condition that changed during the wait
    // is respected.
    if (rewarded)
        LoadRewardedAd();
    else
        LoadInterstitial();
}

void AdsManager::LoadRewardedAd() {
    if (!rewardedUnitOk_) return;
    AdMediation::Get().LoadRewardedAd(RewardedUnit());
}

void AdsManager::LoadInterstitial() {
    if (isNoAds) return;
    if (engine::Application().reachability == engine::AppInfo::Reachability::NotReachable) return;
    if (!interstitialUnitOk_) return;
    // Reported after the checks above, so the event stands for a request that is passed on to the
    // SDK.
    AnalyticsManager::ads_inter_load();
    AdMediation::Get().LoadInterstitial(InterstitialUnit());
}

bool AdsManager::isRewardedVideoAvailable() {
    return rewardedUnitOk_ && AdMediation::Get().IsRewardedAdReady(RewardedUnit());
}

const std::string& AdsManager::RewardedUnit() const {
    return units_.rewarded.Reveal();
}
const std::string& AdsManager::InterstitialUnit() const {
    return units_.interstitial.Reveal();
}
const std::string& AdsManager::BannerUnit() const {
    return units_.banner.Reveal();
}

// ---- rewarded request ----

bool AdsManager::ShowRewardedAd(const std::string& nameEvent, std::function<void()> OnFinish,
                                std::function<void()>) {
    // Game time restarts on every path, even when the reward itself throws.
    std::function<void()> finish = [OnFinish = std::move(OnFinish)] {
        // An exception from the caller's reward is caught here, so it cannot leave the game frozen
        // or escape into the SDK callback that runs this action.
        try {
            if (OnFinish) OnFinish();
        } catch (const std::exception& e) {
            Log::Error(std::string("Rewarded ad reward failed: ") + e.what());
        }
        engine::Time::timeScale(1.f);
    };
    std::function<void()> fail = [] { engine::Time::timeScale(1.f); };

    // Time stops before the outcome is known, so each way out below has to lead to a finish, a
    // fail or a direct restart.
    engine::Time::timeScale(0.f);
    isStartWaitting_Reward = true;

    // With ads off, the reward is granted at once, and neither the stored actions nor the SDK are
    // touched.
    if (isNoAds) {
        isStartWaitting_Reward = false;
        finish();
        return true;
    }

    try {
        // Store both actions before the SDK is asked to show the ad: its callbacks look for them,
        // and RequestPending reads the fail action as the sign of an open request.
        OnRewardAds_Finish = std::move(finish);
        OnRewardAds_Fail = std::move(fail);
        recieveReward = false;
        showingVideoAds = true;

        if (auto* t = Attribution()) t->TrackAppRewardAdEligible();
        AnalyticsManager::ads_reward_click(nameEvent, 0);

        if (isRewardedVideoAvailable()) {
            // From 30, the default 45 s interval needs another 15 s of counted time.
            timeWatchAdsInter = 30;
            AnalyticsManager::ads_reward_show(nameEvent, 0);
            if (auto* t = Attribution()) t->TrackAppRewardAdsDisplayed();
            AdMediation::Get().ShowRewardedAd(RewardedUnit(), nameEvent);
            // True means that the ad was handed to the SDK; whether the reward is granted is
            // settled later by the callbacks.
            return true;
        }

        ShowNoInternet();
        Log::Warning("Lỗi chưa load đc Video Ads");
        showingVideoAds = false;
        isStartWaitting_Reward = false;
        // Ask for an ad now, so that a later attempt may find one ready.
        LoadRewardedAd();
        RunFail();
        return false;
    } catch (const std::exception& e) {
        Log::Error(std::string("Lỗi VideoAds: ") + e.what());
    } catch (...) {
        Log::Error("Lỗi VideoAds: unknown exception");
    }
    showingVideoAds = false;
    isStartWaitting_Reward = false;
    RunFail();
    // RunFail does nothing when no fail action is stored, for instance if a callback has already
    // used it, so time is also restarted directly.
    engine::Time::timeScale(1.f);
    return false;
}

void AdsManager::RunFail() {
    // Moved to a local and cleared first, so that an action which opens a new request does not
    // have its slots wiped on return.
    std::function<void()> fail = std::move(OnRewardAds_Fail);
    OnRewardAds_Fail = nullptr;
    OnRewardAds_Finish = nullptr;
    if (fail) fail();
}

// ---- no-connection notice ----

void AdsManager::ShowNoInternet() {
    if (!checkInternet) return;
    checkInternet->SetActive(true);
    // A repeat restarts the 1.5 s: a second notice 1 s after the first keeps the message up until
    // 2.5 s. Without the stop, the older routine would hide it early.
    if (noInternetRoutine_) StopRoutine(noInternetRoutine_);
    noInternetRoutine_ = StartRoutine(HideNoInternet());
}

engine::Routine AdsManager::HideNoInternet() {
    co_await engine::WaitForSeconds{1.5f};
    // Forget the id as the routine ends, so that the next notice does not try to stop a finished
    // one.
    noInternetRoutine_ = 0;
    if (checkInternet) checkInternet->SetActive(false);
}

// ---- timers and the interstitial timing ----

void AdsManager::Update() {
    const float dt = engine::Time::deltaTime();
    timeChecktoShowAds += dt;
    timeWatchAds += dt;
    timeWatchAdsInter += dt;
    // Holding or pressing keeps this at zero, so it measures the time since the last touch.
    if (engine::Input::GetMouseButton(0)) timeChecktoShowAds = 0;
    CheckInterstitialTiming();
}

void AdsManager::CheckInterstitialTiming() {
    // Steps are counted only within 1 s of a touch, with no thief about and with interstitials
    // enabled in Storage.
    if (!(timeChecktoShowAds < 1.f) || Storage::HaveThief() || !Storage::ShowInter()) return;
    // The default waits are 60 s until the first step recorded in Storage, 30 s for the first one
    // of this manager, and 45 s for later ones.
    if (!Storage::IsFirstADS() && timeWatchAdsInter >= static_cast<float>(Capping_Inter_Start)) {
        InterstitialStep();
        Storage::IsFirstADS(true);
    }
    if (Storage::IsFirstADS() && !isInterDone &&
        timeWatchAdsInter >= static_cast<float>(Capping_Inter_Start_In_Game)) {
        InterstitialStep();
        isInterDone = true;
    }
    if (Storage::IsFirstADS() && isInterDone &&
        timeWatchAdsInter >= static_cast<float>(Capping_Inter)) {
        InterstitialStep();
    }
}

void AdsManager::InterstitialStep() {
    // Nothing is shown, so game time is left alone: touching the time scale
    // here would restart it under a rewarded ad on screen.
    ++interstitialSteps_;
}

void AdsManager::ShowInterAds() {
    timeWatchAds = static_cast<float>(Capping_Inter_Start_In_Game);
    timeWatchAdsInter = static_cast<float>(Capping_Inter_Start_In_Game);
}

void AdsManager::ShowBanner() {}
