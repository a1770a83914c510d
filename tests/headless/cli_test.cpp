// The executable's edges: what stops a run before its first frame, how a
// run ends (its end, quit, SIGINT, SIGTERM) and what the next run finds, and
// one game per data folder.
#include <gtest/gtest.h>
#include <sys/file.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "headless/FreshDir.h"
#include "headless/Spawn.h"
#include "support/Files.h"

namespace headless_test {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// Found next to this source file, so the tests don't depend on the folder they are started from.
const fs::path kScripts = fs::path(__FILE__).parent_path() / "scripts";

std::string Replace(std::string text, const std::string& from, const std::string& to) {
    // The search goes on behind the inserted text, so a replacement that contains the searched
    // text is not replaced again and the loop ends.
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

void Write(const fs::path& file, const std::string& text) {
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // game is started on it. Binary mode keeps the line ends as written.
    std::ofstream(file, std::ios::binary) << text;
}

class CliTest : public testing::Test {
  protected:
    // The folder is made here and not in a constructor because ASSERT_TRUE needs a void function.
    // If it fails, GoogleTest skips the test body, so Dir() is not reached with an empty tmp.
    void SetUp() override {
        std::string error;
        tmp = headless::FreshDir::Make("cli-test-", &error);
        ASSERT_TRUE(tmp) << error;
    }
    fs::path Dir() const { return tmp->path(); }
    std::optional<headless::FreshDir> tmp;
};

// ---- problems that stop a run before its first frame ----

struct FailCase {
    const char* name;
    std::vector<std::string> args;  // {tmp} is the test's own folder
    std::vector<std::string> env;
    int code;
    // Only a beginning, since the tail of some messages is left out of the table. It may hold
    // {tmp} as well.
    std::string firstLine;  // the start of standard error's first line
};

void PrintTo(const FailCase& c, std::ostream* os) {
    *os << c.name;
}

class CliFailTest : public CliTest, public testing::WithParamInterface<FailCase> {};

TEST_P(CliFailTest, StopsBeforeTheFirstFrameWithOneLine) {
    const FailCase& c = GetParam();
    const std::string t = Dir().string();
    // A plain file where a folder is wanted. It serves two rows: the data folder is this file, or
    // lies beneath it.
    Write(Dir() / "file", "not a folder\n");
    // A folder takes the place of the database file, so the data folder itself is usable and the
    // failure comes only when the stores are opened.
    fs::create_directories(Dir() / "blocked" / "prefs.sqlite");
    fs::create_directory(Dir() / "content");
    // The JSON breaks off inside an array, so the content folder exists but its save can't be
    // parsed.
    Write(Dir() / "content" / "baseGameSave.json", "{ \"dataSave\": [");
    std::vector<std::string> args, env;
    // The test's folder is known only at run time, so the table carries a placeholder that is
    // filled in here for arguments and environment, and below for the expected line.
    for (const std::string& a : c.args) args.push_back(Replace(a, "{tmp}", t));
    for (const std::string& e : c.env) env.push_back(Replace(e, "{tmp}", t));
    Spawned r = RunGame(args, Dir(), env);
    EXPECT_EQ(r.code, c.code) << r.err;
    EXPECT_TRUE(r.FirstErrLine().starts_with(Replace(c.firstLine, "{tmp}", t)))
        << "first line: " << r.FirstErrLine();
    // The exit code alone would not show when the run stopped. The word "frames" in the output
    // would mean that the game had already been running.
    EXPECT_EQ(r.out.find("frames"), std::string::npos) << "a frame ran: " << r.out;
}

// A run that is valid by itself, so when With appends one bad option, that option is the only
// reason to fail. It uses --fresh to stay off any existing data folder.
const std::vector<std::string> kRun = {"--headless", "--fresh", "--seconds", "1"};

std::vector<std::string> With(std::vector<std::string> more) {
    std::vector<std::string> args = kRun;
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// Number rows sit just outside what is accepted: 4294967296 is one more than the largest 32-bit
// unsigned value, and 1e10 is above the limit of 1e9. The words nan and inf need rows of their own
// because common number parsers accept them. The dump rows show that a bad target is reported at
// the start and not after the whole run has been played.
INSTANTIATE_TEST_SUITE_P(
    Table, CliFailTest,
    testing::Values(
        FailCase{"data_dir_is_a_file",
                 {"--headless", "--data-dir", "{tmp}/file"},
                 {},
                 2,
                 "pizzastore: cannot use the data folder {tmp}/file: "},
        FailCase{"data_dir_under_a_file",
                 {"--headless", "--data-dir", "{tmp}/file/store"},
                 {},
                 2,
                 "pizzastore: cannot use the data folder {tmp}/file/store: "},
        FailCase{"stores_cannot_open",
                 {"--headless", "--data-dir", "{tmp}/blocked"},
                 {},
                 2,
                 "pizzastore: cannot open the stores in the data folder {tmp}/blocked: "},
        FailCase{"content_missing",
                 kRun,
                 {"PIZZASTORE_CONTENT={tmp}/nowhere"},
                 2,
                 "pizzastore: no game content: {tmp}/nowhere is not a folder"},
        FailCase{"content_unreadable",
                 kRun,
                 {"PIZZASTORE_CONTENT={tmp}/content"},
                 2,
                 "pizzastore: unusable game content in {tmp}/content: "},
        FailCase{"script_is_a_folder",
                 With({"--script", "{tmp}"}),
                 {},
                 2,
                 "pizzastore: cannot read script \"{tmp}\": not a regular file"},
        FailCase{"script_missing",
                 With({"--script", "{tmp}/none.script"}),
                 {},
                 2,
                 "pizzastore: cannot read script \"{tmp}/none.script\": no such file"},
        FailCase{"seconds_nan",
                 {"--headless", "--fresh", "--seconds", "nan"},
                 {},
                 2,
                 "pizzastore: --seconds: \"nan\" is not a number of seconds from 0 to 1e9"},
        FailCase{"seconds_inf",
                 {"--headless", "--fresh", "--seconds", "inf"},
                 {},
                 2,
                 "pizzastore: --seconds: \"inf\" is not a number"},
        FailCase{"seconds_negative",
                 {"--headless", "--fresh", "--seconds", "-1"},
                 {},
                 2,
                 "pizzastore: --seconds: \"-1\" is not a number"},
        FailCase{"seconds_too_long",
                 {"--headless", "--fresh", "--seconds", "1e10"},
                 {},
                 2,
                 "pizzastore: --seconds: \"1e10\" is not a number"},
        FailCase{"seed_negative",
                 With({"--seed", "-1"}),
                 {},
                 2,
                 "pizzastore: --seed: \"-1\" is not a whole number from 0 to 4294967295"},
        FailCase{"seed_too_big",
                 With({"--seed", "4294967296"}),
                 {},
                 2,
                 "pizzastore: --seed: \"4294967296\" is not a whole number"},
        FailCase{"seed_fraction",
                 With({"--seed", "1.5"}),
                 {},
                 2,
                 "pizzastore: --seed: \"1.5\" is not a whole number"},
        FailCase{"dump_in_a_missing_folder",
                 With({"--dump", "{tmp}/none/out.json"}),
                 {},
                 2,
                 "pizzastore: cannot write the snapshot to \"{tmp}/none/out.json\""},
        FailCase{"dump_is_a_folder",
                 With({"--dump", "{tmp}"}),
                 {},
                 2,
                 "pizzastore: cannot write the snapshot to \"{tmp}\": it is a folder"},
        FailCase{"unknown_option",
                 With({"--frobnicate"}),
                 {},
                 2,
                 "pizzastore: The following argument was not expected: --frobnicate"},
        FailCase{
            "option_without_value", {"--headless", "--seconds"}, {}, 2, "pizzastore: --seconds: "},
        FailCase{"fresh_and_data_dir",
                 {"--headless", "--fresh", "--data-dir", "{tmp}"},
                 {},
                 2,
                 "pizzastore: --data-dir excludes --fresh"}),
    [](const testing::TestParamInfo<FailCase>& info) { return std::string(info.param.name); });

TEST_F(CliTest, AnUnwritableDataFolderStopsTheRun) {
    // Root is not bound by permission bits, so the folder would be writable and the expected
    // failure would not come.
    if (geteuid() == 0) GTEST_SKIP() << "root writes into any folder";
    const fs::path ro = Dir() / "ro";
    fs::create_directory(ro);
    // Read and execute without write: the folder can be entered and listed, but nothing can be
    // created in it.
    fs::permissions(ro, fs::perms::owner_read | fs::perms::owner_exec);
    Spawned r = RunGame({"--headless", "--data-dir", ro.string()}, Dir());
    // Restored before the checks, so that the folder can be cleaned up whatever they find.
    fs::permissions(ro, fs::perms::owner_all);
    EXPECT_EQ(r.code, 2);
    EXPECT_TRUE(r.FirstErrLine().starts_with("pizzastore: cannot use the data folder " +
                                             ro.string() + ": "))
        << r.err;
}

TEST_F(CliTest, HelpNamesTheDataFolderTheBinaryAndTheContentVariable) {
    // Setting the variable makes the printed path predictable on any machine. The folder need not
    // exist, as help only names it.
    Spawned r = RunGame({"--help"}, Dir(), {"XDG_DATA_HOME=/somewhere"});
    EXPECT_EQ(r.code, 0);
    EXPECT_NE(r.out.find("Data folder: /somewhere/pizzastore"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("PIZZASTORE_CONTENT"), std::string::npos);
    // The expected path is made canonical, with symbolic links resolved, to match the form in
    // which the program prints its own location.
    EXPECT_NE(r.out.find("This binary: " + fs::canonical(PIZZASTORE_EXE).string()),
              std::string::npos);
}

// ---- one game per data folder ----

TEST_F(CliTest, ASecondGameOnABusyFolderIsRefused) {
    const fs::path store = Dir() / "store";
    const fs::path ready = Dir() / "ready.json";
    // The dump is the sign that the first game is up and holds the folder. The long wait after it
    // keeps that game alive while the second one tries.
    Write(Dir() / "long.script", "wait 1\ndump " + ready.string() + "\nwait 100000\n");
    Process first(
        PIZZASTORE_EXE,
        {"--headless", "--data-dir", store.string(), "--script", (Dir() / "long.script").string()},
        Dir());
    // Without this wait the second game could get to the folder first, and the wrong one would be
    // refused.
    ASSERT_TRUE(first.WaitForFile(ready, 120));
    Spawned second = RunGame({"--headless", "--data-dir", store.string()}, Dir());
    EXPECT_EQ(second.code, 2);
    // The whole line is compared, including the first game's process id. That id has to be read
    // before Wait, which resets it to -1.
    EXPECT_EQ(second.FirstErrLine(), "pizzastore: " + store.string() +
                                         " is in use by another game (pid " +
                                         std::to_string(first.pid()) + ")");
    kill(first.pid(), SIGTERM);
    // Wait returns only after the first process has been reaped, so its hold on the folder is gone
    // before the last run starts.
    EXPECT_EQ(first.Wait().code, 128 + SIGTERM);
    // Free again once the first has gone.
    EXPECT_EQ(RunGame({"--headless", "--data-dir", store.string(), "--seconds", "0.1"}, Dir()).code,
              0);
}

// ---- however a run ends, the next one finds what it earned ----

struct EndCase {
    const char* name;
    std::string ending;  // added to the script; READY is a file to wait for
    std::vector<std::string> args;
    // A row with a signal needs an ending that writes READY, otherwise the test waits for a file
    // that never appears.
    int signal;  // sent once READY is written; 0 for none
    int code;
};

void PrintTo(const EndCase& c, std::ostream* os) {
    *os << c.name;
}

class CliEndTest : public CliTest, public testing::WithParamInterface<EndCase> {
  protected:
    // Runs `base` with the case's ending; returns its final snapshot.
    Json RunEnding(const std::string& base, const std::vector<std::string>& dirArgs) {
        const EndCase& c = GetParam();
        const fs::path ready = Dir() / "ready.json";
        const fs::path final = Dir() / "final.json";
        const fs::path script = Dir() / "run.script";
        // The ending follows the shared base script, so the rows play the same game and differ
        // only in how it stops.
        Write(script, base + Replace(c.ending, "READY", ready.string()));
        std::vector<std::string> args = {"--headless", "--script", script.string(), "--dump",
                                         final.string()};
        args.insert(args.end(), dirArgs.begin(), dirArgs.end());
        args.insert(args.end(), c.args.begin(), c.args.end());
        // Temporary folders of the game land inside the test's own folder, where a leftover from
        // --fresh can be seen.
        Process run(PIZZASTORE_EXE, args, Dir(), {"TMPDIR=" + (Dir() / "tmp").string()});
        if (c.signal) {
            // The signal is sent only after the snapshot is complete, so it hits a game in play
            // and not one still starting. EXPECT is used because ASSERT can't be used in a
            // function that returns a value.
            EXPECT_TRUE(run.WaitForFile(ready, 120));
            kill(run.pid(), c.signal);
        }
        Spawned r = run.Wait();
        EXPECT_EQ(r.code, c.code) << r.err;
        // With exceptions turned off, a missing or broken snapshot gives a discarded value. The
        // caller that needs the content checks for that.
        return Json::parse(testing_support::ReadAll(final), nullptr, false);
    }
};

// Three runs share one data folder: the first prepares it, the second plays and ends in the row's
// way, and the third only loads and dumps. What the second run showed last must be what the third
// run starts with.
TEST_P(CliEndTest, TheNextRunKeepsAHalfPaidPadAndTheServedCount) {
    const fs::path store = Dir() / "store";
    const std::vector<std::string> dirArgs = {"--data-dir", store.string()};
    fs::create_directory(Dir() / "tmp");
    ASSERT_EQ(RunGame({"--headless", "--data-dir", store.string(), "--script",
                       (kScripts / "keep_setup.script").string()},
                      Dir())
                  .code,
              0);
    Json before = RunEnding(testing_support::ReadAll(kScripts / "keep_run.script"), dirArgs);
    // Indexing a discarded value below would not give a usable result, so the test stops here when
    // there is no snapshot.
    ASSERT_FALSE(before.is_discarded());
    const int served = before["store"]["served"];
    const double left = before["store"]["stations"][3]["priceLeft"];
    ASSERT_GE(served, 1);
    // The price left must lie strictly between 0 and 250. At 0 the pad would be bought and at 250
    // untouched, and neither would show that a part payment is kept.
    ASSERT_GT(left, 0.0);
    ASSERT_LT(left, 250.0) << "the pad took no coins";

    const fs::path after = Dir() / "after.json";
    // Past the loading screen, so that the store is there to look at.
    ASSERT_EQ(RunGame({"--headless", "--data-dir", store.string(), "--seconds", "1.5", "--dump",
                       after.string()},
                      Dir())
                  .code,
              0);
    Json next = Json::parse(testing_support::ReadAll(after));
    // Compared for equality, so this short run must not serve anyone itself, and the remaining
    // price must come back from storage without any rounding.
    EXPECT_EQ(next["store"]["served"], served);
    EXPECT_EQ(next["store"]["stations"][3]["priceLeft"], left);
}

TEST_P(CliEndTest, AFreshFolderIsRemoved) {
    const fs::path tmpDir = Dir() / "tmp";
    // Has to exist before the run, because RunEnding names it as TMPDIR but doesn't create it.
    fs::create_directory(tmpDir);
    RunEnding("wait 1\n", {"--fresh"});
    // The message is evaluated only on failure, when there is at least one entry. Dereferencing
    // the iterator of an empty folder would not be valid.
    EXPECT_TRUE(fs::is_empty(tmpDir)) << fs::directory_iterator(tmpDir)->path();
}

// READY is written first and the wait is far longer than the test's own limit, so only the signal
// can end such a run in time.
constexpr const char* kLong = "dump READY\nwait 100000\n";

// The first three rows end by themselves with code 0. The signal rows report 128 plus the signal
// number, 130 for SIGINT and 143 for SIGTERM, and must still leave the same stored progress and
// remove the fresh folder.
INSTANTIATE_TEST_SUITE_P(Table, CliEndTest,
                         testing::Values(EndCase{"script_end", "", {}, 0, 0},
                                         EndCase{"seconds_reached", "", {"--seconds", "40"}, 0, 0},
                                         EndCase{"quit", "quit\n", {}, 0, 0},
                                         EndCase{"sigint", kLong, {}, SIGINT, 128 + SIGINT},
                                         EndCase{"sigterm", kLong, {}, SIGTERM, 128 + SIGTERM}),
                         [](const testing::TestParamInfo<EndCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace headless_test
