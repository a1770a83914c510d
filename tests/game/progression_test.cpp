// The store gates and the pay-in pad, placed in a store as a scene would.
#include <gtest/gtest.h>

#include <string>

#include "content/FloorTemplates.h"
#include "engine/Log.h"
#include "game/FloorGame.h"
#include "restaurant/flow/NextLevel.h"
#include "restaurant/flow/PreviousLevel.h"
#include "restaurant/stations/UnlockNextLevel.h"

using engine::Vector3;
using floor_test::Entry;
using floor_test::Record;

namespace {

// Away from every station of the test stores.
const Vector3 kSpot{-10.f, 0.f, 6.f};

// Places gates and pads by hand in a game of two small stores. Play() has to come first, since
// Place() and StepOn() work on stores that are already built.
class Progression : public floor_test::FloorGame {
  protected:
    void Play() {
        // Station positions are world coordinates. Store 1 repeats the layout of store 0 shifted
        // by 300 in x, so its oven is at 296 instead of -4.
        Launch(Document(
            Record(0, 1, {Entry(0, BUILD_PIZZA, true, false, 50.f, {-4.f, 0.f, 2.f})}),
            Record(1, 1, {Entry(0, BUILD_PIZZA, true, false, 50.f, {300.f - 4.f, 0.f, 2.f})})));
    }
    // A template instance placed in store `s`.
    engine::GameObject* Place(std::string_view name, int s) {
        // Made under the store's transform, so the instance is shown and hidden with its store.
        // The position is then set in world space, and an empty result is handed back as it is.
        engine::GameObject* go = world().Instantiate(name, &store(s)->transform());
        if (go) go->transform().position(store(s)->transform().position() + kSpot);
        return go;
    }
    // The player walks onto what stands at the spot of store `s`.
    void StepOn(int s) {
        // The player is put there without walking, and two frames follow for the contact to be
        // noticed and acted on.
        PutPlayer(store(s)->transform().position() + kSpot);
        Step(2);
    }
};

// ---- the gates ----

struct GateCase {
    // Also used as the test's name suffix, so it must be unique and hold only letters, digits or
    // underscores.
    const char* name;
    bool next;        // the next-store gate, else the previous-store one
    int bought;       // "level_unlock_done"
    int from;         // the store the gate stands in
    bool thief;       // "have_thief" set
    // Equal to `from` in the cases where the gate refuses.
    int to;           // the store after walking in
    const char* log;  // a line the refusal writes; empty when it switches
};

// GoogleTest finds this by argument lookup and prints the case name in its messages instead of the
// bytes of the struct.
void PrintTo(const GateCase& c, std::ostream* os) {
    *os << c.name;
}

class Gate : public Progression, public testing::WithParamInterface<GateCase> {};

TEST_P(Gate, SwitchesThroughTheFullStoreSwitchOrNotAtAll) {
    const GateCase& c = GetParam();
    // The bought store and the current store are set before the launch, which opens the store that
    // Storage names. The assertion after Play() confirms that it did.
    Storage::LevelUnlockDone(c.bought);
    Storage::CurrentLevel(c.from);
    Play();
    ASSERT_EQ(Storage::CurrentLevel(), c.from);
    Place(c.next ? FloorTemplates::kNextLevelGate : FloorTemplates::kPreviousLevelGate, c.from);
    // 42 is a marker. After a refusal it must still be in the live store, and after a switch it
    // must be in the saved record of the store left behind.
    store(c.from)->CoinEarnInLevel = 42;
    // Set after Play() because the game start clears the flag.
    Storage::HaveThief(c.thief);
    // Capturing begins after the setup, so a matching line comes from the step onto the gate.
    engine::LogCapture log;

    StepOn(c.from);

    EXPECT_EQ(Storage::CurrentLevel(), c.to);
    EXPECT_TRUE(Shown(store(c.to)));
    // With two stores, 1 - to is the other one: 0 gives 1 and 1 gives 0.
    EXPECT_FALSE(Shown(store(1 - c.to)));
    EXPECT_EQ(player()->levelManager.get(), store(c.to)) << "the player works in the store shown";
    EXPECT_TRUE(Shown(StationAt(0))) << "the store shown is started";
    if (*c.log) {
        EXPECT_TRUE(log.Contains(c.log));
        EXPECT_EQ(store(c.from)->CoinEarnInLevel, 42) << "nothing was reset";
    } else {
        GameSave doc;
        ASSERT_TRUE(engine::FromJson(engine::Prefs::GetString(DataManager::kSaveKey), doc, "test"));
        EXPECT_EQ(doc.dataSave[c.from].CoinEarnInLevel, 42) << "the store left was saved";
    }
}

// A next gate asks for from + 1 and a previous gate for from - 1, so store 1 leads to 2 and store
// 0 to -1, neither of which exists. A store not bought yet is refused with the same line as a
// missing one. The two thief cases repeat the first two cases with the flag set, so the thief
// alone causes the refusal.
INSTANTIATE_TEST_SUITE_P(
    Gates, Gate,
    testing::Values(
        GateCase{"NextToABoughtStore", true, 1, 0, false, 1, ""},
        GateCase{"PreviousToStoreZero", false, 1, 1, false, 0, ""},
        GateCase{"NextFromTheLastStore", true, 1, 1, false, 1, "store 2 does not exist"},
        GateCase{"PreviousFromStoreZero", false, 1, 0, false, 0, "store -1 does not exist"},
        GateCase{"NextToAStoreNotBought", true, 0, 0, false, 0, "store 1 does not exist"},
        GateCase{"NextWhileAThiefIsAbout", true, 1, 0, true, 0, "a thief is in the store"},
        GateCase{"PreviousWhileAThiefIsAbout", false, 1, 1, true, 1, "a thief is in the store"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Progression, TheControllersStepToAMissingStoreLeavesTheStoreAsItIs) {
    Play();
    engine::LogCapture log;
    // The argument is the store to step from, so 1 asks for store 2 and the 0 below asks for store
    // -1.
    gm()->NextLevel(1);
    gm()->PreviousLevel(0);
    EXPECT_TRUE(Shown(store(0)));
    EXPECT_TRUE(Shown(StationAt(0)));
    EXPECT_EQ(Storage::CurrentLevel(), 0);
    EXPECT_TRUE(log.Contains("there is no store 2"));
    EXPECT_TRUE(log.Contains("there is no store -1"));
}

TEST_F(Progression, TheTourRunsOnceAndShowsThePad) {
    Play();
    // Lets the camera finish its opening move, since the position taken below must be the one the
    // tour returns to.
    StepSeconds(2.f);
    auto* gate = Place(FloorTemplates::kNextLevelGate, 0)->GetComponent<NextLevel>();
    auto* pad = Place(FloorTemplates::kUnlockNextLevelPad, 0);
    // Hidden first, so that the tour has to be what shows it.
    pad->SetActive(false);
    gate->checkUnlock = pad->GetComponent<UnlockNextLevel>();
    engine::Transform& camera = gm()->camMain->transform();
    const Vector3 before = camera.position();

    gate->TutorialWin(camera);
    EXPECT_TRUE(pad->activeSelf());
    EXPECT_TRUE(gate->tutWin->activeSelf());
    EXPECT_FLOAT_EQ(player()->speed, 0.f);
    // The camera reaches the tour point within 1.6 s. The next wait covers a stay of up to 2 s and
    // a way back of 1.6 s.
    StepSeconds(1.6f);
    EXPECT_EQ(camera.position(), NextLevel::kTourPoint);
    StepSeconds(2.f + 1.6f);
    EXPECT_EQ(camera.position(), before);
    EXPECT_FALSE(gate->tutWin->activeSelf());
    EXPECT_GT(player()->speed, 0.f);
    // The stored flag reads false once the tour has run, and the second call then shows the pad
    // without moving anything else into view.
    EXPECT_FALSE(Storage::TutorialWin());

    pad->SetActive(false);
    gate->TutorialWin(camera);
    EXPECT_TRUE(pad->activeSelf()) << "the pad is shown again";
    EXPECT_FALSE(gate->tutWin->activeSelf()) << "but the tour is not";
}

// ---- the pay-in pad ----

class PayIn : public Progression {
  protected:
    UnlockNextLevel* Pad(int target, int paid, float coins) {
        Play();
        UnlockNextLevel* pad =
            Place(FloorTemplates::kUnlockNextLevelPad, 0)->GetComponent<UnlockNextLevel>();
        // The amounts go into the live store after the launch, which fills it from its record. The
        // frame below lets the pad take them in before the player arrives.
        store(0)->CoinEarnToUnlock = target;
        store(0)->CoinEarnInLevel = paid;
        Storage::PlayerCoins(coins);
        Step();
        return pad;
    }
    int Paid() { return store(0)->CoinEarnInLevel; }
};

TEST_F(PayIn, PaysCoinByCoinThenTheRestOnceAndSavesIt) {
    UnlockNextLevel* pad = Pad(100, 0, 500.f);
    store(0)->numberCusService = 11;
    PutPlayer(pad->transform().position());
    StepSeconds(0.4f);
    EXPECT_EQ(Paid(), 0) << "nothing in the first half second";
    // Now 1.3 s on the pad, still in the coin by coin stage, so the amount lies strictly between 0
    // and 100.
    StepSeconds(0.9f);
    const int single = Paid();
    EXPECT_GT(single, 0);
    EXPECT_LT(single, 100);
    EXPECT_FLOAT_EQ(Storage::PlayerCoins(), 500.f - static_cast<float>(single));
    EXPECT_TRUE(store(0)->isOrderWater) << "the drinks check ran";

    // The quick payment, and every step while its fill runs.
    StepSeconds(0.3f + UnlockNextLevel::kFillTime + 1.f);
    EXPECT_EQ(Paid(), 100);
    // If 30 coins went in singly, the quick payment adds the other 70 and the balance is 500 -
    // 100. A second quick payment during the fill would push it below 400.
    EXPECT_FLOAT_EQ(Storage::PlayerCoins(), 400.f) << "the rest was paid once";
    EXPECT_FLOAT_EQ(pad->bound->fillAmount(), 1.f);
    EXPECT_FLOAT_EQ(pad->t, 0.f) << "a paid-up pad keeps its standing time at 0";
    GameSave doc;
    ASSERT_TRUE(engine::FromJson(engine::Prefs::GetString(DataManager::kSaveKey), doc, "test"));
    EXPECT_EQ(doc.dataSave[0].CoinEarnInLevel, 100);
}

TEST_F(PayIn, APaidUpPadTakesNothing) {
    UnlockNextLevel* pad = Pad(100, 100, 500.f);
    PutPlayer(pad->transform().position());
    // Long enough to pass the first half second and the point where the quick payment would come.
    StepSeconds(3.f);
    EXPECT_EQ(Paid(), 100);
    EXPECT_FLOAT_EQ(Storage::PlayerCoins(), 500.f);
    EXPECT_FLOAT_EQ(pad->t, 0.f);
}

TEST_F(PayIn, AShortBalanceGoesInWholeAndCountsItsWholeCoins) {
    UnlockNextLevel* pad = Pad(100, 0, 10.5f);
    pad->unlockQuick(player());
    // The whole 10.5 coins leave the balance but the count rises by 10. The fill keeps the
    // fraction: 10.5 of 100 is 0.105.
    EXPECT_EQ(Paid(), 10);
    EXPECT_FLOAT_EQ(Storage::PlayerCoins(), 0.f);
    StepSeconds(UnlockNextLevel::kFillTime + 0.1f);
    EXPECT_NEAR(pad->bound->fillAmount(), 0.105f, 1e-5f);
    pad->unlockQuick(player());
    EXPECT_EQ(Paid(), 10) << "no coins, nothing more";
}

TEST_F(PayIn, AQuickPaymentRepeatedWhileItsFillRunsPaysOnce) {
    UnlockNextLevel* pad = Pad(100, 40, 500.f);
    // Calls the payment directly in ten successive frames. 60 coins are due, so 500 - 60 = 440
    // must remain; paying twice would leave 380.
    for (int i = 0; i < 10; ++i) {
        pad->unlockQuick(player());
        Step();
    }
    StepSeconds(UnlockNextLevel::kFillTime + 0.1f);
    EXPECT_EQ(Paid(), 100);
    EXPECT_FLOAT_EQ(Storage::PlayerCoins(), 440.f);
}

TEST_F(PayIn, CoinsPaidOneByOneReachTheSaveWhenThePlayerStepsOff) {
    UnlockNextLevel* pad = Pad(100, 0, 500.f);
    PutPlayer(pad->transform().position());
    StepSeconds(1.f);
    // Read from the store, not fixed, because the number of single coins depends on the frame
    // timing.
    const int paid = Paid();
    ASSERT_GT(paid, 0);
    // Ten units away ends the contact, and leaving the pad is what writes the single coins to the
    // save.
    PutPlayer(pad->transform().position() + Vector3(10.f, 0.f, 0.f));
    Step(2);
    GameSave doc;
    ASSERT_TRUE(engine::FromJson(engine::Prefs::GetString(DataManager::kSaveKey), doc, "test"));
    EXPECT_EQ(doc.dataSave[0].CoinEarnInLevel, paid);
    EXPECT_FLOAT_EQ(Storage::PlayerCoins(), 500.f - static_cast<float>(paid));
}

}  // namespace
