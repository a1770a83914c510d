// Items, coins, the money bag and the pop-ups in a running game.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "FloorGame.h"
#include "framework/AllPoolContainer.h"
#include "platform/RemoteConfig.h"
#include "platform/Vibration.h"
#include "restaurant/items/Coin.h"
#include "restaurant/items/MoneySpawnThief.h"
#include "restaurant/items/ObjectSpawn.h"
#include "restaurant/items/UICollectCoin.h"
#include "restaurant/stations/CoinBuild.h"

namespace {

using engine::Vector3;
using floor_test::Entry;
using floor_test::FloorGame;
using floor_test::Record;

// Launches a store with one open table, but only when a test calls Start, so SetUp alone leaves no
// world to use.
class Items : public FloorGame {
  protected:
    void SetUp() override { FloorGame::SetUp(); }
    void Start() {
        Launch(
            Document(Record(0, 1, {Entry(0, BUILD_TABLE_1, true, false, 50.f, {6.f, 0.f, 0.f})})));
        ASSERT_TRUE(StepUntil([&] { return gm()->camMain->openingDone(); }, 2.f));
    }
    // The template's component picks the pool, so T must be on the named template. The result may
    // be an item used before, with fields such as its price left from then.
    template <class T>
    T* Spawn(std::string_view templateName, const Vector3& at = Vector3(0.f)) {
        return AllPoolContainer::Instance()->Spawn(
            world().TemplateAsset(templateName)->GetComponent<T>(), at);
    }
    // Counts calls of exactly this length in a log shared by the whole process, so a test that
    // needs an exact count must know what was logged before.
    int Vibrations(int ms) {
        int n = 0;
        for (const auto& c : platform::Vibration::Calls()) n += c.milliseconds == ms ? 1 : 0;
        return n;
    }
};

TEST_F(Items, ASaleAddsTwicePriceLevelLessTwoAndNeverChangesTheBasePrice) {
    Start();
    auto* pizza = Spawn<Pizza>(FloorTemplates::kPizza);
    ASSERT_NE(pizza, nullptr);
    pizza->indexMoney = 10;
    // Level 3 adds 2 x 3 - 2 = 4 to the base of 10, and level 1 adds nothing. The repeated call
    // would give 18 if the raise were written back to indexMoney.
    EXPECT_EQ(pizza->UpgradePrice(3), 14);
    EXPECT_EQ(pizza->UpgradePrice(3), 14);
    EXPECT_EQ(pizza->UpgradePrice(1), 10);
    EXPECT_EQ(pizza->indexMoney, 10);
}

// One value sent by the server and the price it leads to. Where the value is missing or refused,
// listed is 10, the template's own price.
struct RemoteCase {
    const char* name;
    nlohmann::ordered_json remote;  // null: the server leaves the key out
    int listed;                     // the price of a listed item made afterwards
};
class RemotePrice : public Items, public testing::WithParamInterface<RemoteCase> {
  protected:
    // This launch's values arrive (a second fetch, as the first one did).
    void RemoteValuesArrive() {
        // Capturing starts before the fetch because a log line naming the key is the sign that the
        // values were handled. It is awaited in the refused and missing cases too.
        engine::LogCapture log;
        platform::RemoteConfig::Get().SetNextFetchValue("key_remote_income_price",
                                                        GetParam().remote);
        AnalyticsManager::ins->fetch();
        ASSERT_TRUE(StepUntil([&] { return log.Contains("key_remote_income_price"); }, 2.f));
    }
};

void PrintTo(const RemoteCase& c, std::ostream* os) {
    *os << c.name;
}

// A new price changes the template, and an item takes its price from the template when it is made.
// Items that already exist, in play or idle in the pool, therefore keep 10.
TEST_P(RemotePrice, ReachesTheListedTemplatesForItemsMadeAfterItOnly) {
    Start();
    auto* made = Spawn<Pizza>(FloorTemplates::kPizza);
    ASSERT_NE(made, nullptr);
    ASSERT_EQ(made->indexMoney, 10);
    // Puts this pizza idle in the pool while the values arrive, while the hamburger below stays in
    // play, so both kinds of existing item are covered.
    AllPoolContainer::Instance()->Release(made);
    auto* carried = Spawn<Hamburger>(FloorTemplates::kHamburger);
    ASSERT_NE(carried, nullptr);

    RemoteValuesArrive();

    EXPECT_EQ(carried->indexMoney, 10) << "an item in play keeps its price";
    auto* again = Spawn<Pizza>(FloorTemplates::kPizza);
    ASSERT_EQ(again, made) << "the pool hands the same pizza out again";
    EXPECT_EQ(again->indexMoney, 10) << "an item already made keeps its price";
    // The one idle pizza is in use again, so this spawn has to make a new one from the changed
    // template.
    auto* fresh = Spawn<Pizza>(FloorTemplates::kPizza);
    ASSERT_NE(fresh, made);
    EXPECT_EQ(fresh->indexMoney, GetParam().listed);
    EXPECT_EQ(Spawn<Hamburger>(FloorTemplates::kHamburger)->indexMoney, GetParam().listed);
    // Kinds outside the list keep their own price.
    EXPECT_EQ(Spawn<Can>(FloorTemplates::kCan)->indexMoney, 6);
    EXPECT_EQ(Spawn<Sandwich>(FloorTemplates::kSandwich)->indexMoney, 12);
    EXPECT_EQ(Spawn<Donut>(FloorTemplates::kDonut)->indexMoney, 8);
}

INSTANTIATE_TEST_SUITE_P(Prices, RemotePrice,
                         testing::Values(RemoteCase{"Twelve", 12, 12},
                                         RemoteCase{"NoneSent", nullptr, 10},
                                         RemoteCase{"ZeroRefused", 0, 10},
                                         RemoteCase{"TextRefused", "lots", 10}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Items, TheFirstPizzaPickedUpLandsLowThenSnapsToTheStackBase) {
    Start();
    auto* pizza = Spawn<Pizza>(FloorTemplates::kPizza, {0.f, 1.f, 3.f});
    Player* p = player();
    // The item is counted and filed before it jumps, so it lands as the first of the stack, at
    // local height 0.
    p->objHave = 1;
    p->carried.File(pizza);
    pizza->MoveToPlayerJump(p);
    EXPECT_EQ(&pizza->transform().parent()->gameObject(), p->BackPosition.get());
    EXPECT_EQ(Vibrations(25), 1);
    Step(4);  // 0.08 s: in the air
    EXPECT_GT(pizza->transform().localPosition().y, 0.2f);
    // Eleven frames in all, 0.22 s, by which time the jump is over. The height must then be exact,
    // while x may be off by up to 0.05.
    Step(7);
    EXPECT_NEAR(pizza->transform().localPosition().y, 0.f, 1e-5f);
    EXPECT_LE(std::abs(pizza->transform().localPosition().x), 0.05f);
}

TEST_F(Items, TheThirdPizzaOnATableLandsThreeStepsUpAndCountsFromTheStart) {
    Start();
    auto* table = StationAt<CoinBuild>(0);
    ASSERT_NE(table, nullptr);
    for (int i = 0; i < 3; ++i) {
        auto* pizza = Spawn<Pizza>(FloorTemplates::kPizza, {6.f, 1.f, 3.f});
        pizza->posToShort = 0.1f;
        table->Stock(pizza, false);
        EXPECT_EQ(table->valueObj, i + 1);
    }
    StepSeconds(0.3f);
    auto* third = table->stock.Top(ItemKind::Pizza);
    // Three steps of 0.15. The height counts the item itself, so even the first pizza on a table
    // lies one step up, unlike the first one on the player's back.
    EXPECT_NEAR(third->transform().localPosition().y, 0.45f, 1e-4f);
    EXPECT_LE(std::abs(third->transform().localPosition().x), 0.05f);
    EXPECT_EQ(Vibrations(25), 0);  // staff drops give no feedback
}

TEST_F(Items, AStaleFlightCannotSendAReusedCoinBack) {
    Start();
    auto* coin = Spawn<Coin>(FloorTemplates::kCoin);
    coin->MoveToBuildLock({5.f, 0.f, 5.f}, 0.5f);
    // Releases the coin at the start of its 0.5 s flight, so that flight is still pending when the
    // coin is handed out again.
    AllPoolContainer::Instance()->ReleaseAll();
    // The free coins the store keeps in reserve are handed out before it.
    Coin* again = nullptr;
    // The bound ends the loop if the coin never comes back, and the assertion below then reports
    // it.
    for (int i = 0; i < 10000 && again != coin; ++i) again = Spawn<Coin>(FloorTemplates::kCoin);
    ASSERT_EQ(again, coin);
    again->MoveToBuildLock({-5.f, 0.f, 5.f}, 2.f);
    // At 1 s the old 0.5 s flight would have ended and put the coin away, so a coin still active
    // shows that flight was dropped.
    StepSeconds(1.f);
    EXPECT_TRUE(again->gameObject().activeSelf());
    // Now 2.1 s into the new 2 s flight: the coin has gone back by itself, and from the new target
    // at x = -5, not the old one at 5.
    StepSeconds(1.1f);
    EXPECT_FALSE(again->gameObject().activeSelf());
    EXPECT_NEAR(again->transform().position().x, -5.f, 1e-4f);
}

// One bag and what it should give. Doubling changes the credited sum and the text but not the
// number of coins: 2.5 throws 3 either way. The count doesn't follow large amounts, as 100 throws
// 40.
struct BagCase {
    const char* name;
    float amount;
    bool doubled;
    int coins;
    float credited;
    const char* text;
};

void PrintTo(const BagCase& c, std::ostream* os) {
    *os << c.name;
}
class MoneyBag : public Items, public testing::WithParamInterface<BagCase> {};

TEST_P(MoneyBag, ThrowsItsCoinsThenPaysThePlayerAndGoesBack) {
    const BagCase& c = GetParam();
    Start();
    Storage::PlayerCoins(100.f);
    player()->X2Coin = c.doubled;
    // Drops the calls logged up to here, so the single 15 ms one checked below belongs to the bag.
    platform::Vibration::Clear();
    auto* bag = Spawn<MoneySpawnThief>(FloorTemplates::kMoneyBag, {2.f, 0.f, 2.f});
    bag->SpawnMoney(c.amount);
    EXPECT_EQ(static_cast<int>(bag->coinList.size()), c.coins);
    // The payment falls between 0.7 s and 0.8 s: 35 frames leave the balance at 100, and five more
    // credit it in one go. An empty bag takes the same path, with a "0$" pop-up and its vibration.
    StepSeconds(0.7f);
    EXPECT_FLOAT_EQ(Storage::PlayerCoins(), 100.f);
    StepSeconds(0.1f);
    EXPECT_FLOAT_EQ(Storage::PlayerCoins(), 100.f + c.credited);
    EXPECT_FALSE(bag->gameObject().activeSelf());
    EXPECT_EQ(Vibrations(15), 1);
    UICollectCoin* popUp = nullptr;
    for (auto* u : engine::FindObjectsOfType<UICollectCoin>()) popUp = u;
    ASSERT_NE(popUp, nullptr);
    EXPECT_EQ(popUp->text->text(), c.text);
}

INSTANTIATE_TEST_SUITE_P(Amounts, MoneyBag,
                         testing::Values(BagCase{"TwoAndAHalf", 2.5f, false, 3, 2.5f, "2.5$"},
                                         BagCase{"Doubled", 2.5f, true, 3, 5.f, "5$"},
                                         BagCase{"Hundred", 100.f, false, 40, 100.f, "100$"},
                                         BagCase{"Empty", 0.f, false, 0, 0.f, "0$"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Coin numbers start at 0, so 27 is the twenty-eighth coin. It returns to spot 0, raised by 0.45,
// and 28 takes spot 1 with no raise.
TEST_F(Items, BagPileWrapsTheTwentyEighthCoinAboveSpotZeroAndTheNextOntoTheGround) {
    Start();
    auto* bag = Spawn<MoneySpawnThief>(FloorTemplates::kMoneyBag, {2.f, 0.f, 2.f});
    Vector3 spot0 = bag->listTrans[0]->transform().position();
    Vector3 spot1 = bag->listTrans[1]->transform().position();
    Vector3 p27 = bag->SpawnObjectOnComplete(27);
    EXPECT_NEAR(p27.y, spot0.y + 0.45f, 1e-4f);
    EXPECT_NEAR(p27.x, spot0.x, 0.05f);
    Vector3 p28 = bag->SpawnObjectOnComplete(28);
    EXPECT_NEAR(p28.y, spot1.y, 1e-4f);
    EXPECT_NEAR(p28.z, spot1.z, 0.05f);
}

// Needs no running game, as the function is static. Whole amounts show no decimals, and 120 checks
// that a zero belonging to the number itself is kept.
TEST(AmountText, PlainNumberThenDollar) {
    EXPECT_EQ(UICollectCoin::AmountText(12.f), "12$");
    EXPECT_EQ(UICollectCoin::AmountText(7.5f), "7.5$");
    EXPECT_EQ(UICollectCoin::AmountText(120.f), "120$");
}

}  // namespace
