// The player on its own: speed and boost, paying, the carried stack, the
// reset, and the animations.
#include "restaurant/characters/Player.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "data/Storage.h"
#include "engine/Animator.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/World.h"
#include "framework/AllPoolContainer.h"
#include "framework/CounterHelper.h"
#include "platform/KeyValueStore.h"
#include "restaurant/characters/AnimCharacter.h"
#include "restaurant/items/ObjectSpawn.h"
#include "support/ProcessState.h"
#include "support/RowName.h"

namespace {

// Builds a world with a counter, pools, two item templates and a player that has a back to carry
// on and a body to animate. One step runs before each test, so first-frame work is already done.
class PlayerTest : public testing::Test {
  protected:
    testing_support::ProcessState state_;

    void SetUp() override {
        world = std::make_unique<engine::World>();
        world->CreateGameObject("CounterHelper")->AddComponent<CounterHelper>();
        world->CreateGameObject("Pools")->AddComponent<AllPoolContainer>();
        world->RegisterTemplate("Pizza", [](engine::World& w) {
            auto* go = w.CreateGameObject("Pizza");
            go->AddComponent<Pizza>();
            return go;
        });
        world->RegisterTemplate("Can", [](engine::World& w) {
            auto* go = w.CreateGameObject("Can");
            go->AddComponent<Can>();
            return go;
        });
        engine::GameObject* go = world->CreateGameObject("Player");
        go->AddComponent<engine::Rigidbody>();
        player = go->AddComponent<Player>();
        player->BackPosition = world->CreateGameObject("Back", &go->transform());
        anim = world->CreateGameObject("Body", &go->transform())->AddComponent<engine::Animator>();
        animChar = go->AddComponent<AnimCharacter>();
        world->Step(0.02f);
    }
    // The world goes before state_ does, so its objects are destroyed while that member still
    // exists.
    void TearDown() override { world.reset(); }
    // Stands in for a pick-up. A carried item shows in three places that have to agree: its parent
    // under BackPosition, its entry in `carried` and the number in objHave.
    template <class T>
    T* Carry(const char* templateName) {
        auto* item = AllPoolContainer::Instance()->Spawn(
            world->TemplateAsset(templateName)->GetComponent<T>(), engine::vec3::zero);
        item->transform().SetParent(&player->BackPosition->transform(), true);
        player->carried.File(item);
        ++player->objHave;
        return item;
    }
    void StepSeconds(float s) {
        // Adding 0.5 rounds to the nearest frame: 1.9 s gives 95 steps even if the division lands
        // slightly below 95 and would be cut to 94.
        for (int i = 0; i < static_cast<int>(s / 0.02f + 0.5f); ++i) world->Step(0.02f);
    }

