#pragma once
// Runs a world on a fixed step and plays a script against it: input through
// the joystick and pointer, app pause, resume and quit, ad and remote-config
// outcomes, stored settings, snapshots and checks of them.
//
// Exit codes: 0 all went well, 1 a check failed or a walk timed out, 2 bad
// input (a command the build cannot do, an unknown target or button, an
// unwritable dump file). Failed checks do not stop the run; a walk timeout
// and bad input stop it at once. However it ends (the script's end, the
// `--seconds` reached, a stop signal), a run that has not quit quits, so the
// game's quit saving runs. A final snapshot (RunOptions::dumpFile) is written
// after that, whatever the outcome.
#include <csignal>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/World.h"
#include "headless/GameHooks.h"
#include "headless/Script.h"

namespace platform {
class Joystick;
}

namespace headless {

enum ExitCode : int { kExitOk = 0, kExitFailed = 1, kExitBadInput = 2 };

struct RunOptions {
    double step = 0.02;
    std::uint32_t seed = 1;
    // The manual wall clock starts here (seconds since 1970), so saved
    // times repeat from run to run.
    double wallClockStart = 1'800'000'000.0;
    // After the script, frames run until this much game time of frames has
    // passed in all (nothing more when the script ran longer or quit).
    std::optional<double> seconds;
    // The snapshot written at the end of the run.
    std::optional<std::filesystem::path> dumpFile;
    // Hidden from log lines in snapshots (see SnapshotContext).
    std::string dataDir;
    // A walk-to ends when the player is nearer than this on the ground.
    float arriveDistance = 0.3f;
    // Set (to a signal number) by a signal handler: the run quits before the
    // next frame and the rest of the script is skipped.
    const volatile std::sig_atomic_t* stopSignal = nullptr;
    // The app quits at the end of Run. In-process tests that go on stepping
    // the world after Run turn it off.
    bool quitAtEnd = true;
};

struct RunResult {
    int exitCode = kExitOk;
    // What went wrong, in order; each starts with "line N: " when a script
    // line caused it.
    std::vector<std::string> messages;
    // The signal that stopped the run, or 0.
    int stoppedBy = 0;
    bool ok() const { return exitCode == kExitOk; }
};

class Runner {
  public:
    // Seeds engine::Random, makes the world's wall clock manual, clears the
    // process-wide sound and vibration records and starts recording log lines.
    Runner(engine::World& world, GameHooks hooks, RunOptions options = {});
    ~Runner();
    Runner(const Runner&) = delete;
    Runner& operator=(const Runner&) = delete;

    RunResult Run(const Script& script);

    // ---- pieces, for in-process tests ----
    // Calls buildGame the first time only.
    void BuildGame();
    // The app quits now (once), with its saving rules.
    void Quit();
    // Runs up to `frames` frames (fewer once the app has quit).
    void StepFrames(std::int64_t frames);
    // Steps until `done()` holds (checked before each frame) or `maxSeconds`
    // of frames have run; returns whether it held.
    bool StepUntil(const std::function<bool()>& done, double maxSeconds);
    nlohmann::ordered_json Snapshot() const;
    // Called before every frame; a window paces the game and draws here.
    void SetBeforeFrame(std::function<void()> hook) { beforeFrame_ = std::move(hook); }
    // Whether the app has quit (by the script or by itself).
    bool quit() const { return quit_ || world_.IsQuitting(); }
    engine::World& world() { return world_; }

  private:
    struct Outcome {
        int code = kExitOk;
        bool stop = false;
        std::string message;
    };

    std::vector<std::string> Validate(const Script& script) const;
    Outcome Execute(const Command& c);
    Outcome WalkTo(const Command& c);
    Outcome Click(const Command& c);
    Outcome Press(const Command& c, std::int64_t downFrames);
    Outcome Dump(const std::filesystem::path& file) const;
    std::optional<engine::Vector3> Resolve(const Target& t);
    std::optional<engine::Vector3> PlayerPosition();
    // Whether a stop signal has come (noted once, with a log line).
    bool StopAsked();
    bool Frame();
    void HoldStick(std::optional<engine::Vector2> direction);
    std::int64_t Frames(double seconds) const;

    engine::World& world_;
    GameHooks hooks_;
    RunOptions options_;
    std::deque<engine::LogLine> log_;
    int logSink_ = 0;
    std::function<void()> beforeFrame_;
    std::optional<engine::Vector2> stick_;
    // Held every frame while the stick is: found again only when components change.
    engine::FoundComponents<platform::Joystick> joysticks_;
    bool built_ = false;
    bool paused_ = false;
    bool quit_ = false;
    int stoppedBy_ = 0;
};

}  // namespace headless
