// Unlock pads in a running game: the payment timing of a coin pad, a partial
// payment, an ad pad, and late steps of a station that is handed out again.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <string>

#include "FloorGame.h"
#include "engine/Physics.h"
#include "engine/Time.h"
#include "platform/AdMediation.h"
#include "platform/Vibration.h"
#include "restaurant/stations/CoinBuild.h"
#include "restaurant/stations/ILock.h"
#include "restaurant/stations/NormalBuild.h"
#include "restaurant/stations/PizzaChangeBuild.h"
#include "restaurant/stations/UpgradeBuid.h"
#include "restaurant/stations/WaterBuild.h"

namespace {

using engine::Vector3;
using floor_test::Entry;
using floor_test::FloorGame;
using floor_test::Record;

const Vector3 kTableAt{6.f, 0.f, 0.f};
const Vector3 kAway{-4.f, 0.f, -1.f};

// Store 0: an open pizza station (group 0), the table under test as the key
// of group 1 with a drinks station beside it, and group 2's key table.
TestData StoreWithPad(float tablePrice, bool adPad = false) {
    return Record(0, 1,
                  {Entry(0, BUILD_PIZZA, true, false, 50.f, {-8.f, 0.f, 6.f}),
                   Entry(1, BUILD_TABLE_1, true, true, tablePrice, kTableAt, adPad),
                   Entry(1, BUILD_WATER, false, true, 150.f, {6.f, 0.f, 9.f}),
                   Entry(2, BUILD_TABLE_2, true, true, 250.f, {14.f, 0.f, -6.f})});
}

std::string Param(const platform::AnalyticsEvent& e, const std::string& name) {
    for (const auto& p : e.params)
        if (p.name == name) {
            if (auto* s = std::get_if<std::string>(&p.value)) return *s;
            if (auto* i = std::get_if<std::int64_t>(&p.value)) return std::to_string(*i);
        }
    return "<none>";
}

// What each lockable kind does at its unlock, at once and when its show is over.
struct KindCase {
    const char* name;
    BuildType type;
    bool listedAtOnce;  // in its store's active list before the show ends
    bool listed;        // in it once the show is over
    bool openAtOnce;    // pad hidden (and box on) before the show ends
    int vibrateMs;      // at the end of the show; 0: none
};
void PrintTo(const KindCase& row, std::ostream* os) { *os << row.name; }

class UnlockByKind : public FloorGame, public testing::WithParamInterface<KindCase> {
  protected:
    bool Listed(BaseBuild* station) {
        LevelManager* lm = store(0);
        auto in = [station](const auto& list) {
            return std::any_of(list.begin(), list.end(),
                               [station](const auto& r) { return r.get() == station; });
        };
        return in(lm->coinBuildsActive) || in(lm->pizzaBuildsActive) || in(lm->waterBuildsActive);
    }
    static bool BoxOn(BaseBuild* station) {
        auto* box = station->gameObject().GetComponent<engine::BoxCollider>();
        return box && box->enabled();
    }
};

TEST_P(UnlockByKind, RunsTheSharedStepsWithItsOwnTimingAndFeedback) {
    const KindCase& c = GetParam();
    Launch(Document(Record(0, 1,
                           {Entry(0, BUILD_PIZZA, true, false, 50.f, {-8.f, 0.f, 6.f}),
                            Entry(1, c.type, true, true, 100.f, kTableAt)})));
    BaseBuild* station = StationAt(1);
    ASSERT_NE(station, nullptr);
    auto* lock = dynamic_cast<ILock*>(station);
    ASSERT_NE(lock, nullptr);
    ASSERT_TRUE(Shown(PadOf(station)));
    const bool hasBox = c.type != BUILD_TABLE_1;
    if (hasBox) {
        EXPECT_FALSE(BoxOn(station)) << "no solid box while locked";
    }
    EXPECT_FALSE(Listed(station));
    const int unlocksBefore = gm()->buildUnlock;
    platform::Vibration::Clear();

    lock->UnLock();
    EXPECT_FALSE(station->isLock);
    EXPECT_EQ(gm()->buildUnlock, unlocksBefore + 1);
    EXPECT_TRUE(player()->isUnlock) << "the show holds the player";
    EXPECT_EQ(Listed(station), c.listedAtOnce);
    EXPECT_EQ(Shown(PadOf(station)), !c.openAtOnce);
    if (hasBox) {
        EXPECT_EQ(BoxOn(station), c.openAtOnce);
    }
    EXPECT_TRUE(platform::Vibration::Calls().empty()) << "feedback comes with the show's end";

    StepSeconds(1.1f);
    EXPECT_FALSE(player()->isUnlock);
    EXPECT_EQ(Listed(station), c.listed);
    EXPECT_FALSE(Shown(PadOf(station)));
    if (hasBox) {
        EXPECT_TRUE(BoxOn(station));
    }
    const auto& calls = platform::Vibration::Calls();
    if (c.vibrateMs == 0) {
        EXPECT_TRUE(calls.empty());
    } else {
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].milliseconds, c.vibrateMs);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, UnlockByKind,
                         testing::Values(KindCase{"Table", BUILD_TABLE_1, true, true, false, 25},
                                         KindCase{"Food", BUILD_PIZZA, false, true, false, 15},
                                         KindCase{"Drinks", BUILD_WATER, false, true, false, 0},
                                         KindCase{"PizzaUpgrade", BUILD_PIZZA_UPGRADE, false, false,
                                                  true, 15}),
                         [](const auto& info) { return std::string(info.param.name); });

