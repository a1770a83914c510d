// Thieves on the real scene: the call from the seats, looting, the escape,
// the tap fight with its prompt, and the incident flag.
#include "restaurant/characters/Thief.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

#include "FloorGame.h"
#include "engine/Input.h"
#include "engine/Sqlite.h"
#include "framework/AllPoolContainer.h"
#include "platform/PanelStack.h"
#include "restaurant/characters/Customer.h"
#include "restaurant/flow/FightManager.h"
#include "restaurant/items/Coin.h"
#include "restaurant/items/MoneySpawnThief.h"
#include "restaurant/stations/CoinBuild.h"
#include "restaurant/stations/CollectCoins.h"
#include "restaurant/stations/NormalBuild.h"
#include "restaurant/stations/PlaceToEat.h"
#include "restaurant/stations/WaterBuild.h"
#include "ui/BonusWin.h"

namespace {

using engine::Vector3;
using floor_test::Entry;
using floor_test::Record;

// A store layout that lacks one of the conditions for a thief: either the third table or the
// drinks station.
struct Layout {
    const char* name;
    int tables;
    bool drinks;
};
void PrintTo(const Layout& row, std::ostream* os) { *os << row.name; }

// Fixture for thief tests. Start builds the store, Pile puts money on a table and Call brings in a
// thief without waiting for an order. CatchAndStart and WinDuel then carry the player through the
// fight, while ThiefWithTheLoot bundles the steps up to a finished loot.
class Thieves : public floor_test::FloorGame {
  protected:
    // Store 0 open: an oven, `tables` four-seat tables and a drinks station.
    void Start(int tables = 3, bool drinks = true, int storeIndex = 0) {
        // Store 1 lies 300 units further along x, so its stations are shifted by that much.
        const float x0 = storeIndex == 0 ? 0.f : 300.f;
        // The order of the entries matters: the oven is station 0 and the tables follow from 1,
        // which is what Oven() and Table() count on. The drinks station comes after the tables.
        std::vector<BaseBuildData> stations{
            Entry(0, BUILD_PIZZA, true, false, 50.f, {x0 - 4.f, 0.f, 2.f})};
        // Three spots, so tables may be at most 3.
        const Vector3 spots[] = {{8.f, 0.f, 3.f}, {8.f, 0.f, 9.f}, {3.f, 0.f, 6.f}};
        for (int i = 0; i < tables; ++i)
            stations.push_back(
                Entry(0, BUILD_TABLE_4, false, false, 100.f, spots[i] + Vector3(x0, 0.f, 0.f)));
        if (drinks)
            stations.push_back(Entry(0, BUILD_WATER, false, false, 150.f, {x0 - 9.f, 0.f, 2.f}));
        if (storeIndex == 1)
            stations.push_back(Entry(0, SANWICH_BUILD, false, false, 100.f, {x0 - 4.f, 0.f, 8.f}));
        TestData record = Record(storeIndex, 1, std::move(stations));
        // Past the drinks threshold, so that cans are ordered.
        if (drinks) record.numberCusServed = 20;
        if (storeIndex == 0) {
            Launch(Document(record));
        } else {
            // Set before the launch, so that the game opens in store 1 and Store() returns that
            // store's manager. The document still carries a small record for store 0.
            Storage::CurrentLevel(1);
            Storage::LevelUnlockDone(1);  // store 1 is bought
            Launch(
                Document(Record(0, 1, {Entry(0, BUILD_PIZZA, true, false, 50.f, {-4.f, 0.f, 2.f})}),
                         record));
        }
        ASSERT_TRUE(StepUntil([&] { return gm()->camMain->openingDone(); }, 3.f));
    }
    LevelManager* Store() { return gm()->CurrentLevelManager(); }
    NormalBuild* Oven() { return StationAt<NormalBuild>(0); }
    CoinBuild* Table(std::size_t i = 0) { return StationAt<CoinBuild>(1 + i); }
    std::vector<Thief*> Live() { return world().FindObjectsOfType<Thief>(); }
    Thief* TheThief() {
        auto live = Live();
        return live.empty() ? nullptr : live.front();
    }
    // The child has to exist under that name, as the result of Find is dereferenced without a
    // check.
    static Vector3 At(BaseBuild* station, std::string_view child) {
        return station->transform().Find(child)->position();
    }
    // Pizzas (and cans) to table 0 until `done`.
    bool Carry(const std::function<bool()>& done, float maxSeconds) {
        // The route is each pickup zone in turn and then the drop zone of table 0, so the player
        // arrives at the table carrying goods.
        std::vector<Vector3> stops;
        for (BaseBuild* b : world().FindObjectsOfType<BaseBuild>())
            if (dynamic_cast<NormalBuild*>(b) || dynamic_cast<WaterBuild*>(b))
                stops.push_back(At(b, "PickupZone"));
        stops.push_back(At(Table(), "DropZone"));
        for (int f = 0; f < static_cast<int>(maxSeconds / floor_test::kStep); ++f) {
            if (done()) return true;
            // The player stays 100 frames at a stop. With an oven and a drinks station, frames 0
            // to 199 go to the two pickups, 200 to 299 to the table, and frame 300 starts the
            // round again.
            if (f % 100 == 0) PutPlayer(stops[(f / 100) % stops.size()]);
            Step();
        }
        // The last Step may have met the condition, so it is checked once more.
        return done();
    }
    // A thief as a seat calls it, standing at `at`.
    Thief* Call(const Vector3& at) {
        auto* customerPrefab = world().TemplateAsset("Customer")->GetComponent<Customer>();
        Thief* thief = AllPoolContainer::Instance()->Spawn(customerPrefab->thiefPrefabs.get(), at);
        // The global flag, the thief's own incidentOpen and the store's count are set together, as
        // one incident. The escape tests check that the flag and the count are taken back.
        LevelManager::haveThief(true);
        thief->incidentOpen = true;
        thief->UpdateState(Thief::THIEF_STATE);
        Store()->indexThief += 1;
        // Comes after the flag and the count are set, so the warning is worked out with this thief
        // included.
        gm()->CheckWarningThief();
        Step();
        return thief;
    }
    // `coins` coin objects and `money` on table `i`.
    void Pile(std::size_t i, int coins, float money) {
        // Coin objects and money are set separately, so a pile can hold less than 5 for each coin.
        // Coins are added to those already there, while the amount is replaced.
        CoinBuild* table = Table(i);
        for (int n = 0; n < coins; ++n)
            table->coins.emplace_back(AllPoolContainer::Instance()->Spawn(
                table->coinPrefab.get(), table->SpawnObjectOnComplete(n)));
        table->indexMoney = money;
    }
    // A thief called beside table 0, which holds 20 in 4 coins, once it has
    // looted the pile; null if the loot did not happen in time.
    Thief* ThiefWithTheLoot() {
        Start();
        Pile(0, 4, 20.f);
        // The player has to be gone before the thief comes, or could collect the pile or run into
        // the thief.
        PlayerAway();
        Thief* thief = Call(Table(0)->transform().position() + Vector3(0.f, 0.f, -4.f));
        return StepUntil([&] { return Table(0)->coins.empty(); }, 8.f) ? thief : nullptr;
    }
    // Walks the player onto the thief until the duel runs.
    bool CatchAndStart(Thief* thief) {
        // Starting from a distance makes the meeting a new contact, even if the player already
        // stood next to the thief.
        PlayerAway();
        Step();
        return StepUntil(
            [&] {
                // The thief keeps walking, so the player is moved onto it each frame until the
                // fight takes hold. isDone then turns false, which marks a running duel.
                if (!thief->isFight) PutPlayer(thief->transform().position());
                return !FightManager::Instance()->isDone;
            },
            8.f);
    }
    void PlayerAway() { PutPlayer({-20.f, 0.f, 20.f}); }
    // Holds the pointer down for one frame and releases it for one, so each tap is a separate
    // press and takes two frames.
    void Tap() {
        engine::Input::SetPointer(true, {100.f, 100.f});
        Step();
        engine::Input::SetPointer(false, {100.f, 100.f});
        Step();
    }
    // Taps until the duel is decided.
    void WinDuel() {
        FightManager* fight = FightManager::Instance();
        // Seven frames a round, two for the tap and five of pause. Taps that fall into the
        // cool-down have no effect, and the limit of 60 rounds ends the loop if the duel is not
        // decided.
        for (int i = 0; i < 60 && !fight->isDone; ++i) {
            Tap();
            Step(5);
        }
        ASSERT_TRUE(fight->isDone);
        // isDone is also set when the player loses, so the thief's health shows who won.
        ASSERT_LE(fight->HPEnemy, 0);
    }
    bool WarningShown() { return Shown(gm()->warningThief.get()); }
};

TEST_F(Thieves, TheFirstCompletedOrderAfterAStoreStartCallsAThief) {
    Start();
    // The counter starts high enough that a single completed order reaches the threshold; calling
    // the thief puts it back to 0.
    EXPECT_EQ(Store()->indexToCallThief, LevelManager::kThiefCountAtStart);
    ASSERT_TRUE(Carry([&] { return !Live().empty(); }, 90.f));
    Thief* thief = TheThief();
    EXPECT_EQ(thief->STATE_THIEF, Thief::THIEF_STATE);
    EXPECT_TRUE(LevelManager::haveThief());
    EXPECT_EQ(Store()->indexToCallThief, 0);
    EXPECT_EQ(Store()->indexThief, 1);
    EXPECT_TRUE(WarningShown());
    EXPECT_TRUE(Shown(gm()->bannerThief.get()));
    EXPECT_TRUE(thief->incidentOpen);
}

class NoThiefLayout : public Thieves, public testing::WithParamInterface<Layout> {};

TEST_P(NoThiefLayout, CustomersLeaveHappilyAndTheCounterStays) {
    Start(GetParam().tables, GetParam().drinks);
    // Counted from here, so the wait ends with one more served customer, the point at which a
    // thief could have been called.
    const int served = Store()->numberCusService;
    ASSERT_TRUE(Carry([&] { return Store()->numberCusService >= served + 1; }, 90.f));
    EXPECT_TRUE(Live().empty());
    // Without the third table or the drinks station the counter does not even rise, unlike a store
    // where a thief is merely held back.
    EXPECT_EQ(Store()->indexToCallThief, LevelManager::kThiefCountAtStart);
    EXPECT_FALSE(LevelManager::haveThief());
}

INSTANTIATE_TEST_SUITE_P(Stores, NoThiefLayout,
                         testing::Values(Layout{"TwoTables", 2, true},
                                         Layout{"NoDrinksStation", 3, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The order adds 1 to the counter before the comparison. In store 0 a counter of 3 becomes 4 and
// calls nobody, while 4 becomes 5 and calls a thief; in store 1 the step from 7 to 8 does.
struct Threshold {
    const char* name;
    int store;
    int counter;  // before the order; with 3 tables store 0 calls at 5, store 1 at 8
    bool thief;
    bool pending = false;  // "have_thief" already set
};
void PrintTo(const Threshold& row, std::ostream* os) { *os << row.name; }

class ThresholdTest : public Thieves, public testing::WithParamInterface<Threshold> {};

TEST_P(ThresholdTest, AThiefComesWhenTheCounterReachesTheStoresThreshold) {
    const Threshold& row = GetParam();
    Start(3, true, row.store);
    Store()->indexToCallThief = row.counter;
    // A pending incident holds further thieves back; the counter still rises.
    if (row.pending) LevelManager::haveThief(true);
    const int served = Store()->numberCusService;
    ASSERT_TRUE(Carry([&] { return Store()->numberCusService >= served + 1; }, 90.f));
    EXPECT_EQ(!Live().empty(), row.thief);
    // A call resets the counter to 0. Otherwise it keeps the added 1, also when a pending incident
    // stopped the call, so the Store0WhileAThiefIsAbout row ends at 5.
    EXPECT_EQ(Store()->indexToCallThief, row.thief ? 0 : row.counter + 1);
}

INSTANTIATE_TEST_SUITE_P(Stores, ThresholdTest,
                         testing::Values(Threshold{"Store0OneShort", 0, 3, false},
                                         Threshold{"Store0Due", 0, 4, true},
                                         Threshold{"Store1OneShort", 1, 6, false},
                                         Threshold{"Store1Due", 1, 7, true},
                                         Threshold{"Store0WhileAThiefIsAbout", 0, 4, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Thieves, LootsACoinEachTenthOfASecondThenTheRestAndEscapesWithIt) {
    Start();
    PlayerAway();
    Pile(0, 30, 150.f);
    // Taken before the loot, to show at the end that the escape neither pays nor costs the player
    // anything.
    const float balance = Storage::PlayerCoins();
    Thief* thief = Call(Table(0)->transform().position() + Vector3(0.f, 0.f, -4.f));
    ASSERT_TRUE(StepUntil([&] { return thief->STATE_THIEF == Thief::LOOT_STATE; }, 5.f));
    StepSeconds(0.5f);
    // About five coins in the first half second, five each.
    EXPECT_GE(thief->coinList.size(), 4u);
    // Half a second at a coin each tenth makes 5; the range from 4 to 7 allows for frame timing
    // and the first coin.
    EXPECT_LE(thief->coinList.size(), 7u);
    EXPECT_FLOAT_EQ(thief->indexMoney, 5.f * static_cast<float>(thief->coinList.size()));
    ASSERT_TRUE(StepUntil([&] { return Table(0)->coins.empty(); }, 3.f));
    EXPECT_FLOAT_EQ(thief->indexMoney, 150.f);
    EXPECT_FLOAT_EQ(Table(0)->indexMoney, 0.f);
    // No coins left anywhere: out by the exit, and the loot is lost.
    ASSERT_TRUE(StepUntil([&] { return !Shown(thief); }, 20.f));
    // Leaving closes the incident as a whole: flag, count and warning go, and the thief's own
    // money and coin list are emptied before the pool can hand it out again.
    EXPECT_FALSE(LevelManager::haveThief());
    EXPECT_EQ(Store()->indexThief, 0);
    EXPECT_FALSE(WarningShown());
    EXPECT_FLOAT_EQ(thief->indexMoney, 0.f);
    EXPECT_TRUE(thief->coinList.empty());
    EXPECT_FLOAT_EQ(Storage::PlayerCoins(), balance);
}

// A kill while a thief loots gives the table its coins back: the pile is stored
// when the loot ends, or when the thief falls with it, not coin by coin.
struct LootEnd {
    const char* name;
    bool fight;  // the player catches the thief mid-loot and wins
};
void PrintTo(const LootEnd& row, std::ostream* os) { *os << row.name; }

class LootStored : public Thieves, public testing::WithParamInterface<LootEnd> {};

TEST_P(LootStored, WhenTheLootEndsOrTheThiefFallsNotCoinByCoin) {
    Start();
    PlayerAway();
    Pile(0, 30, 150.f);
    // Writes the full pile to the store first, so that the later checks have a known 150 to
    // compare with.
    data()->SaveData();
    ASSERT_FLOAT_EQ(StoredEntry(0, 1).moneyPile, 150.f);
    Thief* thief = Call(Table(0)->transform().position() + Vector3(0.f, 0.f, -4.f));
    ASSERT_TRUE(StepUntil([&] { return thief->STATE_THIEF == Thief::LOOT_STATE; }, 5.f));
    StepSeconds(0.3f);
    ASSERT_GT(thief->indexMoney, 0.f);
    // The thief already holds money, so the pile in memory is smaller, yet the stored pile is
    // still whole.
    EXPECT_FLOAT_EQ(StoredEntry(0, 1).moneyPile, 150.f);
    if (GetParam().fight) {
        // The player meets the thief beside the pile: it must not collect it.
        Table(0)->MoneyZone()->enabled(false);
        ASSERT_TRUE(CatchAndStart(thief));
        WinDuel();
        ASSERT_TRUE(StepUntil([&] { return BonusWin::Instance() != nullptr; }, 3.f));
        // The decline button, buttons[1], appears about 2 s after the prompt, so the click has to
        // wait for it.
        StepSeconds(2.1f);
        BonusWin::Instance()->buttons[1]->Click();
        ASSERT_TRUE(StepUntil([&] { return thief->isDie; }, 1.f));
        // The thief fell in the middle of the loot, so the pile is smaller but need not be empty.
        // The last check compares the store with whatever is left.
        EXPECT_LT(Table(0)->indexMoney, 150.f);
    } else {
        ASSERT_TRUE(StepUntil([&] { return Table(0)->coins.empty(); }, 5.f));
    }
    Step();
    EXPECT_FLOAT_EQ(StoredEntry(0, 1).moneyPile, Table(0)->indexMoney);
}

INSTANTIATE_TEST_SUITE_P(Thieves, LootStored,
                         testing::Values(LootEnd{"LootEnds", false}, LootEnd{"ThiefFalls", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A pile holding less than 5 per coin object once gave the thief 5 a coin and
// left the table below 0, which a later collection took from the player.
TEST_F(Thieves, AThiefTakesNoMoreThanThePileHolds) {
    Start();
    PlayerAway();
    // At 5 a coin the three coins would give 15, more than the pile holds. LootTaken allows 5,
    // then 2, then 0, which adds up to 7.
    Pile(0, 3, 7.f);
    Thief* thief = Call(Table(0)->transform().position() + Vector3(0.f, 0.f, -4.f));
    ASSERT_TRUE(StepUntil([&] { return Table(0)->coins.empty(); }, 8.f));
    EXPECT_FLOAT_EQ(thief->indexMoney, 7.f);
    EXPECT_FLOAT_EQ(Table(0)->indexMoney, 0.f);
    // The player then empties the zone: the balance does not drop.
    const float balance = Storage::PlayerCoins();
    Table(0)->indexMoney = -10.f;  // as an older run could have stored it
    // Adds a coin object, so the zone has something to collect, and keeps the amount at -10.
    Pile(0, 1, -10.f);
    PutPlayer(Table(0)->MoneyZone()->transform().position());
    StepSeconds(1.f);
    EXPECT_GE(Storage::PlayerCoins(), balance);
}

// Both functions are static and work on plain numbers, so no scene is launched. A loot is the
// smaller of 5 and what is left, with 0 as the floor; the player's collection has the same floor.
TEST(LootTaken, IsAtMostFiveAndNeverNegative) {
    EXPECT_FLOAT_EQ(CollectCoins::LootTaken(12.f), 5.f);
    EXPECT_FLOAT_EQ(CollectCoins::LootTaken(3.f), 3.f);
    EXPECT_FLOAT_EQ(CollectCoins::LootTaken(0.f), 0.f);
    EXPECT_FLOAT_EQ(CollectCoins::LootTaken(-4.f), 0.f);
    EXPECT_FLOAT_EQ(CollectCoins::CollectedAmount(-4.f, true), 0.f);
}

// One way to answer the prompt after a won fight: by ad or by declining, with or without doubled
// coins, and the bonus that is added to the loot.
struct Reward {
    const char* name;
    bool ad;
    bool doubleCoins;
    float bonus;
};
void PrintTo(const Reward& row, std::ostream* os) { *os << row.name; }

class WonFight : public Thieves, public testing::WithParamInterface<Reward> {};

// With a loot of 20, declining pays 20 + 150 = 170 and the ad pays 20 + 750 = 770. Double coins
// apply to loot and bonus together, so declining then pays 340.
TEST_P(WonFight, PaysTheLootPlusTheBonusThreeQuartersOfASecondAfterTheBagSpills) {
    const Reward& row = GetParam();
    Thief* thief = ThiefWithTheLoot();
    ASSERT_NE(thief, nullptr);
    const float loot = thief->indexMoney;
    ASSERT_FLOAT_EQ(loot, 20.f);
    ASSERT_TRUE(CatchAndStart(thief));
    FightManager* fight = FightManager::Instance();
    EXPECT_TRUE(FightManager::isFight());
    EXPECT_FALSE(fight->hudShown);
    EXPECT_FALSE(gm()->joystickImage.front()->enabled());
    WinDuel();
    ASSERT_TRUE(StepUntil([&] { return BonusWin::Instance() != nullptr; }, 3.f));
    // Decided, not yet answered: the incident is over, the fight is not.
    EXPECT_FALSE(LevelManager::haveThief());
    EXPECT_TRUE(FightManager::isFight());
    // Set after the duel and before the answer, so the doubling has to be picked up by the
    // payment, not by the loot or the fight.
    player()->X2Coin = row.doubleCoins;
    const float balance = Storage::PlayerCoins();
    BonusWin* prompt = BonusWin::Instance();
    if (row.ad) {
        ASSERT_TRUE(StepUntil([&] { return ads()->isRewardedVideoAvailable(); }));
        sdk().QueueShow({platform::ShowOutcome::RewardThenHidden, 0.2});
        prompt->buttons[0]->Click();
        ASSERT_TRUE(StepUntil([&] { return BonusWin::Instance() == nullptr; }, 3.f));
    } else {
        EXPECT_FALSE(Shown(prompt->buttons[1].get())) << "the decline button comes late";
        StepSeconds(2.1f);
        ASSERT_TRUE(Shown(prompt->buttons[1].get()));
        prompt->buttons[1]->Click();
    }
    // Two frames after the answer the controls and flags are back, but the money is still in the
    // bag.
    Step(2);
    EXPECT_FALSE(FightManager::isFight());
    EXPECT_TRUE(fight->hudShown);
    EXPECT_FALSE(player()->isFight);
    const float paid = (loot + row.bonus) * (row.doubleCoins ? 2.f : 1.f);
    EXPECT_FLOAT_EQ(Storage::PlayerCoins(), balance) << "the bag waits 0.75 s";
    // Just past the 0.75 s for which the bag lies on the floor.
    StepSeconds(0.8f);
    EXPECT_FLOAT_EQ(Storage::PlayerCoins(), balance + paid);
    StepSeconds(1.f);
    EXPECT_FALSE(Shown(thief));
}

INSTANTIATE_TEST_SUITE_P(Prompt, WonFight,
                         testing::Values(Reward{"Declined", false, false, 150.f},
                                         Reward{"AdWatched", true, false, 750.f},
                                         Reward{"DeclinedWithDoubleCoins", false, true, 150.f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Thieves, ALostFightLetsTheThiefGoWithTheMoneyAndHoldsTheTablesMeanwhile) {
    Thief* thief = ThiefWithTheLoot();
    ASSERT_NE(thief, nullptr);
    ASSERT_TRUE(CatchAndStart(thief));
    // "is_fight": a stocked table serves nobody while the duel runs.
    CoinBuild* table = Table(1);
    // The table is stocked by hand, so a sale would lower valueObj within the ten frames below.
    const int stocked = table->valueObj = 1;
    Step(10);
    EXPECT_EQ(table->valueObj, stocked);
    const float balance = Storage::PlayerCoins();
    // Nobody taps in this test, so the player's health runs out and the thief wins.
    ASSERT_TRUE(StepUntil([] { return FightManager::Instance()->isDone; }, 8.f));
    EXPECT_LE(FightManager::Instance()->HPPlayer, 0);
    ASSERT_TRUE(StepUntil([] { return !FightManager::isFight(); }, 3.f));
    EXPECT_FALSE(LevelManager::haveThief());
    EXPECT_TRUE(FightManager::Instance()->hudShown);
    // Empties the table again now that the fight is over and tables may serve.
    table->valueObj = 0;
    ASSERT_TRUE(StepUntil([&] { return thief->STATE_THIEF == Thief::EXIT_STATE; }, 1.f));
    EXPECT_TRUE(thief->isWin);
    // The winner keeps the 20, and the player's balance is the same after the escape, so the loot
    // is gone for good.
    EXPECT_FLOAT_EQ(thief->indexMoney, 20.f);
    ASSERT_TRUE(StepUntil([&] { return !Shown(thief); }, 20.f));
    EXPECT_FLOAT_EQ(Storage::PlayerCoins(), balance);
}

// The bag once sent its coins flying and dropped its amount when the store
// refused the balance; now it lies there until the store takes it.
TEST_F(Thieves, ABagTheStoreCannotPayWaitsUntilTheBalanceIsStored) {
    Thief* thief = ThiefWithTheLoot();
    ASSERT_NE(thief, nullptr);
    ASSERT_TRUE(CatchAndStart(thief));
    WinDuel();
    ASSERT_TRUE(StepUntil([&] { return BonusWin::Instance() != nullptr; }, 3.f));
    StepSeconds(2.1f);
    BonusWin* prompt = BonusWin::Instance();
    ASSERT_TRUE(Shown(prompt->buttons[1].get()));
    const float balance = Storage::PlayerCoins();
    prompt->buttons[1]->Click();
    Step(2);
    // Writes start to fail after the answer but before the bag's 0.75 s are over, so the failure
    // hits the payment and not the prompt. The count is large enough to outlast repeated attempts
    // during the next 2 s.
    engine::SqliteKv::FailWritesForTest(1000);
    StepSeconds(2.f);
    EXPECT_FLOAT_EQ(Storage::PlayerCoins(), balance);
    MoneySpawnThief* bag = world().FindObjectOfType<MoneySpawnThief>();
    ASSERT_NE(bag, nullptr) << "the bag is still there";
    EXPECT_FALSE(bag->coinList.empty());
    // Loot and bonus are both still in the bag, 20 + 150 = 170, and the same 170 is paid once
    // writes work again.
    EXPECT_FLOAT_EQ(bag->indexMoney, 20.f + 150.f);

    engine::SqliteKv::FailWritesForTest(0);
    StepSeconds(2.f);  // the stores are found writable again, then the bag is offered again
    EXPECT_FLOAT_EQ(Storage::PlayerCoins(), balance + 170.f);
    EXPECT_EQ(world().FindObjectOfType<MoneySpawnThief>(), nullptr);
}

// The loser of a fight once closed the incident of a thief that came after it.
TEST_F(Thieves, AnEscapingLoserLeavesALaterThiefsIncidentOpen) {
    Start();
    PlayerAway();
    Thief* first = Call(Table(0)->transform().position() + Vector3(0.f, 0.f, -4.f));
    ASSERT_TRUE(CatchAndStart(first));
    // Without taps the player loses, and the end of the duel closes the first thief's incident
    // while that thief is still walking out.
    ASSERT_TRUE(StepUntil([] { return !FightManager::isFight(); }, 12.f));
    PlayerAway();
    Thief* second = Call(Table(2)->transform().position() + Vector3(0.f, 0.f, 4.f));
    // The first thief is still in use, so the pool has to hand out another object; with the same
    // one the test would prove nothing.
    ASSERT_NE(second, first);
    ASSERT_TRUE(StepUntil([&] { return !Shown(first); }, 20.f));
    // The first thief's escape must not close an incident a second time. Flag, warning and a count
    // of 1 all belong to the second thief now.
    EXPECT_TRUE(LevelManager::haveThief());
    EXPECT_TRUE(WarningShown());
    EXPECT_EQ(Store()->indexThief, 1);
}

TEST_F(Thieves, TapsDuringTheCoolDownAreIgnored) {
    Start();
    PlayerAway();
    Thief* thief = Call(Table(0)->transform().position() + Vector3(0.f, 0.f, -4.f));
    ASSERT_TRUE(CatchAndStart(thief));
    FightManager* fight = FightManager::Instance();
    Tap();
    // The second tap lands inside timeDelayTap and takes no health, so the total is still one
    // below the start.
    Tap();  // two frames later: still cooling down
    EXPECT_EQ(fight->HPEnemy, FightManager::kThiefHealth - 1);
    // Waits for exactly the cool-down, after which a tap counts again.
    StepSeconds(fight->timeDelayTap);
    Tap();
    EXPECT_EQ(fight->HPEnemy, FightManager::kThiefHealth - 2);
}

TEST_F(Thieves, NoDuelStartsWithoutAThief) {
    Start();
    FightManager* fight = FightManager::Instance();
    // Cleared by hand, so that StartInGame finds no opponent and has to leave the duel undecided
    // to begin: isDone stays true and the fight flag stays off.
    fight->thief = nullptr;
    fight->StartInGame();
    Step();
    EXPECT_TRUE(fight->isDone);
    EXPECT_FALSE(FightManager::isFight());
}

}  // namespace
