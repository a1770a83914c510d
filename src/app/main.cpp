// The game executable. Headless runs step the real frame on a fixed step,
// optionally under a script, and can write a JSON snapshot at the end; without
// --headless the same run plays in a window.
#include <CLI/CLI.hpp>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <variant>

#include "app/GameHooks.h"
#include "app/WindowMode.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Prefs.h"
#include "engine/World.h"
#include "headless/FreshDir.h"
#include "headless/Runner.h"
#include "headless/Script.h"
#include "headless/SdkHooks.h"
#include "platform/KeyValueStore.h"

namespace {

constexpr const char* kFooter =
    R"(Script commands (one a line, # starts a comment, times in seconds of game time):
  wait T                 run T seconds with the current input
  stick X Y | stick off  hold the joystick at (X, Y) or release it
  walk-to TARGET [T]     walk the player to station:N, station:N/CHILD, name:OBJECT
                         or point:start|desk|exit|bin; fails after T s (default 20)
  tap [X Y], hold T [X Y]  press and release the pointer; hold it for T seconds
  click BUTTON           press the button of that object name
  pause, resume, quit    the app goes to the background, comes back, quits
  ad reward|close|fail|unready   how the next rewarded ad ends
  remote KEY VALUE       a remote-configuration value for the next fetch
  set KEY VALUE          write a stored setting (before game time runs)
  dump FILE              write a snapshot now
  expect PATH OP VALUE   check the snapshot (JSON pointer; == != < <= > >= ~)
Exit codes: 0 ok, 1 a failed expect or walk-to, 2 bad input.
The script language and the snapshot are described in docs/headless.md.)";

int Fail(const std::string& message) {
    std::fprintf(stderr, "pizzastore: %s\n", message.c_str());
    return headless::kExitBadInput;
}

std::optional<std::string> ReadFile(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *error = "cannot read script \"" + path + "\"";
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        *error = "cannot read script \"" + path + "\"";
        return std::nullopt;
    }
    return text.str();
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"pizzastore: an idle-arcade pizza restaurant"};
    bool headless = false;
    std::optional<double> seconds;
    std::uint32_t seed = 1;
    std::string dataDir;
    bool fresh = false;
    bool keep = false;
    std::string scriptPath;
    std::string dumpPath;
    bool verbose = false;
    app.add_flag("--headless", headless, "Run without a window on a fixed 0.02 s step");
    app.add_option("--seconds", seconds,
                   "Game time to run in all, in seconds (default 10 without a script; with one, "
                   "the run goes on after it until this much time has passed)")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--seed", seed, "Seed of the random numbers (default 1)");
    auto* dirOption =
        app.add_option("--data-dir", dataDir,
                       "Folder of the stores, settings, analytics log and remote configuration "
                       "(default: the user's data folder)");
    app.add_flag("--fresh", fresh, "Use a fresh temporary data folder, removed at the end")
        ->excludes(dirOption);
    app.add_flag("--keep", keep, "Keep the --fresh folder and print where it is");
    app.add_option("--script", scriptPath, "Script of input and checks to play (see below)");
    app.add_option("--dump", dumpPath, "Write a JSON snapshot here at the end of the run");
    app.add_flag("--verbose", verbose, "Echo the game's log to standard error");
    WindowModeOptions windowOptions;
    AddWindowOptions(app, windowOptions);
    app.footer(kFooter);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e) == 0 ? 0 : headless::kExitBadInput;
    }

    headless::Script script;
    if (!scriptPath.empty()) {
        std::string error;
        auto text = ReadFile(scriptPath, &error);
        if (!text) return Fail(error);
        auto parsed = headless::ParseScript(*text);
        if (auto* bad = std::get_if<headless::ParseError>(&parsed))
            return Fail(scriptPath + ": line " + std::to_string(bad->line) + ": " + bad->message);
        script = std::move(std::get<headless::Script>(parsed));
    } else if (!seconds && headless) {
        seconds = 10.0;
    }

    std::optional<headless::FreshDir> freshDir;
    if (fresh) {
        std::string error;
        freshDir = headless::FreshDir::Make("pizzastore-", &error);
        if (!freshDir) return Fail(error);
        dataDir = freshDir->path().string();
        if (keep) {
            freshDir->Keep();
            std::fprintf(stderr, "pizzastore: data folder %s\n", dataDir.c_str());
        }
    } else if (dataDir.empty()) {
        dataDir = engine::DataDir().string();
    }

    engine::Log::SetEchoToStderr(verbose);
    headless::RunResult result;
    std::int64_t frames = 0;
    double gameTime = 0;
    {
        engine::World world;
        headless::GameHooks hooks;
        headless::AddSdkHooks(hooks);
        AddGameHooks(hooks);
        headless::RunOptions options;
        options.seed = seed;
        options.seconds = seconds;
        options.dataDir = dataDir;
        if (!dumpPath.empty()) options.dumpFile = dumpPath;
        headless::Runner runner(world, std::move(hooks), options);
        // Opened after the runner so that their complaints reach the snapshot's log.
        engine::SetDataDir(dataDir);
        engine::Prefs::Open(dataDir);
        platform::KeyValueStore::Open(dataDir);
        result =
            headless ? runner.Run(script) : RunInWindow(runner, script, seconds, windowOptions);
        frames = world.clock().frameCount;
        gameTime = world.clock().time;
    }
    engine::Prefs::Close();
    platform::KeyValueStore::Close();

    const std::string where = scriptPath.empty() ? std::string() : scriptPath + ": ";
    for (const std::string& m : result.messages)
        std::fprintf(stderr, "pizzastore: %s%s\n", where.c_str(), m.c_str());
    std::printf("pizzastore: %lld frames, %.2f s of game time, exit %d\n",
                static_cast<long long>(frames), gameTime, result.exitCode);
    return result.exitCode;
}
