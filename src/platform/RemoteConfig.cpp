/*
 * Resolves configuration values from a fetched JSON set with defaults behind it, and converts each
 * stored scalar to the type the caller asks for. FetchAsync hands copies to a worker, and the
 * result comes back through SdkMainLoop to fill fetched_. ActivateAsync later moves that set into
 * active_, where GetValue looks before defaults_, so readers see nothing new until that second
 * step. lastRead_ and its time form a separate cache that can answer a fetch without reading the
 * file.
 */
#include "platform/RemoteConfig.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "engine/Files.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "platform/SdkMainLoop.h"

namespace platform {
namespace {

using Json = nlohmann::ordered_json;

bool IsScalar(const Json& v) {
    return v.is_boolean() || v.is_number() || v.is_string();
}

std::string Trimmed(std::string_view s) {
    // The cast matters because isspace is undefined for negative char values.
    auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!s.empty() && space(s.front())) s.remove_prefix(1);
    while (!s.empty() && space(s.back())) s.remove_suffix(1);
    return std::string(s);
}

bool ParseDouble(const std::string& text, double& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    // The whole text must be used up, so "12px" fails. strtod also takes exponents, "inf" and
    // "nan".
    return end == text.c_str() + text.size();
}

std::int64_t Truncated(double d) {
    if (std::isnan(d)) return 0;
    // 2^63 is exact as a double; anything at or past it saturates.
    constexpr double kLimit = 9223372036854775808.0;
    // Checked before the cast, because converting an out-of-range double to an integer is
    // undefined.
    if (d >= kLimit) return std::numeric_limits<std::int64_t>::max();
    if (d <= -kLimit) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(std::trunc(d));
}

}  // namespace

const char* ConfigSourceName(ConfigSource source) {
    switch (source) {
        case ConfigSource::Static:
            return "Static";
        case ConfigSource::Default:
            return "Default";
        case ConfigSource::Remote:
            return "Remote";
    }
    return "Unknown";
}

const char* FetchStatusName(FetchStatus status) {
    switch (status) {
        case FetchStatus::Success:
            return "Success";
        case FetchStatus::Failure:
            return "Failure";
        case FetchStatus::Cancelled:
            return "Cancelled";
    }
    return "Unknown";
}

// ---------------------------------------------------------------- values

bool ConfigValue::BooleanValue() const {
    if (data.is_boolean()) return data.get<bool>();
    // Any nonzero number is true, so the number 2 reads as true while the string "2" reads as
    // false below.
    if (data.is_number()) return data.get<double>() != 0.0;
    if (!data.is_string()) return false;
    std::string text = Trimmed(data.get_ref<const std::string&>());
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text == "true" || text == "1" || text == "yes" || text == "on";
}

std::int64_t ConfigValue::LongValue() const {
    // Unsigned first: the library counts unsigned numbers as integers too.
    if (data.is_number_unsigned()) {
        const auto u = data.get<std::uint64_t>();
        const auto max = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
        // Values above the signed maximum are clamped, as a plain cast would turn them negative.
        return u > max ? std::numeric_limits<std::int64_t>::max() : static_cast<std::int64_t>(u);
    }
    if (data.is_number_integer()) return data.get<std::int64_t>();
    if (data.is_number_float()) return Truncated(data.get<double>());
    if (!data.is_string()) return 0;
    const std::string text = Trimmed(data.get_ref<const std::string&>());
    std::int64_t whole = 0;
    const char* end = text.data() + text.size();
    // Whole numbers are parsed as integers first, since a double cannot hold every integer above
    // 2^53. Text that fails here goes through a double: "3.9" gives 3, and "9223372036854775808"
    // is out of range here, then saturates to the maximum.
    if (auto r = std::from_chars(text.data(), end, whole); r.ec == std::errc() && r.ptr == end)
        return whole;
    double d = 0;
    return ParseDouble(text, d) ? Truncated(d) : 0;
}

