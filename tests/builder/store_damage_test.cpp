// Damage in one store (or one stored setting) never wipes the other: launches
// on real files in a temporary data folder.
#include <fcntl.h>
#include <gtest/gtest.h>

#include <ostream>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

#include "DataTestSupport.h"
#include "data/StoredLimits.h"
#include "support/Files.h"

using data_test::FinishOpeningTutorial;
using data_test::Station;
using data_test::Stored;
using engine::LogCapture;
using engine::LogLevel;
using engine::Prefs;
using platform::KeyValueStore;
namespace fs = std::filesystem;

namespace {

// Two stores with two stations each. Tests that fall back to these defaults recognise them by the
// store count of 2.
GameSave Defaults() {
    GameSave d;
    for (int s = 0; s < 2; ++s) {
        TestData r;
        r.LevelSpawn = s;
        r.CoinEarnToUnlock = 1000;
        r.buildDatas = {Station(0, BUILD_PIZZA, true, 50.f), Station(1, BUILD_TABLE_1, true, 20.f)};
        d.dataSave.push_back(r);
    }
    return d;
}

void Overwrite(const fs::path& p, const std::string& text) {
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // bytes are in the file before a store is opened on it.
    std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
}

// Gives each test its own folder with two database files. The settings, such as the coins and the
// tutorial step, are in save.sqlite, and the save document is in prefs.sqlite. Damaging one while
// watching the other is the pattern of most tests here.
class StoreDamage : public data_test::DataTest {
  protected:
    void SetUp() override {
        DataTest::SetUp();
        dir_ = testing_support::MakeTempDir("damage");
        // Stops before Reopen, which would otherwise open the stores on an empty path.
        ASSERT_FALSE(dir_.empty());
        Reopen();
    }
    void TearDown() override {
        DataTest::TearDown();
        // The error code overload keeps a failed removal from throwing out of the teardown.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    // Stands for a restart of the process. Both stores are closed before either is opened, so what
    // a test reads next comes from the files. It is also used in SetUp to move the stores to the
    // temporary folder.
    void Reopen() {
        Prefs::Close();
        KeyValueStore::Close();
        Prefs::Open(dir_);
        KeyValueStore::Open(dir_);
    }
    void CloseStores() {
        // The old world is destroyed first, while the stores are still open, in case its objects
        // use them as they go. Resetting before the assignment also keeps two worlds from existing
        // at once, since make_unique builds the new one before the old would be released.
        world_.reset();
        world_ = std::make_unique<engine::World>();
        Prefs::Close();
        KeyValueStore::Close();
    }
    // A player past the opening tutorial, at unlock step 3 with 900 coins.
    std::string PlayedGame() {
        DataManager* dm = Launch(Defaults());
        FinishOpeningTutorial();
        Storage::PlayerCoins(900.f);
        dm->gameSave.dataSave[0].indexUnlockDone = 3;
        dm->gameSave.dataSave[0].buildDatas[0].isLock = false;
        EXPECT_TRUE(dm->SaveGame());
        // The copy is written by a worker. Without this wait a test could delete or damage files
        // while the copy is still being made.
        EXPECT_TRUE(dm->WaitForCopy());
        return Stored();
    }
    // Settings are here, despite the name. The save document is in PrefsFile().
    fs::path Save() const { return dir_ / "save.sqlite"; }
    fs::path PrefsFile() const { return dir_ / "prefs.sqlite"; }

    fs::path dir_;
};

// ---- the settings store lost or damaged: the document stays ----

enum class SettingsDamage { Missing, Garbage, Locked, NotAFile };

// One way of spoiling save.sqlite and the name it gets in the test output.
struct SettingsCase {
    const char* name;
    SettingsDamage damage;
};
void PrintTo(const SettingsCase& row, std::ostream* os) { *os << row.name; }

class SettingsStoreDamage : public StoreDamage, public testing::WithParamInterface<SettingsCase> {};

// Plays a game, closes everything, spoils the settings file in one of four ways and launches
// again. The document is in the other file, so it must come through unchanged, and the launch must
// not take the missing settings for a first start.
TEST_P(SettingsStoreDamage, KeepsTheSaveDocumentAndLogsTheFile) {
    const std::string progress = PlayedGame();
    CloseStores();
    // Stays null except in the Locked case, which is how the cleanup below knows whether there is
    // a connection to close.
    sqlite3* lock = nullptr;
    switch (GetParam().damage) {
        case SettingsDamage::Missing:
            fs::remove(Save());
            break;
        case SettingsDamage::Garbage:
            Overwrite(Save(), std::string(4096, 'x'));
            break;
        case SettingsDamage::Locked:
            ASSERT_EQ(sqlite3_open(Save().c_str(), &lock), SQLITE_OK);
            // A second connection holding an exclusive transaction keeps the game's own connection
            // from using the file, although its content is intact.
            ASSERT_EQ(sqlite3_exec(lock, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
            break;
        case SettingsDamage::NotAFile:
            fs::remove(Save());
            // Something exists at the path, but it is a pipe and not a regular file. A plain
            // blocking open for reading would wait for a writer.
            ASSERT_EQ(mkfifo(Save().c_str(), 0600), 0);
            break;
    }

    LogCapture log;
    Reopen();
    DataManager* dm = Launch(Defaults());
    // Released only after the launch, so the lock is in force during the whole start. Closing the
    // connection rolls the open transaction back.
    if (lock) sqlite3_close(lock);

    EXPECT_EQ(Stored(), progress);
    EXPECT_EQ(dm->gameSave.dataSave[0].indexUnlockDone, 3);
    // At least one message must name the file, as several steps may report it, while the decision
    // against a fresh start is logged exactly once.
    EXPECT_GE(log.Count(LogLevel::Error, "save.sqlite"), 1u);
    EXPECT_EQ(log.Count(LogLevel::Error, "not a fresh start"), 1u);
    // The fresh-start balance is not written over whatever is left.
    EXPECT_NE(Storage::PlayerCoins(), DataManager::kFreshStartCoins);
}

INSTANTIATE_TEST_SUITE_P(Cases, SettingsStoreDamage,
                         testing::Values(SettingsCase{"Missing", SettingsDamage::Missing},
                                         SettingsCase{"Garbage", SettingsDamage::Garbage},
                                         SettingsCase{"Locked", SettingsDamage::Locked},
                                         SettingsCase{"Fifo", SettingsDamage::NotAFile}),
                         [](const auto& info) { return std::string(info.param.name); });

// A store file lost once must not turn into a reset at the launch after.
TEST_F(StoreDamage, ALostSettingsStoreIsNoResetAtTheNextLaunchEither) {
    const std::string progress = PlayedGame();
    CloseStores();
    fs::remove(Save());
    Reopen();
    // The first launch after the loss. It works with an empty settings store, in which no finished
    // tutorial is recorded.
    Launch(Defaults());
    Storage::HaveThief(false);  // the game start writes settings again
    CloseStores();
    Reopen();
    LogCapture log;
    // By now the settings file exists again and looks healthy but lacks the tutorial step. The
    // launch must still conclude from elsewhere that the game was played, and say so once.
    Launch(Defaults());
    EXPECT_EQ(Stored(), progress);
    EXPECT_EQ(log.Count(LogLevel::Error, "finished before"), 1u);
}

// The type tag and text written over the stored tutorial step, to be read back as an integer.
struct TutorialText {
    const char* name;
    const char* type;
    const char* value;
};
void PrintTo(const TutorialText& row, std::ostream* os) { *os << row.name; }

class UnreadableTutorial : public StoreDamage, public testing::WithParamInterface<TutorialText> {};

TEST_P(UnreadableTutorial, IsDamageNotAFreshStart) {
    const std::string progress = PlayedGame();
    CloseStores();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(Save().c_str(), &db), SQLITE_OK);
    // Changes one row only. The rest of the settings file stays valid, which is why the balance of
    // 900 is expected to survive.
    const std::string sql = std::string("UPDATE kv SET type='") + GetParam().type + "', value='" +
                            GetParam().value + "' WHERE key='current_tutorial'";
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);

    LogCapture log;
    Reopen();
    Launch(Defaults());

    EXPECT_EQ(Stored(), progress);
    EXPECT_FLOAT_EQ(Storage::PlayerCoins(), 900.f);
    EXPECT_EQ(log.Count(LogLevel::Error, "current_tutorial"), 1u);
}

// Each row is close to a readable integer but must be refused: a leading space, a decimal point,
// 2147483648, which is one more than the largest 32-bit int, and a plain 1 under the wrong tag.
// Accepting the number loosely or treating it as absent would both hide the damage.
INSTANTIATE_TEST_SUITE_P(Texts, UnreadableTutorial,
                         testing::Values(TutorialText{"LeadingSpace", "int", " 1"},
                                         TutorialText{"Decimal", "int", "1.0"},
                                         TutorialText{"PastInt", "int", "2147483648"},
                                         TutorialText{"FloatTag", "float", "1"}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the preference store lost or damaged: the balance stays ----

TEST_F(StoreDamage, DamagedPrefsKeepTheBalanceAndRecoverTheDocumentFromItsCopy) {
    const std::string progress = PlayedGame();
    // Precondition for the recovery: without the copy there would be nothing to restore the
    // document from, and the test would fail for another reason.
    ASSERT_TRUE(fs::exists(dir_ / DataManager::kCopyFile));
    CloseStores();
    // Spoils the preference file alone. The copy is a separate file in the same folder and stays
    // readable.
    Overwrite(PrefsFile(), std::string(4096, '\x7f'));

    LogCapture log;
    Reopen();
    DataManager* dm = Launch(Defaults());

    EXPECT_FLOAT_EQ(Storage::PlayerCoins(), 900.f);
    EXPECT_EQ(dm->gameSave.dataSave[0].indexUnlockDone, 3);
    EXPECT_EQ(Stored(), progress);
    EXPECT_EQ(log.Count(LogLevel::Error, "recovered the last one written"), 1u);
}

// The copy is written by a worker; a write that fails is reported back,
// logged, and made again with the next save.
TEST_F(StoreDamage, AFailedCopyIsLoggedAndWrittenWithTheNextSave) {
    PlayedGame();
    DataManager* dm = DataManager::Instance();
    const fs::path copy = dir_ / DataManager::kCopyFile;
    fs::remove(copy);
    // A directory under the copy's name makes the write fail, whatever the rights of the user
    // running the test.
    fs::create_directory(copy);
    dm->gameSave.dataSave[0].indexUnlockDone = 4;
    LogCapture log;
    // The save itself succeeds, because the document went into the preference store. The failure
    // of the copy comes back through WaitForCopy.
    ASSERT_TRUE(dm->SaveGame());
    EXPECT_FALSE(dm->WaitForCopy());
    EXPECT_EQ(log.Count(LogLevel::Error, "the copy could not be written"), 1u);

    // Removes the empty directory, so the path is free for the next write.
    fs::remove(copy);
    ASSERT_TRUE(dm->SaveGame());
    EXPECT_TRUE(dm->WaitForCopy());
    EXPECT_EQ(testing_support::ReadAll(copy), Stored());
    // Still the one error from before: the second save worked and added none.
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

TEST_F(StoreDamage, LostPrefsWithoutACopyKeepTheBalance) {
    PlayedGame();
    CloseStores();
    fs::remove(PrefsFile());
    // Both sources of the document are gone, so the stores come from the defaults. The coins are
    // in the settings file and must not be reset along with them.
    fs::remove(dir_ / DataManager::kCopyFile);

    LogCapture log;
    Reopen();
    DataManager* dm = Launch(Defaults());

    EXPECT_FLOAT_EQ(Storage::PlayerCoins(), 900.f);
    EXPECT_EQ(dm->gameSave.dataSave.size(), 2u);
    EXPECT_EQ(log.Count(LogLevel::Error, "save document is missing"), 1u);
}

TEST_F(StoreDamage, AFirstLaunchIsAFreshStartWithoutErrors) {
    LogCapture log;
    Launch(Defaults());
    EXPECT_FLOAT_EQ(Storage::PlayerCoins(), DataManager::kFreshStartCoins);
    // The counterpart to the damage tests: two empty stores are a normal first start and must not
    // be reported as a loss.
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

// ---- the document read member by member ----

TEST_F(StoreDamage, AMissingPositionComponentKeepsTheRestOfTheSave) {
    PlayedGame();
    std::string text = Stored();
    // The closing brace is part of the pattern, so it matches an object that ends with z and not
    // one where w follows. It depends on the exact text the writer produces.
    const std::string z = ",\"z\":0.0}";
    const auto at = text.find(z);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, z.size(), "}");
    const std::string w = ",\"w\":1.0}";
    text.replace(text.find(w), w.size(), "}");
    const std::string staff = "\"numberStaff\":0";
    // A null in place of a number is the third kind of gap, next to the two members cut out above.
    text.replace(text.find(staff), staff.size(), "\"numberStaff\":null");
    Prefs::SetString(DataManager::kSaveKey, text);

    DataManager* dm = Relaunch(Defaults());

    EXPECT_EQ(dm->gameSave.dataSave[0].indexUnlockDone, 3);
    EXPECT_FALSE(dm->gameSave.dataSave[0].buildDatas[0].isLock);
    EXPECT_EQ(dm->gameSave.dataSave[0].buildDatas[0].pos.z, 0.f);
    // Nothing was set aside, so the document counted as readable and the gaps were filled one by
    // one.
    EXPECT_EQ(Prefs::HasKey(DataManager::kUnreadableKey), false);
}

TEST_F(StoreDamage, ADocumentUnderAnotherTypeTagIsStillRead) {
    const std::string progress = PlayedGame();
    CloseStores();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(PrefsFile().c_str(), &db), SQLITE_OK);
    // Only the tag changes, the text stays. Refusing the row because of the tag would throw away
    // an intact document.
    ASSERT_EQ(sqlite3_exec(db, "UPDATE kv SET type='int' WHERE key='GameSave'", nullptr, nullptr,
                           nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    Reopen();
    DataManager* dm = Launch(Defaults());
    EXPECT_EQ(dm->gameSave.dataSave[0].indexUnlockDone, 3);
    EXPECT_EQ(Stored(), progress);
}

TEST_F(StoreDamage, EveryUnreadableDocumentIsKeptUnderItsOwnKey) {
    PlayedGame();
    // With the copy present the launch could recover from it. It is removed again before the
    // second launch, in case the first one wrote a new copy.
    fs::remove(dir_ / DataManager::kCopyFile);
    Prefs::SetString(DataManager::kSaveKey, "first{");
    Relaunch(Defaults());
    fs::remove(dir_ / DataManager::kCopyFile);
    // Valid JSON this time, but an array at the top, where the document is an object. The second
    // text must go to a numbered key, as the plain one still holds the first.
    Prefs::SetString(DataManager::kSaveKey, "[\"second\"]");
    Relaunch(Defaults());
    EXPECT_EQ(Prefs::GetString(DataManager::kUnreadableKey), "first{");
    EXPECT_EQ(Prefs::GetString(std::string(DataManager::kUnreadableKey) + "_2"), "[\"second\"]");
}

// ---- hostile values ----

TEST_F(StoreDamage, HostileRecordValuesAreHeldToTheirTables) {
    PlayedGame();
    std::string text = Stored();
    // Replaces the value of the first occurrence of a member, which is the one in the record of
    // store 0. The value is taken to end at the next comma or brace, so this works for plain
    // numbers and not for strings, lists or objects.
    auto put = [&](const std::string& member, const std::string& value) {
        const auto at = text.find("\"" + member + "\":");
        ASSERT_NE(at, std::string::npos) << member;
        const auto end = text.find_first_of(",}", at);
        text.replace(at, end - at, "\"" + member + "\":" + value);
    };
    put("LevelSpawn", "100000000");
    put("level_staff_speed", "2147483647");
    put("numberStaff", "-5");
    // Written as a number no int can hold, so it cannot simply be cut to a limit. The count is
    // expected to become 0.
    put("numberCusServed", "1e308");
    Prefs::SetString(DataManager::kSaveKey, text);

    LogCapture log;
    DataManager* dm = Relaunch(Defaults());

    const TestData& r = dm->gameSave.dataSave[0];
    EXPECT_LE(r.LevelSpawn, 15);
    EXPECT_LE(r.level_staff_speed, 6);
    EXPECT_EQ(r.numberStaff, 0);
    EXPECT_EQ(r.numberCusServed, 0);
    // The step lies within its range and must survive next to the four corrected members.
    EXPECT_EQ(r.indexUnlockDone, 3);
    // One warning for the whole record, not one for each of the four values.
    EXPECT_EQ(log.Count(LogLevel::Warning, "held to them"), 1u);
}

struct LevelCase {
    const char* name;
    int stored;
    int read;
};
void PrintTo(const LevelCase& row, std::ostream* os) { *os << row.name; }

class HostileLevel : public StoreDamage, public testing::WithParamInterface<LevelCase> {};

// Stores a level through three setters and reads it back through the getters. What the game sees
// must lie between 1 and 6, whatever was put in.
TEST_P(HostileLevel, ReadsWithinItsUpgradeTable) {
    Storage::LevelPrice(GetParam().stored);
    Storage::PlayerSpeed(GetParam().stored);
    Storage::PlayerPizza(GetParam().stored);
    EXPECT_EQ(Storage::LevelPrice(), GetParam().read);
    EXPECT_EQ(Storage::PlayerSpeed(), GetParam().read);
    EXPECT_EQ(Storage::PlayerPizza(), GetParam().read);
    // The limit belongs to the key, not to levels in general: under this key the same number comes
    // back unchanged, even the lowest int.
    EXPECT_EQ(stored_limits::Level("current_level", GetParam().stored), GetParam().stored);
}

// Covers both ends and the edges: 0 rises to 1, 3 and 6 pass, and 1000000 drops to 6. The extreme
// ints would expose arithmetic that overflows before the limit is applied.
INSTANTIATE_TEST_SUITE_P(Levels, HostileLevel,
                         testing::Values(LevelCase{"Lowest", std::numeric_limits<int>::min(), 1},
                                         LevelCase{"Zero", 0, 1}, LevelCase{"InTable", 3, 3},
                                         LevelCase{"Maxed", 6, 6}, LevelCase{"Million", 1000000, 6},
                                         LevelCase{"Highest", std::numeric_limits<int>::max(), 6}),
                         [](const auto& info) { return std::string(info.param.name); });

struct CoinText {
    const char* name;
    const char* value;
};
void PrintTo(const CoinText& row, std::ostream* os) { *os << row.name; }

class NonFiniteCoins : public StoreDamage, public testing::WithParamInterface<CoinText> {};

TEST_P(NonFiniteCoins, AreRefusedKeepingTheLastFiniteBalance) {
    // Creates the row that the UPDATE below changes. Without it the statement would succeed and
    // touch nothing.
    Storage::PlayerCoins(321.f);
    EXPECT_FLOAT_EQ(Storage::PlayerCoins(), 321.f);
    CloseStores();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(Save().c_str(), &db), SQLITE_OK);
    const std::string sql =
        std::string("UPDATE kv SET value='") + GetParam().value + "' WHERE key='player_coins'";
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);

    LogCapture log;
    Reopen();
    // No finite value seen in this run yet: the default.
    EXPECT_FLOAT_EQ(Storage::PlayerCoins(), Storage::PlayerCoinsDefault);
    EXPECT_EQ(log.Count(LogLevel::Warning, "not a finite number"), 1u);
    // A finite value replaces the damaged one and becomes the balance that the two refused writes
    // below must leave alone.
    Storage::PlayerCoins(40.f);
    EXPECT_FLOAT_EQ(Storage::PlayerCoins(), 40.f);
    // Nor can a non-finite value be stored.
    Storage::PlayerCoins(std::numeric_limits<float>::quiet_NaN());
    Storage::PlayerCoins(std::numeric_limits<float>::infinity());
    EXPECT_FLOAT_EQ(Storage::PlayerCoins(), 40.f);
    // One error for NaN and one for infinity. The earlier message about the stored text was a
    // warning and is not counted here.
    EXPECT_EQ(log.Count(LogLevel::Error, "not a finite number"), 2u);
}

INSTANTIATE_TEST_SUITE_P(Texts, NonFiniteCoins,
                         testing::Values(CoinText{"Nan", "nan"}, CoinText{"Inf", "inf"},
                                         CoinText{"MinusInf", "-inf"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
