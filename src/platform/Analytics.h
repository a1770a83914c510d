#pragma once
// Analytics SDK stand-in. Nothing leaves the machine: every event is appended
// as one JSON line to <dataDir>/analytics.jsonl,
//   {"seq":1,"frame":12,"time":0.24,"name":"ads_reward_click",
//    "params":{"placement":"unlock_build","total_level":0}}
// and kept in memory (Events()) with its parameters in the order given.
// User properties are recorded too (UserProperties()) and written as
//   {"seq":2,"frame":12,"time":0.24,"user_property":"1.0.1","value":"1.0.0"}
// "frame" and "time" are the world's frame count and game time; "seq" counts
// lines of this world from 1.
//
// Validation (each failure logs one warning and play goes on):
// - an event name must be 1..40 of [a-z0-9_]; a bad one drops the event;
// - a parameter name follows the same rule, a double must be finite, and a
//   name may appear once; a bad parameter is dropped, the event is kept;
// - a user property needs a non-empty name (the game uses version texts such
//   as "1.0.1" as names, so no other rule applies).
// The stand-in records whatever it is given: the development/editor guards
// belong to the game (see BuildFlags).
//
// The dependency check answers from a worker thread; the answer is handed to
// the main loop (SdkMainLoop) and the callback runs there, by default at the
// next pump. Main thread only, apart from that worker.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/World.h"
#include "platform/JsonLinesFile.h"
#include "platform/SdkMainLoop.h"

namespace platform {

using AnalyticsValue = std::variant<std::string, std::int64_t, double>;

struct AnalyticsParameter {
    std::string name;
    AnalyticsValue value;

    AnalyticsParameter(std::string n, std::string v) : name(std::move(n)), value(std::move(v)) {}
    AnalyticsParameter(std::string n, const char* v) : name(std::move(n)), value(std::string(v)) {}
    // Every integer is widened to 64 bits, as the game sends them.
    AnalyticsParameter(std::string n, int v) : name(std::move(n)), value(std::int64_t{v}) {}
    AnalyticsParameter(std::string n, long v) : name(std::move(n)), value(std::int64_t{v}) {}
    AnalyticsParameter(std::string n, long long v)
        : name(std::move(n)), value(static_cast<std::int64_t>(v)) {}
    AnalyticsParameter(std::string n, double v) : name(std::move(n)), value(v) {}
    // A flag is not a parameter type of the SDK.
    AnalyticsParameter(std::string n, bool v) = delete;

    friend bool operator==(const AnalyticsParameter&, const AnalyticsParameter&) = default;
};

struct AnalyticsEvent {
    std::int64_t seq = 0;
    std::int64_t frame = 0;
    double time = 0;
    std::string name;
    std::vector<AnalyticsParameter> params;

    // The first parameter of that name, or null.
    const AnalyticsValue* Find(std::string_view param) const;
};

struct UserProperty {
    std::int64_t seq = 0;
    std::string name;
    std::string value;
};

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableMissing,
    UnavailableOutdated,
    UnavailableOther,
};
const char* DependencyStatusName(DependencyStatus status);

class Analytics : public SdkService {
  public:
    explicit Analytics(engine::World& world);
    static Analytics& Get();  // of the current world

    // ---- the SDK's calls ----
    // Starts the check; `onResult` runs on the main loop. Throws
    // std::runtime_error only when told to by ThrowOnNextDependencyCheck.
    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onResult);
    void LogEvent(const std::string& name);
    void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& params);
    void SetUserProperty(const std::string& name, const std::string& value);

    // ---- what tests and the headless dump read ----
    const std::vector<AnalyticsEvent>& Events() const { return events_; }
    // Events of that name, oldest first.
    std::vector<AnalyticsEvent> EventsNamed(std::string_view name) const;
    const std::vector<UserProperty>& UserProperties() const { return userProperties_; }
    std::filesystem::path EventFile() const { return file_.Path(); }

    // ---- script / test controls ----
    // What later checks answer (default Available) and after how many seconds
    // of unscaled time the answer reaches the main loop (default 0).
    void SetDependencyCheckResult(DependencyStatus status) { checkResult_ = status; }
    void SetDependencyCheckDelay(double seconds) { checkDelay_ = seconds; }
    // The next CheckAndFixDependenciesAsync throws with this text.
    void ThrowOnNextDependencyCheck(std::string message) { throwNext_ = std::move(message); }

  private:
    std::vector<AnalyticsEvent> events_;
    std::vector<UserProperty> userProperties_;
    std::int64_t nextSeq_ = 1;
    JsonLinesFile file_{"analytics.jsonl"};
    DependencyStatus checkResult_ = DependencyStatus::Available;
    double checkDelay_ = 0;
    std::optional<std::string> throwNext_;
};

// Whether `name` is 1..40 of [a-z0-9_] (events and parameters).
bool IsValidAnalyticsName(std::string_view name);

}  // namespace platform
