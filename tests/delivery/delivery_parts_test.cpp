// Checkpoints and car sources of a delivery route, in a running game.
#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <string>
#include <vector>

#include "DeliveryGame.h"

namespace {

using delivery_test::DeliveryGame;

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class DeliveryParts : public DeliveryGame {};

// One pass takes the smaller of quota and boxes: quota 4 with 2 boxes gives `taken` 2. Further
// passes add nothing.
struct CheckPointCase {
    const char* name;
    int quota;
    int boxes;
    int passes;
    int taken;
};
// Found by GoogleTest through the argument's namespace, so a failure shows the row's name instead
// of raw bytes.
void PrintTo(const CheckPointCase& row, std::ostream* os) { *os << row.name; }

// WithParamInterface adds GetParam to a fixture that already has its own base class.
class CheckPoint : public DeliveryParts, public testing::WithParamInterface<CheckPointCase> {};

TEST_P(CheckPoint, TakesTheLowestBoxesUpToItsQuotaOncePerRun) {
    const CheckPointCase& c = GetParam();
    PathManager* r = dm()->pathManagers.front().get();
    // Loads the bike directly, so the case needs neither the entry zone nor the countdown.
    bike()->StartInGame(r->path, c.boxes);
    // A copy, because the bike's own list shrinks when the checkpoint takes boxes.
    const std::vector<engine::Ref<PizzaUpgrade>> loaded = bike()->pizzaUpgrade;
    CheckPointPizza* point = r->checkPoints.front().get();
    point->indexPizzaCollect = c.quota;
    // A checkpoint marked done ignores the bike, so it is armed by hand before the first pass.
    point->isDone = false;
    dm()->indexMoney = 0.f;
    // Calls the contact handler itself rather than driving the bike through, which makes the
    // number of passes exact.
    for (int i = 0; i < c.passes; ++i) point->OnTriggerEnter(*bikeCollider());
    Step();

    // A delivered box is worth 10, so the 3 of 5 row must show 30.
    EXPECT_FLOAT_EQ(dm()->indexMoney, 10.f * static_cast<float>(c.taken));
    ASSERT_EQ(bike()->pizzaUpgrade.size(), static_cast<std::size_t>(c.boxes - c.taken));
    // Boxes leave from the front of the list. With 3 of 5 taken, what remains must be the old
    // entries 3 and 4, in that order.
    for (std::size_t i = 0; i < bike()->pizzaUpgrade.size(); ++i)
        EXPECT_EQ(bike()->pizzaUpgrade[i].get(), loaded[i + c.taken].get()) << "box " << i;
    ASSERT_EQ(bike()->coins.size(), static_cast<std::size_t>(c.taken));
    for (auto& coin : bike()->coins)
        EXPECT_EQ(coin->transform().parent(), &bike()->transPizza->transform());
    // A pass that takes nothing, through quota 0 or an empty bike, must leave the checkpoint open.
    EXPECT_EQ(point->isDone, c.taken > 0);
}

// In passed_twice a checkpoint that fired again would take 4 of the 5 boxes; the expected 2 shows
// that the second contact was ignored.
INSTANTIATE_TEST_SUITE_P(DeliveryParts, CheckPoint,
                         testing::Values(CheckPointCase{"quota_3_of_5", 3, 5, 1, 3},
                                         CheckPointCase{"fewer_boxes_than_the_quota", 4, 2, 1, 2},
                                         CheckPointCase{"quota_0", 0, 5, 1, 0},
                                         CheckPointCase{"no_box_left", 2, 0, 1, 0},
                                         CheckPointCase{"passed_twice", 2, 5, 2, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DeliveryParts, DeliveredBoxesSettleAsCoinsWhereTheyStoodAndLeaveForTheCheckpoint) {
    PathManager* r = dm()->pathManagers.front().get();
    bike()->StartInGame(r->path, 2);
    PizzaUpgrade* box = bike()->pizzaUpgrade.front().get();
    // Noted before the contact, since the box is moved off and returned to its pool afterwards.
    const engine::Vector3 stood = box->transform().position();
    r->checkPoints.front()->isDone = false;
    r->checkPoints.front()->OnTriggerEnter(*bikeCollider());
    // Gives the coin time to settle and the box time to leave; neither is finished in the frame of
    // the contact.
    StepSeconds(0.5f);
    Coin* coin = bike()->coins.front().get();
    EXPECT_NEAR(glm::length(coin->transform().position() - stood), 0.f, 1e-3f);
    EXPECT_FALSE(box->gameObject().activeSelf()) << "the box went back to its pool";
}

TEST_F(DeliveryParts, NoCarDuringTheCountdownThenOneEveryDelayOfRiding) {
    for (ObstaclesSpawn* s : Spawners()) s->timeDelaySpawn = 2.f;
    PutPlayer(Trigger()->transform().position());
    // The extra camera is on from the countdown, before isStart, so this stops while the countdown
    // is still running.
    ASSERT_TRUE(StepUntil([this] { return route() && dm()->cameraExtra->isActiveAndEnabled(); }));
    while (!dm()->isStart) {
        // Checked before each step, so a car appearing in the middle of the countdown fails at
        // once. The count covers the sources of every route, not just the drawn one.
        ASSERT_EQ(CarsOnTheRoad(), 0);
        Step();
    }
    // The 2 s delay is measured from the start of the ride: no car at 1.9 s, one at 2.1 s.
    StepSeconds(1.9f);
    EXPECT_EQ(CarsOnTheRoad(), 0);
    StepSeconds(0.2f);
    EXPECT_EQ(CarsOnTheRoad(), 1);
    // Crashed: the sources stand still.
    dm()->Lose();
    // Long enough for two more cars at a 2 s delay, had the sources kept running.
    StepSeconds(5.f);
    EXPECT_EQ(CarsOnTheRoad(), 1);
}

TEST_F(DeliveryParts, ACarPastItsPathGoesBackToItsPoolAndIsReused) {
    EnterAndCountDown();  // the bike stands at the start, away from the crossing
    ObstaclesSpawn* source = route()->obstacles.front().get();
    ASSERT_TRUE(StepUntil([&] { return !source->obstacles.empty(); }, 6.f));
    // Kept as a raw pointer because the source drops the car from its list, while the pooled
    // object lives on.
    Obstacle* first = source->obstacles.front().get();
    // The car's link to its source is cleared when it goes back to the pool, so an empty link
    // marks a released car.
    ASSERT_TRUE(StepUntil([&] { return !first->obstaclesSpawn; }, 12.f));
    EXPECT_FALSE(first->gameObject().activeSelf());
    // The car must have been released for passing the leave time near the end of its path, not for
    // some earlier reason.
    EXPECT_GT(source->path->GetClosestTimeOnPath(first->transform().position()),
              Obstacle::kLeaveTime);
    for (auto& car : source->obstacles) EXPECT_NE(car.get(), first);
    ASSERT_TRUE(StepUntil([&] { return static_cast<bool>(first->obstaclesSpawn); }, 6.f))
        << "the next car is it";
    EXPECT_FALSE(dm()->isLose);
}

TEST_F(DeliveryParts, ANewRunClearsTheLastRunsCarsCoinsAndBoxes) {
    EnterAndCountDown();
    Hold(true);
    // Rides past the first checkpoint, so that there are coins to clear.
    StepSeconds(2.5f);
    Hold(false);
    ObstaclesSpawn* source = route()->obstacles.front().get();
    ASSERT_TRUE(StepUntil([&] { return !source->obstacles.empty(); }, 6.f));
    ASSERT_FALSE(bike()->coins.empty());
    Coin* coin = bike()->coins.front().get();
    Obstacle* car = source->obstacles.front().get();
    dm()->Lose();
    dm()->LoseMingame();
    Step();
    // The same route again: only the drawn route is restarted.
    dm()->pathManagers = {engine::Ref<PathManager>(route())};
    // With a single entry in pathManagers no other route can be drawn, so the source, car and coin
    // noted above belong to the run being cleared.
    dm()->StartInGame();
    EXPECT_TRUE(source->obstacles.empty());
    EXPECT_FALSE(car->obstaclesSpawn);
    EXPECT_FALSE(coin->gameObject().activeSelf());
    EXPECT_TRUE(bike()->coins.empty());
    EXPECT_EQ(bike()->pizzaUpgrade.size(), 5u);
    EXPECT_FLOAT_EQ(bike()->pathFollow->distanceTravelled, 0.f);
}

}  // namespace

namespace {

using delivery_test::DeliveryGame;

class DeliveryLoad : public DeliveryGame {};

// After a pool sweep (a store switch) the bike's old coins may be handed out
// elsewhere; the next run must not take them back from their new use.
TEST_F(DeliveryLoad, TheNextRunReleasesOnlyWhatIsStillTheBikes) {
    PathManager* r = dm()->pathManagers.front().get();
    bike()->StartInGame(r->path, 3);
    r->checkPoints.front()->isDone = false;
    r->checkPoints.front()->OnTriggerEnter(*bikeCollider());
    // Three boxes were loaded and the first checkpoint's own quota takes two.
    ASSERT_EQ(bike()->coins.size(), 2u);
    Coin* old = bike()->coins.front().get();
    // The pool takes everything back, but the bike's list still points to its old coins.
    AllPoolContainer::Instance()->ReleaseAll();
    // Handed out until the old coin comes back: the free coins the store
    // keeps in reserve go first.
    std::vector<Coin*> elsewhere;
    // The limit ends the search if the pool does not return the old coin; the assertion after the
    // loop then reports it.
    for (int i = 0;
         i < 10000 && std::find(elsewhere.begin(), elsewhere.end(), old) == elsewhere.end(); ++i)
        elsewhere.push_back(AllPoolContainer::Instance()->Spawn(
            r->checkPoints.front()->coinPrefabs.get(), engine::Vector3(0.f)));
    ASSERT_NE(std::find(elsewhere.begin(), elsewhere.end(), old), elsewhere.end())
        << "the pool hands the old coin out again";
    // Starting again empties the bike's coin list. It must drop the old coin without deactivating
    // it, as that coin now serves elsewhere.
    bike()->StartInGame(r->path, 3);
    for (Coin* c : elsewhere) EXPECT_TRUE(c->gameObject().activeSelf());
    EXPECT_EQ(bike()->pizzaUpgrade.size(), 3u);
    EXPECT_TRUE(bike()->coins.empty());
}

}  // namespace
