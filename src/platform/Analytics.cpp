/*
 * Checks events and user properties, then keeps each accepted one in memory and appends it to a
 * file as a JSON line. Both kinds take their number from one counter, so entries of the two lists
 * can be put back in order. The dependency check stands apart: it fixes its answer on the calling
 * thread and sends it through a worker back to the main loop, and LogEvent neither waits for it
 * nor looks at its result.
 */
#include "platform/Analytics.h"

#include <cmath>
#include <stdexcept>
#include <unordered_set>

#include "engine/Log.h"
#include "platform/SdkMainLoop.h"

namespace platform {
namespace {

using Json = nlohmann::ordered_json;

// Names come from game code, so they are safe to quote in a warning; values
// are not quoted.
std::string Quoted(std::string_view s) {
    // The limit counts bytes and the dots come on top: a 75-byte name shows its first 60 bytes and
    // the dots, a 60-byte name is shown whole.
    constexpr std::size_t kMax = 60;
    std::string out = s.size() > kMax ? std::string(s.substr(0, kMax)) + "..." : std::string(s);
    return "'" + out + "'";
}

}  // namespace

bool IsValidAnalyticsName(std::string_view name) {
    if (name.empty() || name.size() > 40) return false;
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
    return true;
}

const char* DependencyStatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case DependencyStatus::UnavailableOutdated:
            return "UnavailableOutdated";
        case DependencyStatus::UnavailableOther:
            return "UnavailableOther";
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    return "Unknown";
}

// The pointer refers into params, so it is valid only while the event lives and its list is
// unchanged.
const AnalyticsValue* AnalyticsEvent::Find(std::string_view param) const {
    for (const auto& p : params)
        if (p.name == param) return &p.value;
    return nullptr;
}

Analytics::Analytics(engine::World& world) : SdkService(world) {}

Analytics& Analytics::Get() {
    return engine::World::Current().Service<Analytics>();
}

void Analytics::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onResult) {
    if (throwNext_) {
        // The text is taken out and cleared before the throw, so one request fails one call and
        // the next runs normally.
        std::string message = std::move(*throwNext_);
        throwNext_.reset();
        throw std::runtime_error(message);
    }
    SdkMainLoop& loop = world_.Service<SdkMainLoop>();
    // The delay and the answer are read here, before the worker starts, so the worker touches no
    // member and later setter calls do not change a check under way.
    SdkMainLoop::Handoff handoff = loop.Reserve(checkDelay_);
    const DependencyStatus answer = checkResult_;
    loop.RunWorker([handoff, answer, onResult = std::move(onResult)]() mutable {
        handoff.Deliver([answer, onResult = std::move(onResult)] {
            if (onResult) onResult(answer);
        });
    });
}

void Analytics::LogEvent(const std::string& name) {
    LogEvent(name, {});
}

void Analytics::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& params) {
    if (!IsValidAnalyticsName(name)) {
        engine::Log::Warning("Analytics: event name " + Quoted(name) +
                             " is not 1 to 40 of [a-z0-9_]; the event is dropped");
        return;
    }
    // A dropped event has already returned, so it uses up no sequence number.
    AnalyticsEvent event;
    event.seq = nextSeq_++;
    event.frame = world_.GetClock().frameCount;
    event.time = world_.GetClock().time;
    event.name = name;
    // An explicit object makes an event without parameters write {} rather than null.
    Json jsonParams = Json::object();
    std::unordered_set<std::string> seen;
    for (const AnalyticsParameter& p : params) {
        std::string problem;
        if (!IsValidAnalyticsName(p.name))
            problem = "its name is not 1 to 40 of [a-z0-9_]";
        else if (seen.count(p.name))
            problem = "the name is given twice";
        else if (const double* d = std::get_if<double>(&p.value); d && !std::isfinite(*d))
            problem = "a number that is not finite cannot be written";
        if (!problem.empty()) {
            engine::Log::Warning("Analytics: parameter " + Quoted(p.name) + " of event '" + name +
                                 "' is dropped: " + problem);
            continue;
        }
        // Only accepted names are remembered: of score=1, score=2 the first stays, but after a
        // dropped score=NaN a later score=5 is kept.
        seen.insert(p.name);
        event.params.push_back(p);
        // Visiting keeps the stored type, so an integer 5 is written as 5 and a double as 5.0.
        std::visit([&](const auto& v) { jsonParams[p.name] = v; }, p.value);
    }
    Json line = Json::object();
    line["seq"] = event.seq;
    line["frame"] = event.frame;
    line["time"] = event.time;
    line["name"] = event.name;
    line["params"] = std::move(jsonParams);
    events_.push_back(std::move(event));
    file_.Append(line);
}

void Analytics::SetUserProperty(const std::string& name, const std::string& value) {
    if (name.empty()) {
        engine::Log::Warning("Analytics: a user property needs a name; it is dropped");
        return;
    }
    UserProperty property{nextSeq_++, name, value};
    Json line = Json::object();
    line["seq"] = property.seq;
    line["frame"] = world_.GetClock().frameCount;
    line["time"] = world_.GetClock().time;
    line["user_property"] = name;
    line["value"] = value;
    userProperties_.push_back(std::move(property));
    file_.Append(line);
}

std::vector<AnalyticsEvent> Analytics::EventsNamed(std::string_view name) const {
    std::vector<AnalyticsEvent> out;
    for (const auto& e : events_)
        if (e.name == name) out.push_back(e);
    return out;
}

}  // namespace platform
