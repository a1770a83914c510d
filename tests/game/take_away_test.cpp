// The pizza-upgrade station, its take-away lane and cars, and the lane's
// first-time tour, on the real scene.
#include <gtest/gtest.h>

#include <ostream>

#include <string>

#include "FloorGame.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Time.h"
#include "framework/AllPoolContainer.h"
#include "platform/BezierPath.h"
#include "restaurant/characters/CarOrder.h"
#include "restaurant/characters/HireAbleStaffPizzaUpgrade.h"
#include "restaurant/characters/StaffPizzaUpgrade.h"
#include "restaurant/characters/Wallet.h"
#include "restaurant/flow/TakeAwayManager.h"
#include "restaurant/items/Coin.h"
#include "restaurant/items/ObjectSpawn.h"
#include "restaurant/stations/CarCollectPizza.h"
#include "restaurant/stations/CollectCoins.h"
#include "restaurant/stations/PizzaChangeBuild.h"
#include "restaurant/stations/UpgradePizzaChange.h"

namespace {

using engine::Vector3;
using floor_test::Entry;
using floor_test::Record;

// Feed and the payment tests spawn their objects at this point too, and the drive-through test
// measures a car's progress along x against it.
const Vector3 kStationAt{-9.f, 0.f, 12.f};
// About 25 units from the station, so the player does not stand in the station's triggers while
// the lane is being watched.
const Vector3 kAway{-20.f, 0.f, -10.f};
constexpr float kStationPrice = 800.f;  // the worker costs twice that

// Fixture with store 0 holding a single pizza-upgrade station. Tests build a record with Store,
// launch it with Start and then drive the station directly: Feed stands in for the player's
// deliveries, and StepUntil advances the game until a state is reached or its time runs out.
class TakeAway : public floor_test::FloorGame {
  protected:
    void SetUp() override {
        FloorGame::SetUp();
        // Kept because Relaunch destroys the world and sets the content directory again before the
        // next launch.
        content_ = engine::Resources::ContentDir();
    }
    // The level goes into the record exactly as given, so a test can store a value outside the
    // level table, such as 99 or -3, and see what loading makes of it.
    static TestData Store(int step, bool locked = false, int level = 0, bool worker = false) {
        BaseBuildData upgrade =
            Entry(0, BUILD_PIZZA_UPGRADE, true, locked, kStationPrice, kStationAt);
        upgrade.levelPizzaUpgrade = level;
        upgrade.isHaveStaffPizzaUpgrade = worker;
        return Record(0, step, {upgrade});
    }
    // Waits out the camera's opening move, then parks the player and runs one frame with the
    // player there. It returns void because GoogleTest's ASSERT macros need a void function.
    void Start(const TestData& store) {
        Launch(Document(store));
        ASSERT_TRUE(StepUntil([&] { return gm()->camMain->openingDone(); }, 3.f));
        PutPlayer(kAway);
        Step();
    }
    // Starts again on the document as stored now, as a second launch would.
    void Relaunch() {
        // The document is parsed from the stored JSON, so a value changed in memory but not saved
        // is lost here. The relaunch tests rely on that.
        GameSave doc;
        ASSERT_TRUE(
            engine::FromJson(engine::Prefs::GetString(DataManager::kSaveKey), doc, "test"));
        // Pointers taken from the old world, such as a station or the camera, are dead after this
        // line, so callers fetch them again through Station() or gm().
        world_.reset();
        engine::Resources::SetContentDir(content_);
        Launch(doc);
    }
    PizzaChangeBuild* Station() { return StationAt<PizzaChangeBuild>(0); }
    TakeAwayManager* Lane() { return store(0)->awayManagers.at(0).get(); }
    CarOrder* Front() {
        // Null on an empty lane, so polling lambdas test the result before they use it. The front
        // entry is the car that reaches the window first.
        auto& cars = Lane()->carOrders;
        return cars.empty() ? nullptr : cars.front().get();
    }
    // `n` plain pizzas landed on the input stack.
    void Feed(int n) {
        auto* prefab = world().TemplateAsset(FloorTemplates::kPizza)->GetComponent<ObjectSpawn>();
        for (int i = 0; i < n; ++i) {
            ObjectSpawn* pizza = AllPoolContainer::Instance()->Spawn(prefab, kStationAt);
            ASSERT_NE(pizza, nullptr);
            // Hands the pizza straight to the station, with no carrying by the player, so the
            // stock is known from the first frame.
            Station()->TakeIn(pizza);
        }
    }
    std::filesystem::path content_;

