/*
 * Keeps one tracker alive across scene loads and turns every Track call into one SDK event through
 * Send. OnCreated claims the static Instance or removes its own object, Start hands the key to the
 * SDK, and OnDestroy gives the slot back.
 */
#include "services/AttributionTracker.h"

#include "engine/GameObject.h"
#include "platform/Attribution.h"

void AttributionTracker::OnCreated() {
    if (Instance) {
        engine::DestroyImmediate(&gameObject());
        return;
    }
    Instance = this;
    // Lives beside the ads manager, which outlives scene loads.
    engine::DontDestroyOnLoad(&gameObject());
}

void AttributionTracker::Start() {
    if (!devKey) devKey = platform::LoadSdkSettings().attributionDevKey;
    // A malformed key is reported by the SDK (without the key); events then drop.
    platform::Attribution::Get().Start(*devKey);
}

void AttributionTracker::OnDestroy() {
    // A duplicate removed in OnCreated never owned the slot, so only the registered tracker may
    // clear it; without the comparison the survivor would lose its Instance.
    if (Instance.get() == this) Instance = nullptr;
}

void AttributionTracker::Send(const std::string& name) {
    platform::Attribution::Get().SendEvent(name, {});
}

void AttributionTracker::TrackAppRewardAdEligible() {
    Send(rewardAdEligibleEvent);
}
void AttributionTracker::TrackAppRewardAdsDisplayed() {
    Send(rewardAdsDisplayedEvent);
}
void AttributionTracker::TrackAppRewardAdsApiCalled() {
    Send(rewardAdsApiCalledEvent);
}
void AttributionTracker::TrackAppInterApiCaller() {
    Send(interApiCalledEvent);
}
void AttributionTracker::TrackAppInterEligible() {
    Send(interEligibleEvent);
}
void AttributionTracker::TrackAppInterDisplay() {
    Send(interDisplayEvent);
}
