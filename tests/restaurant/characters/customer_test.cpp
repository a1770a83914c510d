// A customer on the real frame: its seven states, what each does, the clip it
// shows, its look and icons, and what a pooled customer keeps between visits.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/Animator.h"
#include "engine/Log.h"
#include "restaurant/CustomerTestSupport.h"

namespace {

using customer_test::CustomerWorld;
using customer_test::FlatDistance;
using customer_test::TestSeat;
using engine::Vector3;

class CustomerTest : public CustomerWorld {
  protected:
    Customer* Spawn(const Vector3& at = Vector3(0.f)) {
        Customer* c = pools->Spawn(prefab, at, engine::IdentityRotation());
        EXPECT_NE(c, nullptr);
        return c;
    }
    // Spawned and past its first frame.
    Customer* Ready(const Vector3& at = Vector3(0.f)) {
        Customer* c = Spawn(at);
        Step();
        return c;
    }
    void Release(Customer* c) { pools->Release(c); }
    // The seat joins neither `seats` nor the PlaceManager, so a customer belongs to it only once a
    // test sets placeEat. Its Update still runs: when that customer is within 0.1, it requests
    // WAIT_TO_EAT.
    TestSeat* LooseSeat(const Vector3& at) {
        auto* go = Point("Seat", at);
        auto* seat = go->AddComponent<TestSeat>();
        seat->trans = Point("FoodPoint", at + Vector3(0.f, 0.8f, 1.f), go);
        return seat;
    }
};

// ---- the machine ----

struct StateRow {
    const std::string* constant;
    const char* literal;
    int index;
};

TEST_F(CustomerTest, StatesBearTheirExactNamesInTableOrder) {
    const StateRow rows[] = {
        {&Customer::IDLE_STATE, "idle_state", 0},
        {&Customer::CHECK_IN_STATE, "check_in_state", 1},
        {&Customer::EXIT_STATE, "exit_state", 2},
        {&Customer::MOVE_TO_EAT_STATE, "move_to_eat_state", 3},
        {&Customer::EAT_STATE, "eat_state", 4},
        {&Customer::WAIT_TO_EAT, "wait_to_eat", 5},
        {&Customer::THIEF_STATE, "thief_state", 6},
    };
    Customer* c = Ready();
    EXPECT_TRUE(c->fsm.isState("idle_state"));
    EXPECT_EQ(c->STATE_CUSTOMER, "idle_state");
    for (const auto& row : rows) {
        EXPECT_EQ(*row.constant, row.literal);
        // STATE_CUSTOMER takes the name at once, while the machine's index changes in the next
        // step; hence one check before Step() and one after it.
        c->UpdateState(row.literal);
        EXPECT_EQ(c->STATE_CUSTOMER, row.literal);
        Step();
        EXPECT_EQ(c->fsm.curStateIndex(), row.index) << row.literal;
    }
}

TEST_F(CustomerTest, ARequestTakesEffectAtTheNextStepAndAnUnknownNameIsRecordedOnly) {
    Customer* c = Ready();
    c->UpdateState(Customer::EXIT_STATE);
    EXPECT_TRUE(c->fsm.isState(Customer::IDLE_STATE));
    Step();
    EXPECT_TRUE(c->fsm.isState(Customer::EXIT_STATE));

    c->UpdateState("dance_state");
    Step();
    EXPECT_TRUE(c->fsm.isState(Customer::EXIT_STATE));
    EXPECT_EQ(c->STATE_CUSTOMER, "dance_state");
}

// ---- what the states do ----

TEST_F(CustomerTest, StandingInIdleOrCheckInFacesPlusZ) {
    for (const std::string* state : {&Customer::IDLE_STATE, &Customer::CHECK_IN_STATE}) {
        Customer* c = Ready({5.f, 0.f, 5.f});
        c->transCheckIn = c->transform().position();  // already there: it stands
        // Turned a quarter away from +z first, so that facing +z afterwards must come from the
        // state.
        c->transform().eulerAngles({0.f, 90.f, 0.f});
        c->UpdateState(*state);
        Step();
        EXPECT_LT(engine::Distance(c->transform().forward(), engine::vec3::forward), 1e-4f)
            << *state;
        Release(c);
    }
}

TEST_F(CustomerTest, WalkingStatesStopOnTheirPointAndTheExitThreeUnitsShort) {
    struct Row {
        const std::string* state;
        float stop;
    };
    const Vector3 goal{6.f, 0.f, -4.f};
    for (const Row& row :
         {Row{&Customer::CHECK_IN_STATE, 0.f}, Row{&Customer::EXIT_STATE, 3.f},
          Row{&Customer::THIEF_STATE, 3.f}, Row{&Customer::MOVE_TO_EAT_STATE, 0.f}}) {
        // From here to the goal is 12 along x and 8 along z, about 14.42 in all, so the exit row
        // walks about 11.42 and halts 3 short.
        Customer* c = Ready({-6.f, 0.f, 4.f});
        TestSeat* seat = LooseSeat(goal);
        c->transCheckIn = goal;
        c->transExit = goal;
        c->placeEat = seat;
        c->UpdateState(*row.state);
        // Speed is also 0 before the walk begins. Without waiting for movement first, the next
        // wait would succeed at once and the distance would be measured at the start.
        ASSERT_TRUE(StepUntil([&] { return c->speed() > 0.f; }, 1.f)) << *row.state;
        ASSERT_TRUE(StepUntil([&] { return c->speed() == 0.f; }, 10.f)) << *row.state;
        // The seat requests WAIT_TO_EAT once its customer is within 0.1, in the check-in row as
        // well because placeEat is set there too. The tolerance here is tighter, so the walk has
        // to end on the point itself whichever state is then requested.
        EXPECT_NEAR(FlatDistance(c->transform().position(), goal), row.stop, 1e-3f) << *row.state;
        EXPECT_FLOAT_EQ(c->agent->stoppingDistance, row.stop) << *row.state;
        // Ready() steps the world before the next row sets placeEat. A hidden seat does not
        // update, so it cannot claim a reused customer during that step.
        seat->gameObject().SetActive(false);
        Release(c);
    }
}

TEST_F(CustomerTest, AtItsSeatItFacesTheFoodPointOnTheFloorPlane) {
    const Vector3 at{2.f, 0.f, 2.f};
    Customer* c = Ready(at);
    TestSeat* seat = LooseSeat(at);  // food point 0.8 up and 1 ahead (+z)
    seat->trans->transform().position(at + Vector3(1.f, 0.8f, 0.f));
    c->placeEat = seat;
    for (const std::string* state : {&Customer::EAT_STATE, &Customer::WAIT_TO_EAT}) {
        c->transform().eulerAngles({0.f, 180.f, 0.f});
        c->UpdateState(*state);
        Step();
        EXPECT_LT(engine::Distance(c->transform().forward(), engine::vec3::right), 1e-4f) << *state;
    }
    // Walking there and standing, it looks at the food point itself, height included.
    c->transform().eulerAngles({0.f, 180.f, 0.f});
    // The seat has set `seated` during the loop above, so its Update returns early and does not
    // replace this request with WAIT_TO_EAT.
    c->UpdateState(Customer::MOVE_TO_EAT_STATE);
    Step();
    // The food point lies 1 along x and 0.8 up, a length of about 1.28, which gives a direction of
    // roughly (0.78, 0.62, 0). On the floor plane y would be 0.
    const Vector3 f = c->transform().forward();
    EXPECT_GT(f.y, 0.5f);
    EXPECT_GT(f.x, 0.5f);
}

TEST_F(CustomerTest, SeatedItKeepsFacingItsFoodPointWhenEitherMoves) {
    const Vector3 at{2.f, 0.f, 2.f};
    Customer* c = Ready(at);
    TestSeat* seat = LooseSeat(at);
    seat->trans->transform().position(at + Vector3(1.f, 0.8f, 0.f));
    c->placeEat = seat;
    // The seat is at the customer's own position, so it requests WAIT_TO_EAT during the first
    // step. The later checks therefore cover that state, which must follow the food point just as
    // EAT_STATE does.
    c->UpdateState(Customer::EAT_STATE);
    auto facing = [&] { return c->transform().forward(); };
    Step();
    EXPECT_LT(engine::Distance(facing(), engine::vec3::right), 1e-4f);
    seat->trans->transform().position(at + Vector3(0.f, 0.8f, 1.f));
    Step();
    EXPECT_LT(engine::Distance(facing(), engine::vec3::forward), 1e-4f) << "the food point moved";
    // The customer now stands 2 ahead of the seat and the food point only 1 ahead, so it has to
    // turn round to -z.
    c->transform().position(at + Vector3(0.f, 0.f, 2.f));
    Step();
    EXPECT_LT(engine::Distance(facing(), -engine::vec3::forward), 1e-4f) << "the customer moved";
    Step();
    EXPECT_LT(engine::Distance(facing(), -engine::vec3::forward), 1e-4f) << "nothing moved";
}

TEST_F(CustomerTest, WalkingToASeatWithoutOneLogsOnceAndStays) {
    engine::LogCapture log;
    Customer* c = Ready({1.f, 0.f, 1.f});
    c->UpdateState(Customer::MOVE_TO_EAT_STATE);
    // Several frames in the same state must still give a single warning, not one per frame.
    Step(5);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "without a seat"), 1u);
    EXPECT_EQ(c->transform().position(), Vector3(1.f, 0.f, 1.f));
}

