// The game executable. Headless runs step the real frame on a fixed step,
// optionally under a script, and can write a JSON snapshot at the end; without
// --headless the same run plays in a window. main parses the command line;
// Run starts either mode.
#include <CLI/CLI.hpp>
#include <charconv>
#include <csignal>
#include <cstdlib>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <variant>

#include "app/Content.h"
#include "app/DataFolder.h"
#include "app/FirstProblem.h"
#include "app/GameHooks.h"
#include "app/StopSignals.h"
#include "app/WindowMode.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/Sqlite.h"
#include "engine/World.h"
#include "headless/FreshDir.h"
#include "headless/Runner.h"
#include "headless/Script.h"
#include "headless/SdkHooks.h"
#include "platform/KeyValueStore.h"

namespace {

// A crash test's kill: PIZZASTORE_KILL_AT_FRAME=N kills the game with SIGKILL
// at frame N, at the point PIZZASTORE_KILL_STAGE names (0 the end of the
// update, before anything of the frame is stored; 1 between the two stores'
// commits; 2 after them). Just before, it writes to PIZZASTORE_KILL_RECORD
// the balance and the store's pads as the game showed them when the frame
// began ("begun") and as it shows them now ("now").
struct KillPlan {
    std::int64_t frame = -1;
    int stage = 0;
    std::string record;
    headless::GameHooks::Section store;
    nlohmann::ordered_json begun;
};

KillPlan& Plan() {
    static KillPlan plan;
    return plan;
}

nlohmann::ordered_json Shown() {
    KillPlan& p = Plan();
    return {{"coins", platform::KeyValueStore::LoadFloat("player_coins", 0.f)},
            {"store", p.store ? p.store(engine::World::Current()) : nullptr}};
}

void KillAtFrame(int stage) {
    KillPlan& p = Plan();
    const std::int64_t frame = engine::World::Current().GetClock().frameCount;
    if (stage < 0 || frame < p.frame || (frame == p.frame && stage < p.stage)) {
        if (stage < 0 && frame >= p.frame) p.begun = Shown();
        return;
    }
    if (!p.record.empty()) {
        const nlohmann::ordered_json r{
            {"frame", frame}, {"stage", stage}, {"begun", p.begun}, {"now", Shown()}};
        std::ofstream(p.record, std::ios::binary | std::ios::trunc) << r.dump();
    }
    std::raise(SIGKILL);
}

void ArmKill(const headless::GameHooks& hooks) {
    const char* frame = std::getenv("PIZZASTORE_KILL_AT_FRAME");
    if (!frame || !*frame) return;
    KillPlan& p = Plan();
    p.frame = std::strtoll(frame, nullptr, 10);
    if (const char* stage = std::getenv("PIZZASTORE_KILL_STAGE")) p.stage = std::atoi(stage);
    if (const char* record = std::getenv("PIZZASTORE_KILL_RECORD")) p.record = record;
    p.store = hooks.store;
    engine::SqliteKv::SetCommitHook(&KillAtFrame);
}

constexpr const char* kFooter =
    R"(Script commands (one a line, # starts a comment, times in seconds of game time):
  wait T                 run T seconds with the current input
  stick X Y | stick off  hold the joystick at (X, Y) or release it
  walk-to TARGET [T]     walk the player to station:N, station:N/CHILD, name:OBJECT
                         or point:start|desk|exit|bin; fails after T s (default 20)
  tap [X Y], hold T [X Y]  press and release the pointer; hold it for T seconds
  click BUTTON           press the button of that object name
  show PANEL             open the panel of that type name (NextLevelUI)
  pause, resume, quit    the app goes to the background, comes back, quits
  ad reward|close|fail|unready   how the next rewarded ad ends
  appopen fill|nofill|close [T], appopen fail   how the next app-open load or show goes
  remote KEY VALUE       a remote-configuration value for the next fetch
  set KEY VALUE          write a stored setting (before game time runs)
  dump FILE              write a snapshot now
  expect PATH OP VALUE   check the snapshot (JSON pointer; == != < <= > >= ~)
Exit codes: 0 ok, 1 a failed expect or walk-to, 2 bad input or an unusable
data folder or content; 128 + N when signal N (SIGINT, SIGTERM) stopped it
(the game quits and saves first).
Data folder: )";