    // Computes the price from the box prefab at the current level_price(), so the expected sums
    // follow the price data instead of a number fixed in the test.
    float BoxPrice() {
        auto* box =
            world().TemplateAsset(FloorTemplates::kPizzaUpgrade)->GetComponent<ObjectSpawn>();
        return static_cast<float>(box->UpgradePrice(ObjectSpawn::level_price()));
    }
};

TEST_F(TakeAway, ACarOrdersIsServedFromTheStackPaysIntoThePileAndLeaves) {
    Start(Store(1));
    PizzaChangeBuild* station = Station();
    ASSERT_NE(station, nullptr);
    ASSERT_FALSE(station->isLock);
    // Six pizzas cover the largest possible order of 4, so the car cannot be held up by missing
    // stock.
    Feed(6);
    // The first car comes at once and waits in the window.
    ASSERT_TRUE(StepUntil([&] { return Front() && Front()->isWait; }, 10.f));
    CarOrder* car = Front();
    // Copied before serving starts, because the checks after the last box still need the original
    // count while the station's label has run down to 0.
    const int order = car->indexOrder;
    EXPECT_GE(order, 2);
    EXPECT_LE(order, 4);
    EXPECT_TRUE(Lane()->isStop);
    EXPECT_TRUE(Shown(station->UIOrder.get()));
    EXPECT_EQ(station->textFood->text(), std::to_string(order));
    // One box per production cycle, each paid on landing.
    ASSERT_TRUE(StepUntil([&] { return car->isDone; }, 6.f * order + 3.f));
    // A box takes 5 s at level 0, so the wait above allows 6 s for each and 3 s on top: an order
    // of 3 gets 21 s for its 15 s of production.
    EXPECT_FLOAT_EQ(station->indexMoney, BoxPrice() * static_cast<float>(order));
    // One coin object stands for 5 money, and the division is done box by box with the rest
    // dropped. At a price of 12, three boxes lay 3 * 2 = 6 coins, although 36 / 5 would give 7.
    EXPECT_EQ(static_cast<int>(station->coins.size()),
              order * (static_cast<int>(BoxPrice()) / 5));
    EXPECT_EQ(station->textFood->text(), "0");
    EXPECT_FALSE(Shown(station->UIOrder.get()));
    EXPECT_FALSE(Lane()->isStop);
    // A served car leaves the queue at once while it is still visible on the road; indexCarSpawm
    // goes on counting it until it is hidden.
    for (const auto& c : Lane()->carOrders) EXPECT_NE(c.get(), car);
    // It drives on to the end of the road and goes back to its pool.
    const int onLane = Lane()->indexCarSpawm;
    ASSERT_TRUE(StepUntil([&] { return !Shown(car); }, 10.f));
    EXPECT_EQ(Lane()->indexCarSpawm, onLane - 1);
}

TEST_F(TakeAway, ACarWithoutBoxesGivesUpAndTheQueueMovesOn) {
    Start(Store(1));
    ASSERT_TRUE(StepUntil([&] { return Front() && Front()->isWait; }, 10.f));
    CarOrder* car = Front();
    // No pizzas are fed in this test, so the car's patience is what ends the wait. It is read here
    // to bound that wait further down.
    const float patience = car->timeToExit;
    // A second car queues behind it and stands while the lane is held.
    ASSERT_TRUE(StepUntil([&] { return Lane()->carOrders.size() == 2; }, 8.f));
    CarOrder* second = Lane()->carOrders[1].get();
    ASSERT_TRUE(StepUntil([&] { return second->pathFollower->speed == 0.f; }, 5.f));
    // The second car stands because the lane is held, not because it has reached the window, so it
    // has not begun to wait for an order.
    EXPECT_FALSE(second->isWait);
    ASSERT_TRUE(StepUntil([&] { return !car->isWait; }, patience + 1.f));
    // isDone tells a served car from one that gave up, since isWait is false after both.
    EXPECT_FALSE(car->isDone);
    EXPECT_FALSE(car->GetComponent<engine::BoxCollider>()->enabled());
    EXPECT_FALSE(Lane()->isStop);
    EXPECT_EQ(Lane()->carOrders.front().get(), second);
    EXPECT_GT(second->pathFollower->speed, 0.f);
    EXPECT_FLOAT_EQ(Station()->indexMoney, 0.f);
}

TEST_F(TakeAway, ALockedStationsWindowLetsCarsDriveThrough) {
    Start(Store(1, true));
    ASSERT_TRUE(StepUntil([&] { return Front() != nullptr; }, 1.f));
    CarOrder* car = Front();
    // Cars drive towards lower x. The window is near x = -9, so a car below -11 has passed it.
    ASSERT_TRUE(StepUntil([&] { return car->transform().position().x < kStationAt.x - 2.f; },
                          12.f));
    EXPECT_FALSE(car->isWait);
    // A car that stops at an open window draws an order of 2 to 4; 0 shows that this one drew
    // none.
    EXPECT_EQ(car->indexOrder, 0);
}

TEST_F(TakeAway, APaymentAboveTheCapLeavesTheCapAndShowsTheFullMarker) {
    Start(Store(1));
    PizzaChangeBuild* station = Station();
    // One below the cap, so a box worth more than 1 overshoots it and the excess is dropped.
    station->indexMoney = static_cast<float>(station->maxMoneyPrefabs) - 1.f;
    auto* prefab = world().TemplateAsset(FloorTemplates::kPizzaUpgrade)->GetComponent<ObjectSpawn>();
    ObjectSpawn* box = AllPoolContainer::Instance()->Spawn(prefab, kStationAt);
    // The box is put on the output stack by hand because Pay has to take it off again, which the
    // last check confirms.
    station->listPizzaUpgrade.emplace_back(box);
    CarCollectPizza::Pay(*station, nullptr, *box);
    EXPECT_FLOAT_EQ(station->indexMoney, static_cast<float>(station->maxMoneyPrefabs));
    auto* zone = station->gameObject().GetComponentInChildren<CollectCoins>(true);
    EXPECT_TRUE(Shown(zone->maxUIMoney.get()));
    EXPECT_TRUE(station->listPizzaUpgrade.empty());
}

TEST_F(TakeAway, APaymentBelowFiveAddsMoneyButNoCoinObject) {
    Start(Store(1));
    PizzaChangeBuild* station = Station();
    auto* prefab = world().TemplateAsset(FloorTemplates::kPizzaUpgrade)->GetComponent<ObjectSpawn>();
    ObjectSpawn* box = AllPoolContainer::Instance()->Spawn(prefab, kStationAt);
    // 4 is less than the 5 one coin object stands for: 4 / 5 is 0 in whole numbers, so the sum
    // rises without a coin being laid.
    box->indexMoney = 4;
    const float before = station->indexMoney;
    CarCollectPizza::Pay(*station, nullptr, *box);
    EXPECT_FLOAT_EQ(station->indexMoney, before + 4.f);
    EXPECT_TRUE(station->coins.empty());
}

// One expected position in the coin pile: the coin's index from 0, the index of the spot it lands
// on, and its height above that spot.
struct PileRow {
    const char* name;
    int coin;
    int spot;
    float height;
};
// GoogleTest finds PrintTo by argument-dependent lookup and prints the row's name in its messages
// instead of the raw bytes.
void PrintTo(const PileRow& row, std::ostream* os) { *os << row.name; }

// TakeAway already brings in the GoogleTest base class, so the parameter is added through
// WithParamInterface; TestWithParam would add a second copy of that base.
class MoneyPile : public TakeAway, public testing::WithParamInterface<PileRow> {};

TEST_P(MoneyPile, LaysCoinsOnNineSpotsInLayersAndWrapsFromThe28th) {
    Start(Store(1));
    PizzaChangeBuild* station = Station();
    const PileRow& row = GetParam();
    const Vector3 at = station->SpawnObjectOnCompleteMoney(row.coin);
    const Vector3 spot = station->listTransMoney.at(static_cast<std::size_t>(row.spot))
                             ->transform()
                             .position();
    // Sideways a coin may lie up to 0.05 off its spot, while the height has to match exactly.
    EXPECT_NEAR(at.x, spot.x, 0.05f);
    EXPECT_NEAR(at.z, spot.z, 0.05f);
    EXPECT_FLOAT_EQ(at.y, spot.y + row.height);
    EXPECT_EQ(station->current, at);
}

// The spot is the coin index modulo 9 and a layer is 0.15 high: coin 10 lies on spot 1 in the
// second layer, coin 26 on spot 8 in the third. Coins 28 and 40 are past the three layers and are
// expected at height 0, on spots 1 and 4. The lambda's names may hold letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Station, MoneyPile,
    testing::Values(PileRow{"First", 0, 0, 0.f}, PileRow{"SecondLayer", 10, 1, 0.15f},
                    PileRow{"ThirdLayer", 26, 8, 0.3f}, PileRow{"The28thWraps", 28, 1, 0.f},
                    PileRow{"Later", 40, 4, 0.f}),
    [](const testing::TestParamInfo<PileRow>& info) { return std::string(info.param.name); });

