/*
 * Loads an app-open ad, decides when it may be shown and replaces it once used. OnCreated picks
 * the ad unit, starts a load and takes over remote values that arrived earlier; Start queues
 * FirstOpen. That attempt and a later return through OnForeground both go to ShowAdIfAvailable,
 * which tests the caps and the state of AdsManager. The ad's close and failure events lead to
 * DropAndReload, which sees to the next ad.
 */
#include "services/AppOpenAdManager.h"

#include <string>

#include "data/Storage.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "framework/CounterHelper.h"
#include "platform/BuildFlags.h"
#include "platform/SdkMainLoop.h"
#include "services/AdsManager.h"
#include "services/AnalyticsManager.h"

using engine::Log;
using platform::AppOpenAd;

namespace {

const char* BoolText(bool v) {
    return v ? "True" : "False";
}

platform::AppOpenAds& Network() {
    return platform::AppOpenAds::Get();
}

}  // namespace

bool AppOpenAdManager::carTut() {
    return Storage::CarTutorial();
}
void AppOpenAdManager::carTut(bool value) {
    Storage::CarTutorial(value);
}

void AppOpenAdManager::OnCreated() {
    if (Instance) {
        engine::DestroyImmediate(&gameObject());
        return;
    }
    Instance = this;
    engine::DontDestroyOnLoad(&gameObject());
    // The network's callbacks arrive through the main loop; make sure it is pumped.
    if (!GetComponent<platform::SdkDispatcher>())
        gameObject().AddComponent<platform::SdkDispatcher>();
    Log::Warning("AOA_Awake()");

    unit_ = adUnitId ? *adUnitId : platform::LoadSdkSettings().appOpenUnit;
    // A malformed id is caught once here. LoadAd then returns early, so no ad is requested and the
    // availability tests refuse later attempts.
    unitOk_ = platform::IsValidAppOpenAdUnitId(unit_.Reveal());
    if (!unitOk_)
        Log::Warning(
            "AppOpenAdManager: the app-open ad unit id is missing or malformed; app-open ads stay "
            "off");

    Network().Initialize([] { Log::Warning("AOA_Initialize()"); });
    LoadAd();
    isFirstOpen_FormHome = false;
    // This reset has to come before the remote values are copied in, or it would wipe a true that
    // the server had sent.
    AOA_FirstOpen = false;
    // Remote values that arrived before this manager existed still count.
    if (AnalyticsManager::appliedAoaFirstOpen)
        AOA_FirstOpen = *AnalyticsManager::appliedAoaFirstOpen;
    if (AnalyticsManager::appliedAoaSwitchAppsSeconds)
        AOA_SwitchApps_Seconds = *AnalyticsManager::appliedAoaSwitchAppsSeconds;
}

void AppOpenAdManager::OnDestroy() {
    if (Instance.get() == this) Instance = nullptr;
}

void AppOpenAdManager::Start() {
    isShowingAd = false;
    // Starts above kCapping, so this timer can't hold back the first ad.
    timeAOA = 30;
    engine::Ref<AppOpenAdManager> self(this);
    if (CounterHelper* queue = CounterHelper::Instance())
        queue->QueueAction(
            kFirstOpenDelay,
            [self] {
                if (self) self->FirstOpen();
            },
            1);
}

void AppOpenAdManager::Update() {
    timeAOA += engine::Time::deltaTime();
}

// ---- loading ----

void AppOpenAdManager::LoadAd() {
    Log::Warning("AOA_LoadAd()");
    if (!unitOk_) return;
    engine::Ref<AppOpenAdManager> self(this);
    Network().Load(
        unit_.Reveal(), platform::ScreenOrientation::Portrait,
        [self](const platform::AppOpenLoadResult& result) {
            if (!self) return;
            if (!result.ad) {
                Log::Warning("Failed to load the ad. (reason: " + result.error.message + ")");
                return;
            }
            self->ad = result.ad;
            Log::Warning("AOA_ Load AOA thanh cong");
        });
}

// ---- showing ----

void AppOpenAdManager::FirstOpen() {
    // Skipped for good: without the first-open attempt no return-to-app ad
    // is shown in this launch either.
    if (!IsAdAvailable() || AOA_FirstOpen) return;
    Log::Warning("AOA_Goi ham show AOA");
    ShowAdIfAvailable();
    // Set after the call, so the first attempt is tested without the two AdsManager timers. Both
    // flags are set even if the show was refused, so a refused first attempt is not repeated.
    isFirstOpen_FormHome = true;
    AOA_FirstOpen = true;
}

