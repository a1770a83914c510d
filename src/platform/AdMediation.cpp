/*
 * Simulates an ad mediation SDK whose results come from scripts. A unit goes from Idle to Loading,
 * Ready and Showing, then back to Idle: Load and ShowRewardedAd begin a step, and the callbacks
 * they hand to Post complete it. A key has to be set before InitializeSdk, and loads fail until
 * its posted callback has run. A load or show takes its script at the moment of the call, from the
 * queue first and then from the default, so scripts must be in place beforehand. calls_ records
 * the calls with labels in place of unit ids.
 */
#include "platform/AdMediation.h"

#include <stdexcept>

#include "engine/Log.h"
#include "platform/SdkMainLoop.h"
#include "platform/SdkSettings.h"

namespace platform {
namespace {

struct OutcomeName {
    ShowOutcome outcome;
    const char* name;
};
// One table serves both directions, so a name printed by ShowOutcomeName can be read back by
// ShowOutcomeFromName. An outcome left out of it prints as "Unknown" and cannot be read back.
constexpr OutcomeName kOutcomeNames[] = {
    {ShowOutcome::RewardThenHidden, "RewardThenHidden"},
    {ShowOutcome::HiddenWithoutReward, "HiddenWithoutReward"},
    {ShowOutcome::HiddenThenReward, "HiddenThenReward"},
    {ShowOutcome::DisplayFailed, "DisplayFailed"},
    {ShowOutcome::DisplayFailedThenHidden, "DisplayFailedThenHidden"},
    {ShowOutcome::NotReady, "NotReady"},
};

const char* CodeName(AdErrorCode code) {
    switch (code) {
        case AdErrorCode::Unspecified:
            return "Unspecified";
        case AdErrorCode::NoFill:
            return "NoFill";
        case AdErrorCode::NetworkError:
            return "NetworkError";
        case AdErrorCode::NetworkTimeout:
            return "NetworkTimeout";
        case AdErrorCode::NotInitialized:
            return "NotInitialized";
        case AdErrorCode::InvalidAdUnit:
            return "InvalidAdUnit";
        case AdErrorCode::NotReady:
            return "NotReady";
        case AdErrorCode::DisplayFailed:
            return "DisplayFailed";
    }
    return "Unknown";
}

AdError ErrorOf(AdErrorCode code) {
    switch (code) {
        case AdErrorCode::NoFill:
            return {code, "no ad to show"};
        case AdErrorCode::NetworkError:
            return {code, "the network could not be reached"};
        case AdErrorCode::NetworkTimeout:
            return {code, "the request timed out"};
        case AdErrorCode::NotInitialized:
            return {code, "the SDK is not initialised"};
        case AdErrorCode::InvalidAdUnit:
            return {code, "the ad unit id is malformed or serves another format"};
        case AdErrorCode::NotReady:
            return {code, "no ad is ready for this unit"};
        case AdErrorCode::DisplayFailed:
            return {code, "the ad could not be displayed"};
        // Leaves the switch for the shared text below. The code is passed through in each case, so
        // listeners can go by it and not by the message.
        case AdErrorCode::Unspecified:
            break;
    }
    return {code, "unspecified error"};
}

const char* PositionName(BannerPosition p) {
    return p == BannerPosition::TopCenter ? "TopCenter" : "BottomCenter";
}

}  // namespace

const char* AdFormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Rewarded:
            return "rewarded";
        case AdFormat::Interstitial:
            return "interstitial";
        case AdFormat::Banner:
            return "banner";
    }
    return "unknown";
}

const char* ShowOutcomeName(ShowOutcome outcome) {
    for (const auto& n : kOutcomeNames)
        if (n.outcome == outcome) return n.name;
    return "Unknown";
}

std::optional<ShowOutcome> ShowOutcomeFromName(std::string_view name) {
    for (const auto& n : kOutcomeNames)
        if (name == n.name) return n.outcome;
    return std::nullopt;
}

std::string AdError::Description() const {
    // The number is the enumerator's own value, so renumbering AdErrorCode changes this text.
    return std::string(CodeName(code)) + " (" + std::to_string(static_cast<int>(code)) +
           "): " + message;
}

AdMediation::AdMediation(engine::World& world) : SdkService(world) {}

AdMediation& AdMediation::Get() {
    return engine::World::Current().Service<AdMediation>();
}

// ---------------------------------------------------------------- start-up