// ---- the tour ----

class Tour : public TakeAway {
  protected:
    void SetUp() override {
        TakeAway::SetUp();
        // With the flag cleared, cars hold back until the tour has run. Tests on the plain
        // TakeAway fixture leave the flag alone and get cars already at step 1.
        Storage::CarTutorial(false);
    }
};

TEST_F(Tour, RunsOnceAtAStepAbove2AndCarsComeOnlyAfterIt) {
    // Launches directly, because Start would wait out the opening move and put the player
    // elsewhere before the tour could be watched.
    Launch(Document(Store(3)));
    CameraFollow* camera = gm()->camMain.get();
    // The tour waits for the camera's opening move, then holds the camera again.
    EXPECT_TRUE(Lane()->touring());
    ASSERT_TRUE(StepUntil([&] { return camera->openingDone(); }, 3.f));
    ASSERT_TRUE(StepUntil([&] { return camera->DelayFollow; }, 0.1f));
    EXPECT_TRUE(Lane()->carOrders.empty());
    EXPECT_FLOAT_EQ(player()->speed, 0.f);
    // The flag turns true while the camera stands at the tour position, before the way back, and
    // the first car follows within 0.1 s.
    ASSERT_TRUE(StepUntil([] { return Storage::CarTutorial(); }, 4.f));
    EXPECT_NEAR(camera->transform().position().x, TakeAwayManager::kTourCamera.x, 0.01f);
    EXPECT_TRUE(Shown(Lane()->pathModel.get()));
    ASSERT_TRUE(StepUntil([&] { return !Lane()->carOrders.empty(); }, 0.1f));
    // Back after 2.5 s and a 3 s move: following and walking again.
    ASSERT_TRUE(StepUntil([&] { return !camera->DelayFollow; }, 6.f));
    EXPECT_GT(player()->speed, 0.f);
    EXPECT_FALSE(Lane()->touring());

    // The next launch: no tour, a car at once.
    Relaunch();
    EXPECT_FALSE(Lane()->carOrders.empty());
    EXPECT_FALSE(Lane()->touring());
    ASSERT_TRUE(StepUntil([&] { return gm()->camMain->openingDone(); }, 3.f));
    // In the first launch the camera was held within 0.1 s of the opening's end, so one second is
    // enough for an unwanted tour to show.
    StepSeconds(1.f);
    EXPECT_FALSE(gm()->camMain->DelayFollow);
}

