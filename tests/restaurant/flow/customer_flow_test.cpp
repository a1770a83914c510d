// The customer flow of one store on the real frame: the two lines and their
// refill, seats given alternately from the line heads, the desk checking in
// one customer at a time, the walk to the seat and the way out.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Time.h"
#include "restaurant/CustomerTestSupport.h"

namespace {

using customer_test::CustomerWorld;
using customer_test::FlatDistance;
using customer_test::TestExit;
using customer_test::TestSeat;
using engine::Vector3;

class CustomerFlowTest : public CustomerWorld {
  protected:
    // Takes a snapshot of plain pointers, so that a test can still compare who stood where after
    // the line itself has changed.
    static std::vector<Customer*> Raw(const std::vector<engine::Ref<Customer>>& list) {
        std::vector<Customer*> out;
        for (auto& r : list) out.push_back(r.get());
        return out;
    }
    // Looks only at visible customers, so those put back in the pool do not count. The comparison
    // adds 1 or 0 for each.
    int CountIn(const std::string& state) const {
        int n = 0;
        for (Customer* c : Visible()) n += c->STATE_CUSTOMER == state;
        return n;
    }
    static bool Contains(const std::vector<engine::Ref<Customer>>& list, const Customer* c) {
        return std::find(list.begin(), list.end(), c) != list.end();
    }
};

// ---- the lines ----

class LineFill : public CustomerFlowTest, public testing::WithParamInterface<int> {};

TEST_P(LineFill, SpawnsIndexCusCustomersStandingInTheirSpotsLeftThenRight) {
    const int n = GetParam();
    // The arguments are the size of the crowd, the queue bound of the desk and the seconds a
    // check-in takes.
    MakeStore(n, 2, 1.f);
    lines->SpawnCus();
    Step();
    ASSERT_EQ(lines->customerList.size(), static_cast<std::size_t>(n));
    EXPECT_EQ(lines->customersLeft.size(), static_cast<std::size_t>((n + 1) / 2));
    EXPECT_EQ(lines->customersRight.size(), static_cast<std::size_t>(n / 2));
    EXPECT_EQ(static_cast<int>(Visible().size()), n);
    for (int k = 0; k < n; ++k) {
        Customer* c = lines->customerList[k].get();
        const auto& line = k % 2 == 0 ? lines->customersLeft : lines->customersRight;
        EXPECT_EQ(line[k / 2].get(), c) << k;
        const Vector3 front = k % 2 == 0 ? customer_test::kLeftFront : customer_test::kRightFront;
        EXPECT_LT(
            engine::Distance(c->transform().position(), front + Vector3(0.f, 0.f, -0.5f * (k / 2))),
            1e-5f)
            << k;
        EXPECT_TRUE(c->fsm.isState(Customer::IDLE_STATE));
        EXPECT_EQ(c->transExit, customer_test::kExit);
        EXPECT_EQ(c->transCheckIn, customer_test::kDesk);
    }
    // They stay put: nobody has a seat to go to.
    Step(20);
    for (auto& c : lines->customerList) EXPECT_EQ(c->speed(), 0.f);
}

// Covers no customers, a left line alone, lines of unequal length and lines of equal length.
INSTANTIATE_TEST_SUITE_P(Counts, LineFill, testing::Values(0, 1, 5, 6));

TEST_F(CustomerFlowTest, ANewStartOrAResetSendsTheWaitingBackToThePool) {
    MakeStore(6, 2, 1.f);
    lines->SpawnCus();
    Step();
    const auto first = Raw(lines->customerList);
    lines->SpawnCus();
    Step();
    EXPECT_EQ(Visible().size(), 6u);
    EXPECT_EQ(world.FindObjectsOfType<Customer>(true).size(), 6u);  // the same six, reused
    auto again = Raw(lines->customerList);
    // The pool may hand the customers out in another order, so both snapshots are sorted and
    // compared as sets of the same objects.
    std::sort(again.begin(), again.end());
    auto before = first;
    std::sort(before.begin(), before.end());
    EXPECT_EQ(again, before);

    lines->ResetCur();
    // No frame runs between the reset and these checks: the customers are hidden and the lists
    // emptied within the call itself.
    EXPECT_TRUE(Visible().empty());
    EXPECT_TRUE(lines->customerList.empty());
    EXPECT_TRUE(lines->customersLeft.empty());
    EXPECT_TRUE(lines->customersRight.empty());
}

TEST_F(CustomerFlowTest, NoCustomersMeansNoSeatIsEverGiven) {
    MakeStore(0, 2, 1.f);
    TestSeat* seat = AddSeat({4.f, 0.f, 2.f});
    lines->SpawnCus();
    Step(30);
    EXPECT_EQ(seat->Holder(), nullptr);
    EXPECT_TRUE(desk->listCustomer.empty());
}

// ---- seats ----

TEST_F(CustomerFlowTest, FreeSeatsGoToTheLineHeadsInTurnAndTheLinesRefill) {
    MakeStore(6, 10, 1.f);
    lines->SpawnCus();
    Step();
    // The lines are recorded before the seats exist, because the next frame takes their heads away
    // and moves everyone else up.
    const auto left = Raw(lines->customersLeft), right = Raw(lines->customersRight);
    for (int i = 0; i < 4; ++i) AddSeat({4.f + 2.f * i, 0.f, 2.f});
    Step();
    // Seat order: left head, right head, then the new heads.
    EXPECT_EQ(seats[0]->Holder(), left[0]);
    EXPECT_EQ(seats[1]->Holder(), right[0]);
    EXPECT_EQ(seats[2]->Holder(), left[1]);
    EXPECT_EQ(seats[3]->Holder(), right[1]);
    // The desk may take its first customer in the same frame, so that customer is either still
    // queued or already checking in. Both places are added up to find all four.
    EXPECT_EQ(Raw(desk->listCustomer).size() + (desk->cusIsCheckIn ? 1u : 0u), 4u);
    // The crowd stays at six: four newcomers joined the backs of their lines.
    ASSERT_EQ(lines->customerList.size(), 6u);
    ASSERT_EQ(lines->customersLeft.size(), 3u);
    ASSERT_EQ(lines->customersRight.size(), 3u);
    // Two customers left each line, so the third of each is now at the front. The common list
    // keeps its order too: of customers 0 to 5, the first four are gone and 4 and 5 lead it.
    EXPECT_EQ(lines->customersLeft[0].get(), left[2]);
    EXPECT_EQ(lines->customersRight[0].get(), right[2]);
    EXPECT_EQ(lines->customerList[0].get(), left[2]);
    EXPECT_EQ(lines->customerList[1].get(), right[2]);
    for (int line = 0; line < 2; ++line) {
        const auto& list = line == 0 ? lines->customersLeft : lines->customersRight;
        const Vector3 front = line == 0 ? customer_test::kLeftFront : customer_test::kRightFront;
        for (std::size_t i = 0; i < list.size(); ++i) {
            EXPECT_EQ(list[i]->STATE_CUSTOMER, Customer::IDLE_STATE);
            // Moving up is an order to walk, not a jump, so it is the agent's destination that
            // must already match the new place.
            EXPECT_EQ(list[i]->agent->destination(), front + Vector3(0.f, 0.f, -0.5f * i));
        }
    }
    // Newcomers appear at the spawn point and walk up.
    for (auto* line : {&lines->customersLeft, &lines->customersRight})
        for (std::size_t i = 1; i < line->size(); ++i)
            EXPECT_LT(FlatDistance((*line)[i]->transform().position(), customer_test::kStart),
                      0.1f);
}

TEST_F(CustomerFlowTest, TheQueueBoundAdmitsWhileTheQueueHoldsMaxCusOrFewer) {
    struct Row {
        int maxCus;
        std::size_t givenInFirstFrame;
    };
    // A customer is admitted while the queue length is at most maxCus, so the queue can end up one
    // longer than the bound. With maxCus 2, lengths 0, 1 and 2 each admit one and length 3 stops,
    // giving 3. With maxCus 5 the four seats run out first.
    for (const Row row : {Row{2, 3}, Row{0, 1}, Row{5, 4}}) {
        seats.clear();
        MakeStore(6, row.maxCus, 1.f);
        // The desk would take its first customer in the same frame; hold it back a frame.
        desk->enabled(false);
        lines->SpawnCus();
        Step();
        for (int i = 0; i < 4; ++i) AddSeat({4.f + 2.f * i, 0.f, 2.f});
        Step();
        std::size_t given = 0;
        for (TestSeat* s : seats) given += s->Holder() != nullptr;
        EXPECT_EQ(given, row.givenInFirstFrame) << "maxCus " << row.maxCus;
        EXPECT_EQ(desk->listCustomer.size(), row.givenInFirstFrame);
        // The seats left wait until the desk takes a customer from the queue.
        if (given < 4) {
            // The desk is still disabled, so the queue cannot shrink and further frames must not
            // give away another seat.
            Step(3);
            std::size_t still = 0;
            for (TestSeat* s : seats) still += s->Holder() != nullptr;
            EXPECT_EQ(still, given);
            // Once the desk takes someone, the queue drops back to the bound and the next free
            // seat can be given.
            desk->enabled(true);
            Step(2);
            still = 0;
            for (TestSeat* s : seats) still += s->Holder() != nullptr;
            EXPECT_GT(still, given) << "maxCus " << row.maxCus;
        }
        // Each row builds its own store in the same world. The old one is emptied and then hidden,
        // since a hidden store gives no seats and so cannot interfere with the next row.
        pools->ReleaseAll();
        places->ResetLevel();
        lines->ResetCur();
        store->SetActive(false);
    }
}

TEST_F(CustomerFlowTest, ASeatCountsAsTakenFromTheMomentItsCustomerQueues) {
    MakeStore(6, 5, 1.f);
    lines->SpawnCus();
    Step();
    TestSeat* seat = AddSeat({6.f, 0.f, 3.f});
    Step();
    Customer* owner = seat->Holder();
    ASSERT_NE(owner, nullptr);
    // The owner may still be queueing or walking during these frames. The seat must stay with that
    // customer all the same, and nobody in the lines may be given it.
    Step(20);
    EXPECT_EQ(seat->Holder(), owner);
    EXPECT_EQ(lines->customerList.size(), 6u);
    for (auto& c : lines->customerList) EXPECT_FALSE(c->placeEat);
}

// ---- the desk ----

TEST_F(CustomerFlowTest, TheDeskChecksInOneAtATimeCountingOnlyAtTheDesk) {
    const float timeCheckIn = 0.5f;
    MakeStore(6, 2, timeCheckIn);
    lines->SpawnCus();
    Step();
    for (int i = 0; i < 3; ++i) AddSeat({4.f + 2.f * i, 0.f, 4.f});
    std::map<Customer*, float> atDesk;  // seconds counted while at the desk
    std::vector<Customer*> released;
    Customer* previous = nullptr;
    // The condition does more than decide when to stop: it also watches the desk each time it is
    // evaluated, recording who was released and how long each customer stood there.
    ASSERT_TRUE(StepUntil(
        [&] {
            EXPECT_LE(CountIn(Customer::CHECK_IN_STATE), 1);
            Customer* now = desk->cusIsCheckIn.get();
            // A change of the desk's customer means that the previous one was released, and by
            // then that customer must already be on the way to the seat.
            if (previous && now != previous) {
                EXPECT_EQ(previous->STATE_CUSTOMER, Customer::MOVE_TO_EAT_STATE);
                released.push_back(previous);
            }
            // Only time within 0.1 of the desk is added up, so the walk from the line is left out
            // of the measured check-in.
            if (now && FlatDistance(now->transform().position(), customer_test::kDesk) < 0.1f)
                atDesk[now] += customer_test::kStep;
            previous = now;
            return released.size() == 3;
        },
        30.f));
    for (Customer* c : released) {
        // Counted from the frame it reached the desk until t went below 0.
        EXPECT_GE(atDesk[c], timeCheckIn - 1e-4f);
        // The upper bound allows two and a half frames of slack, because time is counted in whole
        // frames and the release needs the countdown to pass zero. At 0.02 s a frame, a check-in
        // of 0.5 s may measure up to 0.55 s.
        EXPECT_LE(atDesk[c], timeCheckIn + 2.5f * customer_test::kStep);
    }
    // Walking to the desk is extra: the first customer came from the line.
    EXPECT_GT(FlatDistance(customer_test::kLeftFront, customer_test::kDesk), 1.f);
}

TEST_F(CustomerFlowTest, ACountdownThatReachesExactlyZeroReleasesOnlyOnceBelow) {
    MakeStore(2, 2, 0.f);
    lines->SpawnCus();
    Step();
    Customer* c = lines->customerList[0].get();
    c->transform().position(customer_test::kDesk);  // already at the desk
    AddSeat({4.f, 0.f, 4.f});
    // t starts at timeCheckIn; with 0 s at the desk the first frame leaves it at -0.02.
    desk->t = 0.02f;
    // This single frame gives the seat, brings the customer to the desk and counts 0.02 down to 0.
    // Zero is not below zero, so the customer stays; the next frame reaches -0.02 and releases.
    Step();
    EXPECT_EQ(desk->cusIsCheckIn.get(), c);
    EXPECT_FLOAT_EQ(desk->t, 0.f);
    Step();
    EXPECT_FALSE(desk->cusIsCheckIn);
    EXPECT_EQ(c->STATE_CUSTOMER, Customer::MOVE_TO_EAT_STATE);
}

TEST_F(CustomerFlowTest, AStoreResetMidCheckInKeepsTheCountdown) {
    MakeStore(4, 2, 1.f);
    lines->SpawnCus();
    Step();
    AddSeat({4.f, 0.f, 4.f});
    // Waits until the one-second countdown is clearly under way, so that a reset putting it back
    // to its full length would show.
    ASSERT_TRUE(StepUntil([&] { return desk->t < 0.6f; }, 10.f));
    const float t = desk->t;
    pools->ReleaseAll();
    places->ResetLevel();
    lines->ResetCur();
    // The resets clear the desk's customer, its queue and the known places, but leave the
    // remaining time alone. The extra frame below shows that the time does not run while nobody is
    // checking in.
    EXPECT_FALSE(desk->cusIsCheckIn);
    EXPECT_TRUE(desk->listCustomer.empty());
    EXPECT_TRUE(places->places.empty());
    EXPECT_FLOAT_EQ(desk->t, t);
    Step();
    EXPECT_FLOAT_EQ(desk->t, t);
}

TEST_F(CustomerFlowTest, AtTimeScaleZeroTheDeskStandsStillButSeatsAreStillGiven) {
    MakeStore(6, 5, 1.f);
    lines->SpawnCus();
    Step();
    AddSeat({4.f, 0.f, 4.f});
    Customer* c = lines->customerList[0].get();
    c->transform().position(customer_test::kDesk);
    // Ten frames of 0.02 s use up at most 0.2 s of the one-second check-in, so this customer is
    // still at the desk when time stops.
    Step(10);
    ASSERT_EQ(desk->cusIsCheckIn.get(), c);
    world.SetTimeScale(0.f);
    const float t = desk->t;
    AddSeat({6.f, 0.f, 4.f});
    Step(10);
    EXPECT_FLOAT_EQ(desk->t, t);
    // Giving seats depends on frames being run and not on elapsed game time, so the second seat
    // finds a customer although the countdown is frozen.
    EXPECT_NE(seats[1]->Holder(), nullptr);
    world.SetTimeScale(1.f);
}

// ---- whole visits ----

TEST_F(CustomerFlowTest, VisitsAlternateLinesWalkToTheirSeatsAndLeaveThroughTheExit) {
    MakeStore(6, 0, 0.3f);
    TestExit* exitZone = AddExitZone();
    lines->SpawnCus();
    Step();
    TestSeat* seat = AddSeat({5.f, 0.f, 2.f});
    std::vector<int> linesServed;
    std::vector<Customer*> served;
    for (int visit = 0; visit < 6; ++visit) {
        // Both heads are read before any frame can give the seat away. This also holds on later
        // rounds, because no frame runs between freeing the seat and coming back here.
        const Customer* leftHead = lines->customersLeft.front().get();
        const Customer* rightHead = lines->customersRight.front().get();
        ASSERT_TRUE(StepUntil([&] { return seat->Holder() != nullptr; }, 20.f)) << visit;
        Customer* c = seat->Holder();
        ASSERT_TRUE(c == leftHead || c == rightHead) << visit;
        linesServed.push_back(c == leftHead ? 0 : 1);
        ASSERT_TRUE(StepUntil([&] { return seat->seated.get() == c; }, 20.f)) << visit;
        EXPECT_LT(FlatDistance(c->transform().position(), seat->transform().position()), 0.1f);
        // The waiting animation is checked one frame after the customer sits down, not in the
        // frame of arrival.
        Step();
        EXPECT_EQ(c->animator->CurrentState(), "Wait");
        // Freeing the only seat does two things: it sends this customer towards the exit and lets
        // the next line head be served. Without it the next round would wait in vain.
        seat->Free();
        served.push_back(c);
    }
    EXPECT_EQ(linesServed, (std::vector<int>{0, 1, 0, 1, 0, 1}));
    ASSERT_TRUE(StepUntil([&] { return exitZone->released == 6; }, 20.f));
    // There is one seat and a single way out, so customers must reach the exit in the order in
    // which they were served.
    EXPECT_EQ(exitZone->who, served);
    EXPECT_EQ(lines->customerList.size(), 6u);
    // Those who left came back out of the pool as newcomers: nothing leaked.
    EXPECT_LE(world.FindObjectsOfType<Customer>(true).size(), 12u);
}

TEST_F(CustomerFlowTest, AHiddenStoreDoesNothing) {
    MakeStore(6, 2, 0.2f);
    lines->SpawnCus();
    Step();
    // The store is hidden before the seat is added, so no frame exists in which the seat could
    // have been given.
    store->SetActive(false);
    AddSeat({4.f, 0.f, 4.f});
    Step(30);
    EXPECT_EQ(seats[0]->Holder(), nullptr);
    EXPECT_TRUE(desk->listCustomer.empty());
}

// ---- bad set-up ----

TEST_F(CustomerFlowTest, MissingWiringIsLoggedOnceAndNothingHappens) {
    engine::LogCapture log;
    MakeStore(4, 2, 1.f);
    // The list holds one front spot per line, so removing the last leaves the left line only. Of
    // customers 0 to 3, the two even ones are still placed; the two odd ones are not, yet the
    // missing spot is reported once.
    lines->transformList.pop_back();  // no right line
    lines->SpawnCus();
    EXPECT_EQ(lines->customerList.size(), 2u);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "no front spot for line 1"), 1u);

    places->checkInManager = nullptr;
    AddSeat({4.f, 0.f, 4.f});
    // The places look for a customer and a desk on each of these five frames, but the error must
    // appear a single time instead of filling the log.
    Step(5);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "no customer manager or desk"), 1u);
    EXPECT_EQ(seats[0]->Holder(), nullptr);

    lines->startPos = nullptr;
    lines->SpawnCus();
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "no spawn point"), 1u);

    lines->customerPrefab = nullptr;
    lines->SpawnCus();
    // The list ends up empty: a start without a template must not leave customers of an earlier
    // start standing in the lines.
    EXPECT_TRUE(lines->customerList.empty());
    EXPECT_GE(log.Count(engine::LogLevel::Error, "no customer template"), 1u);
}

}  // namespace