void AppOpenAdManager::ShowAdIfAvailable() {
    Log::Warning("AOA_ ShowAdIfAvailable()");
    if (platform::BuildFlags::Current().desktopWithoutAppOpenAds) return;
    AdsManager* ads = AdsManager::Ins.get();
    if (!ads) {
        Log::Warning("AppOpenAdManager: there is no ads manager to check the caps; not shown");
        return;
    }
    Log::Warning(std::string("AOA_Thoi gian_") + BoolText(!IsAdAvailable()) + "_" +
                 BoolText(isShowingAd) + "_" + engine::FormatFloat(ads->timeWatchAds) + "_" +
                 engine::FormatFloat(ads->timeWatchAdsInter) + "_" +
                 BoolText(ads->showingVideoAds));
    // Once the first attempt is past, both timers must have reached 15: with 20 and 10 seconds the
    // show is capped, with 15 and 15 it is not.
    const bool capped =
        isFirstOpen_FormHome && (ads->timeWatchAds < kCapping || ads->timeWatchAdsInter < kCapping);
    if (ads->isNoAds || !IsAdAvailable() || isShowingAd || capped || ads->showingVideoAds) {
        Log::Warning("AOA_Loi thoi gian capping");
        return;
    }
    Log::Error("111111111111");
    if (timeAOA < kCapping) return;
    // Reset before the show, so an ad that then fails to present still uses up the 15 seconds.
    timeAOA = 0;
    Log::Warning("AOA_ ShowAdIfAvailable() thanh cong");
    // Keeps the ad alive until Show returns, even if a failure event raised inside it makes
    // DropAndReload reset the member. The listeners go on first so that such an event isn't
    // missed.
    std::shared_ptr<AppOpenAd> shown = ad;
    Subscribe(*shown);
    shown->Show();
}

void AppOpenAdManager::Subscribe(AppOpenAd& shown) {
    engine::Ref<AppOpenAdManager> self(this);
    // The listeners live in the ad itself, so a shared pointer held by them would form a cycle and
    // keep the ad from being freed.
    std::weak_ptr<AppOpenAd> which = shown.weak_from_this();
    shown.OnAdFullScreenContentOpened.AddListener([self] {
        Log::Info("Displayed app open ad");
        if (self) self->isShowingAd = true;
    });
    shown.OnAdImpressionRecorded.AddListener([] { Log::Info("Recorded ad impression"); });
    shown.OnAdPaid.AddListener([](const platform::AdValue& value) {
        Log::Info("Received paid event. (currency: " + value.currencyCode +
                  ", value: " + std::to_string(value.value));
    });
    shown.OnAdFullScreenContentClosed.AddListener([self, which] {
        Log::Info("Closed app open ad");
        if (self) self->DropAndReload(which);
    });
    shown.OnAdFullScreenContentFailed.AddListener(
        [self, which](const platform::AppOpenAdError& error) {
            Log::Warning("Failed to present the ad (reason: " + error.message + ")");
            if (self) self->DropAndReload(which);
        });
}

void AppOpenAdManager::DropAndReload(const std::weak_ptr<AppOpenAd>& shown) {
    isShowingAd = false;
    // A newer ad loaded meanwhile is kept.
    if (ad && ad == shown.lock()) ad.reset();
    // If ad A was closed and the member already holds B, B stays and no load is started. If it
    // still held A, it has just been reset and a new ad is requested.
    if (!ad) LoadAd();
}

// ---- leaving and coming back ----

void AppOpenAdManager::OnApplicationPause(bool paused) {
    if (paused)
        OnBackground();
    else
        OnForeground();
}

void AppOpenAdManager::OnBackground() {
    Log::Warning("AOA_Back ra ngoài");
    switchAppsTime = engine::Time::wallClock();
    Log::Warning("AOA_Lưu lại thời điểm User back ra ngoài");
    AOA_SwitchApps = true;
}

void AppOpenAdManager::OnForeground() {
    // Left at 1000 and back at 1025 gives 25, which passes the default limit of 20 seconds; back
    // at 1015 would not.
    const double away = engine::Time::wallClock() - switchAppsTime;
    Log::Warning(std::string("AOA_Check SwitchApps") + BoolText(isFirstOpen_FormHome) + "_" +
                 BoolText(AOA_SwitchApps) + "_" + engine::FormatFloat(static_cast<float>(away)) +
                 "_" + std::to_string(AOA_SwitchApps_Seconds));
    if (isFirstOpen_FormHome && AOA_SwitchApps &&
        away >= static_cast<double>(AOA_SwitchApps_Seconds) && carTut()) {
        Log::Warning("AOA_Bat dau show SwitchApps");
        // The new ad arrives later, so this attempt is refused for want of one.
        if (!IsAdAvailable()) LoadAd();
        ShowAdIfAvailable();
        AOA_SwitchApps = false;
    }
    Log::Warning("AOA_Khi vào lại game");
    // Has to follow the show attempt above: while showingVideoAds is still true, ShowAdIfAvailable
    // refuses, so coming back from a video ad doesn't bring up an app-open ad.
    if (AdsManager* ads = AdsManager::Ins.get(); ads && ads->showingVideoAds) {
        ads->showingVideoAds = false;
        Log::Warning("AOA_Vừa xem Ads xong");
    }
}