class CoinPad : public FloorGame {};

TEST_F(CoinPad, PaysNothingUntilThreeQuartersThenACoinAStepThenTheRestAndUnlocksLater) {
    Storage::PlayerCoins(1000.f);
    Launch(Document(StoreWithPad(100.f)));
    auto* table = StationAt<CoinBuild>(1);
    auto* drinks = StationAt<WaterBuild>(2);
    auto* nextKey = StationAt<CoinBuild>(3);
    ASSERT_TRUE(table && drinks && nextKey);
    ASSERT_TRUE(Shown(PadOf(table)));
    EXPECT_FALSE(Shown(nextKey));
    const int unlocksBefore = gm()->buildUnlock;

    PutPlayer(kTableAt);
    // Steps 1..37 (0.74 s): nothing is paid.
    for (int step = 1; step <= 37; ++step) {
        Step();
        ASSERT_FLOAT_EQ(table->coinUnlock, 100.f) << "step " << step;
    }
    // Steps 38..74: one coin each, from the price and from the balance.
    for (int step = 38; step <= 74; ++step) {
        Step();
        ASSERT_FLOAT_EQ(table->coinUnlock, 100.f - static_cast<float>(step - 37))
            << "step " << step;
        ASSERT_FLOAT_EQ(Storage::PlayerCoins(), 1000.f - static_cast<float>(step - 37));
    }
    // Step 75 (1.5 s): the remaining 63 at once; the save has it at once.
    Step();
    EXPECT_FLOAT_EQ(table->coinUnlock, 0.f);
    EXPECT_FLOAT_EQ(Storage::PlayerCoins(), 900.f);
    EXPECT_TRUE(table->isLock);
    EXPECT_FLOAT_EQ(StoredEntry(0, 1).coinUnlock, 0.f);

    // The player walks off; the unlock still comes with the end of the fill.
    PutPlayer(kAway);
    int frames = 0;
    ASSERT_TRUE(StepUntil([&] { return !table->isLock || ++frames > 60; }, 2.f));
    ASSERT_FALSE(table->isLock);
    EXPECT_NEAR(static_cast<float>(frames) * floor_test::kStep, 0.75f, 0.05f);

    EXPECT_EQ(gm()->buildUnlock, unlocksBefore + 1);
    auto events = Events("earn_virtual_currency");
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(Param(events.back(), "build_name"), table->gameObject().name());
    EXPECT_EQ(Param(events.back(), "value"), std::to_string(unlocksBefore + 1));
    auto& open = store(0)->coinBuildsActive;
    EXPECT_EQ(std::count(open.begin(), open.end(), table), 1);
    // Group 1 opened and group 2's key pad came up.
    EXPECT_EQ(store(0)->indexUnlockDone, 2);
    EXPECT_TRUE(Shown(drinks));
    EXPECT_TRUE(Shown(nextKey));
    EXPECT_TRUE(Shown(PadOf(nextKey)));
    EXPECT_FALSE(StoredEntry(0, 1).isLock);

    // The show holds the player, then lets it go and takes the pad away.
    EXPECT_TRUE(player()->isUnlock);
    StepSeconds(1.1f);
    EXPECT_FALSE(player()->isUnlock);
    EXPECT_FALSE(Shown(PadOf(table)));
}