// Step 2 is the last one without a tour, as the test above gets it at 3. Eight seconds outlast the
// opening move and the time the tour needs to set its flag.
TEST_F(Tour, NoCarsAndNoTourAtAStepOf2) {
    Launch(Document(Store(2)));
    StepSeconds(8.f);
    EXPECT_FALSE(Storage::CarTutorial());
    EXPECT_FALSE(Lane()->touring());
    EXPECT_TRUE(Lane()->carOrders.empty());
}

// ---- machine levels ----

struct LevelRow {
    const char* name;
    int stored;
    int level;   // after the start
    float time;  // seconds per product
    bool canLevelUp;
};
void PrintTo(const LevelRow& row, std::ostream* os) { *os << row.name; }

class Levels : public TakeAway, public testing::WithParamInterface<LevelRow> {};

// The table runs from level 0 to 5, and each level takes half a second off the 5 s: level 1 gives
// 4.5 s, level 5 gives 2.5 s. A stored 99 becomes 5 and -3 becomes 0.
TEST_P(Levels, SetTheProductionTimeAndAreClampedToTheTable) {
    const LevelRow& row = GetParam();
    Start(Store(1, false, row.stored));
    PizzaChangeBuild* station = Station();
    EXPECT_EQ(station->levelUpgrade, row.level);
    EXPECT_FLOAT_EQ(station->timeDelay, row.time);
    EXPECT_EQ(station->CanLevelUp(), row.canLevelUp);
    EXPECT_EQ(Shown(station->Upgrade.get()), row.canLevelUp);
}

