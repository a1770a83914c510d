// A waiter's decisions against its table's needs and what it carries, its
// waiting spot, the bin turn-back, and the station choice.
#include "restaurant/characters/Staff.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "restaurant/flow/LevelManager.h"
#include "restaurant/items/ObjectSpawn.h"
#include "restaurant/stations/CoinBuild.h"
#include "restaurant/stations/NormalBuild.h"

namespace {

// The whole cast is created inactive and the tests call the waiter's methods directly, without
// running a single frame of the world. Each result therefore comes from that one call and from the
// orders, stock and load set up beforehand.
class Waiter : public testing::Test {
  protected:
    void SetUp() override {
        engine::Log::SetEchoToStderr(false);
        lm = Hidden("Store")->AddComponent<LevelManager>();
        lm->staffTrans = Hidden("StaffSpot");
        lm->staffTrans->transform().position(engine::Vector3(7.f, 0.f, -8.f));
        lm->garbageTrans = Hidden("Bin");
        table = Hidden("Table")->AddComponent<CoinBuild>();
        oven = Hidden("Oven")->AddComponent<NormalBuild>();
        lm->pizzaBuildsActive.emplace_back(oven);
        waiter = Hidden("Waiter")->AddComponent<Staff>();
        waiter->levelManager = lm;
        waiter->tableService = table;
        waiter->UpgradePizza(1);  // capacity value 3
    }
    // The echo switch is a static setting of the log, so it outlives this fixture and has to be
    // turned back on for the tests that run afterwards.
    void TearDown() override { engine::Log::SetEchoToStderr(true); }

    engine::GameObject* Hidden(const std::string& name) {
        engine::GameObject* go = world.CreateGameObject(name);
        go->SetActive(false);
        return go;
    }
    // Replaces both orders outright: the pizza list becomes one entry, and the drinks are a plain
    // count.
    void Order(int pizzas, int cans) {
        table->listOrder = {pizzas};
        table->orderWater = cans;
    }
    template <class T>
    void Carry(int n) {
        for (int i = 0; i < n; ++i) waiter->carried.File(Hidden("Item")->AddComponent<T>());
        // The waiter keeps its load count apart from the pile, so the two are brought into line
        // here. The count is taken from the whole pile, so Carry<Pizza>(2) followed by
        // Carry<Can>(1) gives 3, not 1.
        waiter->objHave = waiter->carried.Count();
    }
    template <class T>
    void Stock(int n) {
        for (int i = 0; i < n; ++i) table->stock.File(Hidden("Stocked")->AddComponent<T>());
    }

