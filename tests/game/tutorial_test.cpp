// The tutorials on the real game scene from the shipped stores: the opening
// tutorial's resume and coin threshold, the drinks tutorial after a relaunch,
// and the guards against missing hints and stations of another store.
#include <gtest/gtest.h>

#include <ostream>

#include <string>

#include "FloorGame.h"
#include "engine/Resources.h"
#include "restaurant/flow/StartTutorial.h"
#include "restaurant/flow/TutorialManager.h"
#include "restaurant/flow/UpgradeTutorial.h"
#include "restaurant/flow/WaterTutorial.h"
#include "restaurant/stations/CoinBuild.h"
#include "restaurant/stations/NormalBuild.h"
#include "restaurant/stations/WaterBuild.h"

using engine::LogCapture;
using engine::LogLevel;

namespace {

// Positions in a store's list of stations. The same numbers index buildDatas in the stored save
// and go to StationAt in the running scene, so both must keep one order.
constexpr std::size_t kOven = 0, kTable = 1, kDrinks = 2, kNextKey = 3;

class TutorialGame : public floor_test::FloorGame {
  protected:
    void SetUp() override {
        // The base set-up comes first, so that these flags are written on top of whatever it
        // leaves behind. They have to be in place before a test calls LaunchStored.
        FloorGame::SetUp();
        // A new player.
        Storage::Tutorial(true);
        // This counter says which tutorial is due: 0 is the opening one, 1 the drinks one, and it
        // reads 2 once the drinks or upgrade tutorial has ended.
        Storage::CurrentTut(0);
        Storage::TutorialWater(false);
    }

    // The shipped stores as stored, store 0 changed by `edit`.
    template <class Edit>
    void StoreShipped(Edit edit) {
        GameSave doc;
        // A failing ASSERT returns from this helper only, so the calling test would go on to
        // launch without the edited save.
        ASSERT_TRUE(engine::Resources::Load("baseGameSave", doc));
        edit(doc.dataSave[0]);
        // The edited save goes in under the key DataManager uses, so this must run before
        // LaunchStored.
        engine::Prefs::SetString(DataManager::kSaveKey, engine::ToJson(doc));
    }
    static void OpenOvenAndTable(TestData& store) {
        // The index 1 matches kTable, the later of the two stations opened below. The lock flag
        // and the remaining price are changed together, so that an open station has nothing left
        // to pay.
        store.indexUnlockDone = 1;
        for (std::size_t e : {kOven, kTable}) {
            store.buildDatas[e].isLock = false;
            store.buildDatas[e].coinUnlock = 0.f;
        }
    }