INSTANTIATE_TEST_SUITE_P(
    Machine, Levels,
    testing::Values(LevelRow{"Level0", 0, 0, 5.f, true}, LevelRow{"Level1", 1, 1, 4.5f, true},
                    LevelRow{"Top", 5, 5, 2.5f, false},
                    LevelRow{"BeyondTheTable", 99, 5, 2.5f, false},
                    LevelRow{"Negative", -3, 0, 5.f, true}),
    [](const testing::TestParamInfo<LevelRow>& info) { return std::string(info.param.name); });

TEST_F(TakeAway, ProductionTakesTheLevelsTimePerBox) {
    Start(Store(1, false, 1));
    PizzaChangeBuild* station = Station();
    Feed(2);
    Step();
    const float started = engine::Time::time();
    ASSERT_TRUE(StepUntil([&] { return station->listPizzaUpgrade.size() == 1; }, 6.f));
    // 4.5 s of countdown, two frames, and the box's 0.75 s flight.
    EXPECT_NEAR(engine::Time::time() - started, 4.5f + 0.75f, 0.1f);
    // One of the two pizzas went into the box; the other still waits on the input stack.
    EXPECT_EQ(station->listPizza.Count(), 1);
}

TEST_F(TakeAway, AProductionTimeBelowTheStampMoveStillStampsEveryPizza) {
    Start(Store(1));
    PizzaChangeBuild* station = Station();
    // Level 9 leaves 0.5 s, less than the pizza's 0.75 s move to the stamp.
    station->UpgradeBuild(9);
    // The running countdown gets the new time as well, since three boxes have to be out within 5
    // s, the time a single one takes at level 0.
    station->timeDelaySpawn = station->timeDelay;
    Feed(3);
    ASSERT_TRUE(StepUntil([&] { return station->listPizzaUpgrade.size() == 3; }, 5.f));
    EXPECT_TRUE(station->listPizza.empty());
}