double ConfigValue::DoubleValue() const {
    if (data.is_number()) return data.get<double>();
    if (!data.is_string()) return 0.0;
    double d = 0;
    return ParseDouble(Trimmed(data.get_ref<const std::string&>()), d) ? d : 0.0;
}

std::string ConfigValue::StringValue() const {
    if (data.is_string()) return data.get<std::string>();
    if (data.is_null()) return "";
    // The JSON text is returned, so a boolean true reads as "true" and the number 5 as "5".
    return data.dump();
}

// ---------------------------------------------------------------- service

RemoteConfig::RemoteConfig(engine::World& world) : world_(world) {
    // Made first so that it outlives this service (services end newest first).
    world_.Service<SdkMainLoop>();
}

RemoteConfig& RemoteConfig::Get() {
    return engine::World::Current().Service<RemoteConfig>();
}

std::filesystem::path RemoteConfig::ServerFile() const {
    return engine::DataDir() / "remote_config.json";
}

bool RemoteConfig::SetDefaults(const Json& defaults) {
    bool flat = defaults.is_object();
    // Null is not a scalar here, so a single null value refuses the whole set.
    if (flat)
        for (const auto& [key, value] : defaults.items()) flat = flat && IsScalar(value);
    if (!flat) {
        engine::Log::Warning(
            "RemoteConfig: defaults must be an object of bool, number or string values; "
            "they are ignored");
        return false;
    }
    // Replaces the earlier defaults whole, without merging; an empty object therefore clears them.
    defaults_ = defaults;
    return true;
}

void RemoteConfig::SetNextFetchValue(const std::string& key, Json value) {
    if (!value.is_null() && !IsScalar(value)) {
        engine::Log::Warning("RemoteConfig: the value for '" + key +
                             "' must be a bool, number, string or null; it is ignored");
        return;
    }
    // Null is stored, not dropped: ReadServer takes it as an order to erase the key. The entry
    // applies to later reads too, until it is overwritten or ClearFetchValues runs.
    overlay_[key] = std::move(value);
}

RemoteConfig::ReadResult RemoteConfig::ReadServer(const std::filesystem::path& file,
                                                  const Json& overlay) {
    ReadResult result;
    std::string text, problem;
    const engine::FileRead read =
        engine::ReadRegularFile(file, engine::JsonLimits{}.maxBytes, text, problem);
    // Any status other than Refused and Ok falls through with an empty set, which the overlay can
    // still fill.
    if (read == engine::FileRead::Refused) {
        result.ok = false;
        result.problem = "cannot be read (" + problem + ")";
        return result;
    }
    if (read == engine::FileRead::Ok) {
        Json root;
        if (!engine::ParseJson(text, root, problem) || !root.is_object()) {
            result.ok = false;
            result.problem =
                problem.empty() ? "is not a JSON object" : "is not valid JSON (" + problem + ")";
            return result;
        }
        for (const auto& [key, value] : root.items()) {
            // Skipped before the scalar check, which would otherwise fail the whole read.
            if (value.is_null()) continue;
            if (!IsScalar(value)) {
                result.ok = false;
                result.problem =
                    "has a value for '" + key + "' that is not a bool, number or string";
                return result;
            }
            result.values[key] = value;
        }
    }
    // Applied after the file so that it wins: a file with a = 1, b = 2 and an overlay with a =
    // null, b = 3 give just b = 3.
    for (const auto& [key, value] : overlay.items()) {
        if (value.is_null())
            result.values.erase(key);
        else
            result.values[key] = value;
    }
    return result;
}