void AdMediation::SetSdkKey(const std::string& key) {
    if (IsValidSdkKey(key)) {
        // Only the length is kept and logged, not the key itself.
        keyLength_ = key.size();
        keyMalformed_ = false;
        calls_.push_back("SetSdkKey(" + std::to_string(key.size()) + " chars)");
        return;
    }
    // Forgets the length of an earlier valid key, so InitializeSdk cannot start on it. An SDK that
    // is already initialised stays so.
    keyLength_.reset();
    keyMalformed_ = true;
    calls_.push_back("SetSdkKey(malformed)");
    engine::Log::Warning(
        "AdMediation: the SDK key is malformed (expected 86 of [A-Za-z0-9_-]); the SDK will not "
        "initialise");
}

void AdMediation::InitializeSdk() {
    calls_.push_back("InitializeSdk");
    // Covers the wait as well as the finished state, so two calls in a row post one start-up
    // callback.
    if (initialized_ || initializing_) {
        calls_.back() += " ignored";
        return;
    }
    if (!keyLength_) {
        // SetSdkKey has already warned about a malformed key; this warning is for a key that was
        // not set at all.
        if (!keyMalformed_)
            engine::Log::Warning("AdMediation: InitializeSdk without an SDK key; not initialised");
        return;
    }
    initializing_ = true;
    Post(
        [this] {
            // Both flags change before the event, so a listener that loads an ad from
            // OnSdkInitialized gets past the initialized_ check in Load.
            initializing_ = false;
            initialized_ = true;
            OnSdkInitialized.Invoke(SdkConfiguration{countryCode_});
        },
        initializeDelay_);
}

// ---------------------------------------------------------------- units

AdMediation::Unit& AdMediation::UnitFor(const std::string& id, AdFormat format) {
    // A known id returns its unit whatever format is asked for; Load compares the formats
    // afterwards.
    if (auto it = units_.find(id); it != units_.end()) return it->second;
    // Labels count units within their format: the first rewarded unit is "rewarded_unit", and the
    // second finds one before it and becomes "rewarded_unit_2".
    int sameFormat = 0;
    for (const auto& [other, unit] : units_) sameFormat += unit.format == format ? 1 : 0;
    Unit unit;
    unit.format = format;
    unit.label = std::string(AdFormatName(format)) + "_unit";
    if (sameFormat > 0) unit.label += "_" + std::to_string(sameFormat + 1);
    return units_.emplace(id, std::move(unit)).first->second;
}

// Looks up without adding, so logging a show for an id that was not loaded does not register a
// unit.
std::string AdMediation::LabelOf(const std::string& id) const {
    if (auto it = units_.find(id); it != units_.end()) return it->second.label;
    return IsValidAdUnitId(id) ? "unknown_unit" : "invalid_unit";
}

// ---------------------------------------------------------------- loading

void AdMediation::LoadRewardedAd(const std::string& adUnitId) {
    Load(adUnitId, AdFormat::Rewarded, "LoadRewardedAd");
}

void AdMediation::LoadInterstitial(const std::string& adUnitId) {
    Load(adUnitId, AdFormat::Interstitial, "LoadInterstitial");
}

void AdMediation::Load(const std::string& id, AdFormat format, const char* call) {
    // Returns before UnitFor, so a malformed id takes up no unit and no label number.
    if (!IsValidAdUnitId(id)) {
        calls_.push_back(std::string(call) + "(invalid_unit)");
        return FailLoad(id, format, ErrorOf(AdErrorCode::InvalidAdUnit));
    }
    Unit& unit = UnitFor(id, format);
    calls_.push_back(std::string(call) + "(" + unit.label + ")");
    // The unit is registered by now, so even a load made too early settles its format and label.
    if (!initialized_) return FailLoad(id, format, ErrorOf(AdErrorCode::NotInitialized));
    // A unit serves one format; the first call that used it decided which.
    if (unit.format != format) return FailLoad(id, format, ErrorOf(AdErrorCode::InvalidAdUnit));
    // A unit that is loading, ready or showing keeps its state. The repeated load takes no script
    // and gets no callback, only the note in the log.
    if (unit.phase != Phase::Idle) {
        calls_.back() += " ignored";
        return;
    }
    LoadScript script;
    // A queued script is used once and goes before the format's default; with neither, the values
    // of a fresh LoadScript apply.
    auto& queue = loadQueue_[format];
    if (!queue.empty()) {
        script = std::move(queue.front());
        queue.pop_front();
    } else if (auto it = defaultLoad_.find(format); it != defaultLoad_.end()) {
        script = it->second;
    }
    // Set before posting, so another load during the delay is ignored. The callback holds the id
    // and looks the unit up again.
    unit.phase = Phase::Loading;
    Post([this, id, script] { FinishLoad(id, script); }, script.delaySeconds);
}