// The footer's last lines name the folders and the binary of this run.
std::string FooterEnd() {
    return "\n  (--data-dir DIR for another; one game at a time per folder)\n"
           "Content: " +
           engine::Resources::ContentDir().string() +
           "\n  ($PIZZASTORE_CONTENT, else share/pizzastore/content beside an installed\n"
           "  binary, else the source tree's content/ folder)\n"
           "This binary: " +
           ThisBinary().string() +
           "\n  (./scripts/play builds build/release/pizzastore; cmake --install puts it\n"
           "  in PREFIX/bin/pizzastore)\n"
           "The script language and the snapshot are described in docs/headless.md.";
}

struct Options {
    bool headless = false;
    WindowModeOptions window;
    std::optional<double> seconds;
    std::uint32_t seed = 1;
    std::string dataDir;
    bool fresh = false;
    bool keep = false;
    std::string scriptPath;
    std::string dumpPath;
    bool verbose = false;
};

int Fail(const std::string& message) {
    std::fprintf(stderr, "pizzastore: %s\n", message.c_str());
    return headless::kExitBadInput;
}

std::optional<std::string> ReadScript(const std::string& path, std::string* error) {
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (ec || !std::filesystem::exists(status)) {
        *error = "cannot read script \"" + path + "\": no such file";
        return std::nullopt;
    }
    if (!std::filesystem::is_regular_file(status)) {
        *error = "cannot read script \"" + path + "\": not a regular file";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    if (!in || in.bad()) {
        *error = "cannot read script \"" + path + "\"";
        return std::nullopt;
    }
    return text.str();
}

// Tried before the first frame, so a bad path does not cost a whole run. A
// file that was not there is removed again.
std::optional<std::string> CheckDumpPath(const std::string& path) {
    std::error_code ec;
    const bool existed = std::filesystem::exists(path, ec);
    if (std::filesystem::is_directory(path, ec))
        return "cannot write the snapshot to \"" + path + "\": it is a folder";
    std::ofstream probe(path, std::ios::binary | std::ios::app);
    if (!probe) return "cannot write the snapshot to \"" + path + "\"";
    probe.close();
    if (!existed) std::filesystem::remove(path, ec);
    return std::nullopt;
}

// The --seconds and --seed texts, checked here so errors are short and
// name the rule rather than the type's limits.
std::optional<std::string> ParseNumbers(const std::string& secondsText, const std::string& seedText,
                                        Options& o) {
    if (!secondsText.empty()) {
        auto v = headless::ParseNumber(secondsText);
        if (!v || *v < 0 || *v > headless::kMaxSeconds)
            return "--seconds: \"" + secondsText + "\" is not a number of seconds from 0 to 1e9";
        o.seconds = *v;
    }
    if (!seedText.empty()) {
        std::uint32_t seed = 0;
        auto [end, ec] = std::from_chars(seedText.data(), seedText.data() + seedText.size(), seed);
        if (ec != std::errc() || end != seedText.data() + seedText.size())
            return "--seed: \"" + seedText + "\" is not a whole number from 0 to 4294967295";
        o.seed = seed;
    }
    return std::nullopt;
}

// The options, or the exit code when the run ends here (help, bad options).
std::variant<Options, int> ParseCommandLine(int argc, char** argv) {
    Options o;
    std::string secondsText, seedText;
    CLI::App app{"pizzastore: an idle-arcade pizza restaurant"};
    app.add_flag("--headless", o.headless, "Run without a window on a fixed 0.02 s step");
    app.add_option("--seconds", secondsText,
                   "Game time to run in all, in seconds (default 10 without a script; with one, "
                   "the run goes on after it until this much time has passed)");
    app.add_option("--seed", seedText, "Seed of the random numbers (default 1)");
    auto* dirOption = app.add_option(
        "--data-dir", o.dataDir,
        "Folder of the stores, settings, analytics log and remote configuration (default below)");
    app.add_flag("--fresh", o.fresh, "Use a fresh temporary data folder, removed at the end")
        ->excludes(dirOption);
    app.add_flag("--keep", o.keep, "Keep the --fresh folder and print where it is");
    app.add_option("--script", o.scriptPath, "Script of input and checks to play (see below)");
    app.add_option("--dump", o.dumpPath, "Write a JSON snapshot here at the end of the run");
    app.add_flag("--verbose", o.verbose, "Echo the game's log to standard error");
    AddWindowOptions(app, o.window);
    app.footer(std::string(kFooter) + engine::DataDir().string() + FooterEnd());
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        return Fail(std::string(e.what()) + " (see --help)");
    }
    if (auto bad = ParseNumbers(secondsText, seedText, o)) return Fail(*bad);
    return o;
}

