/*
 * Checks how DataManager loads, writes and recovers the document stored under kSaveKey. A typical
 * test prepares the stored text and the tutorial settings, launches a manager, changes its live
 * gameSave, then saves or relaunches and compares the stored text with engine::ToJson of the
 * expected document. Prefs and Storage outlive the world, which is how a relaunch finds what the
 * last one left. Further fixtures add the ads manager's loading flag for pause and quit, and a
 * store on disk whose writes can be made to fail.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <ostream>

#include "DataTestSupport.h"
#include "engine/Sqlite.h"
#include "engine/Time.h"
#include "services/AdsManager.h"
#include "support/Files.h"

using data_test::DataTest;
using data_test::FinishOpeningTutorial;
using data_test::ShippedDefaults;
using data_test::Station;
using data_test::Stored;
using data_test::StoredDocument;
using engine::LogCapture;
using engine::LogLevel;
using engine::Prefs;
namespace fs = std::filesystem;

namespace {

// The document a fresh start should write. Records go through CopyOf because the copy drops
// level_upgrade_pizza: the 7 in SmallDefaults is stored as 0, so comparing with the raw defaults
// would fail.
GameSave Expected(const GameSave& defaults) {
    GameSave doc;
    for (const auto& r : defaults.dataSave) doc.dataSave.push_back(TestData::CopyOf(r));
    return doc;
}

// Two small stores whose defaults carry a non-zero unused level.
GameSave SmallDefaults() {
    GameSave d;
    for (int s = 0; s < 2; ++s) {
        TestData r;
        r.LevelSpawn = s;
        r.numberCusToUnlock = 10 + s;
        r.CoinEarnToUnlock = 1000 * (s + 1);
        r.level_upgrade_pizza = 7;
        r.buildDatas = {Station(0, BUILD_PIZZA, true, 50.f), Station(1, BUILD_TABLE_1, true, 0.1f)};
        d.dataSave.push_back(r);
    }
    return d;
}

}  // namespace

TEST_F(DataTest, FirstLaunchWritesTheFreshCoinsAndEveryDefaultRecord) {
    const GameSave defaults = ShippedDefaults();
    ASSERT_EQ(defaults.dataSave.size(), 2u);
    // A balance other than 250 beforehand shows that a fresh start sets the coins and does not
    // just supply a missing value. The opening tutorial is not marked done here; once it is, the
    // balance stays, as a later test checks.
    Storage::PlayerCoins(13.f);

    DataManager* dm = Launch(defaults);

    EXPECT_TRUE(dm->isLoaded);
    EXPECT_FLOAT_EQ(Storage::PlayerCoins(), 250.f);
    EXPECT_EQ(Stored(), engine::ToJson(Expected(defaults)));
    EXPECT_EQ(dm->maxLevel, 2);
    EXPECT_EQ(dm->staffNumber, (std::vector<int>{0, 0}));
    EXPECT_EQ(dm->staffNumberAds, (std::vector<int>{0, 0}));
    EXPECT_EQ(dm->speed_staff, (std::vector<int>{1, 1}));
    EXPECT_EQ(dm->pizza_staff, (std::vector<int>{1, 1}));
}

TEST_F(DataTest, DocumentIsCompactWithEveryMemberInOrder) {
    GameSave defaults;
    TestData r;
    r.numberCusToUnlock = 30;
    r.LevelSpawn = 1;
    BaseBuildData s = Station(2, BUILD_PIZZA_UPGRADE, true, 12.5f);
    s.pos = {1.5f, 0.f, -2.f};
    // The constructor takes w first but the text puts it last: 0.5 ends up as "w" and -0.5 as "y".
    s.rot = engine::Quaternion(0.5f, 0.f, -0.5f, 0.f);  // w, x, y, z
    r.buildDatas = {s};
    defaults.dataSave = {r};

    Launch(defaults);

    // The text is spelled out rather than built with ToJson, so a renamed or reordered member
    // fails here even if reading and writing still agree. Whole floats keep a decimal, as in -2.0,
    // and the kind is written as its number, 8.
    EXPECT_EQ(
        Stored(),
        R"({"dataSave":[{"numberCusToUnlock":30,"numberCusServed":0,"CoinEarnInLevel":0,)"
        R"("CoinEarnToUnlock":0,"indexUnlockDone":0,"LevelSpawn":1,"level_staff_speed":0,)"
        R"("level_staff_pizza":0,"level_upgrade_pizza":0,"numberStaff":0,"numberStaffAds":0,)"
        R"("buildDatas":[{"IDUnlock":2,"isKey":true,"type":8,)"
        R"("pos":{"x":1.5,"y":0.0,"z":-2.0},"rot":{"x":0.0,"y":-0.5,"z":0.0,"w":0.5},)"
        R"("unlockAds":false,"isTutorial":false,"isLock":true,"coinUnlock":12.5,)"
        R"("defaultCoin":12.5,"isHaveStaffPizzaUpgrade":false,"levelPizzaUpgrade":0,"upgradeType":-1,)"
        R"("moneyPile":0.0}]}]})");
}

TEST_F(DataTest, WrittenReadAndWrittenAgainIsByteForByteTheSame) {
    GameSave defaults = ShippedDefaults();
    // 0.1, -3.3, 7.77 and a 37 degree turn have no exact binary form, so digits lost in writing or
    // reading would show up in the text.
    defaults.dataSave[0].buildDatas[0].coinUnlock = 0.1f;
    defaults.dataSave[0].buildDatas[1].pos = {-3.3f, 0.f, 7.77f};
    defaults.dataSave[1].buildDatas[2].rot = engine::Euler(engine::Vector3(0.f, 37.f, 0.f));
    Launch(defaults);
    const std::string first = Stored();

    FinishOpeningTutorial();
    Relaunch(defaults);

    EXPECT_EQ(Stored(), first);
    // The relaunch could pass by leaving the stored text untouched, so the text is also parsed and
    // written again directly.
    GameSave read;
    ASSERT_TRUE(engine::FromJson(first, read, "test"));
    EXPECT_EQ(engine::ToJson(read), first);
}

TEST_F(DataTest, CopiedAndRebuiltRecordsLeaveTheUnusedLevelAtZero) {
    DataManager* dm = Launch(SmallDefaults());
    for (const auto& r : dm->gameSave.dataSave) EXPECT_EQ(r.level_upgrade_pizza, 0);

    // An extension copies too.
    GameSave one;
    // Only store 0 is stored, so record 1 has to come from the defaults, where the level is 7, and
    // must still arrive as 0.
    one.dataSave = {SmallDefaults().dataSave[0]};
    one.dataSave[0].level_upgrade_pizza = 0;
    Prefs::SetString(DataManager::kSaveKey, engine::ToJson(one));
    FinishOpeningTutorial();
    dm = Relaunch(SmallDefaults());
    ASSERT_EQ(dm->gameSave.dataSave.size(), 2u);
    EXPECT_EQ(dm->gameSave.dataSave[1].level_upgrade_pizza, 0);
}

// The two tutorial settings a relaunch finds; the name becomes part of the test's name.
struct LaunchCase {
    const char* name;
    bool tutorial;
    int currentTutorial;
};

// GoogleTest finds this by argument type and prints the name on failure instead of the struct's
// bytes.
void PrintTo(const LaunchCase& c, std::ostream* os) {
    *os << c.name;
}

class LaunchRule : public DataTest, public testing::WithParamInterface<LaunchCase> {};

// A stored document is kept whatever the tutorials say: during the opening
// tutorial it holds the pads the player paid, and the tutorial goes on.
TEST_P(LaunchRule, KeepsAStoredDocumentAndTheBalanceWhateverTheTutorials) {
    const GameSave defaults = SmallDefaults();
    DataManager* dm = Launch(defaults);
    // Progress in both stores that the defaults lack, so a restart from the defaults could not
    // give the same text.
    dm->gameSave.dataSave[0].indexUnlockDone = 3;
    dm->gameSave.dataSave[1].buildDatas[0].isLock = false;
    ASSERT_TRUE(dm->SaveGame());
    const std::string progress = Stored();
    // Set after the first launch, which itself puts the balance at 250.
    Storage::PlayerCoins(900.f);
    Storage::Tutorial(GetParam().tutorial);
    Storage::CurrentTut(GetParam().currentTutorial);

    dm = Relaunch(defaults);

    EXPECT_FLOAT_EQ(Storage::PlayerCoins(), 900.f);
    EXPECT_EQ(Stored(), progress);
    EXPECT_EQ(dm->gameSave.dataSave[0].indexUnlockDone, 3);
}

INSTANTIATE_TEST_SUITE_P(Tutorials, LaunchRule,
                         testing::Values(LaunchCase{"OpeningUnderWay", true, 0},
                                         LaunchCase{"OpeningDoneOthersRunning", true, 1},
                                         LaunchCase{"AllDone", false, 3},
                                         LaunchCase{"TutorialsOffAtStepZero", false, 0}),
                         [](const testing::TestParamInfo<LaunchCase>& info) {
                             return info.param.name;
                         });

// Lost during the opening tutorial, the document starts again from the
// defaults, and so does the balance, as for a new player.
TEST_F(DataTest, DocumentLostDuringTheOpeningTutorialStartsFresh) {
    // Readable but without records, which counts as lost; text that cannot be parsed takes the
    // other path, tested by UnreadableDocument.
    Prefs::SetString(DataManager::kSaveKey, R"({"dataSave":[]})");
    Storage::Tutorial(true);
    Storage::CurrentTut(0);
    Storage::PlayerCoins(900.f);

    Launch(SmallDefaults());

    EXPECT_FLOAT_EQ(Storage::PlayerCoins(), 250.f);
    EXPECT_EQ(Stored(), engine::ToJson(Expected(SmallDefaults())));
}

// Stored settings with a balance are no first launch: the stores start from
// their defaults but the balance stays.
TEST_F(DataTest, DocumentWithoutRecordsStartsTheStoresAndKeepsTheBalance) {
    // The same stored text as in the test above; only the finished opening tutorial makes the
    // balance stay at 900 instead of going back to 250.
    Prefs::SetString(DataManager::kSaveKey, R"({"dataSave":[]})");
    FinishOpeningTutorial();
    Storage::PlayerCoins(900.f);

    Launch(SmallDefaults());

    EXPECT_FLOAT_EQ(Storage::PlayerCoins(), 900.f);
    EXPECT_EQ(Stored(), engine::ToJson(Expected(SmallDefaults())));
}

TEST_F(DataTest, SaveWithFewerStoresIsExtendedInPlace) {
    GameSave old;
    TestData kept = SmallDefaults().dataSave[0];
    // Taken straight from the defaults, the record still has 7 here, while a written one holds 0.
    kept.level_upgrade_pizza = 0;
    kept.indexUnlockDone = 2;
    kept.numberCusServed = 17;
    kept.buildDatas[0].isLock = false;
    old.dataSave = {kept};
    Prefs::SetString(DataManager::kSaveKey, engine::ToJson(old));
    FinishOpeningTutorial();

    DataManager* dm = Launch(SmallDefaults());

    GameSave expected = old;
    // The stored record stays first with its progress, and only the missing second store is copied
    // from the defaults.
    expected.dataSave.push_back(TestData::CopyOf(SmallDefaults().dataSave[1]));
    EXPECT_EQ(engine::ToJson(dm->gameSave), engine::ToJson(expected));
    EXPECT_EQ(Stored(), engine::ToJson(expected));
    EXPECT_EQ(dm->maxLevel, 2);
}

TEST_F(DataTest, SaveWithMoreStoresKeepsThemAll) {
    GameSave three = Expected(SmallDefaults());
    three.dataSave.push_back(three.dataSave[1]);
    // Sets the third record apart from the second, which it was copied from.
    three.dataSave[2].LevelSpawn = 2;
    Prefs::SetString(DataManager::kSaveKey, engine::ToJson(three));
    FinishOpeningTutorial();

    DataManager* dm = Launch(SmallDefaults());

    EXPECT_EQ(Stored(), engine::ToJson(three));
    // The count follows the saved document, not the two default stores.
    EXPECT_EQ(dm->maxLevel, 3);
}

// A save rewrites only what changed since the last write; the stored text
// must still be the whole document's, edit after edit.
struct EditCase {
    const char* name;
    void (*edit)(GameSave& doc, int n);
};
void PrintTo(const EditCase& row, std::ostream* os) {
    *os << row.name;
}

class DocumentEdit : public DataTest, public testing::WithParamInterface<EditCase> {};

TEST_P(DocumentEdit, StoredTextIsTheWholeDocumentAfterEachSave) {
    DataManager* dm = Launch(SmallDefaults());
    // The rounds work on one live document, so edits pile up and each save starts from the text
    // the last one left. A piece kept wrongly in round 1 can therefore still surface in round 2 or
    // 3.
    for (int n = 1; n <= 3; ++n) {
        GetParam().edit(dm->gameSave, n);
        ASSERT_TRUE(dm->SaveGame());
        // A full serialization is the reference, so any shortcut taken by the save has to give the
        // same bytes.
        EXPECT_EQ(Stored(), engine::ToJson(dm->gameSave)) << "after edit " << n;
    }
    GameSave read;
    ASSERT_TRUE(engine::FromJson(Stored(), read, "test"));
    EXPECT_EQ(read, dm->gameSave);
}

INSTANTIATE_TEST_SUITE_P(
    Edits, DocumentEdit,
    testing::Values(
        EditCase{"EntryField",
                 [](GameSave& d, int n) { d.dataSave[0].buildDatas[1].moneyPile = 10.5f * n; }},
        EditCase{"HeadField", [](GameSave& d, int n) { d.dataSave[1].CoinEarnInLevel = 100 * n; }},
        // Mended in place: the text keeps its width, then grows and shrinks.
        EditCase{"EntryFieldOfTheSameWidth",
                 [](GameSave& d, int n) { d.dataSave[1].buildDatas[0].moneyPile = 20.f + n; }},
        EditCase{"EntryFieldWiderThenNarrower",
                 [](GameSave& d, int n) {
                     // The rounds give 5, 1000 and 15, so the text behind this value moves right
                     // and then back left.
                     d.dataSave[0].buildDatas[0].moneyPile = n == 2 ? 1000.f : 5.f * n;
                 }},
        EditCase{"HeadAndEntriesOfBothStores",
                 [](GameSave& d, int n) {
                     // Four places change in one save. The served count goes 10, 11, 12 and the
                     // price 50, 100, 150, so in round 2 the first store's longer price shifts the
                     // second store's text.
                     for (TestData& r : d.dataSave) {
                         r.numberCusServed = 9 + n;
                         r.buildDatas.back().coinUnlock = 50.f * n;
                     }
                 }},
        // Equal as numbers, not as text.
        EditCase{"ZeroChangesSign",
                 [](GameSave& d, int n) {
                     // The rounds give -0, 0 and -0. As -0.f == 0.f is true, a change check using
                     // == would miss the edit and leave the old text.
                     d.dataSave[0].buildDatas[1].moneyPile = n % 2 ? -0.f : 0.f;
                 }},
        EditCase{"EntryOfEachStoreInTurn",
                 [](GameSave& d, int n) { d.dataSave[n % 2].buildDatas[n % 2].isLock = n > 1; }},
        EditCase{"EntryAdded",
                 [](GameSave& d, int n) {
                     // The list grows from two entries to five, priced 5, 10 and 15 after the
                     // defaults.
                     d.dataSave[0].buildDatas.push_back(Station(0, BUILD_WATER, false, 5.f * n));
                 }},
        EditCase{"EveryEntryRemoved",
                 [](GameSave& d, int n) {
                     // Rounds 1 and 2 empty the two-entry list; round 3 then changes the head of a
                     // record that has no entries. Another pop_back on the empty list would be
                     // undefined behaviour.
                     if (n <= 2)
                         d.dataSave[1].buildDatas.pop_back();
                     else
                         d.dataSave[1].numberCusServed = n;
                 }},
        EditCase{"EntryRemovedThenChanged",
                 [](GameSave& d, int n) {
                     // After the erase the old entry 1 sits at index 0, and rounds 2 and 3 price
                     // it at 6 and 9. Text remembered by index would belong to the wrong entry.
                     if (n == 1)
                         d.dataSave[0].buildDatas.erase(d.dataSave[0].buildDatas.begin());
                     else
                         d.dataSave[0].buildDatas[0].coinUnlock = 3.f * n;
                 }},
        EditCase{"RecordAdded",
                 [](GameSave& d, int n) {
                     // Copies of store 0 numbered 1, 2 and 3 take the document from two records to
                     // five.
                     TestData r = d.dataSave[0];
                     r.LevelSpawn = n;
                     d.dataSave.push_back(r);
                 }},
        EditCase{"RecordRemoved",
                 [](GameSave& d, int n) {
                     // Round 1 drops the last record and changes the first in the same save; the
                     // later rounds edit what remains.
                     if (n == 1) d.dataSave.pop_back();
                     d.dataSave[0].numberStaff = n;
                 }}),
    [](const testing::TestParamInfo<EditCase>& info) { return std::string(info.param.name); });

// Pause and quit save only once loadDone reports that loading is over. This fixture connects it to
// the ads manager's flag, which a test raises through isLoadDone.
class PauseTest : public DataTest {
  protected:
    void SetUp() override {
        DataTest::SetUp();
        engine::GameObject* go = world().CreateGameObject("Ads");
        go->SetActive(false);  // no SDK start-up: only the loading flag matters here
        ads_ = go->AddComponent<AdsManager>();
        AdsManager::Ins = ads_;
    }
    void TearDown() override {
        // Ins is static and would outlive the world that owns the component, so it is cleared
        // before the world goes.
        AdsManager::Ins = nullptr;
        DataTest::TearDown();
    }
    // Wired to the ads manager's flag, as the game scene does.
    DataManager* Launch(const GameSave& defaults) {
        // This hides the base Launch rather than overriding it: Relaunch would call the base one
        // and leave loadDone unconnected.
        DataManager* dm = DataTest::Launch(defaults);
        dm->loadDone = AdsManager::LoadDone;
        return dm;
    }
    AdsManager* ads_ = nullptr;
};

TEST_F(PauseTest, PauseBeforeTheLoadingHandOverSavesNothingButStopsTime) {
    DataManager* dm = Launch(SmallDefaults());
    const std::string before = Stored();
    // An unsaved change, so that a save by the pause or the quit would alter the stored text.
    dm->gameSave.dataSave[0].CoinEarnInLevel = 44;
    // Neither 0 nor 1, to show that pausing sets 0 and that resuming sets 1 instead of bringing
    // back 0.5.
    engine::Time::timeScale(0.5f);

    world().SetApplicationPaused(true);
    EXPECT_EQ(Stored(), before);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.f);

    world().SetApplicationPaused(false);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);

    world().Quit();
    EXPECT_EQ(Stored(), before);
}

TEST_F(PauseTest, PauseAndQuitAfterTheHandOverSave) {
    DataManager* dm = Launch(SmallDefaults());
    ads_->isLoadDone = true;

    dm->gameSave.dataSave[0].CoinEarnInLevel = 44;
    world().SetApplicationPaused(true);
    EXPECT_EQ(StoredDocument().dataSave[0].CoinEarnInLevel, 44);

    // The world is still paused. Using the other store's field tells the quit's save apart from
    // the pause's.
    dm->gameSave.dataSave[1].CoinEarnInLevel = 55;
    world().Quit();
    EXPECT_EQ(StoredDocument().dataSave[1].CoinEarnInLevel, 55);
}

// ---- failures ----

TEST_F(DataTest, EmptyLiveDocumentIsRestoredFromARealCopyOfTheLastWrite) {
    DataManager* dm = Launch(SmallDefaults());
    const std::string written = Stored();
    // Only the live document is emptied. If the backup shared its records it would be empty too,
    // and nothing could bring the two stores back.
    dm->gameSave.dataSave.clear();

    LogCapture log;
    EXPECT_TRUE(dm->SaveGame());

    EXPECT_EQ(log.Count(LogLevel::Error, "gameSave bị null, backup thành công"), 1u);
    EXPECT_EQ(dm->gameSave.dataSave.size(), 2u);
    EXPECT_EQ(Stored(), written);
}

TEST_F(DataTest, EmptyDocumentIsNeverWrittenOverStoredRecords) {
    DataManager* dm = Launch(SmallDefaults());
    const std::string written = Stored();
    dm->gameSave.dataSave.clear();
    dm->gameSave_BackUp.dataSave.clear();
    // With live document, backup and defaults all empty, even the reset yields no records, so
    // SaveGame has to return false and leave the stored text as it was.
    dm->baseGameSave.dataSave.clear();

    LogCapture log;
    EXPECT_FALSE(dm->SaveGame());

    EXPECT_EQ(log.Count(LogLevel::Error, "gameSave bị null, backup ko thành công. Reset data"), 1u);
    EXPECT_EQ(log.Count(LogLevel::Error, "refusing to write an empty document"), 1u);
    // The failure message has "ko" between the words, so this search does not match it and counts
    // only a reported success.
    EXPECT_EQ(log.Count(LogLevel::Error, "backup thành công"), 0u);
    EXPECT_EQ(Stored(), written);
}

struct UnreadableCase {
    const char* name;
    // Owns its characters, since TooDeep is joined at run time and a pointer into that temporary
    // would dangle.
    std::string text;
};

void PrintTo(const UnreadableCase& c, std::ostream* os) {
    *os << c.name;
}

class UnreadableDocument : public DataTest, public testing::WithParamInterface<UnreadableCase> {};

TEST_P(UnreadableDocument, IsKeptAsideAndTheStoresStartFromDefaultsKeepingTheCoins) {
    Prefs::SetString(DataManager::kSaveKey, GetParam().text);
    FinishOpeningTutorial();
    Storage::PlayerCoins(777.f);

    LogCapture log;
    DataManager* dm = Launch(SmallDefaults());

    EXPECT_EQ(log.Count(LogLevel::Error, "GameSave_unreadable"), 1u);
    // The original text must be kept exactly, because the defaults have by now replaced it under
    // the save key.
    EXPECT_EQ(Prefs::GetString(DataManager::kUnreadableKey), GetParam().text);
    EXPECT_EQ(dm->gameSave.dataSave.size(), 2u);
    EXPECT_EQ(Stored(), engine::ToJson(Expected(SmallDefaults())));
    EXPECT_FLOAT_EQ(Storage::PlayerCoins(), 777.f);
}

// The cases cover text cut off midway, valid JSON of the wrong shape, and 100,000 nested lists,
// which must end in an error rather than exhaust the stack of a recursive parser.
INSTANTIATE_TEST_SUITE_P(
    Texts, UnreadableDocument,
    testing::Values(UnreadableCase{"Truncated", R"({"dataSave":[{"numberStaff":1,)"},
                    UnreadableCase{"NotAnObject", "[1,2,3]"},
                    UnreadableCase{"RecordsNotAList", R"({"dataSave":{"numberStaff":3}})"},
                    UnreadableCase{"TooDeep", "{\"dataSave\":[" + std::string(100000, '[') +
                                                  std::string(100000, ']') + "],\"x\":1}"},
                    UnreadableCase{"Empty", ""}),
    [](const testing::TestParamInfo<UnreadableCase>& info) { return info.param.name; });

// Runs the store from a temporary directory, so a test can make writes fail and reopen the file to
// see what it holds.
class DiskTest : public DataTest {
  protected:
    void SetUp() override {
        DataTest::SetUp();
        root_ = testing_support::MakeTempDir("savetest");
        ASSERT_FALSE(root_.empty());
        ASSERT_TRUE(Prefs::Open(root_));
    }
    void TearDown() override {
        // Write permission has to come back first, or the files in the directory could not be
        // removed.
        Unblock();
        DataTest::TearDown();
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    // A read-only directory (the store reopened there keeps a rollback
    // journal, which cannot be made); root ignores permissions, so its next
    // write fails as a full disk would.
    void Block() {
        fs::permissions(root_, fs::perms::owner_read | fs::perms::owner_exec);
        Prefs::Close();
        ASSERT_TRUE(Prefs::Open(root_));
        // Zero means the process can still write despite the permissions, so the failure has to be
        // forced.
        if (access(root_.c_str(), W_OK) == 0) engine::SqliteKv::FailWritesForTest(1);
    }
    void Unblock() {
        // Runs in the test and again in TearDown, so repeating it must do no harm: adding
        // permissions already there changes nothing, and errors go to ec instead of throwing.
        std::error_code ec;
        fs::permissions(root_, fs::perms::owner_all, fs::perm_options::add, ec);
        engine::SqliteKv::FailWritesForTest(0);
    }
    fs::path root_;
};

TEST_F(DiskTest, FailedWriteIsLoggedAndKeepsThePreviousDocument) {
    DataManager* dm = Launch(SmallDefaults());
    const std::string written = Stored();
    const std::string backup = engine::ToJson(dm->gameSave_BackUp);
    Block();
    dm->gameSave.dataSave[0].CoinEarnInLevel = 99;

    LogCapture log;
    EXPECT_FALSE(dm->SaveGame());

    EXPECT_EQ(log.Count(LogLevel::Error, "could not be written"), 1u);
    // The backup stands for the last successful write, so the unsaved 99 must not reach it.
    EXPECT_EQ(engine::ToJson(dm->gameSave_BackUp), backup);
    Unblock();
    // Reopening makes the comparison read what is on disk, not a value still held in memory.
    Prefs::Close();
    ASSERT_TRUE(Prefs::Open(root_));
    EXPECT_EQ(Stored(), written);
}

TEST_F(DataTest, SecondDataManagerStaysIdle) {
    DataManager* first = Launch(SmallDefaults());
    const std::string written = Stored();

    LogCapture log;
    engine::GameObject* go = world().CreateGameObject("Copy");
    // Built by hand in the same world, since Relaunch would destroy the first manager. Activation
    // is the point where the copy has to notice the first one and neither load nor write.
    go->SetActive(false);
    auto* copy = go->AddComponent<DataManager>();
    copy->baseGameSave = GameSave{};
    go->SetActive(true);

    EXPECT_EQ(DataManager::Instance(), first);
    EXPECT_FALSE(copy->isLoaded);
    EXPECT_EQ(log.Count(LogLevel::Warning, "stays idle"), 1u);
    EXPECT_EQ(Stored(), written);
}