void AdMediation::FinishLoad(const std::string& id, const LoadScript& script) {
    Unit& unit = units_.at(id);
    // A result counts only while the unit is still waiting for one.
    if (unit.phase != Phase::Loading) return;
    const bool rewarded = unit.format == AdFormat::Rewarded;
    if (!script.fill) {
        // Back to Idle before the event, so a listener can retry the load from inside it.
        unit.phase = Phase::Idle;
        const AdError error = ErrorOf(script.errorCode);
        if (rewarded)
            OnRewardedAdLoadFailed.Invoke(id, error);
        else
            OnInterstitialLoadFailed.Invoke(id, error);
        return;
    }
    unit.phase = Phase::Ready;
    unit.ad = AdInfo{unit.label,  AdFormatName(unit.format), script.networkName, "", script.revenue,
                     countryCode_};
    // A copy, because a listener may show the ad at once, and that writes the placement into
    // unit.ad while the event is still running.
    const AdInfo ad = unit.ad;
    if (rewarded)
        OnRewardedAdLoaded.Invoke(id, ad);
    else
        OnInterstitialLoaded.Invoke(id, ad);
}

void AdMediation::FailLoad(const std::string& id, AdFormat format, AdError error) {
    // Leaves the unit's phase alone: a load refused for the wrong format must not disturb an ad
    // the unit already holds.
    Post([this, id, format, error] {
        if (format == AdFormat::Rewarded)
            OnRewardedAdLoadFailed.Invoke(id, error);
        else
            OnInterstitialLoadFailed.Invoke(id, error);
    });
}

// Only looks, unlike IsRewardedAdReady: the show scripts have no say here.
bool AdMediation::IsInterstitialReady(const std::string& adUnitId) const {
    auto it = units_.find(adUnitId);
    return it != units_.end() && it->second.format == AdFormat::Interstitial &&
           it->second.phase == Phase::Ready;
}

// ---------------------------------------------------------------- showing

bool AdMediation::ExpireIfScripted(Unit& unit) {
    // A queued NotReady is spent by whichever comes first, the readiness check or the show. With
    // NotReady and then RewardThenHidden queued, the check returns false, removes the first and
    // sends the unit to Idle; after a reload the show gets the second. A NotReady default is not
    // removed, so it expires each ready ad that is asked about.
    const bool queued = !showQueue_.empty();
    const ShowScript& next = queued ? showQueue_.front() : defaultShow_;
    if (next.outcome != ShowOutcome::NotReady) return false;
    if (queued) showQueue_.pop_front();
    unit.phase = Phase::Idle;
    return true;
}

bool AdMediation::IsRewardedAdReady(const std::string& adUnitId) {
    auto it = units_.find(adUnitId);
    if (it == units_.end() || it->second.format != AdFormat::Rewarded ||
        it->second.phase != Phase::Ready)
        return false;
    // Asking can change state, so this is reached only for a loaded rewarded ad; a scripted expiry
    // is not wasted on a unit with nothing to lose.
    return !ExpireIfScripted(it->second);
}

