// The player and the follow camera in a running game: the opening move, the
// frozen player during it, following afterwards, and the carrying capacity.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "FloorGame.h"
#include "framework/AllPoolContainer.h"
#include "platform/Joystick.h"
#include "restaurant/characters/AnimCharacter.h"
#include "restaurant/items/MaxUI.h"

namespace {

using engine::Vector3;
using floor_test::Entry;
using floor_test::FloorGame;
using floor_test::Record;

// The tolerance holds for each axis on its own, not for the distance between the points, so a
// failure names the axis that is off.
void ExpectNear(const Vector3& a, const Vector3& b, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

// The second store's oven stands 300 units further along x than the first's (292 against -8), the
// same shift as between the camera points of the two opening cases (310.95 against 10.95).
GameSave TwoOpenStores() {
    GameSave doc;
    doc.dataSave.push_back(
        Record(0, 1, {Entry(0, BUILD_PIZZA, true, false, 50.f, {-8.f, 0.f, 6.f})}));
    doc.dataSave.push_back(
        Record(1, 1, {Entry(0, BUILD_PIZZA, true, false, 50.f, {292.f, 0.f, 6.f})}));
    return doc;
}

struct OpeningCase {
    const char* name;
    int store;
    Vector3 from;
    Vector3 to;
};

void PrintTo(const OpeningCase& c, std::ostream* os) {
    *os << c.name;
}

class Opening : public FloorGame, public testing::WithParamInterface<OpeningCase> {};

TEST_P(Opening, MovesOntoTheStoreWithThePlayerFrozenThenFollowsAtTheCapturedOffset) {
    const OpeningCase& c = GetParam();
    // The stored values must be in place before Launch, since the opening under test belongs to
    // the store the game starts in.
    Storage::CurrentLevel(c.store);
    Storage::LevelUnlockDone(c.store);  // a store is only started once bought
    Storage::PlayerSpeed(1);
    Launch(TwoOpenStores());
    CameraFollow* camera = gm()->camMain.get();
    ASSERT_NE(camera, nullptr);
    ExpectNear(camera->movePos, c.to);
    // One frame in: the move has only just begun near its start.
    EXPECT_LT(engine::Distance(camera->transform().position(), c.from), 0.5f);
    EXPECT_TRUE(camera->DelayFollow);

    gm()->joystick->SetScripted({1.f, 0.f});
    const Vector3 start = player()->transform().position();
    // The stick is held fully to the right for the whole 1.4 s, so an unchanged position shows
    // that the opening blocks the movement and not that input is absent. The move must then end
    // within another 0.5 s.
    StepSeconds(1.4f);
    ExpectNear(player()->transform().position(), start);
    EXPECT_FLOAT_EQ(player()->speed, 0.f);

    ASSERT_TRUE(StepUntil([&] { return camera->openingDone(); }, 0.5f));
    ExpectNear(camera->transform().position(), c.to);
    EXPECT_FALSE(camera->DelayFollow);
    EXPECT_FLOAT_EQ(player()->speed, 5.f);

    // The offset is taken at the moment the opening ends. Following means that it stays the same
    // while both player and camera travel, so it is compared again after a second of running.
    const Vector3 offset = camera->transform().position() - player()->transform().position();
    const float x0 = player()->transform().position().x;
    StepSeconds(1.f);
    // A full push at speed 5 covers 5 units in one second; the 0.15 leaves room for a few frames'
    // worth of movement.
    EXPECT_NEAR(player()->transform().position().x - x0, 5.f, 0.15f);
    ExpectNear(camera->transform().position() - player()->transform().position(), offset);
    EXPECT_EQ(player()->STATE_PLAYER, BaseActor::RUN_STATE);
    auto* anim = player()->gameObject().GetComponentInChildren<engine::Animator>();
    ASSERT_NE(anim, nullptr);
    EXPECT_EQ(anim->CurrentState(), "Running");
}

INSTANTIATE_TEST_SUITE_P(
    Stores, Opening,
    testing::Values(OpeningCase{"Store0", 0, {11.f, 25.4f, -28.f}, {10.95f, 14.23f, -18.8f}},
                    OpeningCase{"Store1", 1, {311.f, 25.4f, -28.f}, {310.95f, 14.23f, -18.8f}}),
    [](const auto& info) { return std::string(info.param.name); });

class PlayerInGame : public FloorGame {};

TEST_F(PlayerInGame, ADirectionShorterThanTheDeadZoneLeavesThePlayerIdle) {
    Launch(TwoOpenStores());
    ASSERT_TRUE(StepUntil([&] { return gm()->camMain->openingDone(); }, 2.f));
    const Vector3 start = player()->transform().position();
    // A length of 0.08 falls inside the dead zone and must not even change the state. The later
    // push of 0.5 scales the speed: half of 5 units a second gives the 2.5 expected below.
    gm()->joystick->SetScripted({0.08f, 0.f});
    StepSeconds(0.5f);
    ExpectNear(player()->transform().position(), start);
    EXPECT_EQ(player()->STATE_PLAYER, BaseActor::IDLE_STATE);
    gm()->joystick->SetScripted({0.5f, 0.f});
    StepSeconds(1.f);
    EXPECT_NEAR(player()->transform().position().x - start.x, 2.5f, 0.15f);
}

struct CapacityCase {
    const char* name;
    int level;
    // Five per level plus one, so level 4 gives 5 * 4 + 1 = 21.
    int capacity;  // maxCollectObj
};

void PrintTo(const CapacityCase& c, std::ostream* os) {
    *os << c.name;
}

class Capacity : public FloorGame, public testing::WithParamInterface<CapacityCase> {};

// A carrier picks up while it holds no more than its capacity value, so the
// player ends with capacity + 1 items; the max marker rises once a second.
TEST_P(Capacity, FiveTimesTheLevelPlusOneAndPickingWhileHoldingNoMore) {
    const CapacityCase& c = GetParam();
    Storage::PlayerPizza(c.level);
    Launch(TwoOpenStores());
    Player* p = player();
    ASSERT_EQ(p->maxCollectObj, c.capacity);
    // The count is set directly, without any items being carried, so both checks below are tested
    // on the number alone. At exactly the capacity one more pick-up is still allowed and no marker
    // shows; one above it reverses both.
    p->objHave = c.capacity;
    EXPECT_TRUE(p->CanPickUp());
    auto markers = [] {
        int n = 0;
        // Markers that exist but are switched off are left out of the count.
        for (auto* m : engine::FindObjectsOfType<MaxUI>())
            n += m->gameObject().activeSelf() ? 1 : 0;
        return n;
    };
    p->CheckMax();
    EXPECT_EQ(markers(), 0);
    p->objHave = c.capacity + 1;
    EXPECT_FALSE(p->CanPickUp());
    p->CheckMax();
    EXPECT_EQ(markers(), 1);
    StepSeconds(0.5f);
    p->CheckMax();
    EXPECT_FALSE(p->isDoneUI);
    // With the 0.5 s before, 1.1 s have now passed since the marker appeared, just over its
    // one-second interval. The flag then lets the next CheckMax act, and that call clears it
    // again.
    StepSeconds(0.6f);
    EXPECT_TRUE(p->isDoneUI);
    p->CheckMax();
    EXPECT_FALSE(p->isDoneUI);
}

INSTANTIATE_TEST_SUITE_P(Levels, Capacity,
                         testing::Values(CapacityCase{"Level1", 1, 6},
                                         CapacityCase{"Level2", 2, 11},
                                         CapacityCase{"Level4", 4, 21}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