TEST_F(TakeAway, ALevelBoughtWithExactCoinsLeavesNoneAndIsStoredAcrossARelaunch) {
    Start(Store(1));
    PizzaChangeBuild* station = Station();
    const int cost = station->LevelCost(0);
    // Guards the next line, which sets the balance to one coin less than the cost.
    ASSERT_GT(cost, 0);
    ASSERT_TRUE(Wallet::Set(static_cast<float>(cost) - 1.f));
    auto* panel = station->gameObject().GetComponentInChildren<UpgradePizzaChange>(true);
    ASSERT_NE(panel, nullptr);
    // Standing in the trigger opens the panel after 0.5 s; the button is off.
    PutPlayer(panel->transform().position());
    ASSERT_TRUE(StepUntil([&] { return panel->isShow; }, 1.f));
    EXPECT_EQ(panel->indexmoney->text(), std::to_string(cost));
    EXPECT_FALSE(panel->upgradeButton->interactable());
    // Calling the handler directly goes past the disabled button, so this shows that the purchase
    // checks the balance itself.
    panel->ClickToBuy();
    EXPECT_EQ(station->levelUpgrade, 0);
    ASSERT_TRUE(Wallet::Set(static_cast<float>(cost)));
    // The panel is already open, so it is redrawn by hand for the new balance before its button is
    // checked.
    panel->Refresh();
    EXPECT_TRUE(panel->upgradeButton->interactable());
    EXPECT_TRUE(panel->upgradeButton->Click());
    EXPECT_EQ(station->levelUpgrade, 1);
    EXPECT_FLOAT_EQ(station->timeDelay, 4.5f);
    EXPECT_FLOAT_EQ(Wallet::Balance(), 0.f);
    EXPECT_EQ(panel->level->text(), "1");
    // The level is in the stored document right after the purchase, before the relaunch reads it.
    EXPECT_EQ(StoredEntry(0, 0).levelPizzaUpgrade, 1);

    Relaunch();
    EXPECT_EQ(Station()->levelUpgrade, 1);
    EXPECT_FLOAT_EQ(Station()->timeDelay, 4.5f);
}

TEST_F(TakeAway, TheTopLevelShowsTheMaximumAndClosingRemovesTheTrigger) {
    Start(Store(1, false, 4));
    PizzaChangeBuild* station = Station();
    // LevelCost takes the level being left, so LevelCost(4) is the price of the step from 4 to 5.
    ASSERT_TRUE(Wallet::Set(static_cast<float>(station->LevelCost(4))));
    auto* panel = station->gameObject().GetComponentInChildren<UpgradePizzaChange>(true);
    PutPlayer(panel->transform().position());
    ASSERT_TRUE(StepUntil([&] { return panel->isShow; }, 1.f));
    panel->ClickToBuy();
    EXPECT_EQ(station->levelUpgrade, 5);
    EXPECT_TRUE(Shown(panel->maxUI.get()));
    EXPECT_FALSE(Shown(panel->UpgradeUI.get()));
    EXPECT_FALSE(Shown(station->Upgrade.get()));
    panel->CloseUI();
    EXPECT_FALSE(panel->gameObject().activeSelf());
}

// ---- the worker's hire ----

TEST_F(TakeAway, ACoinHireIsRefusedWhenTheCoinsFallShort) {
    Start(Store(1));
    PizzaChangeBuild* station = Station();
    // Twice 800 makes a hire price of 1600, so the balance set below is 1599.
    ASSERT_FLOAT_EQ(station->indexMoneyHire, 2.f * kStationPrice);
    ASSERT_TRUE(Wallet::Set(station->indexMoneyHire - 1.f));
    // The argument picks the payment: false takes coins from the wallet, true shows a rewarded ad.
    station->HireStaff(false);
    EXPECT_FALSE(station->isHaveStaff);
    EXPECT_FLOAT_EQ(Wallet::Balance(), station->indexMoneyHire - 1.f);
    EXPECT_TRUE(Shown(station->fakeStaff.get()));
}

TEST_F(TakeAway, CoinAndAdHiresAreStoredAcrossARelaunch) {
    Start(Store(1));
    PizzaChangeBuild* station = Station();
    ASSERT_TRUE(Wallet::Set(station->indexMoneyHire));
    station->HireStaff(false);
    EXPECT_TRUE(station->isHaveStaff);
    EXPECT_FLOAT_EQ(Wallet::Balance(), 0.f);
    EXPECT_FALSE(Shown(station->fakeStaff.get()));
    EXPECT_FALSE(Shown(station->UIHire.get()));
    EXPECT_TRUE(StoredEntry(0, 0).isHaveStaffPizzaUpgrade);
    Relaunch();
    EXPECT_TRUE(Station()->isHaveStaff);
    EXPECT_FALSE(Shown(Station()->fakeStaff.get()));
}

