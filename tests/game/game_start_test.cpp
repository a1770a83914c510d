// The game start and the store switch on the real game scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "FloorGame.h"
#include "engine/Resources.h"
#include "restaurant/stations/MoneyBuild.h"

using engine::LogCapture;
using engine::LogLevel;
using floor_test::Entry;
using floor_test::Record;

namespace {

GameSave Shipped() {
    GameSave d;
    EXPECT_TRUE(engine::Resources::Load("baseGameSave", d));
    return d;
}

int Unlocked(const TestData& r) {
    int n = 0;
    for (const auto& s : r.buildDatas) n += s.isLock ? 0 : 1;
    return n;
}

class GameStart : public floor_test::FloorGame {
  protected:
    void Start() { LaunchStored(); }
    GameSave Stored() {
        GameSave doc;
        EXPECT_TRUE(engine::FromJson(engine::Prefs::GetString(DataManager::kSaveKey), doc, "t"));
        return doc;
    }
};

TEST_F(GameStart, FirstStartFromTheShippedDefaults) {
    Storage::Tutorial(true);
    Storage::CurrentTut(0);
    Storage::HaveThief(true);  // left behind by a killed fight
    Storage::IsMinigame(true);

    LogCapture log;
    Start();

    const GameSave defaults = Shipped();
    EXPECT_FLOAT_EQ(Storage::PlayerCoins(), 250.f);
    EXPECT_FALSE(Storage::HaveThief());
    EXPECT_FALSE(Storage::IsMinigame());
    // Only the coin generator, which has no lock, is open; both loads count it.
    EXPECT_EQ(Unlocked(defaults.dataSave[0]), 1);
    EXPECT_EQ(gm()->buildUnlock, 2 * Unlocked(defaults.dataSave[0]));
    EXPECT_TRUE(Storage::ShowInter()) << "buildUnlock is above 1";
    ASSERT_EQ(Stored().dataSave.size(), 2u);
    EXPECT_EQ(engine::ToJson(Stored().dataSave[1]),
              engine::ToJson(TestData::CopyOf(defaults.dataSave[1])));
    EXPECT_EQ(player()->levelManager.get(), store(0));
    EXPECT_TRUE(Shown(store(0)));
    EXPECT_FALSE(Shown(store(1)));
    EXPECT_FALSE(Shown(gm()->warningThief.get()));
    EXPECT_FALSE(Shown(gm()->bannerThief.get()));
    EXPECT_EQ(data()->buildsToSave.size(), defaults.dataSave[0].buildDatas.size());
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(GameStart, RestoredStationsAreCountedTwiceAndThePlayersStoreStarts) {
    TestData r = Record(0, 1,
                        {Entry(0, BUILD_PIZZA, true, false, 50.f, {-4.f, 0.f, 2.f}),
                         Entry(0, BUILD_TABLE_1, false, false, 100.f, {3.f, 0.f, 1.f}),
                         Entry(0, BUILD_NONE, false, false, 0.f, {-9.f, 0.f, 2.f}),
                         Entry(1, BUILD_TABLE_2, true, true, 250.f, {3.f, 0.f, 6.f}),
                         Entry(2, BUILD_PIZZA, true, true, 400.f, {-4.f, 0.f, 6.f})});
    engine::Prefs::SetString(DataManager::kSaveKey, engine::ToJson(Document(r)));

    LogCapture log;
    Start();

    // 3 open stations on the first load; the second load's record was rebuilt
    // on the shipped defaults, whose longer list adds their open coin generator.
    EXPECT_EQ(gm()->buildUnlock, 3 + 4);
    EXPECT_TRUE(Storage::ShowInter());
    // Bound by the player's own first frame, before the game start used it.
    EXPECT_EQ(log.Count(LogLevel::Error, "not bound to a store"), 0u);
    EXPECT_EQ(player()->levelManager.get(), store(0));
    EXPECT_TRUE(Shown(StationAt(0)));
    EXPECT_TRUE(Shown(StationAt(3)));   // next key pad
    EXPECT_FALSE(Shown(StationAt(4)));  // a later group
    EXPECT_EQ(store(0)->indexToCallThief, LevelManager::kThiefCountAtStart);
}

TEST_F(GameStart, StoreSwitchSavesTheStoreLeftResetsThePoolsAndStartsTheOther) {
    TestData r0 = Record(0, 1,
                         {Entry(0, BUILD_PIZZA, true, false, 50.f, {-4.f, 0.f, 2.f}),
                          Entry(0, BUILD_TABLE_1, false, true, 100.f, {3.f, 0.f, 1.f})});
    TestData r1 = Record(1, 1,
                         {Entry(0, BUILD_TABLE_LV2_1, true, false, 250.f, {303.f, 0.f, 1.f}),
                          Entry(1, BUILD_PIZZA, true, true, 200.f, {296.f, 0.f, 2.f})});
    engine::Prefs::SetString(DataManager::kSaveKey, engine::ToJson(Document(r0, r1)));
    Start();
    BaseBuild* oldTable = StationAt(1);
    BaseBuild* oldPizza = StationAt(0);
    ASSERT_NE(oldTable, nullptr);
    oldTable->isLock = false;
    oldTable->coinUnlock = 0.f;
    store(0)->CoinEarnInLevel = 77;
    store(0)->numberCusService = 5;

    gm()->LoadLevelInGame(1);

    const GameSave doc = Stored();
    EXPECT_EQ(doc.dataSave[0].CoinEarnInLevel, 77);
    EXPECT_EQ(doc.dataSave[0].numberCusServed, 5);
    EXPECT_FALSE(doc.dataSave[0].buildDatas[1].isLock);
    EXPECT_EQ(Storage::CurrentLevel(), 1);
    EXPECT_FALSE(Shown(store(0)));
    EXPECT_TRUE(Shown(store(1)));
    EXPECT_EQ(player()->levelManager.get(), store(1));
    EXPECT_EQ(player()->transform().position(), store(1)->posStart);
    ASSERT_EQ(data()->buildsToSave.size(), 2u);
    for (auto& s : data()->buildsToSave) EXPECT_EQ(s->levelManager.get(), store(1));
    EXPECT_TRUE(Shown(StationAt(0)));
    EXPECT_TRUE(Shown(StationAt(1)));  // key pad of the next group
    EXPECT_TRUE(store(0)->coinBuildsActive.empty());
    // The store left went back to its pools.
    if (oldPizza != StationAt(1)) {
        EXPECT_FALSE(Shown(oldPizza));
    }
    EXPECT_FALSE(Shown(oldTable));

    Step(3);  // and play goes on
    EXPECT_EQ(player()->levelManager.get(), store(1));
}

TEST_F(GameStart, StoredStoreThatDoesNotExistStartsStoreZero) {
    engine::Prefs::SetString(DataManager::kSaveKey, engine::ToJson(Document(Record(0, 1, {}))));
    Storage::CurrentLevel(7);

    LogCapture log;
    Start();

    EXPECT_EQ(log.Count(LogLevel::Error, "\"current_level\" 7 names no store"), 1u);
    EXPECT_EQ(Storage::CurrentLevel(), 0);
    EXPECT_TRUE(Shown(store(0)));
}

TEST_F(GameStart, ShippedStoresPlayWithoutErrors) {
    LogCapture log;
    Start();  // the opening tutorial is done (fixture): the stores open at step 1
    StepSeconds(3.f);
    gm()->LoadLevelInGame(1);
    StepSeconds(3.f);
    gm()->LoadLevelInGame(0);
    StepSeconds(1.f);

    std::string errors;
    for (const auto& line : log.Lines())
        if (line.level == LogLevel::Error) errors += line.text + "\n";
    EXPECT_EQ(errors, "");
    // Each store's coin generator is open: twice at the start, then once per switch.
    EXPECT_EQ(gm()->buildUnlock, 2 + 1 + 1);
    EXPECT_TRUE(Shown(StationAt(0)));
}

struct GeneratorCase {
    const char* name;
    bool locked;  // as a record of an older version had it
    float price;
};
void PrintTo(const GeneratorCase& c, std::ostream* os) {
    *os << c.name;
}
class StoredGenerator : public GameStart, public testing::WithParamInterface<GeneratorCase> {};

// The shipped stores with groups 0 and 1 open and the first store's coin
// generator as stored; it has no pad, so it must open and pay whatever the
// record held.
TEST_P(StoredGenerator, LoadsOpenWorksAndNeverAsksForCoins) {
    GameSave stored = Shipped();
    TestData& r = stored.dataSave[0];
    r.indexUnlockDone = 2;
    ASSERT_GT(r.buildDatas.size(), 5u);
    BaseBuildData& entry = r.buildDatas[5];
    ASSERT_EQ(entry.type, BUILD_MONEY);
    ASSERT_EQ(entry.IDUnlock, 1);
    entry.isLock = GetParam().locked;
    entry.coinUnlock = GetParam().price;
    entry.defaultCoin = GetParam().price;
    engine::Prefs::SetString(DataManager::kSaveKey, engine::ToJson(stored));
    Storage::PlayerCoins(40.f);

    LogCapture log;
    Start();
    ASSERT_TRUE(StepUntil([&] { return gm()->camMain->openingDone(); }, 3.f));
    auto* generator = StationAt<MoneyBuild>(5);
    ASSERT_NE(generator, nullptr);
    EXPECT_TRUE(Shown(generator));
    EXPECT_FALSE(generator->isLock);
    EXPECT_FLOAT_EQ(generator->coinUnlock, 0.f);
    EXPECT_EQ(generator->gameObject().GetComponentInChildren<CheckUnlock>(true), nullptr);
    const BaseBuildData saved = Stored().dataSave[0].buildDatas[5];
    EXPECT_FALSE(saved.isLock);
    EXPECT_FLOAT_EQ(saved.coinUnlock, 0.f);
    EXPECT_FLOAT_EQ(saved.defaultCoin, 0.f) << "the shipped default";
    EXPECT_EQ(log.Count(LogLevel::Info, "has no lock"), GetParam().locked ? 1u : 0u);

    ASSERT_TRUE(StepUntil([&] { return generator->indexMoney >= 4; }, 10.f)) << "it works";
    const int pile = generator->indexMoney;
    const float before = Storage::PlayerCoins();
    PutPlayer(generator->transform().position());
    float lowest = before;
    for (int i = 0; i < 50; ++i) {
        Step();
        lowest = std::min(lowest, Storage::PlayerCoins());
    }
    EXPECT_FLOAT_EQ(lowest, before) << "standing there never costs a coin";
    const int taken = pile + 1 - generator->indexMoney;  // a coin may have grown meanwhile
    EXPECT_GE(Storage::PlayerCoins() - before, 3.f);
    EXPECT_LE(Storage::PlayerCoins() - before, static_cast<float>(taken));
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

INSTANTIATE_TEST_SUITE_P(Records, StoredGenerator,
                         testing::Values(GeneratorCase{"OlderVersionLockedAt300", true, 300.f},
                                         GeneratorCase{"OlderVersionPartlyPaid", true, 120.f},
                                         GeneratorCase{"Open", false, 0.f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
