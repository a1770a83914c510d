/*
 * Plays out app-open ad loads and shows from queued scripts, falling back to a default when a
 * queue is empty. A load that fills hands the game a shared ad object, whose Show comes back here
 * with a reference to itself. Results are posted to run later, and calls and outcomes are recorded
 * with frame and time as they happen, so a load appears first as a request and later as its
 * result.
 */
#include "platform/AppOpenAds.h"

#include "platform/SdkMainLoop.h"
#include "platform/SdkSettings.h"

namespace platform {

AppOpenAds::AppOpenAds(engine::World& world) : SdkService(world) {}

AppOpenAds& AppOpenAds::Get() {
    return engine::World::Current().Service<AppOpenAds>();
}

void AppOpenAds::Record(std::string call) {
    calls_.push_back({world_.GetClock().frameCount, world_.GetClock().time, std::move(call)});
}

void AppOpenAds::Initialize(std::function<void()> onComplete) {
    // The record says ignored for a repeated call, yet its callback is still posted, so no caller
    // is left waiting.
    Record(initialized_ || initializing_ ? "Initialize ignored" : "Initialize");
    if (initialized_) {
        if (onComplete) Post(std::move(onComplete));
        return;
    }
    initializing_ = true;
    Post([this, onComplete = std::move(onComplete)] {
        initializing_ = false;
        initialized_ = true;
        if (onComplete) onComplete();
    });
}

void AppOpenAds::Load(const std::string& adUnitId, ScreenOrientation orientation,
                      std::function<void(const AppOpenLoadResult&)> onComplete) {
    const bool valid = IsValidAppOpenAdUnitId(adUnitId);
    Record(std::string("Load(") + (valid ? "app_open_unit" : "invalid_unit") + ", " +
           (orientation == ScreenOrientation::Portrait ? "portrait" : "landscape") + ")");
    // Without a callback nobody could receive the ad, so the load ends here; like one with an
    // invalid id, it leaves the script queue untouched.
    if (!onComplete) return;
    if (!valid) {
        Post([onComplete] { onComplete({nullptr, {"Invalid ad unit id."}}); });
        return;
    }
    AppOpenLoadScript script = defaultLoad_;
    if (!loadQueue_.empty()) {
        script = std::move(loadQueue_.front());
        loadQueue_.pop_front();
    }
    // Like the real network, a load made before initialisation has finished
    // is served once it has.
    Post(
        [this, script, onComplete] {
            if (!script.fill) {
                Record("LoadFailed(" + script.errorMessage + ")");
                onComplete({nullptr, {script.errorMessage}});
                return;
            }
            Record("Loaded");
            onComplete({std::shared_ptr<AppOpenAd>(new AppOpenAd(*this, script.paid)), {}});
        },
        script.delaySeconds);
}

void AppOpenAd::Show() {
    // Requires that a shared_ptr already owns the ad, as Load arranges; otherwise shared_from_this
    // throws.
    network_->Show(shared_from_this());
}

void AppOpenAds::Show(std::shared_ptr<AppOpenAd> ad) {
    Record("Show");
    AppOpenShowScript script = defaultShow_;
    if (!showQueue_.empty()) {
        script = std::move(showQueue_.front());
        showQueue_.pop_front();
    }
    // The events hold the ad, so a game that drops it inside one of them (or
    // before they arrive) never leaves them without it.
    std::shared_ptr<AppOpenAd> target = std::move(ad);
    // Checked after the queue is popped, so a repeated show still uses up one script before this
    // failure replaces it.
    if (target->shown_) script = AppOpenShowScript::FailToPresent("The ad has already been shown.");
    // Set at the call rather than when the ad is presented, so a second Show before the next pump
    // fails too, and a failed presentation also uses up the ad.
    target->shown_ = true;
    if (!script.present) {
        Post([this, target, message = script.errorMessage] {
            Record("FailedToPresent(" + message + ")");
            target->OnAdFullScreenContentFailed.Invoke(AppOpenAdError{message});
        });
        return;
    }
    Post([this, target] {
        ++presented_;
        Record("Presented");
        target->OnAdFullScreenContentOpened.Invoke();
        target->OnAdImpressionRecorded.Invoke();
        target->OnAdPaid.Invoke(target->paid_);
    });
    // Queued now, not from the opened callback, so closing does not depend on what the listeners
    // do.
    Post(
        [this, target] {
            Record("Closed");
            target->OnAdFullScreenContentClosed.Invoke();
        },
        script.watchSeconds);
}

}  // namespace platform