// ---- the clip ----

TEST_F(CustomerTest, StandingClipFollowsTheLastRequestedState) {
    struct Row {
        std::string state;
        const char* clip;
    };
    // Names without a clip of their own fall back to Idle, and so does "dance_state", which the
    // machine does not know.
    const Row rows[] = {
        {"idle_state", "Idle"},        {"check_in_state", "CheckIn"}, {"exit_state", "Idle"},
        {"move_to_eat_state", "Idle"}, {"eat_state", "Eating"},       {"wait_to_eat", "Wait"},
        {"thief_state", "Idle"},       {"dance_state", "Idle"},
    };
    Customer* c = Ready({3.f, 0.f, 3.f});
    // With both targets at its own position, the customer keeps speed 0 in the walking states that
    // use them, so the standing clip shows. In move_to_eat_state it has no seat and stays where it
    // is.
    c->transCheckIn = c->transExit = c->transform().position();  // nowhere to walk
    for (const Row& row : rows) {
        c->UpdateState(row.state);
        Step(2);
        EXPECT_EQ(c->speed(), 0.f) << row.state;
        ASSERT_TRUE(c->animator);
        EXPECT_EQ(c->animator->CurrentState(), row.clip) << row.state;
    }
}

TEST_F(CustomerTest, MovingFasterThanATenthRunsAndExactlyATenthStands) {
    Customer* c = Ready();
    c->UpdateState(Customer::WAIT_TO_EAT);
    // A point 50 away keeps it walking throughout while the standing clip stays that of
    // WAIT_TO_EAT, so the clip changes with speed alone.
    c->StartUnlock({0.f, 0.f, 50.f});
    ASSERT_TRUE(StepUntil([&] { return c->animator->CurrentState() == "Running"; }, 1.f));

    // Half-second frames at a constant 0.1 give a speed of exactly 0.1.
    c->agent->speed = 0.1f;
    c->agent->acceleration = 0.f;
    world.Step(0.5f);
    // Compared exactly because the clip rule is strict: above 0.1 runs, 0.1 itself stands. A speed
    // slightly off would test only one side of the limit.
    ASSERT_EQ(c->speed(), 0.1f);
    EXPECT_EQ(c->ChooseClip(), "Wait");
    world.Step(0.5f);
    EXPECT_EQ(c->animator->CurrentState(), "Wait");
}

