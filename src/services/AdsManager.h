#pragma once
// The one component that talks to the ad mediation SDK: keeps one rewarded ad
// loaded (with a growing back-off after failures), shows it for a named
// placement and hands over the caller's reward only when the ad granted it.
// Game time stands still while a rewarded ad is on screen; every outcome
// starts it again. It also keeps the ad timers read by the app-open ads and
// the loading flag that gates saving.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/World.h"
#include "platform/AdMediation.h"
#include "platform/SdkSettings.h"

class AdsManager : public engine::Component {
  public:
    // The one live instance; empty until an AdsManager is created.
    static inline engine::Ref<AdsManager> Ins;

    // ---- editor settings ----
    bool isNoAds = false;
    bool isBuildMarketing = false;
    bool isIOS = false;
    engine::Ref<engine::GameObject> checkInternet;
    // Seconds; overwritten by the remote keys "inter_open_time",
    // "inter_rate_time" and "inter_start_time".
    std::int64_t Capping_Inter_Start_In_Game = 30;
    std::int64_t Capping_Inter = 45;
    std::int64_t Capping_Inter_Start = 60;
    // Keys and unit ids; read from configuration at the first frame when unset.
    std::optional<platform::SdkSettings> sdkSettings;

    // ---- state ----
    bool isLoadDone = false;
    float timeWatchAds = 0;
    float timeWatchAdsInter = 0;
    float timeChecktoShowAds = 0;
    bool isInterDone = false;
    int rewardedRetryAttempt = 0;
    int interstitialRetryAttempt = 0;
    std::function<void()> OnRewardAds_Finish;
    std::function<void()> OnRewardAds_Fail;
    bool recieveReward = false;
    bool showingVideoAds = false;
    bool isStartWaitting_Reward = false;

    // Saving on pause and quit waits for the loading scene to hand over; a
    // game started without the loading scene (and so without an ads manager)
    // counts as loaded.
    static bool LoadDone() { return !Ins || Ins->isLoadDone; }

    void OnCreated() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // True when the ad went to the screen or ads are off. `OnFail` is kept for
    // callers' sake and not used: a failure only restarts game time.
    bool ShowRewardedAd(const std::string& nameEvent, std::function<void()> OnFinish,
                        std::function<void()> OnFail);
    // After a store switch: both timers take Capping_Inter_Start_In_Game.
    void ShowInterAds();
    // Shows nothing; the banner made at start-up stays hidden.
    void ShowBanner();
    void LoadRewardedAd();
    void LoadInterstitial();
    bool isRewardedVideoAvailable();

    // 2^min(6, attempt) seconds: the wait before retrying a failed load.
    static double RetryDelay(int attempt);
    // How often the interstitial timing has fired (it shows nothing).
    int interstitialSteps() const { return interstitialSteps_; }

  private:
    void OnSdkInitialized(const platform::SdkConfiguration& config);
    void SubscribeInterstitial();
    void SubscribeRewarded();
    void CheckInterstitialTiming();
    // Shows nothing; deliberately leaves game time alone.
    void InterstitialStep();
    void ShowNoInternet();
    engine::Routine HideNoInternet();
    engine::Routine RetryLoad(bool rewarded, double seconds);
    // A rewarded request is waiting for its outcome.
    bool RequestPending() const { return static_cast<bool>(OnRewardAds_Fail); }
    // Runs the stored fail action and forgets both actions.
    void RunFail();
    const std::string& RewardedUnit() const;
    const std::string& InterstitialUnit() const;
    const std::string& BannerUnit() const;

    platform::AdUnitSet units_;
    bool rewardedUnitOk_ = false;
    bool interstitialUnitOk_ = false;
    bool bannerUnitOk_ = false;
    bool subscribed_ = false;
    engine::RoutineId noInternetRoutine_ = 0;
    int interstitialSteps_ = 0;
};
