/*
 * Checks that what Storage returns stays in step with the key-value store beneath it, whoever
 * changed that store. Storage's accessors are static overloads: no argument reads, one argument
 * writes. One fixture runs on an in-memory store, the other on a file in a temporary directory, so
 * that a case can close it, alter it through a second connection and reopen it. The open store is
 * shared by the whole process, which is why both fixtures open it in SetUp and close it in
 * TearDown.
 */
#include "data/Storage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <string>

#include "engine/Log.h"
#include "engine/Sqlite.h"
#include "platform/KeyValueStore.h"
#include "support/Files.h"

namespace {

class StorageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::SetEchoToStderr(false);
        platform::KeyValueStore::OpenInMemory();
    }
    void TearDown() override { platform::KeyValueStore::Close(); }
};

TEST_F(StorageTest, FreshDeviceReadsTheDefaultsAndWritesNothing) {
    EXPECT_EQ(Storage::CurrentLevel(), 0);
    EXPECT_EQ(Storage::CurrentTut(), 0);
    EXPECT_TRUE(Storage::Tutorial());
    EXPECT_TRUE(Storage::TutorialWin());
    EXPECT_FALSE(Storage::TutorialWater());
    EXPECT_FALSE(Storage::TutorialUpgrade());
    EXPECT_FLOAT_EQ(Storage::PlayerCoins(), 200.f);
    EXPECT_EQ(Storage::PlayerSpeed(), 1);
    EXPECT_EQ(Storage::PlayerPizza(), 1);
    EXPECT_EQ(Storage::LevelPizzaBuild(), 1);
    EXPECT_EQ(Storage::LevelTableEat(), 1);
    EXPECT_EQ(Storage::LevelPrice(), 1);
    EXPECT_TRUE(Storage::MusicSetting());
    EXPECT_TRUE(Storage::VibrateSetting());
    EXPECT_TRUE(Storage::SoundSetting());
    EXPECT_TRUE(Storage::JoystickSetting());
    EXPECT_FALSE(Storage::HaveThief());
    EXPECT_FALSE(Storage::IsMinigame());
    EXPECT_FALSE(Storage::CarTutorial());
    EXPECT_FALSE(Storage::FirstInstall());
    // Reading must not store the default it returns: a getter that saved its fallback would leave
    // a key here.
    EXPECT_TRUE(platform::KeyValueStore::Keys().empty());
}

TEST_F(StorageTest, WritesAreReadBackAtOnceUnderTheirExactKeys) {
    Storage::PlayerCoins(250.5f);
    Storage::CurrentLevel(1);
    Storage::HaveThief(true);
    EXPECT_FLOAT_EQ(Storage::PlayerCoins(), 250.5f);
    // The fallbacks in these three loads differ from the written values, so a missing or misnamed
    // key fails instead of passing by luck.
    EXPECT_FLOAT_EQ(platform::KeyValueStore::LoadFloat("player_coins", 0.f), 250.5f);
    EXPECT_EQ(platform::KeyValueStore::LoadInt("current_level", -1), 1);
    EXPECT_TRUE(platform::KeyValueStore::LoadBool("have_thief", false));
}

TEST_F(StorageTest, KeyTableHasEveryKeyOnceInDeclarationOrder) {
    const auto& keys = Storage::Keys();
    ASSERT_FALSE(keys.empty());
    EXPECT_EQ(keys.front().key, "current_level");
    EXPECT_EQ(keys.back().key, "first_install");
    // Compares each pair once, so a key text pasted into two entries is caught even when they are
    // far apart.
    for (std::size_t i = 0; i < keys.size(); ++i)
        for (std::size_t j = i + 1; j < keys.size(); ++j) EXPECT_NE(keys[i].key, keys[j].key);
    EXPECT_EQ(Storage::IS_FIGHT, "is_fight");
    // The stored text need not resemble the constant's name. Saved values are found by this text,
    // so changing it would lose them.
    EXPECT_EQ(Storage::PLAYER_INDEX_PIZZA_LEVEL, "pizza_player");
}

// A getter keeps what it read; each way a value can change under it must be
// seen by the very next read.
struct WritePath {
    const char* name;
    // In each row this is the opposite of `after`, so a getter that went on returning its kept
    // value could not pass.
    bool before;  // stored through the setter before the first read
    // A plain function pointer, so the lambdas below cannot capture; the store's directory reaches
    // them as the argument.
    void (*write)(const std::filesystem::path& dir);
    bool after;
};