// Opens the stores of `dir`; the first error the stores log when one fails.
std::optional<std::string> OpenStores(const std::string& dir) {
    std::string why;
    engine::SetDataDir(dir);
    if (RunNotingProblem(
            [&] { return engine::Prefs::Open(dir) && platform::KeyValueStore::Open(dir); }, &why))
        return std::nullopt;
    return "cannot open the stores in the data folder " + dir + (why.empty() ? "" : ": " + why);
}

// Headless or in a window: the same checks, data folder, runner and quit path.
int Run(Options o) {
    headless::Script script;
    if (!o.scriptPath.empty()) {
        std::string error;
        auto text = ReadScript(o.scriptPath, &error);
        if (!text) return Fail(error);
        auto parsed = headless::ParseScript(*text);
        if (auto* bad = std::get_if<headless::ParseError>(&parsed))
            return Fail(o.scriptPath + ": line " + std::to_string(bad->line) + ": " + bad->message);
        script = std::move(std::get<headless::Script>(parsed));
    } else if (!o.seconds && o.headless) {
        o.seconds = 10.0;
    }
    if (!o.dumpPath.empty())
        if (auto bad = CheckDumpPath(o.dumpPath)) return Fail(*bad);
    if (auto bad = CheckContent()) return Fail(*bad);

    std::optional<headless::FreshDir> freshDir;
    if (o.fresh) {
        std::string error;
        freshDir = headless::FreshDir::Make("pizzastore-", &error);
        if (!freshDir) return Fail(error);
        o.dataDir = freshDir->path().string();
        if (o.keep) {
            freshDir->Keep();
            std::fprintf(stderr, "pizzastore: data folder %s\n", o.dataDir.c_str());
        }
    } else if (o.dataDir.empty()) {
        o.dataDir = engine::DataDir().string();
    }
    std::string error;
    std::optional<DataFolderLock> lock = DataFolderLock::Take(o.dataDir, &error);
    if (!lock) return Fail(error);

    headless::RunResult result;
    std::int64_t frames = 0;
    double gameTime = 0;
    {
        engine::World world;
        headless::GameHooks hooks;
        headless::AddSdkHooks(hooks);
        AddGameHooks(hooks);
        headless::RunOptions options;
        options.seed = o.seed;
        options.seconds = o.seconds;
        options.dataDir = o.dataDir;
        options.stopSignal = StopSignal();
        // Open play in a window goes on after the script until the player quits.
        options.quitAtEnd = o.headless || o.seconds.has_value();
        if (!o.dumpPath.empty()) options.dumpFile = o.dumpPath;
        ArmKill(hooks);
        headless::Runner runner(world, std::move(hooks), options);
        // Opened after the runner so that their complaints reach the snapshot's log.
        if (auto bad = OpenStores(o.dataDir)) {
            engine::Prefs::Close();
            platform::KeyValueStore::Close();
            return Fail(*bad);
        }
        result = o.headless ? runner.Run(script) : RunInWindow(runner, script, o.seconds, o.window);
        frames = world.GetClock().frameCount;
        gameTime = static_cast<double>(frames) * options.step;
    }
    engine::Prefs::Close();
    platform::KeyValueStore::Close();

    const std::string where = o.scriptPath.empty() ? std::string() : o.scriptPath + ": ";
    for (const std::string& m : result.messages)
        std::fprintf(stderr, "pizzastore: %s%s\n", where.c_str(), m.c_str());
    if (result.stoppedBy) {
        std::fprintf(stderr, "pizzastore: stopped by signal %d; the game quit and saved\n",
                     result.stoppedBy);
        return 128 + result.stoppedBy;
    }
    std::printf("pizzastore: %lld frames, %.2f s of game time, exit %d\n",
                static_cast<long long>(frames), gameTime, result.exitCode);
    return result.exitCode;
}

}  // namespace

int main(int argc, char** argv) {
    // First, so a signal at any point takes the quit path.
    InstallStopHandlers();
    UseInstalledContent();
    auto parsed = ParseCommandLine(argc, argv);
    if (const int* code = std::get_if<int>(&parsed)) return *code;
    Options& options = std::get<Options>(parsed);
    // The checks below log through the game's log; only --verbose shows it.
    engine::Log::SetEchoToStderr(options.verbose);
    return Run(std::move(options));
}
