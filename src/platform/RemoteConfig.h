#pragma once
// Remote configuration stand-in. The "server" is the file
// <dataDir>/remote_config.json, a flat JSON object of key -> bool, number or
// string (null means the server leaves the key out), plus the values a script
// set with SetNextFetchValue, which win over the file's.
//
// Flow, as with a real service: FetchAsync reads the server into a fetched
// set (not yet visible); ActivateAsync makes the fetched set the active one;
// reads look in the active set (source Remote), then in the defaults set with
// SetDefaults (source Default), else give false / 0 / 0.0 / "" (source
// Static), so the game can tell a key the server did not send.
//
// The fetch reads the file on a worker thread; its outcome reaches the main
// loop (SdkMainLoop) FetchDelay() seconds of unscaled time after the call.
// A missing file is a server with no keys (success). A damaged file (not
// JSON, not an object, or a value that is an array or object) logs one
// warning and the fetch fails; nothing fetched or active changes.
// Main thread only, apart from that worker.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "engine/Json.h"
#include "engine/World.h"

namespace platform {

enum class ConfigSource { Static, Default, Remote };
enum class FetchStatus { Success, Failure, Cancelled };
// What the next fetch does, for scripts and tests.
enum class FetchOutcome { Succeed, Fail, Cancel };

const char* ConfigSourceName(ConfigSource source);
const char* FetchStatusName(FetchStatus status);

// One value as read. Conversions follow the usual rules of such services:
// numbers and the strings "true"/"false"/"1"/"0"/"yes"/"no"/"on"/"off" read
// as flags; number strings read as numbers; a long is the number truncated
// toward zero and clamped to 64 bits; anything unreadable gives the zero value.
struct ConfigValue {
    ConfigSource source = ConfigSource::Static;
    nlohmann::ordered_json data;  // null when static

    bool BooleanValue() const;
    std::int64_t LongValue() const;
    double DoubleValue() const;
    std::string StringValue() const;
};

// Kept and handed back, as the game writes them back unchanged.
struct ConfigSettings {
    std::uint64_t fetchTimeoutMs = 30000;
    std::uint64_t minimumFetchIntervalMs = 43200000;
    friend bool operator==(const ConfigSettings&, const ConfigSettings&) = default;
};

class RemoteConfig : public engine::WorldService {
  public:
    explicit RemoteConfig(engine::World& world);
    static RemoteConfig& Get();  // of the current world

    // ---- the SDK's calls ----
    const ConfigSettings& Settings() const { return settings_; }
    void SetSettings(const ConfigSettings& settings) { settings_ = settings; }
    // An object of scalars; anything else logs one warning and changes nothing.
    bool SetDefaults(const nlohmann::ordered_json& defaults);
    // A cache age of 0 always reads the server; a larger one answers from the
    // last successful read while it is younger than that (unscaled seconds).
    void FetchAsync(double cacheAgeSeconds, std::function<void(FetchStatus)> onDone);
    // `onDone(true)` when a fetched set became active; delivered at the next pump.
    void ActivateAsync(std::function<void(bool)> onDone);

    ConfigValue GetValue(std::string_view key) const;
    bool GetBool(std::string_view key) const { return GetValue(key).BooleanValue(); }
    std::int64_t GetLong(std::string_view key) const { return GetValue(key).LongValue(); }
    double GetDouble(std::string_view key) const { return GetValue(key).DoubleValue(); }
    std::string GetString(std::string_view key) const { return GetValue(key).StringValue(); }
    ConfigSource Source(std::string_view key) const { return GetValue(key).source; }

    // ---- script / test controls ----
    // The next fetch only; later ones succeed again.
    void SetNextFetchOutcome(FetchOutcome outcome) { nextOutcome_ = outcome; }
    void SetFetchDelay(double seconds) { fetchDelay_ = seconds; }
    double FetchDelay() const { return fetchDelay_; }
    // What the server holds for `key` from the next fetch on, over the file;
    // null makes the server leave the key out. A non-scalar logs a warning.
    void SetNextFetchValue(const std::string& key, nlohmann::ordered_json value);
    void ClearFetchValues() { overlay_ = nlohmann::ordered_json::object(); }
    std::filesystem::path ServerFile() const;
    // Fetches that read the server file (not answered from the cache).
    int ServerReads() const { return serverReads_; }

  private:
    struct ReadResult {
        bool ok = true;
        std::string problem;
        nlohmann::ordered_json values = nlohmann::ordered_json::object();
    };
    static ReadResult ReadServer(const std::filesystem::path& file,
                                 const nlohmann::ordered_json& overlay);
    void Deliver(FetchStatus status, std::function<void(FetchStatus)>& onDone);

    engine::World& world_;
    ConfigSettings settings_;
    nlohmann::ordered_json defaults_ = nlohmann::ordered_json::object();
    nlohmann::ordered_json active_ = nlohmann::ordered_json::object();
    nlohmann::ordered_json fetched_ = nlohmann::ordered_json::object();
    bool hasFetched_ = false;  // fetched_ is waiting for activation
    nlohmann::ordered_json lastRead_ = nlohmann::ordered_json::object();
    double lastReadTime_ = -1;  // unscaled; < 0 before the first successful read
    nlohmann::ordered_json overlay_ = nlohmann::ordered_json::object();
    FetchOutcome nextOutcome_ = FetchOutcome::Succeed;
    double fetchDelay_ = 0.5;
    int serverReads_ = 0;
};

}  // namespace platform