void AdMediation::ShowRewardedAd(const std::string& adUnitId, const std::string& placement) {
    calls_.push_back("ShowRewardedAd(" + LabelOf(adUnitId) + ", " + placement + ")");
    if (throwOnShow_) {
        std::string message = std::move(*throwOnShow_);
        // Cleared before the throw, so the exception happens once and the next show runs normally.
        throwOnShow_.reset();
        throw std::runtime_error(message);
    }
    const std::string id = adUnitId;
    auto it = units_.find(id);
    // The order matters: the earlier tests keep an end iterator from being dereferenced, and keep
    // a script from being spent on a unit without a ready ad.
    if (it == units_.end() || it->second.format != AdFormat::Rewarded ||
        it->second.phase != Phase::Ready || ExpireIfScripted(it->second)) {
        AdInfo none{LabelOf(id), AdFormatName(AdFormat::Rewarded), "", placement, 0, countryCode_};
        Post([this, id, none] {
            OnRewardedAdDisplayFailed.Invoke(id, ErrorOf(AdErrorCode::NotReady), none);
        });
        return;
    }
    Unit* unit = &it->second;  // element addresses survive rehashing
    // The expiry check has passed, so neither the default nor the front of the queue that applies
    // here can be NotReady.
    ShowScript script = defaultShow_;
    if (!showQueue_.empty()) {
        script = showQueue_.front();
        showQueue_.pop_front();
    }
    // Changed before any callback is posted, so a second show of this unit meanwhile ends in the
    // not-ready branch above.
    unit->phase = Phase::Showing;
    unit->ad.placement = placement;
    // The callbacks carry this copy, so they still describe this show after a reload has replaced
    // unit->ad.
    const AdInfo ad = unit->ad;
    // Used up by the first closing callback; a reload may already have begun.
    auto close = [unit] {
        if (unit->phase == Phase::Showing) unit->phase = Phase::Idle;
    };
    auto hidden = [this, id, ad, close] {
        // Closes before the event, so a listener can load the next ad from inside it; while the
        // phase is Showing, Load would ignore the call.
        close();
        OnRewardedAdHidden.Invoke(id, ad);
    };

    if (script.outcome == ShowOutcome::DisplayFailed ||
        script.outcome == ShowOutcome::DisplayFailedThenHidden) {
        const AdError error = ErrorOf(script.errorCode);
        Post([this, id, ad, error, close] {
            close();
            OnRewardedAdDisplayFailed.Invoke(id, error, ad);
        });
        // If the display-failed listener has already started a reload, the phase is Loading when
        // this runs, and close leaves it alone.
        if (script.outcome == ShowOutcome::DisplayFailedThenHidden) Post(hidden);
        return;
    }

    // The posts from here on are in the order the events are meant to arrive, so moving one
    // changes what listeners see first.
    if (script.pauseApp) Post([this] { world_.SetApplicationPaused(true); });
    Post([this, id, ad] { OnRewardedAdDisplayed.Invoke(id, ad); });
    Post([this, id, ad] { OnRewardedAdRevenuePaid.Invoke(id, ad); });
    if (script.click) Post([this, id, ad] { OnRewardedAdClicked.Invoke(id, ad); });

    const double at = script.watchSeconds;
    auto reward = [this, id, ad] { OnRewardedAdReceivedReward.Invoke(id, AdReward{}, ad); };
    // Posted for each outcome below, but does nothing when the script did not pause the app.
    auto resume = [this, pause = script.pauseApp] {
        if (pause) world_.SetApplicationPaused(false);
    };
    // With watchSeconds at 5, these callbacks are all posted for 5 seconds, and only the order of
    // posting tells the outcomes apart. In HiddenThenReward the hidden callback has released the
    // unit before the reward arrives, so listeners cannot rely on the reward coming first.
    switch (script.outcome) {
        case ShowOutcome::RewardThenHidden:
            Post(reward, at);
            Post(resume, at);
            Post(hidden, at);
            break;
        case ShowOutcome::HiddenThenReward:
            Post(resume, at);
            Post(hidden, at);
            Post(reward, at);
            break;
        default:  // HiddenWithoutReward
            Post(resume, at);
            Post(hidden, at);
            break;
    }
}

// ---------------------------------------------------------------- banner

void AdMediation::CreateBanner(const std::string& adUnitId, BannerPosition position) {
    if (!IsValidAdUnitId(adUnitId)) {
        calls_.push_back(std::string("CreateBanner(invalid_unit, ") + PositionName(position) + ")");
        engine::Log::Warning("AdMediation: CreateBanner with a malformed ad unit id; ignored");
        return;
    }
    Unit& unit = UnitFor(adUnitId, AdFormat::Banner);
    calls_.push_back("CreateBanner(" + unit.label + ", " + PositionName(position) + ")");
    // A second call moves the banner but keeps the background colour it had; a first one starts
    // from all zeros.
    unit.banner = BannerInfo{
        position, unit.banner ? unit.banner->backgroundColor : engine::Color{0, 0, 0, 0}, false};
}

void AdMediation::SetBannerBackgroundColor(const std::string& adUnitId, engine::Color color) {
    auto it = units_.find(adUnitId);
    calls_.push_back("SetBannerBackgroundColor(" + LabelOf(adUnitId) + ")");
    // A unit can exist without a banner, for instance one used for loading, so both cases are
    // tested. The call is logged either way.
    if (it == units_.end() || !it->second.banner) {
        engine::Log::Warning("AdMediation: SetBannerBackgroundColor before CreateBanner; ignored");
        return;
    }
    it->second.banner->backgroundColor = color;
}

// Empty for an unknown id as well as for a unit without a banner.
std::optional<BannerInfo> AdMediation::Banner(const std::string& adUnitId) const {
    auto it = units_.find(adUnitId);
    return it == units_.end() ? std::nullopt : it->second.banner;
}

// ---------------------------------------------------------------- scripts

void AdMediation::QueueLoad(AdFormat format, LoadScript script) {
    loadQueue_[format].push_back(std::move(script));
}

void AdMediation::QueueShow(ShowScript script) {
    // Load scripts queue per format, but all shows share this one queue, so the next script goes
    // to whichever rewarded unit is shown or expires first.
    showQueue_.push_back(script);
}

void AdMediation::SetDefaultLoad(AdFormat format, LoadScript script) {
    defaultLoad_[format] = std::move(script);
}

// The defaults stay in force, and so does a pending throw. A load or show already posted keeps the
// script values it captured.
void AdMediation::ClearQueues() {
    loadQueue_.clear();
    showQueue_.clear();
}

}  // namespace platform
