// The customer lines in the running game: filled at the game start for the
// current store, emptied and refilled at a store switch.
#include <gtest/gtest.h>

#include "FloorGame.h"
#include "content/CustomerFlow.h"
#include "restaurant/characters/Customer.h"
#include "restaurant/flow/CustomerManager.h"

namespace {

using engine::Vector3;
using floor_test::Entry;
using floor_test::Record;

// Runs store 0 with one open station and no table. Customers leave the line when a seat is free,
// so with no seats the lines keep the size they were filled to.
class CustomerLines : public floor_test::FloorGame {
  protected:
    void SetUp() override {
        FloorGame::SetUp();
        Launch(
            Document(Record(0, 1, {Entry(0, BUILD_PIZZA, true, false, 50.f, {-8.f, 0.f, 6.f})})));
    }
    std::size_t Waiting(int s) { return store(s)->customManager->customerList.size(); }
};

TEST_F(CustomerLines, TheCurrentStoreStartsWithFullLinesInItsOwnSpots) {
    ASSERT_TRUE(store(0)->customManager);
    ASSERT_TRUE(store(1)->customManager);
    EXPECT_EQ(Waiting(0), static_cast<std::size_t>(CustomerFlow::kCustomersInLines[0]));
    EXPECT_EQ(Waiting(1), 0u);
    // Gives the customers time to move, so the check below also shows that they stay on their
    // spots.
    Step(10);
    const Vector3 origin = GameScene::kStoreOrigins[0];
    const Vector3 left = origin + GameScene::kLineLeft.position;
    const Vector3 right = origin + GameScene::kLineRight.position;
    auto& list = store(0)->customManager->customerList;
    for (std::size_t k = 0; k < list.size(); ++k) {
        // Even entries stand on the left and odd ones on the right. The integer division gives
        // both of a pair the same row: k = 5 is on the right in row 2, 1.0 behind the head.
        const Vector3 spot = (k % 2 == 0 ? left : right) + Vector3(0.f, 0.f, -0.5f * (k / 2));
        EXPECT_LT(engine::Distance(list[k]->transform().position(), spot), 1e-4f) << k;
        EXPECT_EQ(list[k]->STATE_CUSTOMER, Customer::IDLE_STATE);
    }
}

TEST_F(CustomerLines, AStoreSwitchSendsTheOldLinesHomeAndFillsTheNewStore) {
    Step(5);
    // A copy, because the switch empties the store's own list.
    std::vector<engine::Ref<Customer>> before = store(0)->customManager->customerList;
    gm()->LoadLevelInGame(1);
    Step(5);
    EXPECT_EQ(Waiting(0), 0u);
    EXPECT_EQ(Waiting(1), static_cast<std::size_t>(CustomerFlow::kCustomersInLines[1]));
    const Vector3 origin = GameScene::kStoreOrigins[1];
    for (auto& c : store(1)->customManager->customerList) {
        EXPECT_TRUE(Shown(c.get()));
        // A reused customer must be given the new store's exit and not keep the one from its
        // earlier use.
        EXPECT_EQ(c->transExit, origin + GameScene::kExit.position);
        EXPECT_LT(engine::Distance(c->transform().position(), origin), 20.f);
    }
    // The old store's customers went back to the pool and came out again here.
    std::size_t reused = 0;
    for (auto& c : before) {
        bool inNew = false;
        for (auto& n : store(1)->customManager->customerList) inNew |= n == c;
        reused += inNew;
        EXPECT_TRUE(inNew || !Shown(c.get()));
    }
    // Holds only while store 1's lines take at least as many customers as store 0's; smaller lines
    // there would leave some of the old ones in the pool.
    EXPECT_EQ(reused, before.size());
}

}  // namespace
