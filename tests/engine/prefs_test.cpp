/*
 * Checks that the Prefs store keeps strings and integers across a close and reopen, and that it
 * reports trouble through return values and log lines. Prefs is reached through static calls, so
 * an open store outlives the fixture object; the fixture therefore gives each test a fresh
 * temporary folder and closes the store afterwards. Opening is left to the test, since some must
 * prepare the folder first or use no file. A LogCapture is created just before the steps whose log
 * lines are to be counted.
 */
#include "engine/Prefs.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "engine/Log.h"
#include "engine/Sqlite.h"
#include "support/Files.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

using testing_support::ReadAll;

class PrefsTest : public testing::Test {
  protected:
    void SetUp() override {
        root_ = testing_support::MakeTempDir("prefstest");
        ASSERT_FALSE(root_.empty());
        dir_ = root_ / "data";
        Log::SetEchoToStderr(false);
    }
    // Closes the store before deleting the folder that holds its file. Write permission is put
    // back because the read-only test can stop early and leave a folder whose entries cannot be
    // removed. The error_code overloads keep this from throwing when the data folder was not made,
    // as in the in-memory test.
    void TearDown() override {
        Prefs::Close();
        Log::SetEchoToStderr(true);
        std::error_code ec;
        fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(root_, ec);
    }
    // An ASSERT that fails here ends only this helper; the calling test goes on with the failure
    // recorded.
    void Reopen() {
        Prefs::Close();
        ASSERT_TRUE(Prefs::Open(dir_));
    }

    fs::path root_, dir_;
};

TEST_F(PrefsTest, ValuesSurviveAReopen) {
    ASSERT_TRUE(Prefs::Open(dir_));  // also makes the directory
    EXPECT_EQ(Prefs::File(), dir_ / "prefs.sqlite");
    EXPECT_TRUE(Prefs::SetString("GameSave", R"({"coins":250})"));
    EXPECT_TRUE(Prefs::SetInt("version_code_game", 7));
    EXPECT_TRUE(Prefs::SetInt("negative", -42));
    EXPECT_TRUE(Prefs::SetString("temp", "x"));
    EXPECT_TRUE(Prefs::DeleteKey("temp"));
    EXPECT_TRUE(Prefs::Flush());

    LogCapture log;
    Reopen();
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(Prefs::GetString("GameSave"), R"({"coins":250})");
    EXPECT_EQ(Prefs::GetInt("version_code_game", 0), 7);
    EXPECT_EQ(Prefs::GetInt("negative", 0), -42);
    EXPECT_FALSE(Prefs::HasKey("temp"));
    // Keys come back in byte order, not in the order written: the capital G sorts before n and v.
    EXPECT_EQ(Prefs::Keys(),
              (std::vector<std::string>{"GameSave", "negative", "version_code_game"}));
}

TEST_F(PrefsTest, KeyNeverWrittenGivesTheDefaultAndWritesNothing) {
    ASSERT_TRUE(Prefs::Open(dir_));
    EXPECT_EQ(Prefs::GetString("GameSave"), "");
    EXPECT_EQ(Prefs::GetString("GameSave", "none"), "none");
    EXPECT_EQ(Prefs::GetInt("version_code_game", 3), 3);
    EXPECT_FALSE(Prefs::HasKey("GameSave"));
    // Reading again from the file shows that handing out a default did not store it.
    Reopen();
    EXPECT_TRUE(Prefs::Keys().empty());
}

TEST_F(PrefsTest, VietnameseTextRoundTrips) {
    const std::string text = "gameSave bị null, backup thành công — Tiệm bánh ngon 🍕";
    ASSERT_TRUE(Prefs::Open(dir_));
    ASSERT_TRUE(Prefs::SetString("tên", text));
    Reopen();
    EXPECT_EQ(Prefs::GetString("tên"), text);
}

TEST_F(PrefsTest, DamagedFileIsKeptAsideAndTheStoreStartsEmpty) {
    fs::create_directories(dir_);
    const fs::path file = dir_ / "prefs.sqlite";
    const std::string garbage = "\x7f\x01 this was never a preference file \xfe\xff";
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before Open looks at it.
    std::ofstream(file, std::ios::binary) << garbage;

    LogCapture log;
    EXPECT_TRUE(Prefs::Open(dir_));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Count(LogLevel::Error, file.string()), 1u);
    EXPECT_EQ(ReadAll(dir_ / "prefs.sqlite.damaged-1"), garbage);
    EXPECT_TRUE(Prefs::Keys().empty());
    EXPECT_EQ(Prefs::GetString("GameSave", "fallback"), "fallback");

    EXPECT_TRUE(Prefs::SetString("GameSave", "{}"));
    Reopen();
    EXPECT_EQ(Prefs::GetString("GameSave"), "{}");
    // Still the single line from the first open: the replacement file loads without a complaint.
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(PrefsTest, WriteInReadOnlyDirectoryFailsAndKeepsTheOldValue) {
    ASSERT_TRUE(Prefs::Open(dir_));
    ASSERT_TRUE(Prefs::SetString("GameSave", "old"));
    Reopen();

    fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
    Reopen();
    // Root ignores permissions: its write fails as a full disk would.
    if (access(dir_.c_str(), W_OK) == 0) SqliteKv::FailWritesForTest(1);

    // Starts after the reopen, so only the failing write is counted. Flush reports the failure
    // too, but adds no second line.
    LogCapture log;
    EXPECT_FALSE(Prefs::SetString("GameSave", "new"));
    EXPECT_FALSE(Prefs::Flush());
    EXPECT_EQ(log.Count(LogLevel::Error, "GameSave"), 1u);
    EXPECT_EQ(log.Lines().size(), 1u);
    // The rejected value must not show up in reads either, even before the store is reopened.
    EXPECT_EQ(Prefs::GetString("GameSave"), "old");

    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add);
    Reopen();
    EXPECT_EQ(Prefs::GetString("GameSave"), "old");
    EXPECT_TRUE(Prefs::SetString("GameSave", "new"));
    EXPECT_TRUE(Prefs::Flush());
}

TEST_F(PrefsTest, UseBeforeOpenWarnsOnceAndKeepsValuesInMemory) {
    Prefs::Close();
    LogCapture log;
    EXPECT_TRUE(Prefs::SetInt("a", 1));
    EXPECT_EQ(Prefs::GetInt("a", 0), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "Prefs::Open"), 1u);
    EXPECT_TRUE(Prefs::File().empty());
}

TEST_F(PrefsTest, ValueOfTheOtherTypeReadsAsDefaultWithOneWarning) {
    Prefs::OpenInMemory();
    Prefs::SetInt("count", 5);
    Prefs::SetString("name", "12abc");
    Prefs::SetString("digits", "12");

    LogCapture log;
    // Nine mismatched reads give three warnings, one for each key.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Prefs::GetString("count", "d"), "d");
        EXPECT_EQ(Prefs::GetInt("name", -1), -1);
        EXPECT_EQ(Prefs::GetInt("digits", -1),
                  -1);  // a string is not a number, even if it looks like one
    }
    EXPECT_EQ(log.Count(LogLevel::Warning), 3u);
    EXPECT_EQ(log.Count(LogLevel::Warning, "'count'"), 1u);
    EXPECT_EQ(Prefs::GetInt("count", 0), 5);
}

}  // namespace
}  // namespace engine
