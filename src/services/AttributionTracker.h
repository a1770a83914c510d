#pragma once
// Sends the ad-funnel events of the attribution SDK, which it starts with the
// developer key from configuration. Each operation sends one event with an
// empty value map; the event names are configuration.
#include <optional>
#include <string>

#include "engine/World.h"
#include "platform/SdkSettings.h"

class AttributionTracker : public engine::Component {
  public:
    static inline engine::Ref<AttributionTracker> Instance;

    // ---- editor settings ----
    std::string rewardAdEligibleEvent = "rewarded_ad_eligible";
    std::string rewardAdsDisplayedEvent = "rewarded_ad_displayed";
    std::string rewardAdsApiCalledEvent = "rewarded_ad_api_called";
    std::string interApiCalledEvent = "interstitial_ad_api_called";
    std::string interEligibleEvent = "interstitial_ad_eligible";
    std::string interDisplayEvent = "interstitial_ad_displayed";
    // The developer key; read from configuration at the first frame when unset.
    std::optional<platform::Secret> devKey;

    void OnCreated() override;
    void Start() override;
    void OnDestroy() override;

    void TrackAppRewardAdEligible();
    void TrackAppRewardAdsDisplayed();
    void TrackAppRewardAdsApiCalled();
    void TrackAppInterApiCaller();
    void TrackAppInterEligible();
    void TrackAppInterDisplay();

  private:
    void Send(const std::string& name);
};