void RemoteConfig::FetchAsync(double cacheAgeSeconds, std::function<void(FetchStatus)> onDone) {
    // Taken and reset at the call, so overlapping fetches each keep their own outcome.
    const FetchOutcome outcome = nextOutcome_;
    nextOutcome_ = FetchOutcome::Succeed;
    const double now = world_.GetClock().unscaledTime;
    // With an age of 60 and a read delivered at time 100, a fetch at 130 uses the cache and one at
    // 160 reads again, as the bound is exclusive. A cached answer does not include overlay changes
    // made since that read.
    const bool fromCache = outcome == FetchOutcome::Succeed && cacheAgeSeconds > 0 &&
                           lastReadTime_ >= 0 && now - lastReadTime_ < cacheAgeSeconds;
    const bool readServer = outcome == FetchOutcome::Succeed && !fromCache;
    // Counted when the read is scheduled, so reads that go on to fail are included.
    if (readServer) ++serverReads_;

    SdkMainLoop& loop = world_.Service<SdkMainLoop>();
    SdkMainLoop::Handoff handoff = loop.Reserve(fetchDelay_);
    // The worker gets copies only: it never touches this service.
    // A worker that fails still answers, with a failed fetch.
    auto failed = [this, onDone]() mutable {
        engine::Log::Warning("RemoteConfig: the fetch worker failed; the fetch failed");
        Deliver(FetchStatus::Failure, onDone);
    };
    loop.RunWorker(
        [this, handoff, outcome, readServer, file = ServerFile(), overlay = overlay_,
         cached = lastRead_, onDone = std::move(onDone)]() mutable {
            ReadResult read;
            if (readServer)
                read = ReadServer(file, overlay);
            else
                read.values = std::move(cached);
            // Runs on the main loop, while this service is alive.
            handoff.Deliver([this, outcome, readServer, file = std::move(file),
                             read = std::move(read), onDone = std::move(onDone)]() mutable {
                // Forced outcomes also travel through the worker and the handoff, and return
                // before fetched_ or the cache is touched.
                if (outcome == FetchOutcome::Cancel) return Deliver(FetchStatus::Cancelled, onDone);
                if (outcome == FetchOutcome::Fail) return Deliver(FetchStatus::Failure, onDone);
                if (!read.ok) {
                    engine::Log::Warning("RemoteConfig: '" + file.string() + "' " + read.problem +
                                         "; the fetch failed");
                    return Deliver(FetchStatus::Failure, onDone);
                }
                // Copied, since lastRead_ takes the original below. A second success before
                // activation replaces the set that is waiting.
                fetched_ = read.values;
                hasFetched_ = true;
                if (readServer) {
                    lastRead_ = std::move(read.values);
                    // The cache age counts from delivery, not from the call. Cached answers do not
                    // reach this line, so repeating them cannot keep old data young.
                    lastReadTime_ = world_.GetClock().unscaledTime;
                }
                Deliver(FetchStatus::Success, onDone);
            });
        },
        handoff, std::move(failed));
}

void RemoteConfig::Deliver(FetchStatus status, std::function<void(FetchStatus)>& onDone) {
    if (onDone) onDone(status);
}

void RemoteConfig::ActivateAsync(std::function<void(bool)> onDone) {
    world_.Service<SdkMainLoop>().Post([this, onDone = std::move(onDone)] {
        // Evaluated when the posted call runs, so a fetch delivered after ActivateAsync was called
        // but before this point is activated too.
        const bool activated = hasFetched_;
        if (activated) {
            // The new set replaces the active one whole, and keys it lacks fall back to defaults_.
            // fetched_ is then made an object again because moving from a JSON value leaves it
            // null.
            active_ = std::move(fetched_);
            fetched_ = Json::object();
            hasFetched_ = false;
        }
        // Called last, so the callback already reads the new values and may start another fetch.
        if (onDone) onDone(activated);
    });
}

ConfigValue RemoteConfig::GetValue(std::string_view key) const {
    const std::string k(key);
    // The value is copied out, so a later activation does not change what the caller holds.
    if (auto it = active_.find(k); it != active_.end()) return {ConfigSource::Remote, *it};
    if (auto it = defaults_.find(k); it != defaults_.end()) return {ConfigSource::Default, *it};
    return {};
}

}  // namespace platform
