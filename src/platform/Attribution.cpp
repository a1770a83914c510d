/*
 * Checks events, numbers them and stamps them with the world's frame and time, then keeps each in
 * memory and appends it to a file as one JSON line. Start must accept a key first, since SendEvent
 * drops whatever arrives earlier. Nothing here turns the service off again once it has started.
 */
#include "platform/Attribution.h"

#include "engine/Log.h"

namespace platform {
namespace {

// The test is on ASCII bytes, so a space or an accented letter fails; 64 characters pass and 65 do
// not.
bool IsValidEventName(std::string_view name) {
    if (name.empty() || name.size() > 64) return false;
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '_' || c == '.' || c == '-';
        if (!ok) return false;
    }
    return true;
}

}  // namespace

Attribution& Attribution::Get() {
    return engine::World::Current().Service<Attribution>();
}

bool Attribution::Start(const Secret& devKey) {
    if (!IsValidAttributionDevKey(devKey.Reveal())) {
        engine::Log::Warning(
            "Attribution: the developer key is missing or malformed; the SDK is not started");
        return false;
    }
    started_ = true;
    return true;
}

void Attribution::SendEvent(const std::string& name,
                            const std::map<std::string, std::string>& values) {
    if (!started_) {
        // Once: a game that never starts the SDK would otherwise flood the log.
        if (!warnedNotStarted_)
            engine::Log::Warning("Attribution: event '" + name +
                                 "' sent before Start; events are dropped until the SDK starts");
        warnedNotStarted_ = true;
        return;
    }
    if (!IsValidEventName(name)) {
        engine::Log::Warning("Attribution: event name '" + name +
                             "' is not 1 to 64 of [A-Za-z0-9_.-]; the event is dropped");
        return;
    }
    // The number is taken only after both checks, so dropped events leave no gap in seq.
    AttributionEvent event{nextSeq_++, world_.GetClock().frameCount, world_.GetClock().time, name,
                           values};
    nlohmann::ordered_json line = nlohmann::ordered_json::object();
    line["seq"] = event.seq;
    line["frame"] = event.frame;
    line["time"] = event.time;
    line["name"] = event.name;
    // Set before the loop so that an event without values writes {} and not null.
    line["values"] = nlohmann::ordered_json::object();
    for (const auto& [k, v] : values) line["values"][k] = v;
    // The move empties the event, so the line must be built before it.
    events_.push_back(std::move(event));
    file_.Append(line);
}

}  // namespace platform
