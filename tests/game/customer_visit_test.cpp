// A customer visit on the real scene: lines, seats, desk, order, carrying,
// serving, eating, payment and the way out; and the order roll.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "FloorGame.h"
#include "content/CustomerFlow.h"
#include "framework/AllPoolContainer.h"
#include "restaurant/characters/Customer.h"
#include "restaurant/flow/CheckInManager.h"
#include "restaurant/flow/CustomerManager.h"
#include "restaurant/flow/PlaceManager.h"
#include "restaurant/items/ObjectSpawn.h"
#include "restaurant/stations/CoinBuild.h"
#include "restaurant/stations/NormalBuild.h"
#include "restaurant/stations/PlaceToEat.h"
#include "restaurant/stations/UIPlaceToEat.h"
#include "restaurant/stations/WaterBuild.h"

namespace {

using engine::Vector3;
using floor_test::Entry;
using floor_test::Record;

class Visit : public floor_test::FloorGame {
  protected:
    // Store 0 open: an oven, a four-seat table and, when asked, a drinks station.
    void Start(int served = 0, bool drinks = false) {
        LaunchStore(served, drinks);
        ASSERT_TRUE(StepUntil([&] { return gm()->camMain->openingDone(); }, 3.f));
    }
    // The game's first frame only.
    void LaunchStore(int served = 0, bool drinks = false) {
        std::vector<BaseBuildData> stations{
            Entry(0, BUILD_PIZZA, true, false, 50.f, {-4.f, 0.f, 2.f}),
            Entry(0, BUILD_TABLE_4, false, false, 100.f, {8.f, 0.f, 3.f})};
        if (drinks)
            stations.push_back(Entry(0, BUILD_WATER, false, false, 150.f, {-9.f, 0.f, 2.f}));
        TestData record = Record(0, 1, std::move(stations));
        record.numberCusServed = served;
        Launch(Document(record));
    }
    NormalBuild* Oven() { return StationAt<NormalBuild>(0); }
    CoinBuild* Table() { return StationAt<CoinBuild>(1); }
    WaterBuild* Drinks() { return StationAt<WaterBuild>(2); }
    PlaceToEat* Seat(std::size_t i) { return Table()->listPlace.at(i).get(); }
    static Vector3 At(BaseBuild* station, std::string_view child) {
        return station->transform().Find(child)->position();
    }
    // Carries from the stations to the table: `hold` seconds at each station,
    // then at the table, round and round, until `done`; `watch` runs every frame.
    bool Carry(
        const std::function<bool()>& done, float maxSeconds,
        const std::function<void()>& watch = [] {}) {
        std::vector<Vector3> stops{At(Oven(), "PickupZone")};
        if (Drinks()) stops.push_back(At(Drinks(), "PickupZone"));
        stops.push_back(At(Table(), "DropZone"));
        const int hold = 100;  // frames
        for (int f = 0; f < static_cast<int>(maxSeconds / floor_test::kStep); ++f) {
            if (done()) return true;
            if (f % hold == 0) PutPlayer(stops[(f / hold) % stops.size()]);
            Step();
            watch();
        }
        return done();
    }
    std::vector<Customer*> InState(const std::string& state) {
        std::vector<Customer*> out;
        for (Customer* c : world().FindObjectsOfType<Customer>())
            if (c->STATE_CUSTOMER == state) out.push_back(c);
        return out;
    }
};

TEST_F(Visit, ACustomerIsSeatedOrdersIsServedEatsPaysAndGoesBackToThePool) {
    Storage::LevelPrice(3);  // a pizza pays 10 + 2 x (3 - 1)
    LaunchStore();
    LevelManager* lm = store(0);
    CustomerManager* lines = lm->customManager.get();
    CheckInManager* desk = lm->placeManager->checkInManager.get();
    CoinBuild* table = Table();
    ASSERT_TRUE(lines && desk && table);

    // First frame: full lines, and while the desk queue has room the seats go
    // to the line heads in joining order, left and right in turn.
    EXPECT_EQ(lines->customerList.size(),
              static_cast<std::size_t>(CustomerFlow::kCustomersInLines[0]));
    const Vector3 spawned[] = {GameScene::kLineLeft.position, GameScene::kLineRight.position,
                               GameScene::kLineLeft.position + Vector3(0.f, 0.f, -0.5f)};
    for (std::size_t i = 0; i < 3; ++i) {
        ASSERT_TRUE(Seat(i)->isHaveCus) << "seat " << i;
        EXPECT_LT(engine::Distance(Seat(i)->cus->transform().position(), spawned[i]), 0.1f);
    }
    EXPECT_FALSE(Seat(3)->isHaveCus) << "the desk queue is full";
    // The fourth seat goes to the head of the right line once the desk takes one.
    engine::Ref<Customer> next;
    bool nextOnRight = false;
    ASSERT_TRUE(StepUntil(
        [&] {
            if (Seat(3)->isHaveCus) return true;
            next = lines->customerList.front();
            nextOnRight = std::find(lines->customersRight.begin(), lines->customersRight.end(),
                                    next) != lines->customersRight.end();
            return false;
        },
        20.f));
    EXPECT_EQ(Seat(3)->cus, next);
    EXPECT_TRUE(nextOnRight);
    ASSERT_TRUE(StepUntil([&] { return gm()->camMain->openingDone(); }, 3.f));

    // Check-in one at a time; each order rolled on arrival from entries 0..5.
    const auto& table5 = gm()->dataOrder.Data.indexPizza;
    const std::vector<int> allowed(table5.begin(), table5.begin() + 6);
    ASSERT_TRUE(StepUntil(
        [&] {
            EXPECT_LE(InState(Customer::CHECK_IN_STATE).size(), 1u);
            return Seat(0)->haveCus;
        },
        30.f));
    PlaceToEat* first = Seat(0);
    engine::Ref<Customer> guest = first->cus;
    EXPECT_EQ(guest->STATE_CUSTOMER, Customer::WAIT_TO_EAT);
    EXPECT_EQ(first->orderWater, 0);
    EXPECT_NE(std::find(allowed.begin(), allowed.end(), first->listOrder[0]), allowed.end());
    EXPECT_EQ(first->indexFood, first->listOrder[0]);
    const int ordered = first->indexFood;
    // The bubble shows what is ordered at the table and not yet stocked.
    ASSERT_TRUE(table->UI);
    EXPECT_TRUE(table->UI->bg->activeSelf());
    EXPECT_TRUE(table->UI->foodUI[0]->activeSelf());
    EXPECT_EQ(table->UI->textFood[0]->text(),
              std::to_string(table->listOrder[0] - table->stock.Count(ItemKind::Pizza)));
    EXPECT_FALSE(table->UI->waterUI->activeSelf());

    // The player carries; the table serves one item a frame; each item is
    // eaten for the eating time and paid at 14.
    const float eatTime = table->timeDelay;
    std::vector<bool> eating(4, false);
    std::vector<float> since(4, 0.f);
    std::vector<float> eaten;
    float money = table->indexMoney;
    int paidItems = 0;
    auto watch = [&] {
        int started = 0;
        for (std::size_t i = 0; i < 4; ++i) {
            const bool now = Seat(i)->haveFood;
            if (now && !eating[i]) {
                ++started;
                since[i] = engine::Time::time();
            }
            if (!now && eating[i]) {
                eaten.push_back(engine::Time::time() - since[i]);
                ++paidItems;
            }
            eating[i] = now;
        }
        EXPECT_LE(started, 1) << "one item served per frame";
        EXPECT_LE(InState(Customer::CHECK_IN_STATE).size(), 1u);
    };
    ASSERT_TRUE(Carry([&] { return lm->numberCusService >= 1; }, 90.f, watch));
    EXPECT_EQ(table->indexMoney - money, 14.f * static_cast<float>(paidItems));
    ASSERT_FALSE(eaten.empty());
    for (float e : eaten) EXPECT_NEAR(e, eatTime, 0.03f);
    EXPECT_GE(paidItems, ordered);

    // The first order to complete was the first seat's; its guest leaves through the exit.
    EXPECT_EQ(lm->numberCusService, 1);
    EXPECT_FALSE(guest->placeEat);
    EXPECT_EQ(guest->STATE_CUSTOMER, Customer::EXIT_STATE);
    ASSERT_TRUE(StepUntil([&] { return !guest->gameObject().activeSelf(); }, 20.f));
    // Released as it touched the exit zone (3.5 each way, plus its own radius).
    const Vector3 off = guest->transform().position() - guest->transExit;
    EXPECT_LT(std::abs(off.x), 3.9f);
    EXPECT_LT(std::abs(off.z), 3.9f);
    auto* pool = AllPoolContainer::Instance()->Get(lines->customerPrefab.get());
    ASSERT_NE(pool, nullptr);
    EXPECT_NE(std::find(pool->mInactiveList.begin(), pool->mInactiveList.end(), guest.get()),
              pool->mInactiveList.end());
}

TEST_F(Visit, DrinksAreOrderedOnlyAfterTheEleventhServedCustomer) {
    Start(10, true);
    LevelManager* lm = store(0);
    // Served count at each roll, and the cans of that roll.
    std::vector<std::pair<int, int>> rolls;
    std::vector<bool> seated(4, false);
    auto watch = [&] {
        for (std::size_t i = 0; i < 4; ++i) {
            if (Seat(i)->haveCus && !seated[i])
                rolls.emplace_back(lm->numberCusService, Seat(i)->orderWater);
            seated[i] = Seat(i)->haveCus;
        }
    };
    ASSERT_TRUE(Carry(
        [&] {
            return std::any_of(rolls.begin(), rolls.end(), [](auto& r) { return r.first >= 11; });
        },
        150.f, watch));
    EXPECT_TRUE(lm->isOrderWater);
    for (auto [served, cans] : rolls) {
        if (served <= 10)
            EXPECT_EQ(cans, 0) << served;
        else
            EXPECT_TRUE(cans == 2 || cans == 3) << served << " served, " << cans << " cans";
    }
}

TEST_F(Visit, AnOrderTableOfZerosStillOrdersOneItemAndTheCustomerLeaves) {
    Start();
    gm()->dataOrder.Data.indexPizza.assign(16, 0);
    engine::LogCapture log;
    ASSERT_TRUE(StepUntil([&] { return Seat(0)->haveCus; }, 30.f));
    EXPECT_EQ(Seat(0)->listOrder[0], 1);
    EXPECT_EQ(Seat(0)->indexFood, 1);
    EXPECT_GE(log.Count(engine::LogLevel::Warning, "empty order"), 1u);
    engine::Ref<Customer> guest = Seat(0)->cus;
    ASSERT_TRUE(Carry([&] { return store(0)->numberCusService >= 1; }, 60.f));
    EXPECT_EQ(guest->STATE_CUSTOMER, Customer::EXIT_STATE);
}

TEST_F(Visit, ARestartedSeatForgetsAnInterruptedDrinksOrderAndItsItem) {
    Start(10, true);
    ASSERT_TRUE(StepUntil([&] { return Seat(0)->haveCus; }, 30.f));
    PlaceToEat* seat = Seat(0);
    // Mid-visit: cans still owed and an item in front of the customer.
    seat->orderWater = 2;
    seat->obj = AllPoolContainer::Instance()->Spawn(Oven()->objectPrefabs.get(), Vector3(0.f));
    gm()->LoadLevelInGame(0);
    ASSERT_EQ(Seat(0), seat) << "the pool hands the same table out again";
    EXPECT_EQ(seat->orderWater, 0);
    EXPECT_FALSE(seat->obj);
    EXPECT_FALSE(seat->isHaveCus);
    // The next order (10 served: no drinks) owes no can.
    ASSERT_TRUE(StepUntil([&] { return seat->haveCus; }, 30.f));
    EXPECT_EQ(seat->orderWater, 0);
    EXPECT_EQ(seat->indexFood, seat->listOrder[0]);
}

TEST_F(Visit, AStoreOneSeatOrdersPizzasAndSandwichesFromTheSameTable) {
    Launch(Document(Record(0, 1, {Entry(0, BUILD_PIZZA, true, false, 50.f, {-4.f, 0.f, 2.f})}),
                    Record(1, 1,
                           {Entry(0, BUILD_PIZZA, true, false, 200.f, {296.f, 0.f, 2.f}),
                            Entry(0, SANWICH_BUILD, false, false, 300.f, {291.f, 0.f, 2.f}),
                            Entry(0, BUILD_TABLE_LV2_1, false, false, 250.f, {303.f, 0.f, 1.f})})));
    gm()->LoadLevelInGame(1);
    auto* table = StationAt<CoinBuild>(2);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->level, 1);
    PlaceToEat* seat = table->listPlace.at(0).get();
    ASSERT_TRUE(StepUntil([&] { return seat->haveCus; }, 30.f));
    const auto& entries = gm()->dataOrder.Data.indexPizza;
    const std::vector<int> allowed(entries.begin(), entries.begin() + 6);
    ASSERT_EQ(seat->listOrder.size(), 2u);
    for (int count : seat->listOrder)
        EXPECT_NE(std::find(allowed.begin(), allowed.end(), count), allowed.end()) << count;
    EXPECT_EQ(seat->indexFood, seat->listOrder[0] + seat->listOrder[1]);
    ASSERT_EQ(table->listOrder.size(), 2u);
    EXPECT_GE(table->listOrder[1], seat->listOrder[1]);
}