// ---- look and icons ----

TEST_F(CustomerTest, EachHandOutShowsOneOfTheFirstThreeLooksAndPlaysOnIt) {
    // Five looks, two more than may be shown, so a pick over the whole list would turn up as an
    // index of 3 or 4.
    world.RegisterTemplate("FiveLooks", [](engine::World& w) {
        auto* root = w.CreateGameObject("FiveLooks");
        root->AddComponent<engine::NavAgent>();
        auto* c = root->AddComponent<Customer>();
        for (int i = 0; i < 5; ++i)
            c->animators.emplace_back(
                w.CreateGameObject("Look" + std::to_string(i), &root->transform())
                    ->AddComponent<engine::Animator>());
        return root;
    });
    auto* five = world.TemplateAsset("FiveLooks")->GetComponent<Customer>();
    std::set<int> seen;
    // With even odds, the chance that 60 visits miss at least one of the three looks is below 3 x
    // (2/3)^60, under one in ten billion. SetUp also seeds engine::Random.
    for (int visit = 0; visit < 60; ++visit) {
        Customer* c = pools->Spawn(five, Vector3(0.f));
        int shown = -1, count = 0;
        for (int i = 0; i < 5; ++i)
            if (c->animators[i]->gameObject().activeSelf()) {
                shown = i;
                ++count;
            }
        ASSERT_EQ(count, 1);
        ASSERT_LT(shown, 3);
        // The animator must follow each new pick, or clips would play on a hidden look.
        EXPECT_EQ(c->animator.get(), c->animators[shown].get());
        seen.insert(shown);
        Step();
        EXPECT_EQ(c->animators[shown]->CurrentState(), "Idle");
        pools->Release(c);
    }
    EXPECT_EQ(seen.size(), 3u);
}

