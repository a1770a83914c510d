#pragma once
// Attribution SDK stand-in. Nothing leaves the machine: each event sent after
// a successful Start is appended as one JSON line to
// <dataDir>/attribution.jsonl,
//   {"seq":1,"frame":40,"time":0.8,"name":"rewarded_ad_eligible","values":{}}
// and kept in memory (Events()). The developer key is checked for its form
// (22 of [A-Za-z0-9]) and then forgotten: it is never logged or written.
//
// Before a successful Start, or with a bad event name (1..64 of
// [A-Za-z0-9_.-]), an event is dropped with one warning. Main thread only.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/World.h"
#include "platform/JsonLinesFile.h"
#include "platform/SdkSettings.h"

namespace platform {

struct AttributionEvent {
    std::int64_t seq = 0;
    std::int64_t frame = 0;
    double time = 0;
    std::string name;
    std::map<std::string, std::string> values;
};

class Attribution : public engine::WorldService {
  public:
    explicit Attribution(engine::World& world) : world_(world) {}
    static Attribution& Get();  // of the current world

    // False (after one warning) when the key is malformed; the SDK stays off.
    bool Start(const Secret& devKey);
    bool started() const { return started_; }
    void SendEvent(const std::string& name, const std::map<std::string, std::string>& values = {});

    const std::vector<AttributionEvent>& Events() const { return events_; }
    std::filesystem::path EventFile() const { return file_.Path(); }

  private:
    engine::World& world_;
    bool started_ = false;
    bool warnedNotStarted_ = false;
    std::int64_t nextSeq_ = 1;
    std::vector<AttributionEvent> events_;
    JsonLinesFile file_{"attribution.jsonl"};
};

}  // namespace platform