void PrintTo(const WritePath& w, std::ostream* os) {
    *os << w.name;
}

class StoredReadTest : public testing::TestWithParam<WritePath> {
  protected:
    void SetUp() override {
        engine::Log::SetEchoToStderr(false);
        // The frame and write-failure switches are static and would outlive a test, so they are
        // reset both before and after it.
        engine::SqliteKv::ResetForTest();
        dir_ = testing_support::MakeTempDir("storage-read");
        ASSERT_FALSE(dir_.empty());
        ASSERT_TRUE(platform::KeyValueStore::Open(dir_));
    }
    void TearDown() override {
        // The store has to let go of its file before the directory is deleted.
        platform::KeyValueStore::Close();
        engine::SqliteKv::ResetForTest();
        std::filesystem::remove_all(dir_);
    }
    std::filesystem::path dir_;
};

TEST_P(StoredReadTest, SeesTheWriteAtOnce) {
    const WritePath& w = GetParam();
    // The setter's result reports whether the write worked, not the value: it must be true for
    // `before` = false as well. The read after it gives the getter something to keep.
    ASSERT_TRUE(Storage::IsMinigame(w.before));
    ASSERT_EQ(Storage::IsMinigame(), w.before);
    w.write(dir_);
    EXPECT_EQ(Storage::IsMinigame(), w.after);
    // The second read catches a getter that answers correctly while refreshing but keeps the wrong
    // value.
    EXPECT_EQ(Storage::IsMinigame(), w.after);
}

// StoreWrongType puts the int 1 under a bool key and expects false, the default: a value of
// another type is not converted.
INSTANTIATE_TEST_SUITE_P(
    Paths, StoredReadTest,
    testing::Values(
        WritePath{"Setter", false, [](const auto&) { Storage::IsMinigame(true); }, true},
        WritePath{"StoreSave", true,
                  [](const auto&) { platform::KeyValueStore::SaveBool("is_fight", false); }, false},
        WritePath{"StoreWrongType", true,
                  [](const auto&) { platform::KeyValueStore::SaveInt("is_fight", 1); }, false},
        WritePath{"DeleteKey", true,
                  [](const auto&) { platform::KeyValueStore::DeleteKey("is_fight"); }, false},
        WritePath{"DeleteAll", true, [](const auto&) { platform::KeyValueStore::DeleteAll(); },
                  false},
        WritePath{"Relaunch", false,
                  [](const std::filesystem::path& dir) {
                      // Another run changed the file while this one was closed.
                      platform::KeyValueStore::Close();
                      {
                          // Scoped so that this second connection is gone before the store opens
                          // the same file again.
                          engine::SqliteKv other;
                          ASSERT_TRUE(other.Open(dir / "save.sqlite"));
                          ASSERT_TRUE(other.Put("is_fight", "bool", "true"));
                      }
                      ASSERT_TRUE(platform::KeyValueStore::Open(dir));
                  },
                  true},
        // A failed commit keeps the frame's values in memory, to be written
        // again with the next commit.
        WritePath{"FrameCommitFailed", false,
                  [](const auto&) {
                      engine::SqliteKv::BeginFrame();
                      Storage::IsMinigame(true);
                      EXPECT_TRUE(Storage::IsMinigame());
                      // Makes the next write fail, so EndFrame reports false while the value set
                      // inside the frame must still be readable.
                      engine::SqliteKv::FailWritesForTest(1);
                      EXPECT_FALSE(engine::SqliteKv::EndFrame());
                  },
                  true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StorageTest, EveryTypeReadsTheStoresLatestValue) {
    // These first reads make the getters hold the defaults 1 and 200; the saves that follow go
    // round Storage's setters.
    EXPECT_EQ(Storage::LevelPrice(), 1);
    EXPECT_FLOAT_EQ(Storage::PlayerCoins(), 200.f);
    platform::KeyValueStore::SaveInt("level_price", 3);
    platform::KeyValueStore::SaveFloat("player_coins", 12.5f);
    EXPECT_EQ(Storage::LevelPrice(), 3);
    EXPECT_FLOAT_EQ(Storage::PlayerCoins(), 12.5f);
    // A value that is not a number keeps the last good one, as before it was kept.
    platform::KeyValueStore::SaveFloat("player_coins", std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(Storage::PlayerCoins(), 12.5f);
    // The NaN is still in the store at this second read and must not replace 12.5 then either.
    EXPECT_FLOAT_EQ(Storage::PlayerCoins(), 12.5f);
}

}  // namespace
