/*
 * Exercises a typed key-value store, kept in one SQLite file, through its static functions. The
 * store is one process-wide state: Open or OpenInMemory selects where values go, and Close must
 * run before another test starts. Reopening the same folder stands in for a restart of the
 * program, so that checks after it see what reached the disk. Log lines are counted throughout,
 * because each kind of misuse must be reported once and normal use not at all.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <limits>

#include "engine/Log.h"
#include "platform/KeyValueStore.h"
#include "support/Files.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using engine::LogCapture;
using engine::LogLevel;

using testing_support::ReadAll;

class KeyValueStoreTest : public testing::Test {
  protected:
    void SetUp() override {
        root_ = testing_support::MakeTempDir("kvstoretest");
        // A fatal failure here skips the test body, though TearDown still runs.
        ASSERT_FALSE(root_.empty());
        dir_ = root_ / "data";
        engine::Log::SetEchoToStderr(false);
    }
    void TearDown() override {
        // Closed before the folder is removed, so that no open database remains on deleted files
        // or leaks into the next test.
        KeyValueStore::Close();
        engine::Log::SetEchoToStderr(true);
        // The overload taking an error code does not throw when the clean-up fails.
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    // Drops what is held in memory, so later loads have to come from the file.
    void Reopen() {
        KeyValueStore::Close();
        ASSERT_TRUE(KeyValueStore::Open(dir_));
    }

    fs::path root_, dir_;
};

TEST_F(KeyValueStoreTest, NeverWrittenKeysGiveTheDefaultAndWriteNothing) {
    ASSERT_TRUE(KeyValueStore::Open(dir_));
    EXPECT_EQ(KeyValueStore::File(), dir_ / "save.sqlite");
    LogCapture log;
    EXPECT_TRUE(KeyValueStore::LoadBool("joystick_setting", true));
    EXPECT_FALSE(KeyValueStore::LoadBool("is_fight", false));
    EXPECT_EQ(KeyValueStore::LoadInt("level_price", 1), 1);
    EXPECT_EQ(KeyValueStore::LoadFloat("player_coins", 200.f), 200.f);
    EXPECT_FALSE(KeyValueStore::HasKey("player_coins"));
    EXPECT_TRUE(log.Lines().empty());
    Reopen();
    // Loading with a default must not store that default; otherwise the keys read above would
    // appear here.
    EXPECT_TRUE(KeyValueStore::Keys().empty());
}

TEST_F(KeyValueStoreTest, SavedValuesSurviveAReopen) {
    ASSERT_TRUE(KeyValueStore::Open(dir_));
    EXPECT_TRUE(KeyValueStore::SaveBool("have_thief", true));
    EXPECT_TRUE(KeyValueStore::SaveBool("show_inter", false));
    EXPECT_TRUE(KeyValueStore::SaveInt("current_level", 1));
    EXPECT_TRUE(KeyValueStore::SaveInt("negative", -7));
    EXPECT_TRUE(KeyValueStore::SaveFloat("player_coins", 250.5f));
    EXPECT_TRUE(KeyValueStore::SaveInt("current_level", 2));  // overwrite
    EXPECT_TRUE(KeyValueStore::SaveInt("temp", 3));
    EXPECT_TRUE(KeyValueStore::DeleteKey("temp"));

    LogCapture log;
    Reopen();
    EXPECT_TRUE(KeyValueStore::LoadBool("have_thief", false));
    EXPECT_FALSE(KeyValueStore::LoadBool("show_inter", true));
    EXPECT_EQ(KeyValueStore::LoadInt("current_level", 0), 2);
    EXPECT_EQ(KeyValueStore::LoadInt("negative", 0), -7);
    EXPECT_EQ(KeyValueStore::LoadFloat("player_coins", 0.f), 250.5f);
    EXPECT_FALSE(KeyValueStore::HasKey("temp"));
    // The keys come back in alphabetical order, not in the order of saving, and without the
    // deleted one.
    EXPECT_EQ(KeyValueStore::Keys(),
              (std::vector<std::string>{"current_level", "have_thief", "negative", "player_coins",
                                        "show_inter"}));
    EXPECT_TRUE(log.Lines().empty());

    EXPECT_TRUE(KeyValueStore::DeleteAll());
    Reopen();
    EXPECT_TRUE(KeyValueStore::Keys().empty());
}

TEST_F(KeyValueStoreTest, KeptApartFromTheStringPreferencesFile) {
    ASSERT_TRUE(KeyValueStore::Open(dir_));
    KeyValueStore::SaveInt("current_level", 1);
    EXPECT_TRUE(fs::exists(dir_ / "save.sqlite"));
    // Saving here must not create the file of the other, string-valued store in the same folder.
    EXPECT_FALSE(fs::exists(dir_ / "prefs.sqlite"));
}

TEST_F(KeyValueStoreTest, WrongTypedValueReadsAsDefaultWithOneWarningPerKey) {
    KeyValueStore::OpenInMemory();
    KeyValueStore::SaveFloat("player_coins", 250.f);
    KeyValueStore::SaveBool("tutorial", true);

    LogCapture log;
    // Three rounds over two keys make six mismatched reads, yet only two warnings may result, one
    // for each key.
    for (int i = 0; i < 3; ++i) {
        // The defaults differ from the stored values, so a silent conversion of 250.0 to 250 would
        // be caught.
        EXPECT_EQ(KeyValueStore::LoadInt("player_coins", 200), 200);
        EXPECT_EQ(KeyValueStore::LoadFloat("tutorial", -1.f), -1.f);
    }
    ASSERT_EQ(log.Count(LogLevel::Warning), 2u);
    EXPECT_EQ(log.Count(LogLevel::Warning, "'player_coins' holds float"), 1u);
    EXPECT_EQ(log.Count(LogLevel::Warning, "expected int"), 1u);
    EXPECT_EQ(log.Count(LogLevel::Warning, "'tutorial' holds bool"), 1u);
    EXPECT_EQ(log.Count(LogLevel::Warning, "expected float"), 1u);
    // The stored values are untouched.
    EXPECT_EQ(KeyValueStore::LoadFloat("player_coins", 0.f), 250.f);
    EXPECT_TRUE(KeyValueStore::LoadBool("tutorial", false));
}

TEST_F(KeyValueStoreTest, FloatsRoundTripBitForBit) {
    // Chosen to break lossy storage: 0.1 and 1/3 have no exact short decimal, and around 2^24 the
    // neighbours are 16777215 and 16777218, which rounding to a few digits would merge. The
    // smallest denormal, negative zero and infinity cover the edges of the format.
    const float values[] = {0.1f,
                            1e-7f,
                            16777216.f,
                            16777218.f,  // next float after 2^24
                            std::nextafter(16777216.f, 0.f),
                            -250.75f,
                            -0.f,
                            1.f / 3.f,
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::infinity()};
    ASSERT_TRUE(KeyValueStore::Open(dir_));
    for (std::size_t i = 0; i < std::size(values); ++i)
        ASSERT_TRUE(KeyValueStore::SaveFloat("f" + std::to_string(i), values[i]));
    Reopen();
    for (std::size_t i = 0; i < std::size(values); ++i) {
        // The default 42 is not among the values, so a key that was lost cannot pass.
        float back = KeyValueStore::LoadFloat("f" + std::to_string(i), 42.f);
        // Compares bits because -0.f == 0.f is true, and a lost sign would go unnoticed.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(back), std::bit_cast<std::uint32_t>(values[i]))
            << "value " << values[i];
    }
}

TEST_F(KeyValueStoreTest, DamagedFileReadsAsDefaultsAndIsKeptAside) {
    fs::create_directories(dir_);
    const fs::path file = dir_ / "save.sqlite";
    const std::string garbage = "\x13\x37 not a save store at all \xff\xfe";
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // Open reads the file.
    std::ofstream(file, std::ios::binary) << garbage;

    LogCapture log;
    EXPECT_TRUE(KeyValueStore::Open(dir_));
    EXPECT_EQ(log.Count(LogLevel::Error, file.string()), 1u);
    EXPECT_EQ(log.Lines().size(), 1u);
    // The damaged file is moved aside byte for byte under a numbered name, which leaves the
    // original name free for a new store.
    EXPECT_EQ(ReadAll(dir_ / "save.sqlite.damaged-1"), garbage);
    EXPECT_EQ(KeyValueStore::LoadFloat("player_coins", 200.f), 200.f);
    EXPECT_EQ(KeyValueStore::LoadInt("current_level", 0), 0);

    EXPECT_TRUE(KeyValueStore::SaveFloat("player_coins", 250.f));
    Reopen();
    EXPECT_EQ(KeyValueStore::LoadFloat("player_coins", 0.f), 250.f);
    // Still the one line from the first Open: the replacement file opens without complaint.
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(KeyValueStoreTest, UseBeforeOpenWarnsOnceAndKeepsValuesInMemory) {
    // Makes the starting state certain, since the store is static and outlives any single test.
    KeyValueStore::Close();
    LogCapture log;
    EXPECT_TRUE(KeyValueStore::SaveInt("current_level", 1));
    EXPECT_EQ(KeyValueStore::LoadInt("current_level", 0), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "KeyValueStore::Open"), 1u);
    EXPECT_EQ(log.Lines().size(), 1u);
    // An empty path tells that the values live in memory and have no file behind them.
    EXPECT_TRUE(KeyValueStore::File().empty());
}

}  // namespace
}  // namespace platform
