#include "headless/SdkHooks.h"

#include <variant>

#include "headless/Snapshot.h"
#include "platform/AdMediation.h"
#include "platform/Analytics.h"
#include "platform/RemoteConfig.h"

namespace headless {
namespace {

using Json = nlohmann::ordered_json;

platform::ShowOutcome OutcomeOf(const std::string& name) {
    if (name == "close") return platform::ShowOutcome::HiddenWithoutReward;
    if (name == "fail") return platform::ShowOutcome::DisplayFailed;
    if (name == "unready") return platform::ShowOutcome::NotReady;
    return platform::ShowOutcome::RewardThenHidden;
}

Json AnalyticsSection(engine::World& world) {
    Json out = {{"events", Json::array()}, {"userProperties", Json::array()}};
    auto* analytics = world.FindService<platform::Analytics>();
    if (!analytics) return out;
    for (const platform::AnalyticsEvent& e : analytics->Events()) {
        Json params = Json::object();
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

}  // namespace

void AddSdkHooks(GameHooks& hooks) {
    hooks.setAdOutcome = [](engine::World& world, const std::string& outcome) {
        platform::ShowScript show;
        show.outcome = OutcomeOf(outcome);
        world.Service<platform::AdMediation>().QueueShow(show);
    };
    hooks.setRemoteValue = [](engine::World& world, const std::string& key, const Json& value) {
        world.Service<platform::RemoteConfig>().SetNextFetchValue(key, value);
    };
    hooks.analytics = AnalyticsSection;
}

}  // namespace headless
