// The shipped store records and tuning tables hold what the game relies on.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "content/GameScene.h"
#include "data/DataOrder.h"
#include "data/GameSave.h"
#include "data/UpgradeData.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace {

// Loads the shipped defaults, order sizes and upgrade costs, and checks how their values relate to
// each other and to the GameScene constants instead of comparing them with fixed copies. Each test
// loads its own data, so none depends on another having run. Defaults records a failed load
// without stopping and returns the object anyway, which is why the first test asserts the number
// of stores before it indexes them.
GameSave Defaults() {
    GameSave d;
    EXPECT_TRUE(engine::Resources::Load(GameScene::kBaseGameSaveAsset, d));
    return d;
}

// Drops y, because the height of a station is checked separately.
float Flat(const engine::Vector3& a, const engine::Vector3& b) {
    return glm::length(engine::Vector2(a.x - b.x, a.z - b.z));
}

TEST(StoreContent, EveryStationIsAKnownKindInAStoreGroupOnTheGround) {
    const GameSave d = Defaults();
    ASSERT_EQ(static_cast<int>(d.dataSave.size()), GameScene::kStoreCount);
    for (int s = 0; s < GameScene::kStoreCount; ++s) {
        const TestData& r = d.dataSave[s];
        // A record's own store number has to match its place in the list.
        EXPECT_EQ(r.LevelSpawn, s);
        EXPECT_EQ(r.level_upgrade_pizza, 0);
        EXPECT_EQ(r.indexUnlockDone, 0);
        EXPECT_GT(r.CoinEarnToUnlock, 0);
        EXPECT_GT(r.numberCusToUnlock, 0);
        // Collects the groups that have a key station; several keys in one group count once. Ids
        // are held to 0 up to kUnlockGroups - 1, so reaching kUnlockGroups distinct ones proves
        // that no group is without a key.
        std::set<int> keyGroups;
        for (std::size_t i = 0; i < r.buildDatas.size(); ++i) {
            const BaseBuildData& b = r.buildDatas[i];
            SCOPED_TRACE("store " + std::to_string(s) + " station " + std::to_string(i));
            EXPECT_TRUE(IsValidBuildType(b.type));
            EXPECT_GE(b.IDUnlock, 0);
            EXPECT_LT(b.IDUnlock, GameScene::kUnlockGroups);
            EXPECT_FLOAT_EQ(b.pos.y, 0.f);
            EXPECT_FLOAT_EQ(b.coinUnlock, b.defaultCoin);
            if (b.type == BUILD_MONEY) {
                // The coin generator has no pad: open, with no price.
                EXPECT_FALSE(b.isLock);
                EXPECT_FALSE(b.unlockAds);
                EXPECT_FLOAT_EQ(b.defaultCoin, 0.f);
                EXPECT_FALSE(b.isKey);
            } else {
                EXPECT_TRUE(b.isLock);
                // A locked station needs some way to open: an ad, or a price above zero.
                EXPECT_TRUE(b.unlockAds || b.defaultCoin > 0.f);
            }
            EXPECT_LT(Flat(b.pos, GameScene::kStoreOrigins[s]), 20.f);
            if (b.isKey) keyGroups.insert(b.IDUnlock);
            // Starting at i + 1 compares each pair once and never a station with itself.
            for (std::size_t j = i + 1; j < r.buildDatas.size(); ++j)
                EXPECT_GE(Flat(b.pos, r.buildDatas[j].pos), 3.f) << "and station " << j;
        }
        // Every group has a key, so the unlock chain reaches the last one.
        EXPECT_EQ(static_cast<int>(keyGroups.size()), GameScene::kUnlockGroups);
    }
}

TEST(StoreContent, FirstStoreFlagsTheTutorialStationsAndStartsThePlayerByTheFirstPad) {
    // Taken by value because the GameSave returned by Defaults is gone after this statement; a
    // reference into it would dangle.
    const TestData r = Defaults().dataSave[0];
    // Counts flagged stations over all the given kinds together, so a flagged BUILD_TABLE_1 plus a
    // flagged BUILD_TABLE_2 gives 2 and fails the check for one table.
    auto flagged = [&](std::initializer_list<BuildType> kinds) {
        return std::count_if(r.buildDatas.begin(), r.buildDatas.end(), [&](const BaseBuildData& b) {
            return b.isTutorial && std::find(kinds.begin(), kinds.end(), b.type) != kinds.end();
        });
    };
    EXPECT_EQ(flagged({BUILD_PIZZA}), 1);
    EXPECT_EQ(flagged({BUILD_TABLE_1, BUILD_TABLE_2, BUILD_TABLE_4}), 1);
    EXPECT_EQ(flagged({BUILD_WATER, BUILD_WATER_2}), 1);
    const BaseBuildData& first = r.buildDatas.front();
    EXPECT_TRUE(first.isKey);
    EXPECT_EQ(first.IDUnlock, 0);
    const engine::Vector3 start = GameScene::kStoreOrigins[0] + GameScene::kPlayerStart.position;
    EXPECT_LT(Flat(start, first.pos), 4.f);
    // The fresh-start coins buy the opening tutorial's pizza station and table.
    float tutorialPrice = 0.f;
    for (const auto& b : r.buildDatas)
        if (b.isTutorial && b.type != BUILD_WATER) tutorialPrice += b.defaultCoin;
    // Flagged prices of 100 and 150 would just fit, as the limit itself is allowed.
    EXPECT_LE(tutorialPrice, 250.f);
}

TEST(StoreContent, OrderTableHasAtLeastFourteenSizesAndNoZero) {
    DataOrder order;
    ASSERT_TRUE(engine::Resources::Load(GameScene::kDataOrderAsset, order));
    EXPECT_GE(order.Data.indexPizza.size(), 14u);
    for (int n : order.Data.indexPizza) EXPECT_GT(n, 0);
}

TEST(StoreContent, EveryCostTableCoversItsMaximum) {
    UpgradeData up;
    ASSERT_TRUE(engine::Resources::Load("UpgradeData", up));
    const BaseUpgradeData& u = up.data;
    // Pairs each maximum with a pointer to its cost list, which avoids copying the lists and stays
    // valid while up is alive.
    const std::pair<int, const std::vector<int>*> tables[] = {
        {u.maxLevel, &u.coinUpPizza},
        {u.maxLevelEat, &u.coinUpTableEat},
        {u.maxLevelExit, &u.coinUpTableExit},
        {u.maxStaff, &u.coinUpToHire},
        {u.maxLevelSpeed, &u.coinUpSpeed},
        {u.maxLevelPizza, &u.coinUpPlayerPizza},
        {u.maxLevelSpeedStaff, &u.coinUpSpeedStaff},
        {u.maxlevelStaffPizza, &u.coinUpStaffPizza},
        {u.maxLevelMoneyBuild, &u.coinUpMoneyBuild},
        {u.maxLevelPrice, &u.coinUpPrice},
        {u.maxLevelPizzaUpgrade, &u.coinUpPizzaUpgrade}};
    for (const auto& [max, costs] : tables) {
        EXPECT_GT(max, 0);
        // A maximum of 5 needs at least 5 costs; spare entries are accepted.
        EXPECT_GE(static_cast<int>(costs->size()), max);
        // Equal neighbours count as sorted, so 100, 100, 200 passes but a price that drops does
        // not.
        EXPECT_TRUE(std::is_sorted(costs->begin(), costs->end()));
        for (int c : *costs) EXPECT_GT(c, 0);
    }
}

}  // namespace
