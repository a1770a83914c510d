// Stations, money zones, the coin generator, the bin and the door on the
// real scene.
#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "FloorGame.h"
#include "engine/Sqlite.h"
#include "content/FloorZones.h"
#include "framework/AllPoolContainer.h"
#include "restaurant/flow/PlaceManager.h"
#include "restaurant/items/Coin.h"
#include "restaurant/items/ObjectSpawn.h"
#include "restaurant/items/UICollectCoin.h"
#include "restaurant/stations/CoinBuild.h"
#include "restaurant/stations/CollectCoins.h"
#include "restaurant/stations/Door.h"
#include "restaurant/stations/Garbage.h"
#include "restaurant/stations/MoneyBuild.h"
#include "restaurant/stations/NormalBuild.h"
#include "restaurant/stations/PlaceToEat.h"
#include "restaurant/stations/WaterBuild.h"
#include "data/StoreKeeper.h"

namespace {

using engine::Vector3;
using floor_test::Entry;
using floor_test::Record;

const Vector3 kAway{-20.f, 0.f, 14.f};  // a spot of the floor with no zone

// The numbers given to StationAt follow the order of the entries in the record, so reordering the
// entries in Start means changing the three accessors too.
class Floor : public floor_test::FloorGame {
  protected:
    // Store 0 open: an oven, a four-seat table and a coin generator.
    void Start() {
        Launch(Document(Record(0, 1,
                               {Entry(0, BUILD_PIZZA, true, false, 50.f, {-4.f, 0.f, 2.f}),
                                Entry(0, BUILD_TABLE_4, false, false, 100.f, {8.f, 0.f, 3.f}),
                                Entry(0, BUILD_MONEY, false, false, 300.f, {-9.f, 0.f, -5.f})})));
        // The player is frozen until the opening ends, so a test that began earlier would measure
        // the wait as well. The player is then parked clear of the zones, and one frame runs with
        // them there.
        ASSERT_TRUE(StepUntil([&] { return gm()->camMain->openingDone(); }, 3.f));
        PutPlayer(kAway);
        Step();
    }
    NormalBuild* Oven() { return StationAt<NormalBuild>(0); }
    CoinBuild* Table() { return StationAt<CoinBuild>(1); }
    MoneyBuild* Generator() { return StationAt<MoneyBuild>(2); }
    // The child may be a path with slashes, such as "PlaceMoney/MoneyZone". It must exist on the
    // station, because the result of Find is used directly.
    static Vector3 At(engine::Component* c, std::string_view child) {
        return c->transform().Find(child)->position();
    }
    // An item of price `price` eaten at seat 0: its payment into the table's pile.
    void Pay(int price) {
        auto* item = AllPoolContainer::Instance()->Spawn(Oven()->objectPrefabs.get(), Vector3(0.f));
        ASSERT_NE(item, nullptr);
        item->indexMoney = price;
        Table()->listPlace[0]->SpawnObject(item);
    }
    float Coins() { return Storage::PlayerCoins(); }
};

TEST_F(Floor, APlayerAtAStationPicksUpToItsCapacityPlusOne) {
    Start();
    Player* p = player();
    NormalBuild* oven = Oven();
    oven->timeDelay = 0.1f;  // a quick oven: the stack refills faster than the player takes
    struct Case {
        int capacity;
        int holds;
    };
    // The list is built before the loop body first runs, so the second case holds the player's own
    // capacity and not the 2 that the first round writes into maxCollectObj.
    for (Case c : {Case{2, 3}, Case{p->maxCollectObj, p->maxCollectObj + 1}}) {
        p->ResetPlayer();
        p->maxCollectObj = c.capacity;
        PutPlayer(At(oven, "PickupZone"));
        StepSeconds(4.f);
        EXPECT_EQ(p->objHave, c.holds) << "capacity " << c.capacity;
        EXPECT_EQ(p->carried.Count(), c.holds);
        EXPECT_EQ(p->carried.Count(ItemKind::Pizza), c.holds);
        // Leaving the zone for a frame ends this round's stay before the next round resets the
        // player and enters afresh.
        PutPlayer(kAway);
        Step();
    }
}

TEST_F(Floor, TheBinWaitsItsStayThenThrowsTheTopItemFirstOnePerCatch) {
    Start();
    Player* p = player();
    PutPlayer(At(Oven(), "PickupZone"));
    ASSERT_TRUE(StepUntil([&] { return p->objHave >= 3; }, 15.f));
    PutPlayer(kAway);
    StepSeconds(0.5f);
    // This is a copy, because the player's own list shrinks as the bin takes items. It is needed
    // later to tell which item went first and to check each of them at the end.
    std::vector<ItemStock::Entry> carried = p->carried.entries();
    const int held = p->objHave;

    auto* bin = store(0)->garbageTrans->GetComponent<Garbage>();
    ASSERT_NE(bin, nullptr);
    PutPlayer(store(0)->garbageTrans->transform().position());
    // Stopping 0.1 s short of the stay brackets the moment of the first throw: nothing may have
    // gone yet, and one item must go within the next 0.5 s.
    StepSeconds(bin->timeStay - 0.1f);
    EXPECT_EQ(p->objHave, held) << "nothing before the stay is over";
    ASSERT_TRUE(StepUntil([&] { return p->objHave == held - 1; }, 0.5f));
    EXPECT_EQ(p->carried.entries().size(), carried.size() - 1);
    // With n items before the throw, the top was at index n - 1, so the new top must be the one at
    // n - 2. Throwing from the bottom would leave the old top in place and fail here.
    EXPECT_EQ(p->carried.Top(), carried[carried.size() - 2].item.get())
        << "the top item went first";
    // The next one a catch delay later, not in the same frame.
    const float first = engine::Time::time();
    ASSERT_TRUE(StepUntil([&] { return p->objHave == held - 2; }, 1.f));
    EXPECT_NEAR(engine::Time::time() - first, p->timeDelayCatch, 0.05f);
    ASSERT_TRUE(StepUntil([&] { return p->objHave == 0; }, 3.f));
    // The count reaches zero when the last item leaves the player's hands; the extra half second
    // gives that item time to finish its way to the pool.
    StepSeconds(0.5f);
    for (auto& entry : carried)
        EXPECT_FALSE(entry.item->gameObject().activeSelf()) << "back in the pool";
}

TEST_F(Floor, AFullOvenStopsItsCountDownAndResumesItWhenAnItemIsTaken) {
    Start();
    NormalBuild* oven = Oven();
    ASSERT_TRUE(StepUntil([&] { return oven->valueObject == oven->maxObjectOnList; }, 40.f));
    EXPECT_TRUE(Shown(oven->maxUI.get()));
    const float stopped = oven->timeDelaySpawn;
    StepSeconds(3.f);
    EXPECT_EQ(oven->valueObject, oven->maxObjectOnList);
    // Exact equality is meant: during the three seconds at full stock the count-down must not be
    // touched at all.
    EXPECT_EQ(oven->timeDelaySpawn, stopped);
    EXPECT_FALSE(Shown(&oven->pBar->gameObject()));
    // The fourth item stands on spot 0, one item height above the first.
    const float h = oven->objectPrefabs->posToShort;
    // The item at index 3 shares spot 0 with the item at index 0, so a layer holds three items and
    // the fourth opens the second layer.
    EXPECT_NEAR(oven->listSpawn[3]->transform().position().y,
                oven->listTrans[0]->transform().position().y + h, 1e-4f);

    PutPlayer(At(oven, "PickupZone"));
    ASSERT_TRUE(StepUntil([&] { return oven->valueObject < oven->maxObjectOnList; }, 1.f));
    PutPlayer(kAway);
    Step();
    EXPECT_LT(oven->timeDelaySpawn, stopped) << "counting on from where it stood";
    // Just a few frames have passed since the item was taken, so no more than 0.1 s may be gone
    // from the count-down.
    EXPECT_GT(oven->timeDelaySpawn, stopped - 0.1f);
    EXPECT_FALSE(Shown(oven->maxUI.get()));
}

struct CollectCase {
    const char* name;
    bool boost;
    // The share of the pile that is paid out: 40 on the table gives 60 at 1.5 and 120 at 3.
    float rate;
};

void PrintTo(const CollectCase& c, std::ostream* os) {
    *os << c.name;
}
class Collect : public Floor, public testing::WithParamInterface<CollectCase> {};

TEST_P(Collect, TheMoneyZonePaysThePileTimesTheRateAtOnce) {
    Start();
    CoinBuild* table = Table();
    Pay(20);
    Pay(20);
    ASSERT_EQ(table->indexMoney, 40.f);
    // One coin object stands for five money, so 40 shows as eight coins.
    ASSERT_EQ(table->coins.size(), 8u);
    // Collecting empties the table's own list, so the test keeps references to the coins it will
    // check afterwards.
    std::vector<engine::Ref<Coin>> pile = table->coins;
    std::vector<std::uint32_t> uses;
    // The use number is noted because the active flag is not enough: a coin that went back may
    // already be out again for another owner, and would look as if it had never left.
    for (auto& coin : pile) uses.push_back(coin->poolUse());
    player()->X2Coin = GetParam().boost;
    const float before = Coins();
    PutPlayer(At(table, "PlaceMoney/MoneyZone"));
    Step();
    // The whole sum arrives within the single frame stepped above, before the coins have finished
    // flying to the player.
    EXPECT_FLOAT_EQ(Coins() - before, 40.f * GetParam().rate);
    EXPECT_EQ(table->indexMoney, 0.f);
    EXPECT_TRUE(table->coins.empty());
    UICollectCoin* popUp = nullptr;
    for (auto* u : world().FindObjectsOfType<UICollectCoin>()) popUp = u;
    ASSERT_NE(popUp, nullptr);
    EXPECT_EQ(popUp->text->text(), UICollectCoin::AmountText(40.f * GetParam().rate));
    StepSeconds(1.f);
    // Each coin flew to the player and went back to the pool (the generator may reuse it).
    for (std::size_t i = 0; i < pile.size(); ++i) EXPECT_NE(pile[i]->poolUse(), uses[i]);
}

INSTANTIATE_TEST_SUITE_P(Boost, Collect,
                         testing::Values(CollectCase{"Plain", false, 1.5f},
                                         CollectCase{"DoubleCoins", true, 3.f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Floor, ThePileIsCappedAndStopsAddingCoinsPastTwenty) {
    Start();
    CoinBuild* table = Table();
    auto* zone = table->MoneyZone();
    ASSERT_NE(zone, nullptr);
    const float cap = static_cast<float>(table->maxMoneyPrefabs);
    table->indexMoney = cap - 10.f;
    Pay(15);
    // From cap - 10 a payment of 15 would reach cap + 5, so 5 are dropped. The coins still follow
    // the payment and not the money kept: 15 / 5 = 3 of them.
    EXPECT_EQ(table->indexMoney, cap) << "the excess is lost";
    EXPECT_TRUE(zone->maxUIMoney->activeSelf());
    EXPECT_EQ(table->coins.size(), 3u);
    // Coins stop once the pile shows more than 20; the test is made once per payment.
    for (int i = 0; i < 6; ++i) Pay(20);
    // The pile grows by four coins a payment: 3, 7, 11, 15, 19, 23. At 19 it is not yet past
    // twenty, so the fifth payment adds its four in full; the sixth finds 23 and adds none.
    EXPECT_EQ(table->coins.size(), 23u);
    Pay(20);
    EXPECT_EQ(table->coins.size(), 23u);
    EXPECT_EQ(table->indexMoney, cap);
}

struct HostilePrice {
    const char* name;
    int itemPrice;
    int priceLevel;
    float money;  // on the table after one payment; 0 for the table's cap
};
void PrintTo(const HostilePrice& row, std::ostream* os) { *os << row.name; }

class FloorHostilePrice : public Floor, public testing::WithParamInterface<HostilePrice> {};

// A remote price at int's end or a stored price level of a million neither
// wraps the table's money nor spawns a coin object per five coins.
TEST_P(FloorHostilePrice, NeitherWrapsNorFloodsThePile) {
    Start();
    CoinBuild* table = Table();
    // The level is stored after the game has started, so the payment has to read it when it is
    // made.
    Storage::LevelPrice(GetParam().priceLevel);
    Pay(GetParam().itemPrice);
    const float cap = static_cast<float>(table->maxMoneyPrefabs);
    EXPECT_EQ(table->indexMoney, GetParam().money > 0.f ? GetParam().money : cap);
    // Without this bound a price of a million would ask for 1000000 / 5 = 200000 coin objects in
    // one payment.
    EXPECT_LE(table->coins.size(), PlaceToEat::kPileShown);
    // At least one coin has to lie there, because money without a coin object is not collected by
    // the zone.
    EXPECT_GT(table->coins.size(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Prices, FloorHostilePrice,
    testing::Values(HostilePrice{"RemoteIntMax", 2147483647, 1, 0.f},
                    HostilePrice{"RemoteMillion", 1000000, 1, 0.f},
                    // The level reads as the top of its table (6): 10 + 2 * 6 - 2.
                    HostilePrice{"LevelMillion", 10, 1000000, 20.f},
                    HostilePrice{"BothAtTheEnd", 2147483647, 2147483647, 0.f}),
    [](const auto& info) { return std::string(info.param.name); });

class FloorHostileLevel : public Floor, public testing::WithParamInterface<int> {};

// The lowest and highest int and zero are fed in as levels. The player's level is stored before
// Start so that the game begins with it, while the table's is applied directly afterwards.
TEST_P(FloorHostileLevel, GivesFiniteSpeedsCapacitiesAndEatingTimes) {
    const int lv = GetParam();
    EXPECT_TRUE(std::isfinite(Player::SpeedFor(lv, true)));
    Storage::PlayerPizza(lv);
    Start();
    EXPECT_GE(player()->maxCollectObj, 1);
    Table()->UpgradeTimeToEat(lv);
    // A comparison with NaN is false, so this line also fails for a delay that is not a number.
    EXPECT_GE(Table()->timeDelay, 0.f);
}

INSTANTIATE_TEST_SUITE_P(Levels, FloorHostileLevel,
                         testing::Values(std::numeric_limits<int>::min(), 0,
                                         std::numeric_limits<int>::max()));

TEST_F(Floor, MoneyWithoutACoinObjectWaitsOnTheTable) {
    Start();
    CoinBuild* table = Table();
    // Four is less than the five that one coin stands for, so the payment adds money but no coin.
    // With an empty pile a full second in the zone must change neither the balance nor the table.
    Pay(4);
    EXPECT_EQ(table->indexMoney, 4.f);
    EXPECT_TRUE(table->coins.empty());
    const float before = Coins();
    PutPlayer(At(table, "PlaceMoney/MoneyZone"));
    StepSeconds(1.f);
    EXPECT_EQ(Coins(), before);
    EXPECT_EQ(table->indexMoney, 4.f);
}

// A balance the store cannot take is no collection: the money stays where it
// lies, and the game reports that it cannot save.
// The last item of an order eaten: the served count reaches the document
// whether the payment grew the pile or found it full.
class FloorServed : public Floor, public testing::WithParamInterface<float> {};

TEST_P(FloorServed, TheLastItemEatenStoresTheServedCount) {
    Start();
    CoinBuild* table = Table();
    PlaceToEat* seat = table->listPlace[0].get();
    ASSERT_NE(seat, nullptr);
    // The parameter is a fraction of the table's cap: 0 starts with no money, 1 with a table that
    // can take no more.
    const float pile = GetParam() * static_cast<float>(table->maxMoneyPrefabs);
    table->indexMoney = pile;
    // A full generator stops, so its coins save nothing meanwhile.
    Generator()->indexMoney = static_cast<int>(Generator()->maxMoney) + 1;
    // The count is read back from the stored text and not from the document in memory, which would
    // also match if nothing had been saved. An empty document gives -1, which matches no count.
    auto servedStored = [] {
        GameSave doc;
        EXPECT_TRUE(engine::FromJson(engine::Prefs::GetString(DataManager::kSaveKey), doc, "test"));
        return doc.dataSave.empty() ? -1 : doc.dataSave[0].numberCusServed;
    };
    const int served = table->levelManager->numberCusService;
    // With one item outstanding for both the seat and the table, the single item added below is
    // also the last one of the order.
    seat->indexFood = table->indexFood = 1;
    auto* item = AllPoolContainer::Instance()->Spawn(Oven()->objectPrefabs.get(), Vector3(0.f));
    ASSERT_NE(item, nullptr);
    seat->AddFood(item);
    ASSERT_TRUE(StepUntil([&] { return table->levelManager->numberCusService == served + 1; },
                          table->timeDelay + 2.f));
    // A save asked for inside a frame is written at that frame's end, so one more frame runs
    // before the stored text is read.
    Step();
    EXPECT_EQ(servedStored(), served + 1);
    EXPECT_GE(table->indexMoney, pile);
}

INSTANTIATE_TEST_SUITE_P(Pile, FloorServed, testing::Values(0.f, 1.f),
                         [](const testing::TestParamInfo<float>& info) {
                             return info.param > 0.f ? std::string("Full") : std::string("Empty");
                         });

TEST_F(Floor, AFailedWriteLeavesTheTableMoneyAndThePileWhereTheyAre) {
    Start();
    CoinBuild* table = Table();
    Pay(20);
    ASSERT_EQ(table->indexMoney, 20.f);
    const float before = Coins();
    engine::SqliteKv::FailWritesForTest(1000);
    PutPlayer(At(table, "PlaceMoney/MoneyZone"));
    // Writes fail for the whole half second in the zone. Neither side of the transfer may change:
    // a balance raised without emptying the table would pay twice, and an emptied table without
    // the balance would lose the 20.
    StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(Coins(), before);
    EXPECT_EQ(table->indexMoney, 20.f);
    EXPECT_FALSE(table->coins.empty());
    EXPECT_FALSE(engine::SqliteKv::Saving());

    // The player has not left the zone, so the collection must be tried again during the stay and
    // not just on entry.
    engine::SqliteKv::FailWritesForTest(0);
    StepSeconds(0.5f);
    // 20 times the plain rate of 1.5 makes 30, paid once although many attempts failed before.
    EXPECT_FLOAT_EQ(Coins() - before, 20.f * 1.5f) << "collected once the store takes writes";
    EXPECT_EQ(table->indexMoney, 0.f);
    EXPECT_TRUE(engine::SqliteKv::Saving());
}

// Runs a step inside the frame's update.
class InFrame : public engine::Component {
  public:
    std::function<void()> step;
    void Update() override {
        if (step) step();
    }
};

// The floor's saves inside a frame mark the document; it is written once,
// with what the frame left, before the frame's commit. Outside a frame a
// save writes at once.
TEST_F(Floor, AFramesSavesWriteTheDocumentOnceAtItsEnd) {
    Start();
    MoneyBuild* generator = Generator();
    ASSERT_NE(generator, nullptr);
    auto* hook = world().CreateGameObject("in frame")->AddComponent<InFrame>();
    // One frame runs with the hook still empty, before the pile and the stored text are taken as
    // the starting point.
    Step();
    const int pile = generator->indexMoney;
    const std::string stored = engine::Prefs::GetString(DataManager::kSaveKey);
    std::uint64_t writes = 0;
    hook->step = [&] {
        // The counter is read inside the frame, just before the saves, so that writes made earlier
        // do not enter the difference.
        writes = engine::SqliteKv::GetStats().writes;
        // Three saves with three different piles: the stored text must stay as it was until the
        // frame ends, and then hold the last value, pile + 3, after a single write.
        for (int i = 1; i <= 3; ++i) {
            generator->indexMoney = pile + i;
            StoreKeeper::SavePile();
        }
        EXPECT_EQ(engine::Prefs::GetString(DataManager::kSaveKey), stored)
            << "written before the frame's end";
        // The hook runs for one frame only. Clearing it destroys the closure that is running, so
        // this must stay its last statement, after the captured variables have been used.
        hook->step = nullptr;
    };
    Step();
    EXPECT_EQ(engine::SqliteKv::GetStats().writes - writes, 1u);
    EXPECT_FLOAT_EQ(StoredEntry(0, 2).moneyPile, static_cast<float>(pile + 3));

    // No frame is stepped between this save and the check, so the value can only be there if the
    // save wrote immediately.
    generator->indexMoney = pile + 4;
    StoreKeeper::SavePile();
    EXPECT_FLOAT_EQ(StoredEntry(0, 2).moneyPile, static_cast<float>(pile + 4));
}

// The record is rebuilt where it lies: a save moves no station list.
TEST_F(Floor, ASaveRebuildsTheRecordInPlace) {
    Start();
    DataManager* dm = data();
    // The addresses of the list storage are kept for the document and its backup. A list that was
    // replaced or had to grow would normally lie elsewhere after the save.
    const BaseBuildData* stations = dm->gameSave.dataSave[0].buildDatas.data();
    const BaseBuildData* backup = dm->gameSave_BackUp.dataSave[0].buildDatas.data();
    Pay(20);
    dm->SaveData();
    EXPECT_EQ(dm->gameSave.dataSave[0].buildDatas.data(), stations);
    EXPECT_EQ(dm->gameSave_BackUp.dataSave[0].buildDatas.data(), backup);
    EXPECT_FLOAT_EQ(StoredEntry(0, 1).moneyPile, 20.f);
    // The other store's record keeps its text; the whole is the record's text.
    EXPECT_EQ(engine::Prefs::GetString(DataManager::kSaveKey), engine::ToJson(dm->gameSave));
    // Only the record of the other store changes here, so a save that reused its earlier text
    // would store the old count and differ from the full text.
    dm->gameSave.dataSave[1].numberCusServed = 7;
    ASSERT_TRUE(dm->SaveGame());
    EXPECT_EQ(engine::Prefs::GetString(DataManager::kSaveKey), engine::ToJson(dm->gameSave));
    // An unchanged document is not written again.
    const auto writes = engine::SqliteKv::GetStats().writes;
    dm->SaveData();
    EXPECT_EQ(engine::SqliteKv::GetStats().writes, writes);
}

TEST_F(Floor, AFailedWriteLeavesTheGeneratorsCoins) {
    Start();
    MoneyBuild* generator = Generator();
    ASSERT_NE(generator, nullptr);
    // Three coins take about three spawn intervals; a fourth interval and two seconds are allowed
    // as slack.
    ASSERT_TRUE(StepUntil([&] { return generator->indexMoney >= 3; },
                          generator->timeToSpawn * 4.f + 2.f));
    const int pile = generator->indexMoney;
    const float before = Coins();
    engine::SqliteKv::FailWritesForTest(1000);
    PutPlayer(generator->transform().position());
    StepSeconds(0.5f);
    // The player must be away before writes work again, otherwise the coins would be collected
    // after all and the balance check below would fail.
    PutPlayer(kAway);
    engine::SqliteKv::FailWritesForTest(0);
    EXPECT_FLOAT_EQ(Coins(), before);
    // The generator may have added coins in the meantime, so the pile may be larger than before
    // but not smaller.
    EXPECT_GE(generator->indexMoney, pile);
}

TEST_F(Floor, TheCoinGeneratorFillsItsPileThenPaysOnePerCoin) {
    Start();
    MoneyBuild* generator = Generator();
    ASSERT_NE(generator, nullptr);
    // A coin is made as long as the count is not above maxMoney, so the pile comes to rest one
    // above it.
    const int full = static_cast<int>(generator->maxMoney) + 1;
    ASSERT_TRUE(StepUntil([&] { return generator->indexMoney == full; },
                          generator->timeToSpawn * static_cast<float>(full) + 2.f));
    EXPECT_TRUE(generator->maxUI->activeSelf());
    StepSeconds(2.f * generator->timeToSpawn);
    EXPECT_EQ(generator->indexMoney, full) << "the pile stops";

    const float before = Coins();
    PutPlayer(generator->transform().position());
    StepSeconds(1.f);
    PutPlayer(kAway);
    const int taken = full - generator->indexMoney;
    // About five coins are taken in the second of standing there; one either way is allowed for
    // where the frames fall.
    EXPECT_GE(taken, 4);
    EXPECT_LE(taken, 6);
    EXPECT_FLOAT_EQ(Coins() - before, static_cast<float>(taken)) << "1 per coin, no multiplier";
    EXPECT_FALSE(generator->maxUI->activeSelf());
    // Unlike on a table, each unit of the generator's money has its own coin object, so the list
    // and the number must agree after a partial collection.
    EXPECT_EQ(generator->coins.size(), static_cast<std::size_t>(generator->indexMoney));
}

// A full pile put back at a store build once showed its marker only at the
// next payment.
TEST_F(Floor, AFullStoredPileShowsItsMarkerWhenTheStoreIsBuiltAgain) {
    Start();
    CoinBuild* table = Table();
    MoneyBuild* generator = Generator();
    ASSERT_TRUE(table->MoneyZone() && table->MoneyZone()->maxUIMoney);
    // Five more than the table can hold, so the pile is cut to the cap and is certain to be full.
    Pay(table->maxMoneyPrefabs + 5);
    ASSERT_TRUE(StepUntil([&] { return static_cast<float>(generator->indexMoney) > generator->maxMoney; },
                          generator->timeToSpawn * (generator->maxMoney + 2.f) + 2.f));
    gm()->LoadLevelInGame(0);
    // The rebuilt store has to use the same table object, because the checks below go on through
    // the pointer taken before the reload.
    ASSERT_EQ(Table(), table);
    EXPECT_FLOAT_EQ(table->indexMoney, static_cast<float>(table->maxMoneyPrefabs));
    EXPECT_TRUE(table->MoneyZone()->maxUIMoney->activeSelf());
    EXPECT_TRUE(generator->maxUI->activeSelf());
}

TEST_F(Floor, AStoreReloadPutsTheGeneratorsStoredPileBack) {
    Start();
    MoneyBuild* generator = Generator();
    ASSERT_TRUE(StepUntil([&] { return generator->indexMoney >= 3; }, 10.f));
    const int stored = generator->indexMoney;
    gm()->LoadLevelInGame(0);
    ASSERT_EQ(Generator(), generator) << "the pool hands the same generator out again";
    // The stored pile comes back with coin objects of its own.
    EXPECT_EQ(generator->indexMoney, stored);
    EXPECT_EQ(generator->coins.size(), static_cast<std::size_t>(stored));
    // The reset's coins now serve others: a table's pile takes them out again.
    Step(2);
    Pay(20);
    std::vector<engine::Ref<Coin>> tablePile = Table()->coins;
    // A payment of 20 lays out 20 / 5 = 4 coins, some of which may have belonged to the generator
    // before the reload.
    ASSERT_EQ(tablePile.size(), 4u);
    PutPlayer(generator->transform().position());
    StepSeconds(1.f);
    // If the generator still held references to its old coins, collecting from it would also send
    // off those that now lie on the table.
    for (auto& coin : tablePile)
        EXPECT_TRUE(coin->gameObject().activeSelf()) << "still on the table";
    EXPECT_EQ(Table()->coins.size(), 4u);
}

TEST_F(Floor, TheDoorSwingsForThePlayerAndCountsOpenOnlyWhenTheSwingEnds) {
    Start();
    engine::Transform* doorObject = store(0)->transform().Find(FloorZones::kDoorName);
    ASSERT_NE(doorObject, nullptr);
    auto* door = doorObject->gameObject().GetComponent<Door>();
    ASSERT_NE(door, nullptr);
    PutPlayer(doorObject->position());
    // The swing is still under way after 0.4 s, so the flag is not yet set. Leaving now does not
    // cancel it: the flag comes up later, with the player already gone.
    StepSeconds(0.4f);
    EXPECT_FALSE(door->isOpen);
    PutPlayer(kAway);
    Step();
    EXPECT_FALSE(door->isOpen);
    ASSERT_TRUE(StepUntil([&] { return door->isOpen; }, 1.f)) << "the opening swing still ends";
    // Entering while it counts open: no swing.
    StepSeconds(1.f);
    PutPlayer(doorObject->position());
    StepSeconds(1.f);
    // The flag was raised after the player had left, so it is still set on this entry and the leaf
    // stays at its resting 270 degrees. Leaving clears it, and the entry after that swings the
    // leaf to 170 degrees, a turn of 100.
    EXPECT_NEAR(engine::EulerAngles(door->door->transform().localRotation()).y, 270.f, 0.5f);
    PutPlayer(kAway);
    StepSeconds(1.f);
    EXPECT_FALSE(door->isOpen);
    PutPlayer(doorObject->position());
    StepSeconds(1.f);
    EXPECT_TRUE(door->isOpen);
    EXPECT_NEAR(engine::EulerAngles(door->door->transform().localRotation()).y, 170.f, 0.5f);
}

TEST_F(Floor, TheBuilderRestoresTablesOvensDrinksAndTheGeneratorFromTheRecord) {
    Storage::LevelTableEat(3);
    Storage::LevelPizzaBuild(4);
    // Launch is called directly because the wait for the opening in Start would run the stations
    // for many frames before their counts are read. Of the five entries, the two-seat table is the
    // one put in as locked.
    Launch(Document(Record(0, 1,
                           {Entry(0, BUILD_PIZZA, true, false, 50.f, {-4.f, 0.f, 2.f}),
                            Entry(0, BUILD_TABLE_4, false, false, 100.f, {8.f, 0.f, 3.f}),
                            Entry(0, BUILD_TABLE_2, false, true, 250.f, {3.f, 0.f, 6.f}),
                            Entry(0, BUILD_WATER, false, false, 150.f, {-9.f, 0.f, 2.f}),
                            Entry(0, BUILD_MONEY, false, false, 300.f, {-9.f, 0.f, -5.f})})));
    LevelManager* lm = store(0);
    auto* open = StationAt<CoinBuild>(1);
    auto* locked = StationAt<CoinBuild>(2);
    auto* drinks = StationAt<WaterBuild>(3);
    ASSERT_TRUE(Oven() && open && locked && drinks && StationAt<MoneyBuild>(4));

    // The eating level is applied on each of the start's two loads, to the same effect.
    const float eatTime = world()
                              .TemplateAsset(FloorTemplates::StationTemplate(BUILD_TABLE_4))
                              ->GetComponent<CoinBuild>()
                              ->timeDelay;
    // Level 3 takes one second off the template's time. If each load subtracted from the current
    // value instead, two loads would take off two.
    EXPECT_FLOAT_EQ(open->timeDelay, eatTime - 1.f);
    EXPECT_FLOAT_EQ(Oven()->timeDelay, NormalBuild::kProductionTime) << "whatever the level";
    // The start loads the store twice, so a table that was added without a check would be listed
    // twice.
    EXPECT_EQ(std::count(data()->CoinBuilds.begin(), data()->CoinBuilds.end(), open), 1);

    // Open stations join their lists and their seats the store's registry.
    EXPECT_EQ(lm->coinBuildsActive.size(), 1u);
    EXPECT_EQ(lm->coinBuildsActive[0], open);
    EXPECT_EQ(lm->pizzaBuildsActive.size(), 1u);
    EXPECT_EQ(lm->waterBuildsActive.size(), 1u);
    auto& places = lm->placeManager->places;
    // The registry holds the seats of the open table and no others; a locked table's seats must be
    // missing from it and switched off, or customers could be sent to them.
    EXPECT_EQ(places.size(), open->listPlace.size());
    for (auto& seat : open->listPlace)
        EXPECT_NE(std::find(places.begin(), places.end(), seat), places.end());
    for (auto& seat : locked->listPlace) {
        EXPECT_EQ(std::find(places.begin(), places.end(), seat), places.end());
        EXPECT_FALSE(seat->gameObject().activeSelf());
    }
    // The drinks station makes a can in its first running frame and another in its second.
    Step(2);
    EXPECT_EQ(drinks->valueObject, 2);
}

}  // namespace
