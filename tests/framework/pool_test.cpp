/*
 * Drives object pools inside a small World: AllPooling keeps handed-out instances in mActiveList
 * and free ones in mInactiveList, and AllPoolContainer maps the instance id of a template's object
 * to its pool. The fixture registers two templates; tests then spawn and release, and check the
 * lists, the hierarchy and the total number of units. List order matters, since the front of the
 * active list is the one recycled at the limit. The later tests cover the use contract: a step
 * made by ForThisUse runs its body only while the object is in the use that made it, and its stale
 * branch afterwards.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>

#include <functional>
#include <string>

#include "engine/Log.h"
#include "engine/World.h"
#include "framework/AllPoolContainer.h"
#include "framework/AllPooling.h"

using engine::GameObject;
using engine::Vector3;
using engine::World;

namespace {

// Counts its enable and disable calls, so a test can tell whether a pool really hid and showed an
// object or handed it out without toggling it.
class Unit : public AllPool {
  public:
    int enables = 0;
    int disables = 0;
    void OnEnable() override { ++enables; }
    void OnDisable() override { ++disables; }
};

// Each test gets a fresh World, so unit counts start from zero and no pool survives into the next
// test.
class PoolTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::SetEchoToStderr(false);
        for (const char* name : {"Customer", "Coin"})
            world.RegisterTemplate(name, [name](World& w) {
                // The factory runs after the loop may have moved on, so name is captured by value.
                // The pointer stays valid because it refers to a string literal.
                GameObject* go = w.CreateGameObject(name);
                go->AddComponent<Unit>();
                return go;
            });
        // Tests pass these template components to pools as the thing to copy; the registry key is
        // the id of the object that carries them.
        customer = world.TemplateAsset("Customer")->GetComponent<Unit>();
        coin = world.TemplateAsset("Coin")->GetComponent<Unit>();
    }

    // A pool as content code places it: fields set while hidden, then shown.
    AllPooling* MakePool(int limit, bool recycle, GameObject* parent = nullptr) {
        GameObject* go =
            world.CreateGameObject("CustomerPool", parent ? &parent->transform() : nullptr);
        // Hidden first, so that the pool doesn't start before its prefab, limit and recycling flag
        // are set. Showing it at the end lets it fill itself from those values.
        go->SetActive(false);
        auto* pool = go->AddComponent<AllPooling>();
        pool->mPrefab = customer;
        pool->mLimitNumber = limit;
        // Decides what happens when all instances are out at a non-zero limit: true hands out the
        // oldest again, false raises the limit by one.
        pool->mAutoRelocate = recycle;
        go->SetActive(true);
        return pool;
    }

    // initialNumber is how many free instances a pool begins with when the registry creates it.
    // With 0, the first Spawn has to make its own instance.
    AllPoolContainer* MakeRegistry(int initialNumber) {
        GameObject* go = world.CreateGameObject("AllPoolContainer");
        // The container and the number must be in place before the registry is shown, for the same
        // reason as in MakePool.
        go->SetActive(false);
        auto* registry = go->AddComponent<AllPoolContainer>();
        registry->container = world.CreateGameObject("Container", &go->transform());
        registry->mInitialNumber = initialNumber;
        go->SetActive(true);
        return registry;
    }

    // The argument true includes hidden objects, so free pool members count too. The template
    // assets are not found: a pool of five gives 5, not 6 or 7.
    std::size_t CountUnits() const { return world.FindObjectsOfType<Unit>(true).size(); }

    World world;
    // Borrowed from world, which owns the objects.
    Unit* customer = nullptr;
    Unit* coin = nullptr;
};

// No holder is given, so the pool makes one and names it after the prefab. The name "CustomerPool"
// of the pool's own object plays no part here.
TEST_F(PoolTest, PlacedPoolMakesItsLimitOfHiddenCopiesUnderANewHolder) {
    AllPooling* pool = MakePool(5, true);
    EXPECT_EQ(pool->mName, "Customer");
    ASSERT_TRUE(pool->mParent);
    EXPECT_EQ(pool->mParent->name(), "Pool_Customer");
    ASSERT_EQ(pool->mInactiveList.size(), 5u);
    for (auto& r : pool->mInactiveList) {
        EXPECT_FALSE(r->gameObject().activeSelf());
        EXPECT_EQ(r->name(), "Customer(Clone)");
        EXPECT_EQ(r->transform().parent(), &pool->mParent->transform());
    }
}

TEST_F(PoolTest, SpawnPlacesAndShowsAtTheWorldPositionUnderTheHolder) {
    AllPooling* pool = MakePool(5, true);
    GameObject* holder = pool->mParent.get();
    // Moving the holder to x 100 makes world and local placement differ. With true, x 1 stays 1 in
    // the world; with false it is relative to the holder, 100 + 1 = 101.
    holder->transform().position({100.f, 0.f, 0.f});
    Unit* u = static_cast<Unit*>(pool->Spawn({1.f, 2.f, 3.f}, true));
    ASSERT_NE(u, nullptr);
    EXPECT_TRUE(u->gameObject().activeInHierarchy());
    EXPECT_EQ(u->enables, 2);  // once when made, once when handed out
    EXPECT_EQ(u->transform().position(), Vector3(1.f, 2.f, 3.f));
    EXPECT_EQ(u->transform().parent(), &holder->transform());
    EXPECT_EQ(pool->mActiveList.size(), 1u);
    EXPECT_EQ(pool->mInactiveList.size(), 4u);

    Unit* local = static_cast<Unit*>(pool->Spawn({1.f, 0.f, 0.f}, false));
    EXPECT_EQ(local->transform().position(), Vector3(101.f, 0.f, 0.f));
}

TEST_F(PoolTest, RecyclingAtTheLimitHandsOutTheOldestAgainWithoutItsEnableReaction) {
    AllPooling* pool = MakePool(5, true);
    std::vector<Unit*> out;
    for (int i = 0; i < 5; ++i)
        out.push_back(static_cast<Unit*>(pool->Spawn({float(i), 0, 0}, true)));
    // Taken after the first round, so that any further toggle by the sixth spawn would show as a
    // difference.
    const int enables = out[0]->enables, disables = out[0]->disables;

    Unit* sixth = static_cast<Unit*>(pool->Spawn({9.f, 0.f, 0.f}, true));
    EXPECT_EQ(sixth, out[0]);
    EXPECT_EQ(sixth->transform().position(), Vector3(9.f, 0.f, 0.f));
    EXPECT_TRUE(sixth->gameObject().activeSelf());
    // The recycled object is moved but never hidden, so neither reaction fires. Code that resets
    // an object in OnEnable gets no call on this path.
    EXPECT_EQ(sixth->enables, enables);
    EXPECT_EQ(sixth->disables, disables);
    // The list is a queue: 0 1 2 3 4 becomes 1 2 3 4 0, so the next recycle would take out[1].
    EXPECT_EQ(pool->mActiveList.front().get(), out[1]);
    EXPECT_EQ(pool->mActiveList.back().get(), out[0]);
    EXPECT_EQ(pool->mActiveList.size(), 5u);
    EXPECT_EQ(CountUnits(), 5u);
}

// With five out at limit 5 and recycling off, the sixth spawn makes a new object and raises the
// limit to 6, so the earlier five stay with their users.
TEST_F(PoolTest, WithoutRecyclingTheLimitGrowsByOne) {
    AllPooling* pool = MakePool(5, false);
    std::vector<engine::Component*> out;
    for (int i = 0; i < 5; ++i) out.push_back(pool->Spawn({0, 0, 0}, true));
    AllPool* sixth = pool->Spawn({0, 0, 0}, true);
    EXPECT_EQ(std::find(out.begin(), out.end(), sixth), out.end());
    EXPECT_EQ(pool->mLimitNumber, 6);
    EXPECT_EQ(sixth->name(), "CustomerPool");  // named after the pool's own object
    EXPECT_EQ(pool->mActiveList.size(), 6u);
    EXPECT_EQ(CountUnits(), 6u);
}

// Limit 0 means no limit, so the recycling flag has no effect. Nothing is made ahead, the count
// runs 1, 2, 3, and the limit must stay 0 instead of growing.
TEST_F(PoolTest, LimitZeroMakesOneNewInstanceAtEachSpawnWhenAllAreOut) {
    AllPooling* pool = MakePool(0, true);
    for (int i = 1; i <= 3; ++i) {
        AllPool* u = pool->Spawn({0, 0, 0}, true);
        ASSERT_NE(u, nullptr);
        EXPECT_EQ(u->name(), "Customer");  // named with the pool's name
        EXPECT_EQ(CountUnits(), static_cast<std::size_t>(i));
    }
    EXPECT_EQ(pool->mLimitNumber, 0);
}

TEST_F(PoolTest, RegistryPoolReclaimsAnInstanceHiddenByOtherCode) {
    AllPoolContainer* registry = MakeRegistry(2);
    AllPool* a = registry->Spawn(customer, {0, 0, 0});
    AllPool* b = registry->Spawn(customer, {0, 0, 0});
    ASSERT_NE(a, b);
    EXPECT_EQ(CountUnits(), 2u);
    // b is still in the active list, as no pool was told. The next spawn finds no free instance,
    // notices the hidden one and hands it out, so the count stays 2.
    b->gameObject().SetActive(false);  // hidden without a release

    AllPool* c = registry->Spawn(customer, {5.f, 0.f, 0.f});
    EXPECT_EQ(c, b);
    EXPECT_TRUE(c->gameObject().activeSelf());
    EXPECT_EQ(CountUnits(), 2u);
}

TEST_F(PoolTest, RegistryMakesOnePoolForATemplateOnFirstUse) {
    AllPoolContainer* registry = MakeRegistry(0);
    EXPECT_TRUE(registry->poolDict.empty());
    Unit* a = registry->Spawn(customer, {0, 0, 0});
    Unit* b = registry->Spawn(customer, {0, 0, 0});
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    ASSERT_EQ(registry->poolDict.size(), 1u);
    // The key is the id of the template's GameObject, not of its component.
    auto* pool = registry->poolDict.at(customer->gameObject().GetInstanceID()).get();
    EXPECT_EQ(pool->mActiveList.size(), 2u);
    EXPECT_EQ(a->name(), "Customer");
    // Instances of a registry-made pool sit directly under the registry's container, without a
    // "Pool_" holder of their own.
    EXPECT_EQ(a->transform().parent(), &registry->container->transform());
}

TEST_F(PoolTest, ReserveMakesHiddenInstancesThatSpawnHandsOutBeforeMakingMore) {
    AllPoolContainer* registry = MakeRegistry(0);
    registry->Reserve(coin, 3);
    // Read after Reserve, so it already includes the three hidden instances. Spawning them must
    // leave it unchanged; the fourth spawn raises it by one.
    const std::size_t made = CountUnits();
    auto* pool = registry->poolDict.at(coin->gameObject().GetInstanceID()).get();
    ASSERT_EQ(pool->mInactiveList.size(), 3u);
    for (auto& r : pool->mInactiveList) {
        EXPECT_FALSE(r->gameObject().activeSelf());
        EXPECT_EQ(r->transform().parent(), &registry->container->transform());
    }
    std::vector<Unit*> out;
    for (int i = 0; i < 3; ++i) out.push_back(registry->Spawn(coin, {0, 0, 0}));
    EXPECT_EQ(CountUnits(), made) << "the reserved instances are handed out first";
    for (Unit* u : out) {
        ASSERT_NE(u, nullptr);
        EXPECT_TRUE(u->gameObject().activeSelf());
    }
    registry->Spawn(coin, {0, 0, 0});
    EXPECT_EQ(CountUnits(), made + 1) << "past the reserve the pool grows as before";
}

// The reserve is a total of free and handed-out instances. With 2 out and 2 free, asking for 4
// makes none, 2 removes none, and 6 makes 6 - 4 = 2.
TEST_F(PoolTest, ReserveCountsWhatIsHandedOutAndNeverShrinks) {
    AllPoolContainer* registry = MakeRegistry(0);
    registry->Reserve(coin, 4);
    const std::size_t made = CountUnits();
    registry->Spawn(coin, {0, 0, 0});
    registry->Spawn(coin, {0, 0, 0});
    registry->Reserve(coin, 4);  // the same store built again
    EXPECT_EQ(CountUnits(), made);
    registry->Reserve(coin, 2);  // a smaller store
    EXPECT_EQ(CountUnits(), made);
    registry->Reserve(coin, 6);  // a larger one makes only the difference
    EXPECT_EQ(CountUnits(), made + 2);
    // Zero and a null template are accepted as requests for nothing.
    registry->Reserve(coin, 0);
    registry->Reserve(nullptr, 5);
    EXPECT_EQ(CountUnits(), made + 2);
}

TEST_F(PoolTest, RegistryCollectsPlacedPoolsOnShownDescendantsOnly) {
    // Built by hand because MakeRegistry shows the registry at once, whereas here the pools must
    // be in place as its children before it is shown.
    GameObject* go = world.CreateGameObject("AllPoolContainer");
    go->SetActive(false);
    auto* registry = go->AddComponent<AllPoolContainer>();
    AllPooling* shown = MakePool(1, true, go);
    AllPooling* hidden = MakePool(1, true, go);
    // A different template from the shown pool, so that collecting the hidden one by mistake would
    // appear as a second key.
    hidden->mPrefab = coin;
    hidden->gameObject().SetActive(false);
    // Showing the registry is what makes it gather the pools below it.
    go->SetActive(true);

    ASSERT_EQ(registry->poolDict.size(), 1u);
    EXPECT_EQ(registry->poolDict.at(customer->gameObject().GetInstanceID()).get(), shown);
    EXPECT_EQ(registry->Get(customer), shown);
}

TEST_F(PoolTest, ReleaseGoesToTheRightPoolHiddenUnderItsObject) {
    AllPoolContainer* registry = MakeRegistry(1);
    AllPool* c = registry->Spawn(customer, {0, 0, 0});
    AllPool* k = registry->Spawn(coin, {0, 0, 0});
    GameObject* carrier = world.CreateGameObject("Carrier");
    carrier->transform().position({4.f, 0.f, 0.f});
    // Puts the item under a foreign parent, as game code may do. Release has to bring it back.
    k->transform().SetParent(&carrier->transform(), true);
    k->transform().position({7.f, 1.f, 0.f});

    registry->Release(k);
    EXPECT_FALSE(k->gameObject().activeSelf());
    // Release moves the item under the container again but keeps its world position: x 7 was local
    // 3 under the carrier at 4, and it is still 7 afterwards.
    EXPECT_EQ(k->transform().parent(), &registry->container->transform());
    EXPECT_EQ(k->transform().position(), Vector3(7.f, 1.f, 0.f));
    EXPECT_TRUE(c->gameObject().activeSelf());
    auto* coinPool = registry->Get(coin);
    EXPECT_TRUE(coinPool->mActiveList.empty());
    // The registry made a single coin in advance, and that same coin has come back.
    EXPECT_EQ(coinPool->mInactiveList.size(), 1u);
    EXPECT_EQ(registry->Get(customer)->mActiveList.size(), 1u);
}

// The registry's pool starts with 1 free; the loose one has 1 out and 1 free. Merging gives 1
// active and 2 free, and releasing u gives 0 and 3. The instance must be found although another
// pool handed it out.
TEST_F(PoolTest, RegistryReleaseFindsAnInstanceWhosePoolWasMergedIntoAnother) {
    AllPoolContainer* registry = MakeRegistry(1);
    auto* kept = registry->Get(customer);
    AllPooling* loose = MakePool(2, true);  // not collected by the registry
    AllPool* u = loose->Spawn({0, 0, 0}, true);
    registry->AddPool(loose);  // same template: its lists join the registry's pool
    ASSERT_EQ(kept->mActiveList.size(), 1u);
    EXPECT_TRUE(loose->mActiveList.empty());

    registry->Release(u);
    EXPECT_FALSE(u->gameObject().activeSelf());
    EXPECT_TRUE(kept->mActiveList.empty());
    EXPECT_EQ(kept->mInactiveList.size(), 3u);  // its own, the loose free one, this one
}

TEST_F(PoolTest, ReleasingTwiceOrReleasingAStrangerDoesNothing) {
    AllPooling* pool = MakePool(2, true);
    Unit* u = static_cast<Unit*>(pool->Spawn({0, 0, 0}, true));
    EXPECT_TRUE(pool->Release(u));
    const int disables = u->disables;
    // u is no longer in the active list, so the second call returns false, fires no OnDisable and
    // adds no duplicate to the free list.
    EXPECT_FALSE(pool->Release(u));
    EXPECT_EQ(u->disables, disables);
    EXPECT_EQ(pool->mInactiveList.size(), 2u);
    EXPECT_TRUE(pool->mActiveList.empty());

    // Made from the same template but never handed out by this pool. Membership decides, not the
    // template, so the object stays shown.
    GameObject* other = world.Instantiate(world.TemplateAsset("Customer"));
    Unit* stranger = other->GetComponent<Unit>();
    EXPECT_FALSE(pool->Release(stranger));
    EXPECT_TRUE(other->activeSelf());
}

TEST_F(PoolTest, ReleaseAllKeepsParentsAndALaterSpawnStaysUnderThem) {
    AllPoolContainer* registry = MakeRegistry(1);
    GameObject* carrier = world.CreateGameObject("Carrier");
    carrier->transform().position({10.f, 0.f, 0.f});
    AllPool* item = registry->Spawn(coin, {0, 0, 0});
    item->transform().SetParent(&carrier->transform(), true);

    // Unlike Release, this hides the items where they are and leaves their parents alone.
    registry->ReleaseAll();
    EXPECT_FALSE(item->gameObject().activeSelf());
    EXPECT_EQ(item->transform().parent(), &carrier->transform());
    EXPECT_TRUE(registry->Get(coin)->mActiveList.empty());

    AllPool* again = registry->Spawn(coin, {1.f, 2.f, 3.f});
    EXPECT_EQ(again, item);
    // The position is a world position even under the carrier: with the carrier at x 10, world x 1
    // means local x -9.
    EXPECT_EQ(again->transform().position(), Vector3(1.f, 2.f, 3.f));
    EXPECT_EQ(again->transform().parent(), &carrier->transform());
}

TEST_F(PoolTest, SceneObjectTemplateJoinsItsPoolAsAFreeMember) {
    AllPoolContainer* registry = MakeRegistry(1);
    // An earlier child of the container, so that the sibling checks below can see where the
    // template is placed.
    GameObject* other = world.CreateGameObject("Other", &registry->container->transform());
    Unit* sceneTemplate = world.Instantiate(world.TemplateAsset("Customer"))->GetComponent<Unit>();

    // The template is itself an object of the scene, so it is hidden and used as a member. It
    // comes on top of the initial one: 1 copy plus the template makes 2.
    auto* pool = registry->Get(sceneTemplate);
    ASSERT_EQ(pool->mInactiveList.size(), 2u);
    EXPECT_EQ(pool->mInactiveList.front().get(), sceneTemplate);
    EXPECT_FALSE(sceneTemplate->gameObject().activeSelf());
    const auto& siblings = registry->container->transform().children();
    ASSERT_EQ(siblings.size(), 3u);  // other, the template placed last, then its copy
    EXPECT_EQ(siblings[0], &other->transform());
    EXPECT_EQ(siblings[1], &sceneTemplate->transform());
    EXPECT_EQ(sceneTemplate->transform().parent(), &registry->container->transform());
    // The template stands at the front of the free list, so the first spawn returns the template
    // itself, not its copy.
    EXPECT_EQ(registry->Spawn(sceneTemplate, {0, 0, 0}), sceneTemplate);
}

TEST_F(PoolTest, SpawnWithRotationAndTheOptionalSteps) {
    AllPooling* pool = MakePool(3, true);
    // Makes the spawned copy the last of the holder's three children.
    pool->mPushToLastSibling = true;
    std::vector<AllPool*> told;
    pool->onSpawn = [&](AllPool* u) { told.push_back(u); };
    AllPool* u = pool->Spawn({0, 0, 0}, true);
    // The callback gets the very instance that Spawn returns, once per spawn.
    EXPECT_THAT(told, testing::ElementsAre(u));
    EXPECT_EQ(pool->mParent->transform().children().back(), &u->transform());

    AllPoolContainer* registry = MakeRegistry(1);
    engine::Quaternion turn = engine::Euler(0.f, 90.f, 0.f);
    AllPool* r = registry->Spawn(coin, {0, 0, 0}, turn);
    // Compared with a tolerance, because turning a quaternion back into degrees rounds.
    EXPECT_NEAR(r->transform().eulerAngles().y, 90.f, 1e-3f);
}

TEST_F(PoolTest, RegistrySpawnsDerivedTemplatesAsTheirOwnType) {
    AllPoolContainer* registry = MakeRegistry(1);
    Unit* u = registry->Spawn(customer, {0, 0, 0});
    // Checked at compile time: Spawn returns the type of the template it was given, so callers
    // need no cast. The call inside decltype is not executed.
    static_assert(std::is_same_v<decltype(registry->Spawn(customer, Vector3{})), Unit*>);
    EXPECT_NE(u, nullptr);
}

TEST_F(PoolTest, MissingPoolsAndTemplatesAreLoggedNotFatal) {
    engine::LogCapture log;
    AllPoolContainer* registry = MakeRegistry(1);
    // An id without a pool gives null and a log line; a null template gives null as well.
    EXPECT_EQ(registry->Spawn(12345, {0, 0, 0}), nullptr);
    EXPECT_TRUE(log.Contains("Couldn't find pool"));
    EXPECT_EQ(registry->Spawn(static_cast<AllPool*>(nullptr), {0, 0, 0}), nullptr);
    // Makes the registry create the customer pool, so that the AddPool call that follows meets a
    // template it already has.
    registry->Get(customer);
    registry->AddPool(customer, 1, nullptr);
    EXPECT_TRUE(log.Contains("Pool Prefab Customer has already existed!"));
}

// ---- the use contract: counted by the pool, checked by ForThisUse ----

// How a use ends before a step queued in it comes due.
enum class UseEnd { Release, ReturnToPool, ReleaseAll, ReclaimedAfterHide, RecycledAtTheLimit };
// The name serves twice: in failure messages through PrintTo and as the suffix of the test's name,
// where googletest takes only letters, digits and underscores.
struct UseEndCase {
    const char* name;
    UseEnd end;
};
// googletest finds this by argument-dependent lookup, so it must stay in the namespace of
// UseEndCase. Without it a failing row would print as raw bytes.
void PrintTo(const UseEndCase& row, std::ostream* os) { *os << row.name; }

class UseEnds : public PoolTest, public ::testing::WithParamInterface<UseEndCase> {};

// Queues a step, ends the use in one of five ways, takes the object out again, and only then runs
// the step. The object is alive and shown at that moment, so a check of the pointer or of
// activeSelf would wrongly let the step through.
TEST_P(UseEnds, AStepOfAnEndedUseRunsItsStaleBranchEvenWhenTheObjectIsOutAgain) {
    // Both sources hold a single instance, so the second spawn has to return the same object.
    AllPoolContainer* registry = MakeRegistry(1);
    AllPooling* limited = MakePool(1, true);
    // Recycling needs a pool with a limit, so this case spawns from the placed pool and the others
    // from the registry.
    const bool recycled = GetParam().end == UseEnd::RecycledAtTheLimit;
    AllPool* u = recycled ? limited->Spawn({0, 0, 0}, true) : registry->Spawn(customer, {0, 0, 0});
    int ran = 0, stale = 0;
    // Bound to the use that is current now; nothing runs until step is called.
    std::function<void()> step = u->ForThisUse([&] { ++ran; }, [&] { ++stale; });
    const std::uint32_t use = u->poolUse();
    switch (GetParam().end) {
        case UseEnd::Release:
            registry->Release(u);
            break;
        case UseEnd::ReturnToPool:
            u->ReturnToPool();
            break;
        case UseEnd::ReleaseAll:
            registry->ReleaseAll();
            break;
        case UseEnd::ReclaimedAfterHide:
            // Goes around the pool, so the use ends only when the next spawn takes the object
            // back. That is why this case skips the IsCurrentUse check below.
            u->gameObject().SetActive(false);
            break;
        // Nothing to do here: the spawn below takes the object away from its current user and
        // thereby ends the use.
        case UseEnd::RecycledAtTheLimit:
            break;
    }
    // Ended already while it waits in the pool (a hide by other code ends
    // it when the pool takes the object back).
    if (!recycled && GetParam().end != UseEnd::ReclaimedAfterHide) {
        EXPECT_FALSE(u->IsCurrentUse(use));
    }
    // Out again: the same object in a new use.
    AllPool* again =
        recycled ? limited->Spawn({0, 0, 0}, true) : registry->Spawn(customer, {0, 0, 0});
    ASSERT_EQ(again, u);
    step();
    // Exactly one branch runs: the stale one, once.
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(stale, 1);
    // A step of the new use runs.
    u->ForThisUse([&] { ++ran; })();
    // The old step left ran at 0, so this 1 comes from the new step alone.
    EXPECT_EQ(ran, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, UseEnds,
    ::testing::Values(UseEndCase{"Release", UseEnd::Release},
                      UseEndCase{"ReturnToPool", UseEnd::ReturnToPool},
                      UseEndCase{"ReleaseAll", UseEnd::ReleaseAll},
                      UseEndCase{"ReclaimedAfterHide", UseEnd::ReclaimedAfterHide},
                      UseEndCase{"RecycledAtTheLimit", UseEnd::RecycledAtTheLimit}),
    [](const auto& info) { return std::string(info.param.name); });

// Hiding the carrier makes u inactive in the hierarchy but doesn't touch its own active flag. The
// pool must not take that for a returned object, so the step queued before still runs.
TEST_F(PoolTest, HidingAParentOrMovingTheObjectKeepsTheUse) {
    AllPoolContainer* registry = MakeRegistry(1);
    AllPool* u = registry->Spawn(customer, {0, 0, 0});
    GameObject* carrier = world.CreateGameObject("Carrier");
    u->transform().SetParent(&carrier->transform(), true);
    int ran = 0;
    // The stale branch is optional; without it an outdated step would have nothing to call.
    std::function<void()> step = u->ForThisUse([&] { ++ran; });
    carrier->SetActive(false);
    carrier->SetActive(true);
    step();
    EXPECT_EQ(ran, 1);
}

TEST_F(PoolTest, ReturnToPoolGoesBackToTheMergedPoolOrHidesAnObjectNoPoolHandedOut) {
    AllPoolContainer* registry = MakeRegistry(1);
    auto* kept = registry->Get(customer);
    AllPooling* loose = MakePool(2, true);
    AllPool* u = loose->Spawn({0, 0, 0}, true);
    registry->AddPool(loose);
    // The object finds its pool by itself, without the registry. After the merge that is kept, so
    // it lands under kept's object and not under the holder of the loose pool.
    u->ReturnToPool();
    EXPECT_FALSE(u->gameObject().activeSelf());
    EXPECT_TRUE(kept->mActiveList.empty());
    EXPECT_EQ(u->transform().parent(), &kept->transform());

    GameObject* other = world.Instantiate(world.TemplateAsset("Customer"));
    Unit* stranger = other->GetComponent<Unit>();
    int ran = 0, stale = 0;
    std::function<void()> step = stranger->ForThisUse([&] { ++ran; }, [&] { ++stale; });
    // With no pool to go back to, the object is just hidden. This still ends the use, so the
    // queued step takes its stale branch.
    stranger->ReturnToPool();
    EXPECT_FALSE(other->activeSelf());
    step();
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(stale, 1);
}

TEST_F(PoolTest, AStepOfADestroyedObjectRunsOnlyItsStaleBranch) {
    GameObject* other = world.Instantiate(world.TemplateAsset("Customer"));
    int ran = 0, stale = 0;
    // The step outlives the object, so it has to notice the destruction before it touches the
    // component.
    std::function<void()> step =
        other->GetComponent<Unit>()->ForThisUse([&] { ++ran; }, [&] { ++stale; });
    world.DestroyImmediate(other);
    step();
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(stale, 1);
}

}  // namespace
