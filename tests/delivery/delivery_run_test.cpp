// The delivery run in a running game: entry, the finish rule, crash and
// revive, the payout, and the end of a ride being final.
#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <string>

#include "DeliveryGame.h"
#include "engine/Camera.h"
#include "restaurant/characters/CameraFollow.h"
#include "restaurant/items/UICollectCoin.h"
#include "ui/MainMenu.h"

namespace {

using delivery_test::DeliveryGame;
using engine::Vector3;

class DeliveryRun : public DeliveryGame {
  protected:
    // Accepts null, because a panel has no instance until it has first been shown.
    static bool PanelShown(const platform::Panel* p) { return p && p->isShown(); }
};

TEST_F(DeliveryRun, OnlyThePlayerEntersAndOnlyWhileArmed) {
    // isDone is true between runs and false from entry until the run is closed, so here it means
    // that the zone is armed.
    ASSERT_TRUE(dm()->isDone);
    engine::GameObject* other = world().CreateGameObject("Crate");
    other->AddComponent<engine::BoxCollider>()->size = Vector3(1.f);
    // The crate sits right in the trigger, so position alone would start a run if the zone did not
    // check who entered.
    other->transform().position(Trigger()->transform().position());
    StepSeconds(1.5f);
    EXPECT_TRUE(dm()->isDone);
    EXPECT_FALSE(dm()->InRun());

    EnterAndCountDown();
    EXPECT_FALSE(dm()->isDone);
    EXPECT_TRUE(GameManager::isFight());
    // Walking out and in again while the run is on starts nothing.
    PutPlayer(Vector3(0.f, 0.f, 5.f));
    Step(2);
    PutPlayer(Trigger()->transform().position());
    StepSeconds(1.5f);
    EXPECT_TRUE(dm()->isStart);
    // Still the one load of five: a second entry must not stack more boxes onto the bike.
    EXPECT_EQ(bike()->pizzaUpgrade.size(), 5u);
}

TEST_F(DeliveryRun, TheEndPutsThePlayerOutsideTheZoneAndGivesTheStoreBack) {
    // Switched off before the run, so that an end which simply showed the joystick again would
    // fail further down.
    GameManager::settingJoystick(false);
    EnterAndCountDown();
    ASSERT_TRUE(dm()->cameraExtra->isActiveAndEnabled());
    for (auto& image : gm()->joystickImage) EXPECT_FALSE(image->enabled());
    ASSERT_NE(MainMenu::Instance(), nullptr);
    for (auto& hud : MainMenu::Instance()->gameObjects) EXPECT_FALSE(hud->activeSelf());
    // Set by hand to the states the end has to clear; without this the two false checks below
    // could pass with nothing reset.
    player()->isFight = true;
    gm()->camMain->DelayFollow = true;
    dm()->Lose();
    ASSERT_TRUE(PanelShown(ReviveDelivery::Instance()));
    // Refusing the revive is what closes a crashed run. Until then it can still be taken up again.
    dm()->LoseMingame();
    Step();
    const Vector3 back = store(0)->transMinigame->transform().position();
    EXPECT_EQ(player()->transform().position(), back);
    const auto* zone = Trigger()->GetComponent<engine::BoxCollider>();
    const Vector3 offset = back - Trigger()->transform().position();
    // Leaving the zone along one axis is enough. For a zone 4 wide, an x offset above 2 puts the
    // point outside whatever z is.
    EXPECT_TRUE(std::abs(offset.x) > zone->size.x / 2 || std::abs(offset.z) > zone->size.z / 2)
        << "the point is outside the entry zone";
    EXPECT_FALSE(GameManager::isFight());
    EXPECT_FALSE(dm()->cameraExtra->isActiveAndEnabled());
    EXPECT_FALSE(player()->isFight);
    EXPECT_FALSE(gm()->camMain->DelayFollow);
    EXPECT_TRUE(dm()->isDone);
    for (auto& hud : MainMenu::Instance()->gameObjects) EXPECT_TRUE(hud->activeSelf());
    // The stored joystick setting, not simply "shown".
    for (auto& image : gm()->joystickImage) EXPECT_FALSE(image->enabled());
    // Standing at the point does not enter again.
    StepSeconds(1.5f);
    EXPECT_FALSE(dm()->InRun());
}

TEST_F(DeliveryRun, ArrivalIsJudgedOnTheClosestPathTimeBeforeTheLastPoint) {
    EnterAndCountDown();
    // The two distances bracket the finish limit: at 98.5 % of the path the ride goes on, at 99.1
    // % it is over.
    bike()->pathFollow->distanceTravelled = 0.985f * length();
    Step(2);
    EXPECT_TRUE(dm()->isStart);
    bike()->pathFollow->distanceTravelled = 0.991f * length();
    Step(2);
    EXPECT_FALSE(dm()->isStart);
    EXPECT_TRUE(PanelShown(BonusDelivery::Instance()));
    // The ride ended although the bike had not covered the whole path, so the rule cannot be
    // waiting for the last point.
    EXPECT_LT(bike()->pathFollow->distanceTravelled, length());
    EXPECT_EQ(bike()->anim->CurrentState(), "Win");
}

struct ReviveCase {
    const char* name;
    float crashAt;
    // The crash distance minus 3, with no lower bound: 20 gives 17 and 1 gives -2.
    float distanceAfter;
    float zAfter;  // along the straight route, from its start
};
void PrintTo(const ReviveCase& row, std::ostream* os) { *os << row.name; }

class Revive : public DeliveryRun, public testing::WithParamInterface<ReviveCase> {};

TEST_P(Revive, PutsTheBikeThreeUnitsBackAndRidesOn) {
    const ReviveCase& c = GetParam();
    EnterAndCountDown();
    const Vector3 start = route()->path->GetPointAtDistance(0.f);
    bike()->pathFollow->distanceTravelled = c.crashAt;
    // Lets the bike take up the distance just set, so that the crash happens there.
    Step();
    dm()->Lose();
    EXPECT_TRUE(dm()->isLose);
    EXPECT_EQ(bike()->anim->CurrentState(), "Fall");
    dm()->Revieve();
    Step();
    // The travelled distance keeps its negative value near the start; just the position on the
    // path stops at 0. That is why the row carries two numbers.
    EXPECT_FLOAT_EQ(bike()->pathFollow->distanceTravelled, c.distanceAfter);
    EXPECT_NEAR(bike()->transform().position().z - start.z, c.zAfter, 1e-3f);
    EXPECT_TRUE(dm()->isStart);
    EXPECT_FALSE(dm()->isLose);
    EXPECT_EQ(bike()->anim->CurrentState(), "Idle");
    // The bike moves while the screen is held. Gaining distance within five frames shows that the
    // revived ride is live again, not merely flagged as started.
    Hold(true);
    Step(5);
    EXPECT_GT(bike()->pathFollow->distanceTravelled, c.distanceAfter);
}

INSTANTIATE_TEST_SUITE_P(DeliveryRun, Revive,
                         testing::Values(ReviveCase{"mid_route", 20.f, 17.f, 17.f},
                                         // Below 0 the bike stands at the start.
                                         ReviveCase{"near_the_start", 1.f, -2.f, 0.f}),
                         [](const auto& info) { return std::string(info.param.name); });

// The fault this guards: a car touching the bike once the ride was over
// still called the loss, and the revive then re-ran a finished ride that
// could pay out a second time.
TEST_F(DeliveryRun, ACarReachingTheBikeAfterArrivalChangesNothingAndTheRidePaysOnce) {
    EnterAndCountDown();
    RideToTheEnd();
    // Taken after arrival but before a button is pressed: the ride's 50 is still in indexMoney,
    // not in the wallet.
    const float before = Wallet::Balance();
    Obstacle* car = CarOnTheBike();
    Step(3);
    EXPECT_FALSE(dm()->isLose);
    EXPECT_FALSE(dm()->isStart);
    // No instance at all means that the revive panel was not even created.
    EXPECT_EQ(ReviveDelivery::Instance(), nullptr);
    EXPECT_TRUE(car->obstaclesSpawn) << "a contact that does not count leaves the car driving";
    // Called without a loss to recover from, so it must not set the finished ride going.
    dm()->Revieve();
    EXPECT_FALSE(dm()->isStart);

    // The first press decides. The second must not pay again, and the third must not add the
    // smaller bonus on top.
    dm()->BonusWin(true);
    dm()->BonusWin(true);
    dm()->BonusWin(false);
    // Waits past the 0.75 s between button and payment, so a second payment would have arrived as
    // well.
    StepSeconds(1.f);
    EXPECT_FLOAT_EQ(Wallet::Balance(), before + 50.f + DeliveryManager::kBonusWin);
    // Nothing of the ended ride can start it again.
    dm()->Win();
    dm()->Lose();
    StepSeconds(1.f);
    EXPECT_FLOAT_EQ(Wallet::Balance(), before + 50.f + DeliveryManager::kBonusWin);
    EXPECT_FALSE(dm()->isLose);
    EXPECT_EQ(ReviveDelivery::Instance(), nullptr);
}

TEST_F(DeliveryRun, ACrashedRideIsLostOnceAndRefusingPaysNothing) {
    EnterAndCountDown();
    Hold(true);
    StepSeconds(2.5f);  // past the first checkpoint
    Hold(false);
    // The first checkpoint takes two boxes at 10 each. The run must hold money here, or paying
    // nothing later would prove little.
    ASSERT_EQ(dm()->indexMoney, 20.f);
    const float before = Wallet::Balance();
    Obstacle* first = CarOnTheBike();
    Step(2);
    ASSERT_TRUE(dm()->isLose);
    // A contact that counts releases the car; the second car below keeps its source because its
    // contact is ignored.
    EXPECT_FALSE(first->obstaclesSpawn) << "the car that crashed goes back to its pool";
    // A second car on the crashed bike is not a second loss.
    Obstacle* second = CarOnTheBike();
    Step(2);
    EXPECT_TRUE(second->obstaclesSpawn);
    EXPECT_TRUE(dm()->isLose);
    dm()->LoseMingame();
    dm()->LoseMingame();
    StepSeconds(1.f);
    EXPECT_FLOAT_EQ(Wallet::Balance(), before);
    // After the refusal the bonus button must not bring back the 20 earned before the crash, nor
    // pay a bonus.
    dm()->BonusWin(true);
    StepSeconds(1.f);
    EXPECT_FLOAT_EQ(Wallet::Balance(), before);
}

TEST_F(DeliveryRun, ARouteAskingForNoBoxLoadsNoneAndStillRuns) {
    // Changed on all routes and before entry, because the route is drawn later and the bike's load
    // follows from its checkpoints' quotas.
    for (auto& r : dm()->pathManagers)
        for (auto& point : r->checkPoints) point->indexPizzaCollect = 0;
    EnterAndCountDown();
    EXPECT_TRUE(bike()->pizzaUpgrade.empty());
    RideToTheEnd();
    const float before = Wallet::Balance();
    dm()->BonusWin(false);
    StepSeconds(1.f);
    // With no box delivered the run's own money is 0, so the flat amount is all that is paid.
    EXPECT_FLOAT_EQ(Wallet::Balance(), before + DeliveryManager::kBonusNo);
}

// The boost is read when the money is paid, not when the button is pressed. The sum is the run's
// 50 plus 750 with the bonus or 150 without, doubled if the boost is on at that moment: (50 + 750)
// * 2 = 1600.
struct PayoutCase {
    const char* name;
    bool bonusButton;
    bool boostAtButton;
    bool boostAtPayment;
    float paid;  // for the route's 5 boxes (50)
};
void PrintTo(const PayoutCase& row, std::ostream* os) { *os << row.name; }

class Payout : public DeliveryRun, public testing::WithParamInterface<PayoutCase> {};

TEST_P(Payout, PaysTheRunsMoneyAndTheBonus075sAfterTheButtonAboveThePlayer) {
    const PayoutCase& c = GetParam();
    EnterAndCountDown();
    RideToTheEnd();
    ASSERT_FLOAT_EQ(dm()->indexMoney, 50.f);
    const float before = Wallet::Balance();
    player()->X2Coin = c.boostAtButton;
    dm()->BonusWin(c.bonusButton);
    StepSeconds(0.7f);
    // At 0.7 s nothing may have been paid; the next 0.1 s crosses the 0.75 s mark. The boost is
    // switched in between, which separates the two moments it could be read.
    EXPECT_FLOAT_EQ(Wallet::Balance(), before);
    player()->X2Coin = c.boostAtPayment;
    StepSeconds(0.1f);
    EXPECT_FLOAT_EQ(Wallet::Balance(), before + c.paid);
    // Emptied by the payment, so the same money cannot be paid out again.
    EXPECT_FLOAT_EQ(dm()->indexMoney, 0.f);
    UICollectCoin* popUp = nullptr;
    // Keeps the last pop-up found; its amount must be the doubled sum where the boost applied.
    for (UICollectCoin* u : world().FindObjectsOfType<UICollectCoin>()) popUp = u;
    ASSERT_NE(popUp, nullptr);
    EXPECT_EQ(popUp->text->text(), UICollectCoin::AmountText(c.paid));
    const Vector3 above = store(0)->transMinigame->transform().position() + Vector3(0.f, 2.f, 0.f);
    // The pop-up may be shifted sideways by up to the spread, so x gets a tolerance; y has just a
    // lower bound, and z must match.
    EXPECT_NEAR(popUp->transform().position().x, above.x, DeliveryManager::kPopUpSpread + 1e-3f);
    EXPECT_GE(popUp->transform().position().y, above.y - 1e-3f);
    EXPECT_NEAR(popUp->transform().position().z, above.z, 1e-3f);
    // Calling back() on an empty list is undefined, so this has to stop the test first.
    ASSERT_FALSE(platform::Vibration::Calls().empty());
    EXPECT_EQ(platform::Vibration::Calls().back().milliseconds, DeliveryManager::kPayVibrateMs);
}

// The last two rows switch the boost between button and payment. Paying by the state at the button
// would give 800 and 400 instead of 1600 and 200.
INSTANTIATE_TEST_SUITE_P(
    DeliveryRun, Payout,
    testing::Values(PayoutCase{"bonus", true, false, false, 800.f},
                    PayoutCase{"no_bonus", false, false, false, 200.f},
                    PayoutCase{"bonus_doubled", true, true, true, 1600.f},
                    PayoutCase{"no_bonus_doubled", false, true, true, 400.f},
                    PayoutCase{"boost_on_after_the_button", true, false, true, 1600.f},
                    PayoutCase{"boost_off_after_the_button", false, true, false, 200.f}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
