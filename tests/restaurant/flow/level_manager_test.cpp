/*
 * Tests how a store decides which stations to show, when to call visitors and what survives a
 * reset. Most tests build a two-store save, let the data manager merge it into store 0, call one
 * method of its LevelManager and compare the result. The unlock step ties the station tests
 * together: groups below it are open, and the group at the step shows only its keys. Stored
 * tutorial flags change the outcome, so a test sets them before the call that reads them.
 */
#include <gtest/gtest.h>

#include <set>

#include "builder/StoreTestSupport.h"

using data_test::Station;
using data_test::StoreTest;
using engine::LogCapture;
using engine::LogLevel;

namespace {

// Eight stations over three groups; 2 and 5 are drinks stations, 5 a key.
TestData Record(int step) {
    TestData r;
    r.indexUnlockDone = step;
    // The first argument is the group and the last marks a key. By index, group 0 holds stations 0
    // to 2, group 1 holds 3 to 5 and group 2 holds 6 and 7; the keys are 0, 3, 5 and 6.
    r.buildDatas = {Station(0, BUILD_PIZZA, true), Station(0, BUILD_TABLE_1),
                    Station(0, BUILD_WATER),       Station(1, BUILD_TABLE_2, true),
                    Station(1, BUILD_NONE),        Station(1, BUILD_WATER, true),
                    Station(2, BUILD_PIZZA, true), Station(2, BUILD_NONE)};
    return r;
}

class StoreControllerTest : public StoreTest {
  protected:
    LevelManager& Build(int step) {
        GameSave d;
        d.dataSave = {Record(step), Record(0)};
        dm = Builder(d);
        // Builder only prepares the save; this call merges record 0 into the store and creates its
        // stations. Until then there is nothing for At or Shown to look up.
        dm->init(0);
        return *stores[0];
    }
    // Gives the positions of the active stations in the data manager's list. These match the order
    // of the stations in Record, so expected sets can be written as plain indices.
    std::set<int> Shown() const {
        std::set<int> out;
        for (std::size_t i = 0; i < dm->buildsToSave.size(); ++i)
            if (dm->buildsToSave[i]->gameObject().activeSelf()) out.insert(static_cast<int>(i));
        return out;
    }
    BaseBuild* At(int i) const { return dm->buildsToSave[i].get(); }