    std::unique_ptr<engine::World> world;
    Player* player = nullptr;
    engine::Animator* anim = nullptr;
    AnimCharacter* animChar = nullptr;
};

struct SpeedCase {
    int level;
    bool boost;
    float speed;
};
// Becomes part of the test's name, where GoogleTest accepts only letters, digits and underscores:
// {3, true} gives level3_boost.
std::string RowName(const SpeedCase& c) {
    return "level" + std::to_string(c.level) + (c.boost ? "_boost" : "");
}
// GoogleTest finds this through the argument's type and prints the row name in place of raw bytes.
void PrintTo(const SpeedCase& c, std::ostream* os) {
    *os << RowName(c);
}
class SpeedFormula : public testing::TestWithParam<SpeedCase> {};
TEST_P(SpeedFormula, FiveTimesOnePlusATenthPerLevelAndThirtyPercentBoost) {
    EXPECT_FLOAT_EQ(Player::SpeedFor(GetParam().level, GetParam().boost), GetParam().speed);
}
INSTANTIATE_TEST_SUITE_P(Levels, SpeedFormula,
                         testing::Values(SpeedCase{1, false, 5.f}, SpeedCase{1, true, 6.5f},
                                         SpeedCase{3, false, 6.f}, SpeedCase{3, true, 7.8f},
                                         SpeedCase{6, false, 7.5f}),
                         [](const auto& info) { return RowName(info.param); });

TEST_F(PlayerTest, BoostOnAndOffAlwaysGivesTheSpeedOfTheStoredLevel) {
    Storage::PlayerSpeed(3);
    player->RestoreSpeed();
    EXPECT_FLOAT_EQ(player->speed, 6.f);
    // Repeated because an error would pile up: a boost applied to the current speed and not taken
    // back would reach 6 x 1.3^5, about 22.28, by the fifth round.
    for (int i = 0; i < 5; ++i) {
        player->bonusSpeed = true;
        player->BonusSpeed();
        EXPECT_FLOAT_EQ(player->speed, 7.8f);
        player->bonusSpeed = false;
        player->BonusSpeed();
        EXPECT_FLOAT_EQ(player->speed, 6.f);
    }
}

// The boost ending while the player is held must not leave a boosted speed
// behind when the hold ends (nor a slowed one when it starts meanwhile).
TEST_F(PlayerTest, ABoostChangeDuringAFreezeIsAppliedWhenTheFreezeEnds) {
    Storage::PlayerSpeed(1);
    player->bonusSpeed = true;
    player->BonusSpeed();
    ASSERT_FLOAT_EQ(player->speed, 6.5f);
    player->FreezeSpeed();
    player->bonusSpeed = false;
    player->BonusSpeed();
    EXPECT_FLOAT_EQ(player->speed, 0.f);
    // An upgrade must not free a held player either. Storage still holds level 1, and that is the
    // level RestoreSpeed() uses below: 5, not the 5.5 of level 2.
    player->UpgradeSpeed(2);
    EXPECT_FLOAT_EQ(player->speed, 0.f);
    player->RestoreSpeed();
    EXPECT_FLOAT_EQ(player->speed, 5.f);

    player->FreezeSpeed();
    player->bonusSpeed = true;
    player->BonusSpeed();
    player->RestoreSpeed();
    EXPECT_FLOAT_EQ(player->speed, 6.5f);
}

struct PayCase {
    float balance;
    float coin;
    float after;
};
std::string RowName(const PayCase& c) {
    return "balance" + testing_support::RowName(c.balance) + "_coin" +
           testing_support::RowName(c.coin);
}
void PrintTo(const PayCase& c, std::ostream* os) {
    *os << RowName(c);
}
class PlayerPays : public PlayerTest, public testing::WithParamInterface<PayCase> {};
// Paying takes at most what is there, so 3 against 5 ends at 0. A balance already at or below zero
// is left alone: -2 stays -2, where clamping the difference at zero would raise it to 0.
TEST_P(PlayerPays, DownToZeroAtMostAndNothingFromAnEmptyPurse) {
    Storage::PlayerCoins(GetParam().balance);
    player->UnlockMap(GetParam().coin);
    EXPECT_FLOAT_EQ(Storage::PlayerCoins(), GetParam().after);
    EXPECT_FLOAT_EQ(player->CoinValue(), GetParam().after);
}
INSTANTIATE_TEST_SUITE_P(Balances, PlayerPays,
                         testing::Values(PayCase{3.f, 5.f, 0.f}, PayCase{0.f, 5.f, 0.f},
                                         PayCase{10.f, 5.f, 5.f}, PayCase{5.f, 5.f, 0.f},
                                         PayCase{0.5f, 1.f, 0.f}, PayCase{-2.f, 1.f, -2.f}),
                         [](const auto& info) { return RowName(info.param); });

TEST_F(PlayerTest, CansStandOnThePizzas) {
    // Filed mixed: the cans still go on top of every pizza.
    Pizza* pizzas[3];
    Can* cans[2];
    pizzas[0] = Carry<Pizza>("Pizza");
    cans[0] = Carry<Can>("Can");
    pizzas[1] = Carry<Pizza>("Pizza");
    pizzas[2] = Carry<Pizza>("Pizza");
    cans[1] = Carry<Can>("Can");
    // Pizzas lie 0.08 apart starting from 0, so three of them put the first can at 3 x 0.08 =
    // 0.24, and the next can sits 0.2 higher at 0.44.
    player->ShortFood();
    EXPECT_FLOAT_EQ(pizzas[1]->transform().localPosition().y, 0.08f);
    EXPECT_FLOAT_EQ(pizzas[2]->transform().localPosition().y, 0.16f);
    EXPECT_FLOAT_EQ(cans[0]->transform().localPosition().y, 0.24f);
    EXPECT_FLOAT_EQ(cans[1]->transform().localPosition().y, 0.44f);
}

TEST_F(PlayerTest, ResetSendsEveryCarriedItemBackAndEmptiesTheLists) {
    Pizza* pizza = Carry<Pizza>("Pizza");
    Can* can = Carry<Can>("Can");
    player->ResetPlayer();
    EXPECT_EQ(player->objHave, 0);
    EXPECT_TRUE(player->carried.empty());
    EXPECT_EQ(player->carried.Count(ItemKind::Pizza), 0);
    EXPECT_EQ(player->carried.Count(ItemKind::Can), 0);
    EXPECT_FALSE(pizza->gameObject().activeSelf());
    EXPECT_FALSE(can->gameObject().activeSelf());
}

TEST_F(PlayerTest, AnimationsFollowTheStateAndTheLoad) {
    world->Step(0.02f);
    EXPECT_EQ(anim->CurrentState(), "Idle");
    Carry<Pizza>("Pizza");
    world->Step(0.02f);
    EXPECT_EQ(anim->CurrentState(), "IdleCarring");
    player->isFight = true;
    // With nothing carried, a free player would go back to Idle, so the unchanged clip shows that
    // isFight blocks the choice.
    player->objHave = 0;
    world->Step(0.02f);
    EXPECT_EQ(anim->CurrentState(), "IdleCarring");  // a held player keeps its clip
}

TEST_F(PlayerTest, StunReleasesThePlayerTwoSecondsLater) {
    player->isFight = true;
    // The clip changes within the call, with no frame in between, while the release of isFight
    // waits for world time to pass.
    animChar->StunPlayer(true);
    EXPECT_EQ(anim->CurrentState(), "Stun");
    // 95 frames stop just short of the two seconds and 10 more pass them, so the release must fall
    // between 1.9 s and 2.1 s.
    StepSeconds(1.9f);
    EXPECT_TRUE(player->isFight);
    StepSeconds(0.2f);
    EXPECT_FALSE(player->isFight);
    animChar->StunPlayer(false);
    EXPECT_EQ(anim->CurrentState(), "Idle");
}

TEST_F(PlayerTest, ACatchIsReArmedAfterItsDelay) {
    player->canCatch = false;
    player->DelayCatch(0.5f);
    // 0.4 s is too early for the delay of 0.5 s; the next 0.2 s bring the total to 0.6 s, past it.
    StepSeconds(0.4f);
    EXPECT_FALSE(player->canCatch);
    StepSeconds(0.2f);
    EXPECT_TRUE(player->canCatch);
}

TEST_F(PlayerTest, TheCarrierOnAnObjectIsFoundOnlyWhereOneLives) {
    EXPECT_EQ(BaseActor::On(player->gameObject()), player);
    EXPECT_EQ(BaseActor::On<Player>(player->gameObject()), player);
    engine::GameObject* other = world->CreateGameObject("Customer");
    other->AddComponent<engine::Rigidbody>();
    EXPECT_EQ(BaseActor::On(*other), nullptr);
    EXPECT_EQ(BaseActor::On(anim->gameObject()), nullptr);  // a child of the player
    // One made later is found, as what it is; one destroyed is not.
    struct Carrier : BaseActor {};
    auto* late = other->AddComponent<Carrier>();
    EXPECT_EQ(BaseActor::On(*other), late);
    // The typed lookup also has to match the class: a Carrier is a BaseActor but not a Player.
    EXPECT_EQ(BaseActor::On<Player>(*other), nullptr);
    world->Destroy(late);
    // The lookup is checked after a step, by which time it must no longer return the destroyed
    // component.
    world->Step(0.02f);
    EXPECT_EQ(BaseActor::On(*other), nullptr);
}

}  // namespace
