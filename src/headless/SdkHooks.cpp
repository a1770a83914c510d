/*
 * Translates script commands into outcomes queued on the platform's SDK services, and reads those
 * services back as JSON for the snapshot. AddSdkHooks fills slots of a GameHooks; each setter
 * looks its service up in the world passed at the call, so the hooks hold no world of their own.
 * The readers go through FindService instead, and return a section's empty shape when it gives
 * null. An ad outcome waits in AdMediation's queue for a later show or readiness check, so the
 * script has to set it before the ad is asked for.
 */
#include "headless/SdkHooks.h"

#include <variant>

#include "headless/Snapshot.h"
#include "platform/AdMediation.h"
#include "platform/Analytics.h"
#include "platform/AppOpenAds.h"
#include "platform/LocalNotifications.h"
#include "platform/RemoteConfig.h"
#include "platform/SocialSdk.h"

namespace headless {
namespace {

using Json = nlohmann::ordered_json;

// Any name not tested here counts as an ad watched to its reward, so a new outcome needs its own
// line or it will pay out.
platform::ShowOutcome OutcomeOf(const std::string& name) {
    if (name == "close") return platform::ShowOutcome::HiddenWithoutReward;
    if (name == "fail") return platform::ShowOutcome::DisplayFailed;
    if (name == "unready") return platform::ShowOutcome::NotReady;
    return platform::ShowOutcome::RewardThenHidden;
}

// Both arrays are present even without the service, so a reader of the snapshot needs no case for
// a missing key.
Json AnalyticsSection(engine::World& world) {
    Json out = {{"events", Json::array()}, {"userProperties", Json::array()}};
    auto* analytics = world.FindService<platform::Analytics>();
    if (!analytics) return out;
    for (const platform::AnalyticsEvent& e : analytics->Events()) {
        Json params = Json::object();
        // The value is a variant. Visiting it assigns the type it holds, so a number stays a
        // number in the JSON; a repeated parameter name keeps the last value.
        for (const platform::AnalyticsParameter& p : e.params)
            std::visit([&](const auto& v) { params[p.name] = v; }, p.value);
        out["events"].push_back({{"seq", e.seq},
                                 {"frame", e.frame},
                                 {"time", RoundedSeconds(e.time)},
                                 {"name", e.name},
                                 {"params", std::move(params)}});
    }
    for (const platform::UserProperty& u : analytics->UserProperties())
        out["userProperties"].push_back({{"seq", u.seq}, {"name", u.name}, {"value", u.value}});
    return out;
}

Json AppOpenPart(engine::World& world) {
    Json out = {{"presented", 0}, {"calls", Json::array()}};
    auto* net = world.FindService<platform::AppOpenAds>();
    if (!net) return out;
    out["presented"] = net->presentedCount();
    for (const platform::AppOpenCall& c : net->Calls())
        out["calls"].push_back(
            {{"frame", c.frame}, {"time", RoundedSeconds(c.time)}, {"call", c.call}});
    return out;
}

Json NotificationsPart(engine::World& world) {
    Json out = {{"channels", Json::array()}, {"pending", 0}, {"scheduled", Json::array()}};
    auto* system = world.FindService<platform::LocalNotifications>();
    if (!system) return out;
    out["pending"] = system->Scheduled().size();
    for (const platform::NotificationChannel& c : system->Channels())
        out["channels"].push_back(platform::NotificationChannelJson(c));
    // fireAfterMs is the delay counted from sending: a fireTime of 61000 with a sentAt of 1000
    // gives 60000.
    for (const platform::ScheduledNotification& s : system->Scheduled())
        out["scheduled"].push_back({{"id", s.id},
                                    {"channel", s.channel},
                                    {"title", s.notification.title},
                                    {"text", s.notification.text},
                                    {"smallIcon", s.notification.smallIcon},
                                    {"largeIcon", s.notification.largeIcon},
                                    {"fireTime", s.notification.fireTime},
                                    {"fireAfterMs", s.notification.fireTime - s.sentAt}});
    return out;
}

Json SocialPart(engine::World& world) {
    Json out = {
        {"initialized", false}, {"loggedIn", false}, {"activations", 0}, {"calls", Json::array()}};
    auto* sdk = world.FindService<platform::SocialSdk>();
    if (!sdk) return out;
    out["initialized"] = sdk->IsInitialized();
    out["loggedIn"] = sdk->IsLoggedIn();
    out["activations"] = sdk->activations();
    // Each entry is taken by value because its time is rewritten below, and the service's own
    // record has to stay as it was. An entry with no time reads as 0.
    for (Json line : sdk->Calls()) {
        line["time"] = RoundedSeconds(line.value("time", 0.0));
        out["calls"].push_back(std::move(line));
    }
    return out;
}

}  // namespace

// Each inner pair starts with a string, which is what makes the JSON library build an object here
// and not an array.
Json SdkSection(engine::World& world) {
    return {{"appOpenAds", AppOpenPart(world)},
            {"notifications", NotificationsPart(world)},
            {"social", SocialPart(world)}};
}

void AddSdkHooks(GameHooks& hooks) {
    hooks.setAdOutcome = [](engine::World& world, const std::string& outcome) {
        platform::ShowScript show;
        // Only the outcome is set; the rest of the script keeps its defaults.
        show.outcome = OutcomeOf(outcome);
        world.Service<platform::AdMediation>().QueueShow(show);
    };
    hooks.setAppOpenOutcome = [](engine::World& world, const std::string& outcome, double seconds) {
        auto& net = world.Service<platform::AppOpenAds>();
        // The first two names steer a load, the last two a show. The delay is passed on for all
        // but "fail", and a name that matches none of them queues nothing.
        if (outcome == "fill") net.QueueLoad(platform::AppOpenLoadScript::Fill(seconds));
        if (outcome == "nofill")
            net.QueueLoad(platform::AppOpenLoadScript::Fail("No fill.", seconds));
        if (outcome == "close") net.QueueShow(platform::AppOpenShowScript::Close(seconds));
        if (outcome == "fail") net.QueueShow(platform::AppOpenShowScript::FailToPresent());
    };
    hooks.setRemoteValue = [](engine::World& world, const std::string& key, const Json& value) {
        world.Service<platform::RemoteConfig>().SetNextFetchValue(key, value);
    };
    hooks.analytics = AnalyticsSection;
}

}  // namespace headless