    DataManager* dm = nullptr;
};

struct StartCase {
    const char* name;
    int currentTutorial;
    int savedStep;
    bool drinksDone;
    std::set<int> shown;
    int step;
};

void PrintTo(const StartCase& c, std::ostream* os) {
    *os << c.name;
}

class StoreStart : public StoreControllerTest, public testing::WithParamInterface<StartCase> {};

TEST_P(StoreStart, ShowsTheOpenGroupsAndTheNextKeys) {
    const StartCase& c = GetParam();
    Storage::CurrentTut(c.currentTutorial);
    Storage::TutorialWater(c.drinksDone);
    LevelManager& lm = Build(c.savedStep);

    lm.StartInGame();

    EXPECT_EQ(Shown(), c.shown);
    EXPECT_EQ(lm.indexUnlockDone, c.step);
    EXPECT_FALSE(lm.isCallStaff);
    // The thief counter gets its starting value only outside the opening tutorial.
    EXPECT_EQ(lm.indexToCallThief, c.currentTutorial == 0 ? 0 : LevelManager::kThiefCountAtStart);
}

// At step 1 group 0 is open and group 1 shows its keys 3 and 5. Station 2 sells drinks and waits
// for the drinks tutorial, while 5 shows because it is a key. At step 2 group 1 is open too, so 5
// is now held back like any drinks station, and key 6 appears. Step 0 is raised to 1 and 9 is cut
// to 3, the number of groups, but -1 is kept and shows nothing.
INSTANTIATE_TEST_SUITE_P(
    Steps, StoreStart,
    testing::Values(StartCase{"OpeningTutorialUnderWay", 0, 2, false, {}, 2},
                    StartCase{"StepZeroBecomesOne", 1, 0, false, {0, 1, 3, 5}, 1},
                    StartCase{"DrinksAfterTheirTutorial", 1, 1, true, {0, 1, 2, 3, 5}, 1},
                    StartCase{"DrinksHeldInOpenGroups", 1, 2, false, {0, 1, 3, 4, 6}, 2},
                    StartCase{"AllGroupsOpen", 1, 3, true, {0, 1, 2, 3, 4, 5, 6, 7}, 3},
                    StartCase{
                        "StepBeyondTheGroupsIsClamped", 1, 9, true, {0, 1, 2, 3, 4, 5, 6, 7}, 3},
                    StartCase{"NegativeStepShowsNothing", 1, -1, true, {}, -1}),
    [](const auto& info) { return info.param.name; });

TEST_F(StoreControllerTest, SavedStepBeyondTheGroupsIsLoggedWhenMerged) {
    LogCapture log;
    LevelManager& lm = Build(9);
    // The step is already cut to the number of groups by the merge; StartInGame has not run here.
    EXPECT_EQ(lm.indexUnlockDone, 3);
    EXPECT_EQ(log.Count(LogLevel::Error, "unlock step 9 is beyond the 3 unlock groups"), 1u);
}

TEST_F(StoreControllerTest, EndOfTheOpeningTutorialOpensTheGroupsOnly) {
    Storage::CurrentTut(0);
    LevelManager& lm = Build(1);
    lm.StartInGame();
    Storage::CurrentTut(1);

    // StartInGame ran during the opening tutorial and showed nothing. StartTut now opens the
    // stations for step 1 but leaves the thief counter at 0, where a normal start would have set
    // it.
    lm.StartTut();

    EXPECT_EQ(Shown(), (std::set<int>{0, 1, 3, 5}));
    EXPECT_EQ(lm.indexToCallThief, 0);
}

TEST_F(StoreControllerTest, KeyUnlockMovesTheStepAndShowsItsGroupAndTheNextKeys) {
    Storage::CurrentTut(1);
    LevelManager& lm = Build(1);
    lm.StartInGame();

    lm.CheckUnlockBuildID(1, At(3));

    EXPECT_EQ(lm.indexUnlockDone, 2);
    // Unlocking key 3 opens group 1 and brings up key 6. Station 5 stays visible because it was
    // already shown as a key, although a fresh start at step 2 without the drinks tutorial would
    // hold it back.
    EXPECT_EQ(Shown(), (std::set<int>{0, 1, 3, 4, 5, 6}));
}

TEST_F(StoreControllerTest, LastKeyUnlockedOpensEverythingAndNoMoreKeys) {
    Storage::CurrentTut(1);
    LevelManager& lm = Build(2);
    lm.StartInGame();

    lm.CheckUnlockBuildID(2, At(6));

    EXPECT_EQ(lm.indexUnlockDone, 3);
    // Step 3 equals the number of groups, so no group is left to offer a key. Station 7 joins the
    // others, while the drinks stations 2 and 5 still wait for their tutorial.
    EXPECT_EQ(Shown(), (std::set<int>{0, 1, 3, 4, 6, 7}));
}

TEST_F(StoreControllerTest, KeyUnlockDuringTheOpeningTutorialOnlyMovesTheStep) {
    Storage::CurrentTut(0);
    LevelManager& lm = Build(0);

    lm.CheckUnlockBuildID(0, At(0));

    // The progress is kept even though no station is shown yet, so it is there once the tutorial
    // ends.
    EXPECT_EQ(lm.indexUnlockDone, 1);
    EXPECT_TRUE(Shown().empty());
}

TEST_F(StoreControllerTest, StationThatIsNotAKeyLeavesTheStep) {
    Storage::CurrentTut(1);
    LevelManager& lm = Build(1);
    lm.CheckUnlockBuildID(1, At(4));
    EXPECT_EQ(lm.indexUnlockDone, 1);
}

// Restoring a key moves the step to just past its group, but never backwards. At step 2, key 0 of
// group 0 would mean step 1 and is ignored, while key 6 of group 2 raises the step to 3.
TEST_F(StoreControllerTest, RestoredKeyOnlyRaisesTheStep) {
    LevelManager& lm = Build(2);
    lm.CheckUnlockBuildStartID(0, At(0));
    EXPECT_EQ(lm.indexUnlockDone, 2);
    lm.CheckUnlockBuildStartID(2, At(7));  // not a key
    EXPECT_EQ(lm.indexUnlockDone, 2);
    lm.CheckUnlockBuildStartID(2, At(6));
    EXPECT_EQ(lm.indexUnlockDone, 3);
}

TEST_F(StoreControllerTest, ResetKeepsEverySavedValueAndEmptiesTheLists) {
    TestData r = Record(2);
    r.numberStaff = 1;
    r.numberStaffAds = 1;
    r.numberCusServed = 12;
    r.numberCusToUnlock = 40;
    r.CoinEarnInLevel = 70;
    r.CoinEarnToUnlock = 900;
    GameSave d;
    d.dataSave = {r, Record(0)};
    dm = Builder(d);
    dm->init(0);
    LevelManager& lm = *stores[0];
    // These three are values of the running session, given something to lose so that the reset has
    // to clear them. The figures from the record above must come through unchanged.
    lm.indexThief = 2;
    lm.indexToCallStaff = 5;
    lm.coinBuildsActive.emplace_back(Stations<CoinBuild>(*dm).front());

    lm.ResetLevel();

    // The reset empties the groups but keeps all three of them, so code that indexes by group
    // still finds its list.
    EXPECT_EQ(lm.builds.size(), 3u);
    for (auto& g : lm.builds) EXPECT_TRUE(g.empty());
    EXPECT_TRUE(lm.coinBuildsActive.empty());
    EXPECT_TRUE(lm.pizzaUpgrades.empty());
    EXPECT_EQ(lm.indexThief, 0);
    EXPECT_EQ(lm.indexToCallStaff, 0);
    EXPECT_EQ(lm.indexUnlockDone, 2);
    EXPECT_EQ(lm.numberCusService, 12);
    EXPECT_EQ(lm.cusToUnlock, 40);
    EXPECT_EQ(lm.CoinEarnInLevel, 70);
    EXPECT_EQ(lm.CoinEarnToUnlock, 900);
    EXPECT_EQ(lm.numberStaff, 1);
    EXPECT_EQ(lm.numberStaffAds, 1);
}

TEST_F(StoreControllerTest, SavedStaffCountsAreKeptButNegativeOnesClamped) {
    TestData r = Record(1);
    r.numberStaff = 4;  // the store has no staff objects yet
    r.numberStaffAds = -2;
    GameSave d;
    d.dataSave = {r, Record(0)};
    dm = Builder(d);

    // Capturing starts just before init, so the two messages counted below come from the merge of
    // store 0.
    LogCapture log;
    dm->init(0);

    EXPECT_EQ(stores[0]->numberStaff, 4);
    EXPECT_EQ(stores[0]->numberStaffAds, 0);
    EXPECT_EQ(log.Count(LogLevel::Warning, "numberStaff 4 exceeds"), 1u);
    EXPECT_EQ(log.Count(LogLevel::Error, "numberStaffAds -2 is negative"), 1u);
    // The data manager keeps its own staff count per store, and it must agree with the store's.
    EXPECT_EQ(dm->staffNumber[0], 4);
}

struct FetchCase {
    const char* name;
    std::vector<int> counts;
    int chosen;  // -1: none
};

void PrintTo(const FetchCase& c, std::ostream* os) {
    *os << c.name;
}

class FetchChoice : public StoreControllerTest, public testing::WithParamInterface<FetchCase> {};

// Any station that holds more than the one before it replaces the choice, so the last rise wins
// and not the largest stock. In {1, 5, 2, 4} the rises are at 1 and 3, and station 3 is chosen
// with 4 although station 1 holds 5. Without a rise the first station stays chosen, and an empty
// list gives null.
TEST_P(FetchChoice, IsTheLastStationAboveItsPredecessor) {
    LevelManager& lm = Build(1);
    std::vector<engine::Ref<NormalBuild>> list;
    for (int count : GetParam().counts) {
        auto* go = world().CreateGameObject("Food");
        auto* food = go->AddComponent<NormalBuild>();
        food->valueObject = count;
        list.emplace_back(food);
    }
    NormalBuild* chosen = lm.CheckBuildFood(list);
    if (GetParam().chosen < 0)
        EXPECT_EQ(chosen, nullptr);
    else
        EXPECT_EQ(chosen, list[GetParam().chosen].get());
}

INSTANTIATE_TEST_SUITE_P(Lists, FetchChoice,
                         testing::Values(FetchCase{"Empty", {}, -1}, FetchCase{"One", {3}, 0},
                                         FetchCase{"Rising", {1, 2, 3}, 2},
                                         FetchCase{"Falling", {3, 2, 1}, 0},
                                         FetchCase{"Level", {2, 2}, 0},
                                         FetchCase{"Zigzag", {1, 5, 2, 4}, 3}),
                         [](const auto& info) { return info.param.name; });

TEST_F(StoreControllerTest, HireVisitorIsCalledAtTheThirdTableThenAfterTablesLessOneServed) {
    LevelManager& lm = Build(1);
    lm.staffAds.resize(1);  // one ad hire left
    for (int i = 0; i < 3; ++i)
        lm.coinBuildsActive.emplace_back(
            world().CreateGameObject("Table")->AddComponent<CoinBuild>());

    // The third table calls the visitor at once, without using the counter of served customers.
    lm.CheckHireStaffAdsFirst();
    EXPECT_TRUE(lm.isCallStaff);
    EXPECT_TRUE(lm.isReadyToCallStaff);
    EXPECT_EQ(lm.indexToCallStaff, 0);

    lm.CheckHireStaffAds();  // the visitor is out: not counted
    EXPECT_EQ(lm.indexToCallStaff, 0);
    // Counting starts only after the visitor has gone. With three tables the target is two: the
    // first call brings the counter to 1, the second calls the visitor again and puts it back to
    // 0.
    lm.isCallStaff = false;  // it walked away
    lm.CheckHireStaffAds();
    EXPECT_EQ(lm.indexToCallStaff, 1);
    EXPECT_FALSE(lm.isCallStaff);
    lm.CheckHireStaffAds();
    EXPECT_TRUE(lm.isCallStaff);
    EXPECT_EQ(lm.indexToCallStaff, 0);
}

TEST_F(StoreControllerTest, HireVisitorStaysAwayWithoutAnAdHireLeft) {
    LevelManager& lm = Build(1);
    lm.staffAds.resize(1);
    // The one place for an ad hire is now taken, so neither the third table nor the counting may
    // call a visitor.
    lm.numberStaffAds = 1;
    for (int i = 0; i < 3; ++i)
        lm.coinBuildsActive.emplace_back(
            world().CreateGameObject("Table")->AddComponent<CoinBuild>());
    lm.CheckHireStaffAdsFirst();
    lm.CheckHireStaffAds();
    EXPECT_FALSE(lm.isCallStaff);
    EXPECT_FALSE(lm.isReadyToCallStaff);
}

TEST_F(StoreControllerTest, DrinksOrdersOpenAfterTenServed) {
    LevelManager& lm = Build(1);
    // The limit itself does not count: 10 served keeps drinks closed and the eleventh opens them.
    lm.numberCusService = 10;
    lm.CheckNextLevel();
    EXPECT_FALSE(lm.isOrderWater);
    lm.numberCusService = 11;
    lm.CheckNextLevel();
    EXPECT_TRUE(lm.isOrderWater);
}

TEST_F(StoreControllerTest, ServedTablesLeaveTheStaffList) {
    LevelManager& lm = Build(1);
    lm.staffInLevel.resize(1);
    auto* served = world().CreateGameObject("Served")->AddComponent<CoinBuild>();
    served->indexFood = 2;
    served->valueObj = 2;
    auto* waiting = world().CreateGameObject("Waiting")->AddComponent<CoinBuild>();
    waiting->indexFood = 3;
    waiting->valueObj = 1;
    lm.coinBuildsStaff = {served, waiting};

    // A table leaves the list once it holds as much as it ordered. The first has 2 of 2 and goes;
    // the second has 1 of 3 and remains for the staff.
    lm.AddTableToStaff();

    ASSERT_EQ(lm.coinBuildsStaff.size(), 1u);
    EXPECT_EQ(lm.coinBuildsStaff[0].get(), waiting);
}

}  // namespace
