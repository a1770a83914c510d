// The typed stock carriers, tables and stations keep, the item kinds, and
// the one pile layout.
#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "restaurant/items/ItemStock.h"
#include "restaurant/items/ObjectSpawn.h"
#include "restaurant/items/PileLayout.h"

namespace {

// Gives each test a world of its own, built with the fixture and gone after it. Echoing log lines
// to stderr is a process-wide switch, so TearDown turns it back on for the suites that run later
// in the same binary.
class StockTest : public testing::Test {
  protected:
    void SetUp() override { engine::Log::SetEchoToStderr(false); }
    void TearDown() override { engine::Log::SetEchoToStderr(true); }
    // Puts one component on a fresh, named object. The pointer is borrowed from the world, and an
    // ItemStock local to a test body goes away before that world does.
    template <class T>
    T* Make(const char* name) {
        return world.CreateGameObject(name)->AddComponent<T>();
    }
    engine::World world;
};

TEST_F(StockTest, EachItemClassCarriesItsKind) {
    EXPECT_EQ(Make<Pizza>("P")->kind, ItemKind::Pizza);
    EXPECT_EQ(Make<Sandwich>("S")->kind, ItemKind::Sandwich);
    EXPECT_EQ(Make<Can>("C")->kind, ItemKind::Can);
    EXPECT_EQ(Make<PizzaUpgrade>("U")->kind, ItemKind::PizzaUpgrade);
    EXPECT_EQ(Make<Donut>("D")->kind, ItemKind::Donut);
    EXPECT_EQ(Make<Hamburger>("H")->kind, ItemKind::Hamburger);
}

TEST_F(StockTest, OnlyPizzasAndSandwichesFillFoodOrders) {
    EXPECT_EQ(OrderSlot(ItemKind::Pizza), PIZZA);
    EXPECT_EQ(OrderSlot(ItemKind::Sandwich), SANDWICH);
    // -1 means that no order slot takes this kind.
    EXPECT_EQ(OrderSlot(ItemKind::Can), -1);
    EXPECT_EQ(FoodOfSlot(PIZZA), ItemKind::Pizza);
    EXPECT_EQ(FoodOfSlot(SANDWICH), ItemKind::Sandwich);
    // ItemKind::Count serves as "no such food" in the other direction, so a caller has to check
    // for it before using the result as a kind.
    EXPECT_EQ(FoodOfSlot(HAMBURGER), ItemKind::Count);
}

TEST_F(StockTest, FilesInOrderCountsByKindAndTakesTheNewestOfAKind) {
    ItemStock stock;
    Pizza* p1 = Make<Pizza>("P1");
    Can* c1 = Make<Can>("C1");
    Pizza* p2 = Make<Pizza>("P2");
    // The vector is spelled out because Pizza*, Can* and nullptr share no deducible type in a
    // braced list. The trailing nullptr must be ignored, which is why the count below is 3 and not
    // 4.
    for (ObjectSpawn* item : std::vector<ObjectSpawn*>{p1, c1, p2, nullptr}) stock.File(item);
    EXPECT_EQ(stock.Count(), 3);
    EXPECT_EQ(stock.Count(ItemKind::Pizza), 2);
    EXPECT_EQ(stock.Count(ItemKind::Can), 1);
    EXPECT_EQ(stock.Count(ItemKind::Sandwich), 0);
    EXPECT_EQ(stock.Top(), p2);
    EXPECT_EQ(stock.Top(ItemKind::Can), c1);
    EXPECT_EQ(stock.Top(ItemKind::Sandwich), nullptr);

    // Taking by kind can reach past newer items of other kinds, and a miss returns null and leaves
    // the stock as it was. From P1, C1, P2 this leaves P1, C1.
    EXPECT_EQ(stock.TakeTop(ItemKind::Pizza), p2);
    EXPECT_EQ(stock.TakeTop(ItemKind::Sandwich), nullptr);
    EXPECT_EQ(stock.Count(ItemKind::Pizza), 1);
    EXPECT_TRUE(stock.Unfile(c1));
    EXPECT_FALSE(stock.Unfile(c1)) << "filed once, unfiled once";
    EXPECT_EQ(stock.Count(ItemKind::Can), 0);
    EXPECT_EQ(stock.TakeTop(), p1);
    EXPECT_TRUE(stock.empty());
    EXPECT_EQ(stock.TakeTop(), nullptr);
}

TEST_F(StockTest, AnItemDestroyedWhileFiledStillCountsUntilItIsTakenOut) {
    ItemStock stock;
    Pizza* p = Make<Pizza>("P");
    stock.File(p);
    // Destroyed at once, so the stock holds a dead entry on the very next line.
    world.DestroyImmediate(&p->gameObject());
    EXPECT_EQ(stock.Count(ItemKind::Pizza), 1);
    EXPECT_EQ(stock.Top(ItemKind::Pizza), nullptr);
    // Null here does not mean that nothing changed: the dead entry is removed, and the count falls
    // from 1 to 0.
    EXPECT_EQ(stock.TakeTop(ItemKind::Pizza), nullptr);
    EXPECT_EQ(stock.Count(ItemKind::Pizza), 0);
}

TEST_F(StockTest, ReturnAllHidesItemsNoPoolHandedOutAndTakesThemOffTheirHolder) {
    ItemStock stock;
    engine::GameObject* back = world.CreateGameObject("Back");
    Pizza* p = Make<Pizza>("P");
    // Parented to a holder so that the last check can tell whether ReturnAll detached the item.
    p->transform().SetParent(&back->transform(), true);
    stock.File(p);
    stock.ReturnAll();
    EXPECT_TRUE(stock.empty());
    EXPECT_EQ(stock.Count(ItemKind::Pizza), 0);
    // Hidden rather than destroyed, so the pizza can still be inspected after the stock has let go
    // of it.
    EXPECT_FALSE(p->gameObject().activeSelf());
    EXPECT_EQ(p->transform().parent(), nullptr);
}

// ---- pile layout ----

struct PileCase {
    const char* name;
    PileLayout layout;
    // Counts from zero: index 0 lies on spot 0 at ground height.
    int index;
    int spot;     // expected spot, -1 for the fallback
    float layer;  // expected height above the spot
};
// googletest finds this by argument-dependent lookup and prints the row's name instead of its raw
// bytes.
void PrintTo(const PileCase& row, std::ostream* os) { *os << row.name; }

class Pile : public StockTest, public testing::WithParamInterface<PileCase> {};

TEST_P(Pile, LiesOnItsSpotRaisedByFullRoundsAndWrapsBackToTheGround) {
    const PileCase& c = GetParam();
    std::vector<engine::Ref<engine::GameObject>> spots;
    for (int i = 0; i < c.layout.spots; ++i) {
        engine::GameObject* go = world.CreateGameObject("Spot" + std::to_string(i));
        // Spot i stands at x = i, so a wrong spot shows up in x. The height of 1 keeps a real spot
        // apart from the fallback at height 0.
        go->transform().position({static_cast<float>(i), 1.f, 0.f});
        spots.emplace_back(go);
    }
    const engine::Vector3 fallback(-5.f, 0.f, -5.f);
    // A fixed seed makes the jitter the same on each run.
    engine::Random::InitState(3);
    const engine::Vector3 at = PileSpot(c.layout, spots, c.index, fallback);
    const engine::Vector3 base =
        c.spot < 0 ? fallback : spots[static_cast<std::size_t>(c.spot)]->transform().position();
    // Height is checked tightly because jitter moves an item sideways only; x and z may be off by
    // up to the layout's jitter.
    EXPECT_NEAR(at.y, base.y + c.layer, 1e-5f);
    EXPECT_NEAR(at.x, base.x, c.layout.jitter + 1e-5f);
    EXPECT_NEAR(at.z, base.z, c.layout.jitter + 1e-5f);
}

// The wrap limit is inclusive: money item 27 still lies at 0.45, and item 28 is back on the
// ground. Without a wrap the pile keeps growing: item 40 on 3 spots has 13 full rounds below it,
// so it lies on spot 40 - 39 = 1 at 13 * 0.1 = 1.3.
INSTANTIATE_TEST_SUITE_P(
    Layouts, Pile,
    testing::Values(PileCase{"MoneyFirst", kMoneyPile, 0, 0, 0.f},
                    PileCase{"MoneySecondLayer", kMoneyPile, 10, 1, 0.15f},
                    PileCase{"MoneyTopOfTheThirdLayer", kMoneyPile, 27, 0, 0.45f},
                    PileCase{"MoneyWrapsToTheGround", kMoneyPile, 28, 1, 0.f},
                    PileCase{"GeneratorThirdLayer", kGeneratorPile, 7, 1, 0.12f},
                    PileCase{"GeneratorPast30Wraps", kGeneratorPile, 31, 1, 0.f},
                    PileCase{"StackWithoutWrap", PileLayout{3, 0.1f}, 40, 1, 1.3f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StockTest, APileWithoutSpotsOrWithAMissingSpotLiesAtTheFallback) {
    const engine::Vector3 fallback(2.f, 0.f, 2.f);
    // The height still follows the layout when the spot list is empty: index 4 with 3 spots per
    // round is one full round up, so 0.5 above the fallback.
    const engine::Vector3 none = PileSpot(PileLayout{3, 0.5f}, {}, 4, fallback);
    EXPECT_EQ(none, fallback + engine::Vector3(0.f, 0.5f, 0.f));
    // Three empty references: the list has the right length but nothing to stand on. Index 1 is in
    // the first round, so the result is the bare fallback.
    std::vector<engine::Ref<engine::GameObject>> holes(3);
    EXPECT_EQ(PileSpot(PileLayout{3, 0.5f}, holes, 1, fallback), fallback);
}

TEST_F(StockTest, APileWithoutJitterDrawsNoRandomNumbers) {
    // The generator is shared state. Seeding it twice with the same value and placing a pile
    // between the seed and the second draw shows whether PileSpot used up a number.
    engine::Random::InitState(9);
    const float expected = engine::Random::Range(0.f, 1.f);
    engine::Random::InitState(9);
    PileSpot(kGeneratorPile, {}, 2, engine::Vector3(0.f));
    EXPECT_FLOAT_EQ(engine::Random::Range(0.f, 1.f), expected);
}

}  // namespace