    engine::World world;
    LevelManager* lm = nullptr;
    CoinBuild* table = nullptr;
    NormalBuild* oven = nullptr;
    Staff* waiter = nullptr;
};

struct DecisionRow {
    const char* name;
    int pizzaOrder, pizzaStock, canOrder, canStock;
    int pizzas, cans;    // carried
    const char* before;  // the errand under way
    // Points at the state constant instead of copying it, so the string is first read when the
    // test runs and not while the rows are being built during static initialisation.
    const std::string* after;
};
// GoogleTest finds this overload by argument type and prints the row's name in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const DecisionRow& row, std::ostream* os) { *os << row.name; }

class Decision : public Waiter, public testing::WithParamInterface<DecisionRow> {};

TEST_P(Decision, FollowsTheTableAndTheLoad) {
    const DecisionRow& r = GetParam();
    Order(r.pizzaOrder, r.canOrder);
    Stock<Pizza>(r.pizzaStock);
    Stock<Can>(r.canStock);
    Carry<Pizza>(r.pizzas);
    Carry<Can>(r.cans);
    waiter->STATE_PLAYER = r.before;
    waiter->SwitchState();
    EXPECT_EQ(waiter->STATE_PLAYER, *r.after);
}

const std::string& kKit = BaseActor::RUN_TO_KIT;
const std::string& kTable = BaseActor::RUN_TO_CUSTOMER;
const std::string& kBin = BaseActor::RUN_TO_GARBAGE;

// The need is the order less the table's stock. With 3 ordered and 1 in stock, a load of 2 is
// enough and goes to the table, although the waiter could hold 3. With 3 ordered and none in
// stock, the same load keeps fetching. Pizzas do not count towards a need for cans, and a waiter
// already bound for the bin is not redirected here.
INSTANTIATE_TEST_SUITE_P(
    Rows, Decision,
    testing::Values(
        DecisionRow{"FullAndPizzasStillNeededGoesToTheTable", 4, 0, 0, 0, 3, 0, "run_to_kit",
                    &kTable},
        DecisionRow{"FullAndNothingNeededGoesToTheBin", 2, 2, 0, 0, 3, 0, "run_to_kit", &kBin},
        DecisionRow{"TwoOfThreeKeepsFetching", 3, 0, 0, 0, 2, 0, "run_to_kit", &kKit},
        DecisionRow{"EnoughForTheNeedDelivers", 3, 1, 0, 0, 2, 0, "run_to_kit", &kTable},
        DecisionRow{"EmptyHandedFetches", 2, 0, 0, 0, 0, 0, "run_to_customer", &kKit},
        DecisionRow{"CansEnoughForTheDrinksDeliver", 0, 0, 2, 0, 0, 2, "run_to_kit", &kTable},
        DecisionRow{"PizzasOnlyWhenCansAreNeededFetch", 0, 0, 2, 0, 1, 0, "run_to_customer", &kKit},
        DecisionRow{"AtTheBinStaysThere", 3, 0, 0, 0, 1, 0, "run_to_garbage", &kBin}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Waiter, WaitsIdUnitsBehindTheStaffSpot) {
    waiter->ID = 3;
    // ID 3 moves the spot from z = -8 to z = -11, while x and y stay those of the staff spot.
    EXPECT_EQ(waiter->WaitingSpot(), engine::Vector3(7.f, 0.f, -11.f));
}

// The turn-back point is capacity less five. At 7 that is 2, so a load of 3 stays on the bin
// errand and a load of 2 goes back to the kitchen.
TEST_F(Waiter, AtTheBinTurnsBackOnceFiveBelowCapacity) {
    Order(1, 0);
    Stock<Pizza>(1);
    waiter->UpgradePizza(3);  // capacity value 7
    Carry<Pizza>(3);
    waiter->STATE_PLAYER = BaseActor::RUN_TO_GARBAGE;
    waiter->MoveToGarbage();
    EXPECT_EQ(waiter->STATE_PLAYER, BaseActor::RUN_TO_GARBAGE);
    waiter->carried.TakeTop();
    // Taking an item off the pile directly does not go through the waiter, so its separate count
    // has to be lowered by hand.
    waiter->objHave = 2;
    waiter->MoveToGarbage();
    EXPECT_EQ(waiter->STATE_PLAYER, BaseActor::RUN_TO_KIT);

    // Capacity value 3 throws everything away first.
    waiter->UpgradePizza(1);
    // The call before switched the state to the kitchen, so the bin errand has to be set again.
    waiter->STATE_PLAYER = BaseActor::RUN_TO_GARBAGE;
    waiter->objHave = 1;
    waiter->MoveToGarbage();
    EXPECT_EQ(waiter->STATE_PLAYER, BaseActor::RUN_TO_GARBAGE);
}

TEST_F(Waiter, ChoosesTheOvenAndKeepsItWhenNoOvenIsOpen) {
    Order(2, 0);
    waiter->RandomKit();
    EXPECT_EQ(waiter->buildSpawn.get(), oven);
    // With a need but no open oven, the earlier choice stands. Only the loss of the table, further
    // down, clears it.
    lm->pizzaBuildsActive.clear();
    waiter->RandomKit();
    EXPECT_EQ(waiter->buildSpawn.get(), oven);
    waiter->tableService = nullptr;
    waiter->RandomKit();
    EXPECT_EQ(waiter->buildSpawn.get(), nullptr);
}

TEST_F(Waiter, SpeedAndCapacityFollowTheLevels) {
    // The first argument is the speed level, the second the capacity level. Capacity level 2 gives
    // 5, between the 3 of level 1 and the 7 of level 3 used above.
    waiter->ApplyLevels(3, 2);
    EXPECT_FLOAT_EQ(waiter->speed, 2.4f);
    EXPECT_EQ(waiter->maxCollectObj, 5);
    waiter->UpgradeSpeed(0);  // kept
    EXPECT_FLOAT_EQ(waiter->speed, 2.4f);
}

}  // namespace
