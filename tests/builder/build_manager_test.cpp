/*
 * Runs the older BuildManager through start, build and save for two stores with equal layouts, one
 * of whose kinds has no template.
 */
#include <gtest/gtest.h>

#include "StoreTestSupport.h"
#include "builder/BuildManager.h"

using data_test::Station;
using data_test::StoreTest;

TEST_F(StoreTest, OlderBuilderSizesItsListsAndWritesLocksBackIntoTheAsset) {
    DataManager* dm = Builder(GameSave{});
    BuildData layout;
    layout.LevelSpawn = 0;
    layout.Builds = {
        {Station(0, BUILD_PIZZA, true)}, {Station(1, BUILD_WATER)}, {Station(1, BUILD_TABLE_1)}};
    gm->baseBuildsData = {layout, layout};
    auto* bm = world().CreateGameObject("BuildManager")->AddComponent<BuildManager>();
    // The list stops before BUILD_WATER, kind 7, so that pad's slot stays null while the table
    // after it keeps index 2.
    bm->builds.assign(dm->builds.begin(), dm->builds.begin() + BuildManager::kKinds);

    bm->Start();
    ASSERT_EQ(bm->maxLevel, 2);
    EXPECT_EQ(bm->staffNumber, (std::vector<int>{0, 0}));
    EXPECT_EQ(bm->speed_staff, (std::vector<int>{1, 1}));

    engine::LogCapture log;
    bm->init(0);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "no template for kind 7"), 1u);
    ASSERT_EQ(bm->buildUnit[0].size(), 3u);
    EXPECT_FALSE(bm->buildUnit[0][1]);
    bm->buildUnit[0][2]->isLock = false;
    bm->buildUnit[0][2]->coinUnlock = 0.f;
    // Saving has to pass over the null slot 1, leaving its stored lock alone, and still write slot
    // 2 to Builds[2].
    bm->SaveData(0);
    EXPECT_FALSE(gm->baseBuildsData[0].Builds[2].buildData.isLock);
    EXPECT_TRUE(gm->baseBuildsData[0].Builds[1].buildData.isLock);
    bm->init(9);  // no such store: logged, nothing built
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "no layout asset for store 9"), 1u);
}
