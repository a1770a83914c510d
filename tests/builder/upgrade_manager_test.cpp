// The upgrade system's operations on their own: costs, caps, the ad path, the
// notification dot, hires and the hire gate.
#include <functional>
#include <string>

#include "UpgradeTestSupport.h"
#include "engine/Log.h"
#include "restaurant/characters/Player.h"

namespace data_test {
namespace {

using engine::LogCapture;
using engine::LogLevel;

// One upgrade kind: how to read and set its level, how to take a step, and
// its table in UpgradeTest::Tables().
struct Kind {
    std::string name;
    // Takes the fixture because staff levels live in its DataManager, while the store-wide kinds
    // ignore the argument.
    std::function<int(UpgradeTest&)> level;
    std::function<void(UpgradeTest&, int)> setLevel;
    // The flag is true for a step paid by watching an ad, false for one paid with coins.
    std::function<void(UpgradeManager&, bool)> step;
    // Price of the step from level n at index n - 1. It must agree with the fixture's table, or
    // the balances below are off.
    std::vector<int> costs;
    bool dotted;  // part of the notification test
};
void PrintTo(const Kind& row, std::ostream* os) { *os << row.name; }

// The accessors are public because the functions stored in a Kind are made outside the class and
// reach the DataManager through Dm().
class UpgradeKinds : public UpgradeTest, public testing::WithParamInterface<Kind> {
  public:
    int Level() { return GetParam().level(*this); }
    void SetLevel(int l) { GetParam().setLevel(*this, l); }
    void Step(bool ads) { GetParam().step(*um, ads); }
    // Levels count from 1 and the list from 0: for PlayerSpeed, Cost(2) is entry 1, which is 21. A
    // level below 1 or beyond the list would read out of bounds.
    float Cost(int level) const { return static_cast<float>(GetParam().costs[level - 1]); }
    DataManager* Dm() { return dm; }
};

// Getter and setter share one name in Storage, and the parameter types here pick the right
// overload when the same name is passed twice.
Kind StoreWide(std::string name, int (*get)(), bool (*set)(int), void (UpgradeManager::*op)(bool),
               std::vector<int> costs, bool dotted) {
    return {std::move(name),
            [get](UpgradeTest&) { return get(); },
            [set](UpgradeTest&, int l) { set(l); },
            [op](UpgradeManager& um, bool ads) { (um.*op)(ads); },
            std::move(costs),
            dotted};
}

// Builds a kind whose level is kept per store. Reading, setting and stepping all use store 1, so
// they must be changed together, along with the CheckUpgrade(1) calls in the tests.
Kind StaffKind(std::string name, std::vector<int> DataManager::*list,
               void (UpgradeManager::*op)(int, bool), std::vector<int> costs) {
    // The downcast holds because these functions are called from tests of UpgradeKinds alone.
    // Calling them with a plain UpgradeTest would be undefined behaviour.
    auto dmOf = [](UpgradeTest& t) { return static_cast<UpgradeKinds&>(t).Dm(); };
    return {std::move(name),
            [=](UpgradeTest& t) { return (dmOf(t)->*list)[1]; },
            [=](UpgradeTest& t, int l) { (dmOf(t)->*list)[1] = l; },
            [op](UpgradeManager& um, bool ads) { (um.*op)(1, ads); },
            std::move(costs),
            true};
}

// All prices differ between the kinds, so a step charged from the wrong table leaves a wrong
// balance and is noticed.
const Kind kKinds[] = {
    StoreWide("PlayerSpeed", &Storage::PlayerSpeed, &Storage::PlayerSpeed,
              &UpgradeManager::UpgradePlayerSpeed, {11, 21, 31}, true),
    StoreWide("PlayerPizza", &Storage::PlayerPizza, &Storage::PlayerPizza,
              &UpgradeManager::UpgradePlayerPizza, {12, 22, 32}, true),
    StoreWide("Price", &Storage::LevelPrice, &Storage::LevelPrice, &UpgradeManager::UpgradePrice,
              {13, 23, 33}, true),
    StoreWide("FoodProduction", &Storage::LevelPizzaBuild, &Storage::LevelPizzaBuild,
              &UpgradeManager::UpgradeNormal, {14, 24, 34}, false),
    StaffKind("StaffSpeed", &DataManager::speed_staff, &UpgradeManager::UpgradeStaffSpeed,
              {15, 25, 35}),
    StaffKind("StaffPizza", &DataManager::pizza_staff, &UpgradeManager::UpgradeStaffPizza,
              {16, 26, 36}),
};

TEST_P(UpgradeKinds, APaidStepCostsEntryLevelMinusOne) {
    SetLevel(2);
    // For PlayerSpeed this is 21 + 5 = 26 coins. Paying 21 leaves 5, while the price of level 1 or
    // 3 would leave something else.
    Wallet::Set(Cost(2) + 5.f);
    Step(false);
    EXPECT_EQ(Level(), 3);
    EXPECT_FLOAT_EQ(Wallet::Balance(), 5.f);
}

TEST_P(UpgradeKinds, TooFewCoinsChangeNothing) {
    SetLevel(1);
    Wallet::Set(Cost(1) - 1.f);
    Step(false);
    EXPECT_EQ(Level(), 1);
    EXPECT_FLOAT_EQ(Wallet::Balance(), Cost(1) - 1.f);
}

// Buying and the dot use different comparisons: a price of 11 can be paid with 11 coins, but the
// dot needs more than 11.
TEST_P(UpgradeKinds, AnExactBalanceBuysTheStepButLightsNoDot) {
    // Puts the other upgrades out of reach so that they cannot light the dot. It has to come
    // before SetLevel, which brings the kind under test back down.
    EverythingAtTop();
    SetLevel(1);
    // Food production is opened as well, although it lights no dot. For the staff kinds its price
    // of 14 is below the balance, and the dot must still stay dark.
    Storage::LevelPizzaBuild(1);
    Wallet::Set(Cost(1));
    EXPECT_FALSE(um->CheckUpgrade(1));
    Wallet::Set(Cost(1) + 1.f);
    EXPECT_EQ(um->CheckUpgrade(1), GetParam().dotted);

    Wallet::Set(Cost(1));
    Step(false);
    EXPECT_EQ(Level(), 2);
    EXPECT_FLOAT_EQ(Wallet::Balance(), 0.f);
}

// The last paid step starts at kMax and ends one above it. The dot is already dark at kMax, even
// with 1000 coins.
TEST_P(UpgradeKinds, PaidStepsEndAtMaximumPlusOneAndTheDotOneStepEarlier) {
    EverythingAtTop();
    SetLevel(kMax);
    Wallet::Set(1000.f);
    EXPECT_FALSE(um->CheckUpgrade(1));

    Step(false);
    EXPECT_EQ(Level(), kMax + 1);
    EXPECT_FLOAT_EQ(Wallet::Balance(), 1000.f - Cost(kMax));
    // A further step is refused, so neither the level nor the balance moves.
    Step(false);
    EXPECT_EQ(Level(), kMax + 1);
    EXPECT_FLOAT_EQ(Wallet::Balance(), 1000.f - Cost(kMax));
}

TEST_P(UpgradeKinds, AnAdStepTestsNothingAndPaysNothing) {
    // Starts above the last level coins can buy and with an empty wallet, so either test would
    // block the step if the ad path made it.
    SetLevel(kMax + 1);
    Wallet::Set(0.f);
    Step(true);
    EXPECT_EQ(Level(), kMax + 2);
    EXPECT_FLOAT_EQ(Wallet::Balance(), 0.f);
}

TEST_P(UpgradeKinds, AStoredLevelBelowOneCountsAsOne) {
    // The step raises -4 to 1 first, charges the price of level 1 and ends at 2. Counting from the
    // raw value would give -3 and a negative index into the prices.
    SetLevel(-4);
    Wallet::Set(Cost(1));
    Step(false);
    EXPECT_EQ(Level(), 2);
    EXPECT_FLOAT_EQ(Wallet::Balance(), 0.f);
}

INSTANTIATE_TEST_SUITE_P(Kinds, UpgradeKinds, testing::ValuesIn(kKinds),
                         [](const auto& info) { return info.param.name; });

TEST_F(UpgradeTest, StaffKindsChangeOnlyTheirStore) {
    Wallet::Set(1000.f);
    um->UpgradeStaffSpeed(1, false);
    um->UpgradeStaffPizza(1, false);
    EXPECT_EQ(dm->speed_staff[0], 1);
    EXPECT_EQ(dm->pizza_staff[0], 1);
    EXPECT_EQ(dm->speed_staff[1], 2);
    EXPECT_EQ(dm->pizza_staff[1], 2);
    // Store 0 keeps the 0 its staff was made with, as no upgrade was applied there. In store 1 the
    // step to level 2 gives 5.
    EXPECT_EQ(stores[0]->staffInLevel[0]->maxCollectObj, 0);
    EXPECT_EQ(stores[1]->staffInLevel[0]->maxCollectObj, 5);
}

TEST_F(UpgradeTest, StaffUpgradesReachCoinStaffAtOnceAndAdStaffNot) {
    Wallet::Set(1000.f);
    um->AddStaff(0, false);
    um->AddStaffAds(0);
    // Two steps lead from level 1 to 3, where the factor is 1.2. The single pizza step below leads
    // to level 2.
    um->UpgradeStaffSpeed(0, true);
    um->UpgradeStaffSpeed(0, true);
    um->UpgradeStaffPizza(0, true);

    for (auto& s : stores[0]->staffInLevel) {  // hired or not
        EXPECT_FLOAT_EQ(s->speed, 2.f * 1.2f);
        // The speed is held twice, on the staff member and on its navigation agent. The agent must
        // be updated too, or the movement would not follow the upgrade.
        EXPECT_FLOAT_EQ(s->gameObject().GetComponent<engine::NavAgent>()->speed, 2.4f);
        EXPECT_EQ(s->maxCollectObj, 5);
    }
    for (auto& s : stores[0]->staffAds) {
        EXPECT_FLOAT_EQ(s->speed, 0.f);
        EXPECT_EQ(s->maxCollectObj, 0);
    }
}

TEST_F(UpgradeTest, HireCostsIgnoreAdStaff) {
    um->AddStaffAds(0);
    um->AddStaffAds(0);
    // Exactly the first and second prices. If the two ad staff counted, the first hire would start
    // further up the table and the balance after it would not be 200.
    Wallet::Set(100.f + 200.f);
    um->AddStaff(0, false);
    EXPECT_FLOAT_EQ(Wallet::Balance(), 200.f);
    um->AddStaff(0, false);
    EXPECT_FLOAT_EQ(Wallet::Balance(), 0.f);

    EXPECT_EQ(dm->staffNumber[0], 2);
    EXPECT_EQ(stores[0]->numberStaff, 2);
    EXPECT_EQ(dm->staffNumberAds[0], 2);
    EXPECT_EQ(stores[0]->numberStaffAds, 2);
    EXPECT_TRUE(stores[0]->staffInLevel[1]->gameObject().activeSelf());
    EXPECT_FALSE(stores[0]->staffInLevel[2]->gameObject().activeSelf());
    EXPECT_TRUE(stores[0]->staffAds[1]->gameObject().activeSelf());
    EXPECT_EQ(dm->staffNumber[1], 0);
}

TEST_F(UpgradeTest, APaidHireNeedsTheCoinsAndAFreeSlot) {
    Wallet::Set(99.f);
    um->AddStaff(0, false);
    EXPECT_EQ(dm->staffNumber[0], 0);
    EXPECT_FALSE(stores[0]->staffInLevel[0]->gameObject().activeSelf());

    dm->staffNumber[0] = kStaffSlots;  // the table's maximum
    // Adds a free place to the list, so that the refusal below comes from the table's maximum and
    // not from a lack of staff objects. The ad hire further down then uses this place.
    stores[0]->staffInLevel.emplace_back(MakeStaff(*stores[0], 3));
    Wallet::Set(10000.f);
    um->AddStaff(0, false);
    EXPECT_EQ(dm->staffNumber[0], kStaffSlots);
    EXPECT_FLOAT_EQ(Wallet::Balance(), 10000.f);
    // The ad path tests no maximum.
    um->AddStaff(0, true);
    EXPECT_EQ(dm->staffNumber[0], kStaffSlots + 1);
    EXPECT_FLOAT_EQ(Wallet::Balance(), 10000.f);
}

TEST_F(UpgradeTest, AHireBeyondTheStaffListsDoesNothingAndWarns) {
    // One object and one hired leaves no place for the next coin hire, and the list for ad staff
    // is empty. With 10000 coins the price cannot be the reason for the refusals.
    stores[0]->staffInLevel.resize(1);
    stores[0]->staffAds.clear();
    dm->staffNumber[0] = 1;
    Wallet::Set(10000.f);

    LogCapture log;
    um->AddStaff(0, false);
    um->AddStaff(0, true);
    um->AddStaffAds(0);

    EXPECT_EQ(log.Count(LogLevel::Warning, "nothing happens"), 3u);
    EXPECT_EQ(dm->staffNumber[0], 1);
    // The counters must stay as they were. Raising one without a matching staff object would put
    // it beyond the list.
    EXPECT_EQ(dm->staffNumberAds[0], 0);
    EXPECT_EQ(stores[0]->numberStaffAds, 0);
    EXPECT_FLOAT_EQ(Wallet::Balance(), 10000.f);
}

TEST_F(UpgradeTest, AnUnknownStoreIsRefusedWithAnError) {
    Wallet::Set(10000.f);
    LogCapture log;
    // The fixture has stores 0 and 1, so 2 is the first number past the end, -1 lies below the
    // range and 7 is well beyond it. The ad path is checked as strictly as the paid one.
    um->UpgradeStaffSpeed(2, false);
    um->UpgradeStaffPizza(-1, true);
    um->AddStaff(7, false);
    EXPECT_EQ(log.Count(LogLevel::Error, "UpgradeManager: store"), 3u);
    EXPECT_FLOAT_EQ(Wallet::Balance(), 10000.f);
    // An unknown store is answered with false, and the empty callback is not called on the way.
    EXPECT_FALSE(um->CheckStatusStaff(5, nullptr));
}

// One state of a store and whether another hire is allowed in it.
struct GateRow {
    const char* name;
    int tables, coinStaff, adStaff;
    bool allowed;
};
void PrintTo(const GateRow& row, std::ostream* os) { *os << row.name; }

class HireGate : public UpgradeTest, public testing::WithParamInterface<GateRow> {};

// The rows fit this rule: more than two tables for each staff member already there, and at least
// two tables when there are none. With one staff member 2 tables are too few and 3 are enough;
// with three it is 6 and 7. Coin and ad staff are added together, unlike in the hire price.
TEST_P(HireGate, CountsTablesAgainstAllStaff) {
    const GateRow& row = GetParam();
    OpenTables(0, row.tables);
    stores[0]->numberStaff = row.coinStaff;
    stores[0]->numberStaffAds = row.adStaff;
    int refused = 0;
    EXPECT_EQ(um->CheckStatusStaff(0, [&] { ++refused; }), row.allowed);
    // The callback runs once on a refusal and not at all when the hire is allowed.
    EXPECT_EQ(refused, row.allowed ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Rows, HireGate,
                         testing::Values(GateRow{"OneTableNoStaff", 1, 0, 0, false},
                                         GateRow{"TwoTablesNoStaff", 2, 0, 0, true},
                                         GateRow{"TwoTablesOneStaff", 2, 1, 0, false},
                                         GateRow{"ThreeTablesOneStaff", 3, 1, 0, true},
                                         GateRow{"FourTablesCoinAndAdStaff", 4, 1, 1, false},
                                         GateRow{"FiveTablesTwoStaff", 5, 0, 2, true},
                                         GateRow{"SixTablesThreeStaff", 6, 2, 1, false},
                                         GateRow{"SevenTablesThreeStaff", 7, 2, 1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UpgradeTest, TheDotReportsAHireByTheCoinCount) {
    EverythingAtTop();
    dm->staffNumber[0] = 1;
    stores[0]->numberStaff = 1;
    stores[0]->numberStaffAds = 2;  // not counted by the price
    // One coin hire makes the next cost 200. The dot needs more than the price, so 200 leaves it
    // dark and 200.5 lights it.
    Wallet::Set(200.f);
    EXPECT_FALSE(um->CheckUpgrade(0));
    Wallet::Set(200.5f);
    EXPECT_TRUE(um->CheckUpgrade(0));
    EXPECT_FALSE(um->CheckUpgrade(1));
}

TEST_F(UpgradeTest, PlayerUpgradesReachThePlayer) {
    engine::GameObject* go = world().CreateGameObject("Player");
    // The player is set before Bind is called, so it is in place when the manager connects to the
    // game's objects.
    gm->player = go->AddComponent<Player>();
    um->Bind();
    // Both steps take the ad path, so the test needs no coins. Each leads from level 1 to 2, and
    // the new values must be on the player right after the calls.
    um->UpgradePlayerSpeed(true);
    um->UpgradePlayerPizza(true);
    EXPECT_FLOAT_EQ(gm->player->speed, Player::SpeedFor(2, false));
    EXPECT_EQ(gm->player->maxCollectObj, 11);
}

TEST_F(UpgradeTest, TableKindsRaiseTheirLevelsWithoutCoins) {
    // An empty wallet shows that these calls charge nothing. Both levels start at 1, so one call
    // gives 2 and two calls give 3.
    Wallet::Set(0.f);
    um->UpgradeBuildCoinEat();
    um->UpgradeBuildCoinExit();
    um->UpgradeBuildCoinExit();
    EXPECT_EQ(Storage::LevelTableEat(), 2);
    EXPECT_EQ(Storage::LevelTableExit(), 3);
}

}  // namespace
}  // namespace data_test
