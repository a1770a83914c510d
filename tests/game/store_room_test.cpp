// The room a store build makes for the store's peaks, on the real game scene
// with the shipped stores.
#include <gtest/gtest.h>

#include <cstddef>
#include <map>
#include <string>

#include "FloorGame.h"
#include "builder/UpgradeManager.h"
#include "framework/AllPoolContainer.h"
#include "restaurant/flow/StoreRoom.h"
#include "restaurant/items/Coin.h"
#include "restaurant/items/ObjectSpawn.h"
#include "restaurant/stations/CoinBuild.h"

namespace {

// Unlike fixtures that launch a document of their own, this one starts the stored game and needs
// both shipped stores to be there.
class StoreRoom : public floor_test::FloorGame {
  protected:
    void SetUp() override {
        FloorGame::SetUp();
        LaunchStored();
        ASSERT_NE(gm(), nullptr);
        ASSERT_NE(store(0), nullptr);
        ASSERT_NE(store(1), nullptr);
    }
    // The flag includes inactive objects. Free pool members are hidden, so without it they would
    // drop out of the count.
    std::size_t PooledObjects() { return world().FindObjectsOfType<AllPool>(true).size(); }
    static std::vector<CoinBuild*> Tables(const LevelManager& lm) {
        std::vector<CoinBuild*> out;
        // Stations are kept in groups of mixed kinds, and the cast picks out the tables whether
        // they are open or locked. The pointers returned do not own them.
        for (const auto& group : lm.builds)
            for (const auto& station : group)
                if (auto* table = dynamic_cast<CoinBuild*>(station.get())) out.push_back(table);
        return out;
    }
};

TEST_F(StoreRoom, EveryTemplateOfTheStoreHasItsBoundInItsPoolHidden) {
    for (int index : {0, 1}) {
        gm()->LoadLevelInGame(index);
        const LevelManager& lm = *store(index);
        const store_room::Bounds& bounds = lm.room;
        const std::vector<CoinBuild*> tables = Tables(lm);
        ASSERT_FALSE(tables.empty());
        ASSERT_FALSE(bounds.pooled.empty());
        // Locked tables count too: unlocking one in play makes nothing.
        int pileCoins = 0;
        // Pools belong to a prefab, so tables that share the first table's coin prefab draw on one
        // pool and their needs add up: three such tables need 3 x CoinsPerTable().
        for (CoinBuild* table : tables) {
            ASSERT_TRUE(table->coinPrefab);
            if (table->coinPrefab.get() == tables.front()->coinPrefab.get())
                pileCoins += store_room::CoinsPerTable();
        }
        // Stays 0 if the room lists no bound for that prefab, which then fails the comparison
        // below.
        int coinBound = 0;
        for (const auto& [prefab, count] : bounds.pooled)
            if (prefab == tables.front()->coinPrefab.get()) coinBound = count;
        EXPECT_GE(coinBound, pileCoins);
        for (const auto& [prefab, count] : bounds.pooled) {
            auto* pool = AllPoolContainer::Instance()->Get(prefab);
            ASSERT_NE(pool, nullptr);
            // At least, not exactly: both stores use the same container, so a pool may already be
            // larger than this store asks.
            EXPECT_GE(pool->Size(), count) << prefab->name() << " in store " << index;
            for (const auto& free : pool->mInactiveList)
                EXPECT_TRUE(!free || !free->gameObject().activeSelf());
        }
        EXPECT_GT(bounds.tweens, 0);
        EXPECT_GT(bounds.routines, 0);
    }
}

TEST_F(StoreRoom, ASecondBuildOfEitherStoreMakesNoPooledObject) {
    // Both stores are built once before counting, so the pools have reached the larger need of the
    // two and a rebuild has nothing to add.
    gm()->LoadLevelInGame(1);
    gm()->LoadLevelInGame(0);
    const std::size_t made = PooledObjects();
    for (int round = 0; round < 2; ++round) {
        gm()->LoadLevelInGame(1);
        EXPECT_EQ(PooledObjects(), made) << "store 1, round " << round;
        gm()->LoadLevelInGame(0);
        EXPECT_EQ(PooledObjects(), made) << "store 0, round " << round;
    }
}

TEST_F(StoreRoom, AMinuteOfPlayMakesNoObjectOfATemplateTheRoomCovers) {
    gm()->LoadLevelInGame(0);
    // Reads the pool sizes afresh at each call. A pool that runs short grows, so equal maps before
    // and after the minute mean that no object had to be made.
    auto covered = [this] {
        std::map<std::string, int> out;
        for (const auto& [prefab, count] : store(0)->room.pooled)
            out[prefab->name()] = AllPoolContainer::Instance()->Get(prefab)->Size();
        return out;
    };
    const auto before = covered();
    StepSeconds(60.f);
    EXPECT_EQ(covered(), before);
}

TEST_F(StoreRoom, ALargerBagMakesRoomForTheItemsItCarries) {
    gm()->LoadLevelInGame(0);
    // Keeps just the bounds of carried items. Coins and other pooled kinds do not depend on the
    // bag.
    auto itemBounds = [this] {
        std::map<AllPool*, int> out;
        for (const auto& [prefab, count] : store(0)->room.pooled)
            if (dynamic_cast<ObjectSpawn*>(prefab)) out[prefab] = count;
        return out;
    };
    const auto before = itemBounds();
    ASSERT_FALSE(before.empty());
    const int bag = player()->maxCollectObj;
    UpgradeManager* upgrades = UpgradeManager::Instance();
    ASSERT_NE(upgrades, nullptr);
    upgrades->UpgradePlayerPizza(true);
    // The growth is measured, not assumed, so the test holds for other upgrade steps. A bag that
    // grows by 2 must raise each item bound by 4.
    const int grown = player()->maxCollectObj - bag;
    ASSERT_GT(grown, 0);
    // Carried and on the way to the bin: two bags of every item kind.
    for (const auto& [prefab, count] : itemBounds()) {
        EXPECT_EQ(count, before.at(prefab) + 2 * grown) << prefab->name();
        // The pool has to be enlarged by the upgrade itself, as no store is built again in
        // between.
        EXPECT_GE(AllPoolContainer::Instance()->Get(prefab)->Size(), count) << prefab->name();
    }
}

}  // namespace
