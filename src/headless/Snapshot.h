#pragma once
// The headless snapshot: one JSON document of what a run has done so far.
// Deterministic for a given seed and script: no wall-clock values, no
// addresses, keys in a fixed order. The layout is described in
// docs/headless.md.
#include <deque>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/Log.h"
#include "engine/World.h"
#include "headless/GameHooks.h"

namespace headless {

struct SnapshotContext {
    engine::World& world;
    const GameHooks& hooks;
    // The run's log lines, oldest first.
    const std::deque<engine::LogLine>& log;
    // Replaced by "$DATA_DIR" in log lines, so a fresh temporary data
    // directory does not make two runs differ. Nothing when empty.
    std::string dataDir;
    // The fixed step: `time` is frames x step, so it does not carry the
    // float step's rounding (42.879999 after 2144 frames).
    double step = 0.02;
};

nlohmann::ordered_json BuildSnapshot(const SnapshotContext& context);

// Pretty text (two-space indent, one trailing newline); invalid UTF-8 is
// replaced rather than failing.
std::string SnapshotText(const nlohmann::ordered_json& snapshot);

// Seconds rounded to the microsecond, so float steps print as 0.06, not
// 0.059999998658895493.
double RoundedSeconds(double seconds);

// The generic sections, each on its own for tests.
nlohmann::ordered_json SaveSection();
nlohmann::ordered_json PanelsSection(engine::World& world);
// What the player sees of each shown panel (and of the no-connection notice):
// texts, images and buttons by object name.
nlohmann::ordered_json UiSection(engine::World& world);
nlohmann::ordered_json SoundsSection();
nlohmann::ordered_json VibrationsSection();
nlohmann::ordered_json LogSection(const std::deque<engine::LogLine>& log,
                                  const std::string& dataDir);

}  // namespace headless
