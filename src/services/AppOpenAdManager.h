#pragma once
// Full-screen app-open ads from the second ad network: one shortly after
// launch (the first-open ad) and one when the player comes back after a long
// enough absence (the return-to-app ad). One ad is kept loaded; showing is
// capped by a timer of its own and by the two timers of the ads manager, and
// never follows a rewarded ad. What it does is only logged.
//
// The absence is measured on the wall clock; every cap on game time.
#include <cstdint>
#include <memory>
#include <optional>

#include "engine/World.h"
#include "platform/AppOpenAds.h"
#include "platform/SdkSettings.h"

class AppOpenAdManager : public engine::Component {
  public:
    // The one live instance; empty until an AppOpenAdManager is created.
    static inline engine::Ref<AppOpenAdManager> Instance;

    // The ad unit; read from configuration at creation when unset. Set it on
    // an inactive object before showing it, as an editor would.
    std::optional<platform::Secret> adUnitId;

    // ---- state ----
    std::shared_ptr<platform::AppOpenAd> ad;
    bool isShowingAd = false;
    bool isFirstOpen_FormHome = false;
    // While true the first-open attempt is skipped; remote key "aoa_active".
    bool AOA_FirstOpen = false;
    bool AOA_SwitchApps = true;
    // Wall clock, seconds since 1970, when the app last went to the background.
    double switchAppsTime = 0;
    float timeAOA = 30;
    // Least absence for a return-to-app ad; remote key "aoa_time".
    std::int64_t AOA_SwitchApps_Seconds = 20;

    // Seconds of game time from the first frame to the first-open attempt.
    static constexpr float kFirstOpenDelay = 4.5f;
    // The least time between two app-open ads, and after a rewarded or
    // store-switch ad (the ads manager's timers), once the first is past.
    static constexpr float kCapping = 15.f;

    // Forwards to the stored flag "car_tutorial".
    static bool carTut();
    static void carTut(bool value);

    bool IsAdAvailable() const { return ad != nullptr; }
    void LoadAd();
    void ShowAdIfAvailable();

    void OnCreated() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

  private:
    void FirstOpen();
    void OnBackground();
    void OnForeground();
    // The ad's five events, for the show about to start.
    void Subscribe(platform::AppOpenAd& shown);
    // After a close or a failed show: the ad is used up; load the next.
    void DropAndReload(const std::weak_ptr<platform::AppOpenAd>& shown);

    platform::Secret unit_;
    bool unitOk_ = false;
};