TEST_F(CoinPad, LeavingAtOnePointFourStartsTheWaitAgain) {
    Storage::PlayerCoins(1000.f);
    Launch(Document(StoreWithPad(100.f)));
    auto* table = StationAt<CoinBuild>(1);
    ASSERT_NE(table, nullptr);
    PutPlayer(kTableAt);
    Step(70);  // 1.4 s: 33 coins
    EXPECT_FLOAT_EQ(table->coinUnlock, 67.f);
    PutPlayer(kAway);
    Step();
    // Leaving ends a payment: the save sees the price left.
    EXPECT_FLOAT_EQ(StoredEntry(0, 1).coinUnlock, 67.f);
    PutPlayer(kTableAt);
    Step(37);
    EXPECT_FLOAT_EQ(table->coinUnlock, 67.f);
    Step();
    EXPECT_FLOAT_EQ(table->coinUnlock, 66.f);
}

TEST_F(CoinPad, APartialPaymentTakesTheWholeBalanceAndLeavesThePadStanding) {
    Storage::PlayerCoins(200.f);
    Launch(Document(StoreWithPad(350.f)));
    auto* table = StationAt<CoinBuild>(1);
    ASSERT_NE(table, nullptr);
    CheckUnlock* pad = PadOf(table);
    PutPlayer(kTableAt);
    Step(75);  // 37 single coins, then the quick payment of the remaining 163
    EXPECT_FLOAT_EQ(Storage::PlayerCoins(), 0.f);
    EXPECT_FLOAT_EQ(table->coinUnlock, 150.f);
    EXPECT_FLOAT_EQ(StoredEntry(0, 1).coinUnlock, 150.f);
    StepSeconds(1.f);
    EXPECT_TRUE(table->isLock);
    EXPECT_TRUE(Shown(pad));
    EXPECT_EQ(pad->text->text(), "$150");
    EXPECT_NEAR(pad->bound[0]->fillAmount(), 200.f / 350.f, 1e-4f);
    // Standing on with nothing left changes nothing.
    StepSeconds(2.f);
    EXPECT_FLOAT_EQ(table->coinUnlock, 150.f);
    EXPECT_TRUE(table->isLock);
}

// A frame whose commit fails keeps its progress in memory, ahead of the
// disk, and the next good commit writes it: the pad keeps what it was paid
// and the balance what it paid, so no coin comes back or is taken twice.
TEST_F(CoinPad, AFailedCommitKeepsThePadAndTheBalanceTogether) {
    Storage::PlayerCoins(1000.f);
    Launch(Document(StoreWithPad(100.f)));
    auto* table = StationAt<CoinBuild>(1);
    ASSERT_NE(table, nullptr);
    PutPlayer(kTableAt);
    Step(40);  // three single coins
    ASSERT_FLOAT_EQ(table->coinUnlock, 97.f);
    engine::SqliteKv::FailCommitsForTest(3);
    Step(3);
    EXPECT_FALSE(engine::SqliteKv::Saving());
    // The coin of the frame whose commit failed is kept in memory; no coin is
    // taken after it while the commits fail.
    EXPECT_FLOAT_EQ(table->coinUnlock, 96.f);
    EXPECT_FLOAT_EQ(Storage::PlayerCoins(), 996.f);
    PutPlayer(kAway);
    Step();  // leaving ends the payment: its save joins the first good commit
    EXPECT_TRUE(engine::SqliteKv::Saving());
    EXPECT_FLOAT_EQ(Storage::PlayerCoins(), 996.f);
    EXPECT_FLOAT_EQ(StoredEntry(0, 1).coinUnlock, 96.f);
    Step(10);
    EXPECT_FLOAT_EQ(Storage::PlayerCoins() + (100.f - table->coinUnlock), 1000.f);
    EXPECT_FLOAT_EQ(StoredEntry(0, 1).coinUnlock, table->coinUnlock);
}