TEST_F(CustomerTest, ShownIconsKeepTheirTiltWhateverWayTheCustomerFaces) {
    Customer* c = Ready();
    ASSERT_GE(c->UIEmoji.size(), 2u);
    c->transform().eulerAngles({0.f, 90.f, 0.f});
    c->UIEmoji[1]->SetActive(true);
    Step();
    // A tilt about x alone leaves forward with no x part, while the customer was turned to face
    // along x. An icon that simply turned with it would fail this check.
    const engine::Quaternion tilt = engine::Euler(50.f, 0.f, 0.f);
    EXPECT_LT(engine::Distance(c->UIEmoji[1]->transform().forward(), tilt * engine::vec3::forward),
              1e-4f);
    EXPECT_GT(engine::Distance(c->UIEmoji[0]->transform().forward(), tilt * engine::vec3::forward),
              0.1f);

    // Walking to a spot hides them; so does the reset for a new line place.
    c->StartUnlock({0.f, 0.f, 3.f});
    EXPECT_FALSE(c->UIEmoji[1]->activeSelf());
    c->UIEmoji[2]->SetActive(true);
    c->placeEat = LooseSeat({4.f, 0.f, 4.f});
    c->ResetCus();
    EXPECT_FALSE(c->UIEmoji[2]->activeSelf());
    EXPECT_FALSE(c->placeEat);
    EXPECT_EQ(c->STATE_CUSTOMER, Customer::IDLE_STATE);
}

// ---- between visits ----

TEST_F(CustomerTest, AHiddenPooledCustomerKeepsItsStateAndPendingRequest) {
    Customer* c = Ready();
    c->transExit = {0.f, 0.f, -30.f};
    c->UpdateState(Customer::EXIT_STATE);
    Step();
    c->UpdateState(Customer::WAIT_TO_EAT);  // pending
    // Released before any step, so the request is still waiting; the five steps that follow do not
    // reach a hidden customer.
    Release(c);
    Step(5);
    EXPECT_TRUE(c->fsm.isState(Customer::EXIT_STATE));

    Customer* again = Spawn({1.f, 0.f, 1.f});
    ASSERT_EQ(again, c);
    EXPECT_TRUE(c->fsm.isState(Customer::EXIT_STATE));  // no fresh set-up
    EXPECT_EQ(c->STATE_CUSTOMER, Customer::WAIT_TO_EAT);
    Step();
    EXPECT_TRUE(c->fsm.isState(Customer::WAIT_TO_EAT));
}

TEST_F(CustomerTest, AHandedOutCustomerStartsWhereThePoolPutsItNotOnItsOldPath) {
    Customer* c = Ready();
    // The walk is still under way after ten steps. If its path survived the pool, the customer
    // would leave (5, 0, 5) after the second hand-out.
    c->StartUnlock({0.f, 0.f, 40.f});
    Step(10);
    Release(c);
    Customer* again = Spawn({5.f, 0.f, 5.f});
    ASSERT_EQ(again, c);
    Step(10);
    EXPECT_EQ(c->transform().position(), Vector3(5.f, 0.f, 5.f));
}

TEST_F(CustomerTest, WalksIntoTheExitZoneAndGoesBackToItsPool) {
    auto* exitZone = AddExitZone();
    Customer* c = Ready({6.f, 0.f, 0.f});
    c->transExit = customer_test::kExit;
    c->UpdateState(Customer::EXIT_STATE);
    // The walk stops 3 short of the zone's centre, coming in along the diagonal, so about 2.12
    // away on x and on z. That is inside the box's half width of 3.5, so the trigger fires and the
    // exit zone releases the customer.
    ASSERT_TRUE(StepUntil([&] { return !Shown(c); }, 15.f));
    EXPECT_EQ(exitZone->released, 1);
    bool pooled = false;
    for (auto& free : Pool()->mInactiveList) pooled |= free.get() == c;
    EXPECT_TRUE(pooled);
}

// A thief takes the customer's place; the customer itself does nothing in "thief_state".
TEST_F(CustomerTest, ThiefStateDoesNothingOnACustomer) {
    Customer* c = Ready({6.f, 0.f, 0.f});
    c->transExit = customer_test::kExit;
    c->UpdateState(Customer::THIEF_STATE);
    Step(50);
    EXPECT_TRUE(Shown(c));
    EXPECT_EQ(c->transform().position(), Vector3(6.f, 0.f, 0.f));
}

}  // namespace
