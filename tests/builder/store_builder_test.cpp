/*
 * Runs a store through its whole life: saved entries become stations, live values change, and the
 * record is written back and read again. Builder launches a DataManager on a set of defaults, and
 * a document placed in the preferences beforehand takes their place. init then turns one store's
 * entries into stations, which the manager keeps in buildsToSave and files by group in that
 * store's LevelManager. The tests alter those live objects, call a save, and compare what
 * StoredDocument parses back. Stations must exist before buildsToSave is indexed, so init, or a
 * load that builds the store, comes first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "StoreTestSupport.h"

using data_test::Station;
using data_test::Stored;
using data_test::StoredDocument;
using data_test::StoreTest;
using engine::LogCapture;
using engine::LogLevel;

namespace {

// Store 0: six stations over three groups, two of them bought; store 1: one table.
GameSave Defaults() {
    // The order of the entries is part of the contract, because tests reach stations by index: 1
    // is the table, 3 and 4 are the two upgrade stations. Moving an entry breaks those tests
    // without a compile error.
    GameSave d;
    TestData s0;
    s0.LevelSpawn = 0;
    s0.CoinEarnToUnlock = 500;
    s0.numberCusToUnlock = 20;
    // Two entries in each of the groups 0, 1 and 2, which is where the group sizes checked after a
    // build come from.
    s0.buildDatas = {Station(0, BUILD_PIZZA, true),         Station(0, BUILD_TABLE_1),
                     Station(1, BUILD_WATER, true),         Station(1, BUILD_PIZZA_UPGRADE),
                     Station(2, BUILD_DONUT_UPGRADE, true), Station(2, BUILD_NONE)};
    // Entries 0 and 4 are the bought ones. They are why a single build of this store counts two
    // unlocked stations.
    s0.buildDatas[0].isLock = false;
    s0.buildDatas[4].isLock = false;
    TestData s1;
    s1.LevelSpawn = 1;
    s1.buildDatas = {Station(0, BUILD_TABLE_LV2_1, true)};
    d.dataSave = {s0, s1};
    return d;
}

}  // namespace

TEST_F(StoreTest, BuildFilesEveryStationInItsGroupStartsItAndHidesIt) {
    DataManager* dm = Builder(Defaults());
    LevelManager& lm = *stores[0];

    dm->init(0);

    // An assertion rather than an expectation, since the loop below indexes the list and the later
    // lines index the groups.
    ASSERT_EQ(dm->buildsToSave.size(), 6u);
    ASSERT_EQ(lm.builds.size(), 3u);
    EXPECT_EQ(lm.builds[0].size(), 2u);
    EXPECT_EQ(lm.builds[1].size(), 2u);
    EXPECT_EQ(lm.builds[2].size(), 2u);
    // A fresh copy of the defaults is the yardstick. No entry is skipped here, so station i
    // belongs to entry i and the two lists can be walked together.
    const GameSave d = Defaults();
    for (std::size_t i = 0; i < dm->buildsToSave.size(); ++i) {
        BaseBuild* s = dm->buildsToSave[i].get();
        const BaseBuildData& entry = d.dataSave[0].buildDatas[i];
        EXPECT_EQ(s->gameObject().name(), "Station" + std::to_string(static_cast<int>(entry.type)));
        EXPECT_FALSE(s->gameObject().activeSelf()) << i;
        EXPECT_EQ(s->levelManager.get(), &lm);
        EXPECT_EQ(s->IDUnlock, entry.IDUnlock);
        EXPECT_EQ(s->isLock, entry.isLock);
        EXPECT_EQ(s->isKey, entry.isKey);
        EXPECT_FLOAT_EQ(s->coinUnlock, entry.coinUnlock);
    }
    EXPECT_EQ(gm->buildUnlock, 2);
    auto upgrades = Stations<PizzaChangeBuild>(*dm);
    ASSERT_EQ(upgrades.size(), 2u);
    // IDs number the upgrade stations among themselves, from 0, in entry order. They are not the
    // index in buildsToSave, where these two sit at 3 and 4.
    EXPECT_EQ(upgrades[0]->ID, 0);
    EXPECT_EQ(upgrades[1]->ID, 1);
    ASSERT_EQ(lm.pizzaUpgrades.size(), 2u);
    EXPECT_EQ(lm.pizzaUpgrades[1].get(), upgrades[1]);
    EXPECT_EQ(dm->allNormalBuild.size(), 1u);
    EXPECT_EQ(dm->CoinBuilds.size(), 1u);
}

// Compares the table's address before and after a reload. The same pointer shows that the pool
// handed the object out again, and the sizes show that the lists were emptied in between.
TEST_F(StoreTest, ReloadReusesPooledStationsWithoutListingThemTwice) {
    DataManager* dm = Builder(Defaults());
    dm->init(0);
    auto* table = Stations<CoinBuild>(*dm).front();

    gm->ResetLevel();
    stores[0]->ResetLevel();
    dm->init(0);

    EXPECT_EQ(Stations<CoinBuild>(*dm).front(), table);
    EXPECT_EQ(dm->CoinBuilds.size(), 1u);
    EXPECT_EQ(dm->allNormalBuild.size(), 1u);
    EXPECT_EQ(stores[0]->builds[0].size(), 2u);
    // The reset does not clear this counter: two bought stations from the first build plus two
    // from the second give 4.
    EXPECT_EQ(gm->buildUnlock, 4);
}

// A pool that hands out its one table again: the second entry is refused
// filing, and the next build, back and forth, still files each station once.
TEST_F(StoreTest, AStationHandedOutTwiceInOneBuildIsFiledOnce) {
    GameSave d = Defaults();
    // The seventh entry, index 6, asks for a second table of the same type, which the pool limited
    // below cannot supply as a new object.
    d.dataSave[0].buildDatas.push_back(Station(0, BUILD_TABLE_1));
    DataManager* dm = Builder(d);
    auto* tables = BuildUnitPoolContainer::Instance()->Get(dm->builds[BUILD_TABLE_1].get());
    ASSERT_NE(tables, nullptr);
    // With a limit of one and relocation on, a request past the limit gets the table already in
    // use instead of nothing.
    tables->mLimitNumber = 1;
    tables->mAutoRelocate = true;

    // Store 0, away to store 1, and back. The last pass shows that the refused entry left nothing
    // behind that would upset a later build.
    for (int level : {0, 1, 0}) {
        // Created inside the loop so that the counts cover one build and do not add up over the
        // three.
        LogCapture log;
        gm->LoadLevelInGame(level);
        const std::size_t entries = d.dataSave[level].buildDatas.size();
        if (level == 0) {
            EXPECT_EQ(log.Count(LogLevel::Error, "already built for this store"), 1u);
            EXPECT_EQ(dm->buildsToSave.size(), entries - 1);
            EXPECT_EQ(Stations<CoinBuild>(*dm).size(), 1u);
            // Of seven entries six are filed. The last station, at position 5, must map to record
            // entry 5, which shows that the refused one was entry 6 and not the first table.
            EXPECT_EQ(dm->RecordIndexOf(dm->buildsToSave.size() - 1), entries - 2);
        } else {
            EXPECT_EQ(log.Count(LogLevel::Error, "already built"), 0u);
            EXPECT_EQ(dm->buildsToSave.size(), entries);
        }
    }
}

// A level as the record holds it and the level the built store must work with. Zero and negative
// values come out as 1, and 4 stays 4.
struct StaffLevelCase {
    const char* name;
    int saved;
    int built;
};

void PrintTo(const StaffLevelCase& c, std::ostream* os) {
    *os << c.name;
}

class StaffLevels : public StoreTest, public testing::WithParamInterface<StaffLevelCase> {};

TEST_P(StaffLevels, AreAtLeastOne) {
    GameSave d = Defaults();
    d.dataSave[0].level_staff_speed = GetParam().saved;
    d.dataSave[0].level_staff_pizza = GetParam().saved;
    DataManager* dm = Builder(d);

    dm->init(0);

    EXPECT_EQ(dm->speed_staff[0], GetParam().built);
    EXPECT_EQ(dm->pizza_staff[0], GetParam().built);
    // Store 1 has no level in its record and is not the store being built, yet its list entry
    // exists and holds the minimum.
    EXPECT_EQ(dm->speed_staff[1], 1);
}

INSTANTIATE_TEST_SUITE_P(Levels, StaffLevels,
                         testing::Values(StaffLevelCase{"NeverSaved", 0, 1},
                                         StaffLevelCase{"Negative", -2, 1},
                                         StaffLevelCase{"Upgraded", 4, 4}),
                         [](const auto& info) { return info.param.name; });

TEST_F(StoreTest, SaveRebuildsTheRecordFromLiveValuesAndTheDefaults) {
    GameSave d = Defaults();
    // A value put into the defaults to show that the rebuilt record does not carry it over: 0 is
    // expected after the save.
    d.dataSave[0].level_upgrade_pizza = 9;
    DataManager* dm = Builder(d);
    dm->init(0);
    LevelManager& lm = *stores[0];
    // From here on the live objects are given values that differ from the defaults, so a field
    // copied from the wrong source shows up below.
    lm.indexUnlockDone = 2;
    lm.CoinEarnInLevel = 120;
    lm.numberCusService = 14;
    lm.cusToUnlock = 99;      // not live: the default returns
    lm.CoinEarnToUnlock = 1;  // likewise
    dm->staffNumber[0] = 2;
    dm->staffNumberAds[0] = 1;
    dm->speed_staff[0] = 3;
    dm->pizza_staff[0] = 4;
    dm->buildsToSave[1]->isLock = false;
    dm->buildsToSave[1]->coinUnlock = 0.f;
    dm->buildsToSave[2]->coinUnlock = 37.5f;
    // This is the station at index 3, so its staff flag and level are expected in entry 3 of the
    // saved record.
    auto* upgrade = Stations<PizzaChangeBuild>(*dm).front();
    upgrade->isHaveStaff = true;
    upgrade->levelUpgrade = 3;
    // A later default reaches the store at its next rebuild.
    dm->baseGameSave.dataSave[0].CoinEarnToUnlock = 800;

    dm->SaveData();

    const TestData r = StoredDocument().dataSave[0];
    EXPECT_EQ(r.indexUnlockDone, 2);
    EXPECT_EQ(r.CoinEarnInLevel, 120);
    EXPECT_EQ(r.numberCusServed, 14);
    EXPECT_EQ(r.numberCusToUnlock, 20);
    EXPECT_EQ(r.CoinEarnToUnlock, 800);
    EXPECT_EQ(r.numberStaff, 2);
    EXPECT_EQ(r.numberStaffAds, 1);
    EXPECT_EQ(r.level_staff_speed, 3);
    EXPECT_EQ(r.level_staff_pizza, 4);
    EXPECT_EQ(r.level_upgrade_pizza, 0);
    EXPECT_FALSE(r.buildDatas[1].isLock);
    EXPECT_FLOAT_EQ(r.buildDatas[1].coinUnlock, 0.f);
    EXPECT_FLOAT_EQ(r.buildDatas[2].coinUnlock, 37.5f);
    EXPECT_TRUE(r.buildDatas[3].isHaveStaffPizzaUpgrade);
    EXPECT_EQ(r.buildDatas[3].levelPizzaUpgrade, 3);
    // Entry 2 is not an upgrade station, so the upgrade's staff flag must not spill into it.
    EXPECT_FALSE(r.buildDatas[2].isHaveStaffPizzaUpgrade);
}

// The stored parts of a station are found once at the build; a station put
// in another's place afterwards is still saved by what it is.
TEST_F(StoreTest, AStationPutInAnothersPlaceSavesItsOwnParts) {
    DataManager* dm = Builder(Defaults());
    dm->init(0);
    auto* upgrade = Stations<PizzaChangeBuild>(*dm).front();
    ASSERT_EQ(dm->buildsToSave[3].get(), upgrade);
    // Precondition of the swap: if index 2 were an upgrade station too, the test could pass
    // without proving anything.
    ASSERT_EQ(dynamic_cast<PizzaChangeBuild*>(dm->buildsToSave[2].get()), nullptr);
    upgrade->isHaveStaff = true;
    upgrade->levelUpgrade = 3;
    // After the swap the upgrade sits at position 2, so its flag and level must land in entry 2,
    // and entry 3 must get the empty values of the other station.
    std::swap(dm->buildsToSave[2], dm->buildsToSave[3]);

    dm->SaveData();

    const TestData r = StoredDocument().dataSave[0];
    EXPECT_TRUE(r.buildDatas[2].isHaveStaffPizzaUpgrade);
    EXPECT_EQ(r.buildDatas[2].levelPizzaUpgrade, 3);
    EXPECT_FALSE(r.buildDatas[3].isHaveStaffPizzaUpgrade);
    EXPECT_EQ(r.buildDatas[3].levelPizzaUpgrade, 0);
}

TEST_F(StoreTest, SaveBeforeTheStoreIsBuiltKeepsItsRecord) {
    GameSave progress = Defaults();
    progress.dataSave[0].indexUnlockDone = 3;
    progress.dataSave[0].CoinEarnInLevel = 250;
    progress.dataSave[0].buildDatas[1].isLock = false;
    // Has to happen before Builder, whose launch reads this key. Afterwards the defaults would
    // already be in use.
    engine::Prefs::SetString(DataManager::kSaveKey, engine::ToJson(progress));
    DataManager* dm = Builder(Defaults());
    // Taken after the launch, so the comparison covers the effect of SaveData alone.
    const std::string loaded = Stored();

    // No station is built yet, so there are no live values to write. Rebuilding the record now
    // would replace 250 coins and step 3 with the values of an empty store.
    dm->SaveData();

    EXPECT_EQ(Stored(), loaded);
    EXPECT_EQ(StoredDocument().dataSave[0].CoinEarnInLevel, 250);
}

TEST_F(StoreTest, StoreSwitchSavesTheStoreLeftBeforeMovingTheCurrentStore) {
    DataManager* dm = Builder(Defaults());
    dm->init(0);
    stores[0]->CoinEarnInLevel = 33;
    dm->buildsToSave[1]->isLock = false;

    // The order inside this call matters. The live values belong to store 0, and once the current
    // store has moved they could no longer be saved under the right record.
    dm->LoadLevelInGame(1);

    const GameSave doc = StoredDocument();
    EXPECT_EQ(doc.dataSave[0].CoinEarnInLevel, 33);
    EXPECT_FALSE(doc.dataSave[0].buildDatas[1].isLock);
    EXPECT_EQ(Storage::CurrentLevel(), 1);
    ASSERT_EQ(dm->buildsToSave.size(), 1u);
    EXPECT_EQ(dm->buildsToSave[0]->levelManager.get(), stores[1]);
    EXPECT_EQ(dm->buildsToSave[0]->level, 1);
}

TEST_F(StoreTest, EntriesThatWouldIndexPastTheTablesAreSkippedAndTheRestSaveInPlace) {
    GameSave d = Defaults();
    TestData& r = d.dataSave[0];
    // Four bad entries and one good one: type 99, group 7, group -1, type -3, and then a valid
    // table at index 4.
    r.buildDatas = {Station(0, static_cast<BuildType>(99)), Station(7, BUILD_TABLE_1),
                    Station(-1, BUILD_PIZZA), Station(0, static_cast<BuildType>(-3)),
                    Station(1, BUILD_TABLE_2)};
    DataManager* dm = Builder(d);

    LogCapture log;
    dm->init(0);

    EXPECT_EQ(log.Count(LogLevel::Warning, "skipped"), 4u);
    EXPECT_EQ(log.Count(LogLevel::Warning, "store 0 station 1 is in unlock group 7 of 3"), 1u);
    ASSERT_EQ(dm->buildsToSave.size(), 1u);
    // The single station has position 0 but record index 4. Saving by position would unlock entry
    // 0 instead, which the loop at the end would catch.
    EXPECT_EQ(dm->RecordIndexOf(0), 4u);
    EXPECT_EQ(stores[0]->builds[1].size(), 1u);

    dm->buildsToSave[0]->isLock = false;
    dm->SaveData();
    const TestData saved = StoredDocument().dataSave[0];
    EXPECT_FALSE(saved.buildDatas[4].isLock);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(saved.buildDatas[i].isLock) << i;
}

TEST_F(StoreTest, StoresThatDoNotExistAreRefusedWithAnError) {
    DataManager* dm = Builder(Defaults());
    dm->init(0);
    const std::string before = Stored();

    LogCapture log;
    dm->init(5);
    dm->LoadLevelInGame(-1);
    // Moves the current store to the last one, so that NextLevel asks for store 2. The number must
    // still be 1 after the refusal.
    Storage::CurrentLevel(1);
    dm->NextLevel();  // store 2 does not exist

    EXPECT_EQ(log.Count(LogLevel::Error, "no record for store"), 3u);
    EXPECT_EQ(Storage::CurrentLevel(), 1);
    // The refused calls leave the stations of store 0 standing, so a bad number does not cost the
    // player the store in use.
    EXPECT_EQ(dm->buildsToSave.size(), 6u);
}

// The piles live on the stations as indexMoney, and quitting copies them to moneyPile of the
// matching entries, 1 and 3. A station without a pile stores 0.
TEST_F(StoreTest, QuitStoresTheMoneyLyingOnEachPile) {
    GameSave d = Defaults();
    d.dataSave[0].buildDatas[1].isLock = false;
    DataManager* dm = Builder(d);
    dm->init(0);
    Stations<CoinBuild>(*dm).front()->indexMoney = 42.f;
    Stations<PizzaChangeBuild>(*dm).front()->indexMoney = 17.f;

    dm->OnApplicationQuit();

    const TestData r = StoredDocument().dataSave[0];
    EXPECT_FLOAT_EQ(r.buildDatas[1].moneyPile, 42.f);
    EXPECT_FLOAT_EQ(r.buildDatas[3].moneyPile, 17.f);
    EXPECT_FLOAT_EQ(r.buildDatas[0].moneyPile, 0.f);
}

TEST_F(StoreTest, RelaunchPutsTheStoredPileBackHeldToItsCap) {
    GameSave progress = Defaults();
    progress.dataSave[0].buildDatas[1].isLock = false;
    progress.dataSave[0].buildDatas[1].moneyPile = 42.f;
    // Far more than a pile can hold. On the way back it is cut to the station's maxMoneyPrefabs,
    // while the 42 on the table passes unchanged.
    progress.dataSave[0].buildDatas[3].moneyPile = 1e9f;
    engine::Prefs::SetString(DataManager::kSaveKey, engine::ToJson(progress));
    DataManager* dm = Builder(Defaults());

    dm->init(0);

    CoinBuild* table = Stations<CoinBuild>(*dm).front();
    PizzaChangeBuild* upgrade = Stations<PizzaChangeBuild>(*dm).front();
    EXPECT_FLOAT_EQ(table->indexMoney, 42.f);
    EXPECT_FLOAT_EQ(upgrade->indexMoney, static_cast<float>(upgrade->maxMoneyPrefabs));
    // Saved again at once, the pile is not lost to a second kill.
    EXPECT_FLOAT_EQ(StoredDocument().dataSave[0].buildDatas[1].moneyPile, 42.f);
}