class AdPad : public FloorGame {};

TEST_F(AdPad, UnlocksOnlyWhenARewardedAdGrantsItsReward) {
    Launch(Document(StoreWithPad(0.f, true)));
    auto* table = StationAt<CoinBuild>(1);
    ASSERT_NE(table, nullptr);
    CheckUnlock* pad = PadOf(table);
    EXPECT_TRUE(Shown(pad->bg[0].get()));
    EXPECT_FALSE(Shown(pad->bg[1].get()));
    // A price of 0 opens a coin pad for free at start; an ad pad waits.
    EXPECT_TRUE(table->isLock);
    ASSERT_TRUE(StepUntil([&] { return ads()->isRewardedVideoAvailable(); }));

    sdk().QueueShow({platform::ShowOutcome::HiddenWithoutReward, 0.5});
    sdk().QueueShow({platform::ShowOutcome::RewardThenHidden, 0.5});
    auto asked = [&] {
        const auto& calls = sdk().Calls();
        return std::count(calls.begin(), calls.end(),
                          "ShowRewardedAd(rewarded_unit, unlock_build)");
    };
    PutPlayer(kTableAt);
    Step(120);  // 2.4 s
    EXPECT_EQ(asked(), 0);
    ASSERT_TRUE(StepUntil([&] { return asked() == 1; }, 0.5f));
    // Closed before the reward: still locked, and asked again 2.5 s later.
    ASSERT_TRUE(StepUntil([&] { return engine::Time::timeScale() == 1.f; }, 3.f));
    StepSeconds(0.5f);
    EXPECT_TRUE(table->isLock);
    ASSERT_TRUE(StepUntil([&] { return asked() == 2; }, 3.f));
    EXPECT_TRUE(table->isLock);
    ASSERT_TRUE(StepUntil([&] { return !table->isLock; }, 3.f));
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
    EXPECT_FALSE(StoredEntry(0, 1).isLock);
}

TEST_F(AdPad, LeavingEmptiesTheBarAndTheNextStayWaitsTheFullTwoAndAHalfSeconds) {
    Launch(Document(StoreWithPad(0.f, true)));
    auto* table = StationAt<CoinBuild>(1);
    CheckUnlock* pad = PadOf(table);
    ASSERT_NE(pad, nullptr);
    PutPlayer(kTableAt);
    StepSeconds(2.f);
    EXPECT_GT(pad->bound[1]->fillAmount(), 0.f);
    PutPlayer(kAway);
    Step();
    EXPECT_FLOAT_EQ(pad->bound[1]->fillAmount(), 0.f);
    EXPECT_FLOAT_EQ(pad->tmp, CheckUnlock::kAdWait);
    PutPlayer(kTableAt);
    StepSeconds(2.3f);
    EXPECT_FALSE(ads()->isStartWaitting_Reward);
}

struct FreeCase {
    const char* name;
    int tutorial;  // "current_tutorial"
    bool adPad;
    bool opens;
};

void PrintTo(const FreeCase& c, std::ostream* os) {
    *os << c.name;
}
class FreeUnlock : public FloorGame, public testing::WithParamInterface<FreeCase> {};