    // Looked up on each call and not kept, because a relaunch replaces the world and a stored
    // pointer would dangle. The two getters below pass on null when there is no manager.
    TutorialManager* tm() { return TutorialManager::Find(); }
    StartTutorial* opening() { return tm() ? tm()->Get<StartTutorial>(0) : nullptr; }
    WaterTutorial* drinks() { return tm() ? tm()->Get<WaterTutorial>(1) : nullptr; }
    bool AfterOpeningMove() {
        // A camera that isn't there yet counts as not done, so the wait ends in false and not in a
        // crash. The tests take one more Step afterwards before they look at the tutorials.
        return StepUntil([this] { return gm()->camMain && gm()->camMain->openingDone(); }, 5.f);
    }
    // Stands the player on the station's pad until it unlocks.
    bool Buy(BaseBuild* station) {
        // Standing on the pad spends the player's own coins. Nothing is added here, so a test must
        // make sure that the balance covers the price.
        CheckUnlock* pad = PadOf(station);
        if (!pad) return false;
        PutPlayer(pad->transform().position());
        return StepUntil([station] { return !station->isLock; }, 5.f);
    }
    // Lists the visible hints by index in rising order, so comparing with {1} also proves that no
    // other hint is on screen. It needs a launched game, as opening() is used unchecked.
    std::vector<int> HintsShown() {
        std::vector<int> shown;
        for (std::size_t i = 0; i < opening()->tutUI1.size(); ++i)
            if (Shown(opening()->tutUI1[i].get())) shown.push_back(static_cast<int>(i));
        return shown;
    }
};

TEST_F(TutorialGame, RelaunchInTheOpeningTutorialKeepsThePaidOvenAndGoesOnFromIt) {
    LaunchStored();
    ASSERT_TRUE(AfterOpeningMove());
    Step();
    ASSERT_TRUE(Shown(opening()));
    auto* oven = StationAt<NormalBuild>(kOven);
    ASSERT_TRUE(Buy(oven));
    // The tutorial notices the unlocked oven only in a later frame, hence the wait. This
    // currentTut is the step inside the opening tutorial, not the stored counter of tutorials.
    ASSERT_TRUE(StepUntil([this] { return opening()->currentTut == 1; }, 2.f));
    ASSERT_FLOAT_EQ(Storage::PlayerCoins(), 200.f);

    // The old world goes before the new launch, so only what was stored carries over. The oven
    // pointer is dead from here on and is fetched again below.
    world_.reset();
    LaunchStored();
    ASSERT_TRUE(AfterOpeningMove());
    Step();

    oven = StationAt<NormalBuild>(kOven);
    ASSERT_NE(oven, nullptr);
    EXPECT_FALSE(oven->isLock);
    // The same 200 as before the relaunch, so the oven was neither charged again nor refunded.
    EXPECT_FLOAT_EQ(Storage::PlayerCoins(), 200.f);
    EXPECT_EQ(Storage::CurrentTut(), 0);
    EXPECT_TRUE(Shown(opening()));
    EXPECT_EQ(opening()->currentTut, 1) << "passes the step the restored oven meets";
    EXPECT_EQ(HintsShown(), (std::vector<int>{1}));
    EXPECT_TRUE(Shown(oven));
    EXPECT_FALSE(Shown(StationAt(kTable)));
}

struct ThresholdCase {
    const char* name;
    float coins;
    bool ends;
};
// GoogleTest finds this overload by name and prints the row's name in failure messages in place of
// its raw bytes.
void PrintTo(const ThresholdCase& row, std::ostream* os) { *os << row.name; }

class OpeningThreshold : public TutorialGame, public testing::WithParamInterface<ThresholdCase> {};

TEST_P(OpeningThreshold, EndsOnlyAboveFiftyCoinsAndThenOpensTheStore) {
    StoreShipped(OpenOvenAndTable);
    LaunchStored();
    int huds = 0;
    // The hook can be replaced only after the launch, when the manager exists. Counting the calls
    // shows both that the HUD waits for the tour and that it is shown just once.
    tm()->showHud = [&huds] { ++huds; };
    ASSERT_TRUE(AfterOpeningMove());
    Step();
    // Oven and table restored: straight through to the camera tour.
    EXPECT_EQ(opening()->currentTut, StartTutorial::kTour);
    // The player is held still during the tour, and the speed check after it proves that control
    // comes back.
    EXPECT_FLOAT_EQ(player()->speed, 0.f);
    EXPECT_EQ(huds, 0);
    ASSERT_TRUE(StepUntil([this] { return HintsShown() == std::vector<int>{3}; }, 8.f));
    EXPECT_EQ(opening()->currentTut, StartTutorial::kServe);
    EXPECT_EQ(huds, 1) << "the HUD shows when the tour ends";
    EXPECT_GT(player()->speed, 0.f);

    // Jumps straight to the collecting step, so no customer has to be served. The balance is set
    // outright after that, which makes the case's coins the exact amount the step sees.
    opening()->EnterTut(StartTutorial::kCollect);
    Storage::PlayerCoins(GetParam().coins);
    Step(2);

    EXPECT_EQ(Storage::CurrentTut(), GetParam().ends ? 1 : 0);
    EXPECT_EQ(Shown(opening()), !GetParam().ends);
    EXPECT_EQ(Shown(StationAt(kNextKey)), GetParam().ends);
    EXPECT_FALSE(Shown(StationAt(kDrinks))) << "held back until the drinks tutorial";
    EXPECT_TRUE(Storage::Tutorial());
}

// The rows sit on both sides of the limit: 50 must not end the tutorial and 50.5 must, so the
// comparison is strict and the balance may not be cut to whole coins first.
INSTANTIATE_TEST_SUITE_P(Coins, OpeningThreshold,
                         testing::Values(ThresholdCase{"AtFifty", 50.f, false},
                                         ThresholdCase{"JustAboveFifty", 50.5f, true},
                                         ThresholdCase{"Plenty", 400.f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

class DrinksRelaunch : public TutorialGame {
  protected:
    void SetUp() override {
        TutorialGame::SetUp();
        // Overrides the 0 written by the base set-up: the opening tutorial counts as finished and
        // the drinks one is next.
        Storage::CurrentTut(1);
        StoreShipped([](TestData& store) {
            OpenOvenAndTable(store);
            // One more than ten, so the condition on served customers is already met when the game
            // starts.
            store.numberCusServed = 11;
        });
    }
};

TEST_F(DrinksRelaunch, PastTenServedShowsTheDrinksStationAndEndsTheTutorialsWhenItOpens) {
    LaunchStored();
    auto* station = StationAt<WaterBuild>(kDrinks);
    ASSERT_NE(station, nullptr);
    EXPECT_FALSE(Shown(station)) << "held back at the store's start";
    ASSERT_TRUE(AfterOpeningMove());
    Step();

    EXPECT_TRUE(store(0)->isOrderWater);
    EXPECT_TRUE(Shown(drinks()));
    EXPECT_TRUE(Shown(station));
    EXPECT_TRUE(Shown(PadOf(station)));

    // The price is paid from this balance, so it has to be filled before the player steps on the
    // pad.
    Storage::PlayerCoins(1000.f);
    ASSERT_TRUE(Buy(station));
    // It counts as open once its unlock show is over.
    EXPECT_TRUE(StepUntil([] { return Storage::TutorialWater(); }, 2.f));
    EXPECT_EQ(Storage::CurrentTut(), 2);
    EXPECT_FALSE(Storage::Tutorial());
    EXPECT_FALSE(Shown(drinks()));
}

TEST_F(DrinksRelaunch, AStationOfAnotherStoreIsNotShown) {
    LaunchStored();
    auto* station = StationAt<WaterBuild>(kDrinks);
    ASSERT_NE(station, nullptr);
    // Must change before the camera's opening move ends, because the station is brought out after
    // that.
    station->levelManager = store(1);  // as if left from store 1's build

    // Capturing starts before the frames in which the warning is logged. The tutorial itself still
    // appears; only the foreign station is held back.
    LogCapture log;
    ASSERT_TRUE(AfterOpeningMove());
    Step();

    EXPECT_TRUE(Shown(drinks()));
    EXPECT_FALSE(Shown(station));
    EXPECT_EQ(log.Count(LogLevel::Warning, "is not a station of the current store"), 1u);
}

// Nothing in the store's flow enables it; enabled by hand it points at the
// upgrade panel until a hire, then ends with the staff tour.
TEST_F(TutorialGame, UpgradeTutorialHintsThenEndsAtTheFirstHire) {
    Storage::CurrentTut(1);
    StoreShipped(OpenOvenAndTable);
    LaunchStored();
    ASSERT_TRUE(AfterOpeningMove());
    Step();
    auto* upgrade = tm()->Get<UpgradeTutorial>(TutorialManager::kUpgrade);
    ASSERT_NE(upgrade, nullptr);
    int panelsClosed = 0;
    tm()->hideUpgradePanel = [&panelsClosed] { ++panelsClosed; };

    // Set before the tutorial is enabled, so that its first frame already sees it. From there
    // UIUpgrade(true) swaps the first hint for the second, and UpgradeAction(false) hides that one
    // too.
    tm()->isOnUpgrade = true;
    tm()->EnableTutLevel(TutorialManager::kUpgrade);
    Step();
    EXPECT_TRUE(Shown(upgrade->tutUIUpgadeNotShow.get()));
    tm()->UIUpgrade(true);
    EXPECT_FALSE(Shown(upgrade->tutUIUpgadeNotShow.get()));
    EXPECT_TRUE(Shown(upgrade->tutUIUpgadeShow.get()));
    tm()->UpgradeAction(false);
    EXPECT_FALSE(Shown(upgrade->tutUIUpgadeShow.get()));

    // Stands in for a real hire. The next frame reads it, stores the progress, closes the panel
    // once and starts the camera tour, which outlives the tutorial's own object.
    tm()->isUpgradeDone = true;
    Step();
    EXPECT_TRUE(Storage::TutorialUpgrade());
    EXPECT_EQ(Storage::CurrentTut(), 2);
    EXPECT_FALSE(Storage::Tutorial());
    EXPECT_EQ(panelsClosed, 1);
    EXPECT_FALSE(Shown(upgrade));
    EXPECT_TRUE(gm()->camMain->DelayFollow) << "the staff tour runs on";
    EXPECT_TRUE(StepUntil([this] { return !gm()->camMain->DelayFollow; }, 8.f));
}

TEST_F(TutorialGame, MissingHintsAreSkipped) {
    LaunchStored();
    ASSERT_TRUE(AfterOpeningMove());
    Step();
    StartTutorial* t = opening();
    ASSERT_NE(t, nullptr);
    t->tutUI1.resize(2);
    // Slot 1 is now null and slots from 2 on are gone, so step 1 meets an empty entry and kServe,
    // whose hint is number 3, an index past the end. Hint 0 remains and must be hidden as well for
    // the list to be empty.
    t->tutUI1[1] = nullptr;

    for (int step : {1, 2, StartTutorial::kServe}) {
        t->EnterTut(step);
        EXPECT_EQ(t->currentTut, step);
        EXPECT_TRUE(HintsShown().empty()) << "step " << step;
    }
}

struct CounterCase {
    const char* name;
    float balance;
    const char* text;
};
void PrintTo(const CounterCase& row, std::ostream* os) { *os << row.name; }

class CoinCounter : public testing::TestWithParam<CounterCase> {};

// The K form starts above 1000, not at it: 1000 stays "1000", while 2345 is divided to 2.345 and
// becomes "2.345K". Fractions are kept and trailing zeros dropped, as in "1.5K".
TEST_P(CoinCounter, ShowsThousandsAsK) {
    EXPECT_EQ(StartTutorial::CounterText(GetParam().balance), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Balances, CoinCounter,
                         testing::Values(CounterCase{"Below", 950.f, "950"},
                                         CounterCase{"AtAThousand", 1000.f, "1000"},
                                         CounterCase{"Above", 1500.f, "1.5K"},
                                         CounterCase{"Fraction", 2345.f, "2.345K"},
                                         CounterCase{"Half", 50.5f, "50.5"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
