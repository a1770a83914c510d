/*
 * Checks how the game manager reacts to single calls, using the stores, the storage and the world
 * that the StoreTest fixture provides. The two parameterised suites set a value, run one check and
 * read the outcome back from storage, from the shown objects or from the store itself. The loading
 * tests first need a save passed through Builder, because a load turns the store's record into
 * stations and hands them to the data manager. A request for a store that does not exist is
 * expected to log an error.
 */
#include <gtest/gtest.h>

#include "builder/StoreTestSupport.h"
#include "engine/UI.h"

using data_test::Station;
using data_test::StoreTest;

namespace {

struct InterCase {
    const char* name;
    bool before;
    int buildUnlock;
    bool after;
};

void PrintTo(const InterCase& c, std::ostream* os) {
    *os << c.name;
}

class ShowInter : public StoreTest, public testing::WithParamInterface<InterCase> {};

// One unlocked station is not enough, two are. The setting is only ever turned on by this check:
// the last row starts with it on and no unlocks, and it stays on.
TEST_P(ShowInter, TurnsOnOnceMoreThanOneStationWasUnlocked) {
    Storage::ShowInter(GetParam().before);
    gm->buildUnlock = GetParam().buildUnlock;
    gm->CheckShowInter();
    EXPECT_EQ(Storage::ShowInter(), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(Counts, ShowInter,
                         testing::Values(InterCase{"None", false, 0, false},
                                         InterCase{"One", false, 1, false},
                                         InterCase{"Two", false, 2, true},
                                         InterCase{"AlreadyOn", true, 0, true}),
                         [](const auto& info) { return info.param.name; });

struct ThiefCase {
    const char* name;
    int thieves;
    bool shown;
    int after;
};

void PrintTo(const ThiefCase& c, std::ostream* os) {
    *os << c.name;
}

class ThiefWarning : public StoreTest, public testing::WithParamInterface<ThiefCase> {};

TEST_P(ThiefWarning, FollowsTheThievesOfTheCurrentStore) {
    gm->warningThief = world().CreateGameObject("Warning");
    gm->bannerThief = world().CreateGameObject("Banner");
    Storage::CurrentLevel(1);
    stores[1]->indexThief = GetParam().thieves;
    stores[0]->indexThief = 5;  // another store's thieves do not count

    // The check also repairs the count it reads: -2 is written back as 0, with both warning
    // objects hidden as for a true zero.
    gm->CheckWarningThief();

    EXPECT_EQ(gm->warningThief->activeSelf(), GetParam().shown);
    EXPECT_EQ(gm->bannerThief->activeSelf(), GetParam().shown);
    EXPECT_EQ(stores[1]->indexThief, GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(Counts, ThiefWarning,
                         testing::Values(ThiefCase{"One", 1, true, 1},
                                         ThiefCase{"None", 0, false, 0},
                                         ThiefCase{"BelowZero", -2, false, 0}),
                         [](const auto& info) { return info.param.name; });

TEST_F(StoreTest, JoystickImagesFollowTheSwitch) {
    for (int i = 0; i < 2; ++i)
        gm->joystickImage.emplace_back(
            world().CreateGameObject("J")->AddComponent<engine::Image>());
    // Switching off comes first, so that the later switch on has a real change to make.
    gm->EnableJoystick(false);
    for (auto& image : gm->joystickImage) EXPECT_FALSE(image->enabled());
    gm->EnableJoystick(true);
    for (auto& image : gm->joystickImage) EXPECT_TRUE(image->enabled());
}

TEST_F(StoreTest, HudToggleFlips) {
    // The same call turns the flag on and off again, so two calls return it to its starting value.
    gm->DisableMainMenu();
    EXPECT_TRUE(gm->isBuildMkt);
    gm->DisableMainMenu();
    EXPECT_FALSE(gm->isBuildMkt);
}

TEST_F(StoreTest, LoadShowsOnlyThatStoreResetsItAndSavesItsRecord) {
    GameSave d;
    TestData r;
    r.buildDatas = {Station(0, BUILD_PIZZA, true)};
    // Both stores get the same one-station record. If the load built more than the chosen store,
    // the data manager would hold two stations below instead of one.
    d.dataSave = {r, r};
    DataManager* dm = Builder(d);
    stores[0]->posStart = {1.f, 0.f, 2.f};
    stores[1]->indexThief = 3;

    gm->LoadLevel(0);

    EXPECT_TRUE(stores[0]->gameObject().activeSelf());
    EXPECT_FALSE(stores[1]->gameObject().activeSelf());
    EXPECT_EQ(stores[1]->indexThief, 3);  // only the loaded store is reset
    EXPECT_EQ(dm->buildsToSave.size(), 1u);
    EXPECT_EQ(stores[0]->builds[0].size(), 1u);
}

TEST_F(StoreTest, StoreThatDoesNotExistIsRefused) {
    Builder(GameSave{});
    engine::LogCapture log;
    // Loading directly and moving on to another level are two separate ways in. Each is called
    // once, and two errors are expected in all.
    gm->LoadLevelInGame(4);
    gm->NextLevel(1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "there is no store"), 2u);
}

}  // namespace