// Nothing left to pay on a coin pad: the station opens as the store starts,
// with the count and the event, once the opening tutorial has moved on.
TEST_P(FreeUnlock, ANothingLeftCoinPadOpensAtStartOnlyAfterTheOpeningTutorial) {
    const FreeCase& c = GetParam();
    Storage::Tutorial(false);
    Storage::CurrentTut(c.tutorial);
    TestData record = StoreWithPad(100.f, c.adPad);
    record.buildDatas[1].coinUnlock = 0.f;
    Launch(Document(record));
    auto* table = StationAt<CoinBuild>(1);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(!table->isLock, c.opens);
    bool sent = false;
    for (const auto& e : Events("earn_virtual_currency"))
        sent = sent || Param(e, "build_name") == table->gameObject().name();
    EXPECT_EQ(sent, c.opens);
    if (c.opens) {
        auto& open = store(0)->coinBuildsActive;
        EXPECT_EQ(std::count(open.begin(), open.end(), table), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Rule, FreeUnlock,
                         testing::Values(FreeCase{"AfterTheOpening", 1, false, true},
                                         FreeCase{"DuringTheOpening", 0, false, false},
                                         FreeCase{"AnAdPadWaits", 1, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

class UpgradeRoom : public FloorGame {};

TEST_F(UpgradeRoom, UnlockHoldsThePlayerThenGivesTheSpeedOfItsLevelWithoutCounting) {
    Storage::PlayerCoins(1000.f);
    Storage::PlayerSpeed(2);
    TestData record = StoreWithPad(1.f);
    record.buildDatas[1].type = UPGRADE_BUILD;
    Launch(Document(record));
    ASSERT_TRUE(StepUntil([&] { return gm()->camMain->openingDone(); }, 2.f));
    auto* room = StationAt<UpgradeBuid>(1);
    ASSERT_NE(room, nullptr);
    const int unlocksBefore = gm()->buildUnlock;
    const int stepBefore = store(0)->indexUnlockDone;
    player()->bonusSpeed = true;
    player()->BonusSpeed();
    PutPlayer(kTableAt);
    ASSERT_TRUE(StepUntil([&] { return !room->isLock; }, 2.f));
    EXPECT_FLOAT_EQ(player()->speed, 0.f);
    // The boost ends during the show.
    player()->bonusSpeed = false;
    player()->BonusSpeed();
    EXPECT_FLOAT_EQ(player()->speed, 0.f);
    StepSeconds(1.1f);
    EXPECT_FLOAT_EQ(player()->speed, Player::SpeedFor(2, false));
    EXPECT_EQ(gm()->buildUnlock, unlocksBefore);
    EXPECT_EQ(store(0)->indexUnlockDone, stepBefore);
    EXPECT_FALSE(Shown(PadOf(room)));
}

class ReusedStation : public FloorGame {};

// The table is paid in full, then the player switches store before the fill
// ends: the same pooled table serves store 1, and must stay locked there.
TEST_F(ReusedStation, AFillThatEndsAfterAStoreSwitchLeavesTheNewUseAlone) {
    Storage::PlayerCoins(1000.f);
    Launch(Document(StoreWithPad(100.f)));
    auto* table = StationAt<CoinBuild>(1);
    ASSERT_NE(table, nullptr);
    PutPlayer(kTableAt);
    Step(75);
    ASSERT_FLOAT_EQ(table->coinUnlock, 0.f);
    const auto eventsBefore = Events("earn_virtual_currency").size();
    const int unlocksBefore = gm()->buildUnlock;

    gm()->LoadLevelInGame(1);
    auto* reused = StationAt<CoinBuild>(0);
    ASSERT_EQ(reused, table) << "the pool hands the same table to store 1";
    ASSERT_TRUE(reused->isLock);
    StepSeconds(1.5f);
    EXPECT_TRUE(reused->isLock);
    EXPECT_FLOAT_EQ(reused->coinUnlock, 500.f);
    EXPECT_TRUE(Shown(PadOf(reused)));
    EXPECT_EQ(gm()->buildUnlock, unlocksBefore);
    EXPECT_EQ(Events("earn_virtual_currency").size(), eventsBefore);
}

TEST_F(ReusedStation, AnUnlockShowThatEndsAfterASwitchFreesThePlayerButKeepsTheNewPad) {
    Storage::PlayerCoins(1000.f);
    Launch(Document(StoreWithPad(1.f)));
    auto* table = StationAt<CoinBuild>(1);
    ASSERT_NE(table, nullptr);
    PutPlayer(kTableAt);
    ASSERT_TRUE(StepUntil([&] { return !table->isLock; }, 2.f));
    EXPECT_TRUE(player()->isUnlock);

    gm()->LoadLevelInGame(1);
    auto* reused = StationAt<CoinBuild>(0);
    ASSERT_EQ(reused, table);
    StepSeconds(1.5f);
    EXPECT_FALSE(player()->isUnlock);
    EXPECT_TRUE(Shown(PadOf(reused)));
    EXPECT_TRUE(reused->isLock);
}

}  // namespace