// The served count sets which order-table entries a roll draws from.
struct RollCase {
    const char* name;
    int served;
    int first, last;
};

void PrintTo(const RollCase& c, std::ostream* os) {
    *os << c.name;
}
class OrderRoll : public Visit, public testing::WithParamInterface<RollCase> {};

TEST_P(OrderRoll, DrawsItsEntryFromTheRangeOfTheServedCount) {
    Start();
    // Entry k orders 100 + k, so a count tells its entry.
    auto& entries = gm()->dataOrder.Data.indexPizza;
    entries.clear();
    for (int k = 0; k < 16; ++k) entries.push_back(100 + k);
    store(0)->numberCusService = GetParam().served;
    PlaceToEat* seat = Seat(0);
    std::set<int> seen;
    for (int roll = 0; roll < 200; ++roll) {
        seat->StartInGame();
        seat->RadomFood(Table()->level);
        seen.insert(seat->listOrder[0] - 100);
    }
    EXPECT_EQ(*seen.begin(), GetParam().first);
    EXPECT_EQ(*seen.rbegin(), GetParam().last);
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(GetParam().last - GetParam().first + 1));
}

INSTANTIATE_TEST_SUITE_P(Served, OrderRoll,
                         testing::Values(RollCase{"None", 0, 0, 5}, RollCase{"Ten", 10, 0, 5},
                                         RollCase{"Eleven", 11, 0, 8},
                                         RollCase{"TwentyOne", 21, 3, 13},
                                         RollCase{"Thirty", 30, 3, 13},
                                         RollCase{"ThirtyOne", 31, 8, 13},
                                         RollCase{"Fifty", 50, 8, 13}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