TEST_F(TakeAway, AnAdHireHiresOnlyOnTheReward) {
    Start(Store(1));
    PizzaChangeBuild* station = Station();
    ASSERT_TRUE(StepUntil([&] { return ads()->isRewardedVideoAvailable(); }));
    sdk().QueueShow({platform::ShowOutcome::HiddenWithoutReward, 0.2});
    station->HireStaff(true);
    // A full second lets the ad close and report back, so a hire made without the reward would
    // have happened by then.
    StepSeconds(1.f);
    EXPECT_FALSE(station->isHaveStaff);
    ASSERT_TRUE(StepUntil([&] { return ads()->isRewardedVideoAvailable(); }));
    sdk().QueueShow({platform::ShowOutcome::RewardThenHidden, 0.2});
    station->HireStaff(true);
    ASSERT_TRUE(StepUntil([&] { return station->isHaveStaff; }, 2.f));
    EXPECT_TRUE(StoredEntry(0, 0).isHaveStaffPizzaUpgrade);
    Relaunch();
    EXPECT_TRUE(Station()->isHaveStaff);
}

struct PriceRow {
    const char* name;
    float price;
    const char* label;
};
void PrintTo(const PriceRow& row, std::ostream* os) { *os << row.name; }

// PriceLabel is a static function of the price alone, so these rows need no scene and use the
// plain parameter fixture.
class HirePrice : public testing::TestWithParam<PriceRow> {};

// The price is divided by 1000 without trailing zeros: 1500 gives 1.5K, 2000 gives 2K and 250
// gives 0.25K.
TEST_P(HirePrice, ShowsThousandsAsAPlainDecimalAndK) {
    EXPECT_EQ(HireAbleStaffPizzaUpgrade::PriceLabel(GetParam().price), GetParam().label);
}

INSTANTIATE_TEST_SUITE_P(
    Candidate, HirePrice,
    testing::Values(PriceRow{"OneAndAHalf", 1500.f, "1.5K"}, PriceRow{"Whole", 2000.f, "2K"},
                    PriceRow{"BelowAThousand", 250.f, "0.25K"}, PriceRow{"Zero", 0.f, "0K"}),
    [](const testing::TestParamInfo<PriceRow>& info) { return std::string(info.param.name); });

TEST_F(TakeAway, TheCandidatesCoinButtonFollowsTheBalanceAndAStaleOneHiresNothing) {
    Start(Store(1));
    PizzaChangeBuild* station = Station();
    auto* offer = station->gameObject().GetComponentInChildren<HireAbleStaffPizzaUpgrade>(true);
    ASSERT_NE(offer, nullptr);
    ASSERT_TRUE(StepUntil([&] { return offer->isHire; }, 5.f));
    const float price = station->indexMoneyHire;
    ASSERT_TRUE(Wallet::Set(price - 1.f));
    PutPlayer(offer->transform().position());
    Step(2);
    ASSERT_TRUE(Shown(offer->UIHire.get()));
    EXPECT_EQ(offer->hireMoney->text(), "1.6K");
    EXPECT_FALSE(offer->buttonHireMoney->interactable());
    ASSERT_TRUE(Wallet::Set(price));
    // One frame is enough for the offer to compare the balance with the price and switch its
    // button.
    Step();
    EXPECT_TRUE(offer->buttonHireMoney->interactable());
    // The balance drops after the button was drawn: the click is refused.
    ASSERT_TRUE(Wallet::Set(price - 1.f));
    // The click itself goes through, as the button is still enabled from the last frame. The
    // refusal comes from the balance check behind it, which leaves the wallet untouched.
    EXPECT_TRUE(offer->buttonHireMoney->Click());
    EXPECT_FALSE(station->isHaveStaff);
    EXPECT_FLOAT_EQ(Wallet::Balance(), price - 1.f);
    Step();
    EXPECT_FALSE(offer->buttonHireMoney->interactable());
    ASSERT_TRUE(Wallet::Set(price));
    Step();
    EXPECT_TRUE(offer->buttonHireMoney->Click());
    EXPECT_TRUE(station->isHaveStaff);
    EXPECT_FLOAT_EQ(Wallet::Balance(), 0.f);
    EXPECT_FALSE(Shown(offer));
    EXPECT_TRUE(Shown(station->staff.get()));
}

}  // namespace
