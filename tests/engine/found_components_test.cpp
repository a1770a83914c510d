// Kept answers (FoundComponents, an object's remembered GetComponent) are
// what a fresh search would give, whatever changed in between.
#include <gtest/gtest.h>

#include <ostream>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/World.h"
#include "support/ProcessState.h"

namespace {

// Sought is what the searches look for; Other sits on the same objects, so a row can destroy a
// component of an unrelated kind.
struct Sought : engine::Component {};
struct Other : engine::Component {};

struct Stage {
    engine::World& world;
    std::vector<engine::GameObject*> objects;  // a, b (hidden), c
};

struct ChangeRow {
    const char* name;
    std::function<void(Stage&)> change;
    std::size_t expected;  // how many a fresh search finds afterwards
};
void PrintTo(const ChangeRow& row, std::ostream* os) { *os << row.name; }

class FoundComponentsTest : public testing::TestWithParam<ChangeRow> {
  protected:
    testing_support::ProcessState state_;
    engine::World world_;
};

TEST_P(FoundComponentsTest, MatchesAFreshSearchAfterTheChange) {
    Stage stage{world_, {}};
    for (const char* n : {"a", "b", "c"}) {
        engine::GameObject* o = world_.CreateGameObject(n);
        o->AddComponent<Sought>();
        o->AddComponent<Other>();
        stage.objects.push_back(o);
    }
    // Hidden before the first query, so the size of 3 below also proves that All counts components
    // on hidden objects.
    stage.objects[1]->SetActive(false);
    // Registered for every row, but built only by those that load "Next". It brings one Sought of
    // its own.
    world_.RegisterScene("Next", [](engine::World& w) {
        w.CreateGameObject("n")->AddComponent<Sought>();
    });
    engine::FoundComponents<Sought> found;
    // This first call fills the kept answer; without it the change would have nothing to make
    // stale.
    ASSERT_EQ(found.All(world_).size(), 3u);

    GetParam().change(stage);
    // Lets deferred work, such as Destroy, take effect before the answers are compared.
    world_.Step(0.02f);

    // Passing true includes hidden objects, as All does. The comparison covers pointers and order,
    // and the count below catches a case where both sides are wrong alike.
    EXPECT_EQ(found.All(world_), world_.FindObjectsOfType<Sought>(true));
    EXPECT_EQ(found.All(world_).size(), GetParam().expected);
}

// Each row starts from three Sought, one per object. Adding one gives 4, and destroying one or its
// object gives 2. Destroying an Other leaves 3.
INSTANTIATE_TEST_SUITE_P(
    Changes, FoundComponentsTest,
    testing::Values(
        ChangeRow{"Added", [](Stage& s) { s.objects[2]->AddComponent<Sought>(); }, 4},
        ChangeRow{"AddedOnAHiddenObject", [](Stage& s) { s.objects[1]->AddComponent<Sought>(); },
                  4},
        ChangeRow{"AddedOnANewObject",
                  [](Stage& s) { s.world.CreateGameObject("d")->AddComponent<Sought>(); }, 4},
        ChangeRow{"DestroyedNow",
                  [](Stage& s) {
                      s.world.DestroyImmediate(s.objects[0]->GetComponent<Sought>());
                  },
                  2},
        ChangeRow{"DestroyedAtTheEndOfTheFrame",
                  [](Stage& s) { s.world.Destroy(s.objects[2]->GetComponent<Sought>()); }, 2},
        ChangeRow{"ObjectDestroyed", [](Stage& s) { s.world.DestroyImmediate(s.objects[1]); },
                  2},
        ChangeRow{"OtherKindDestroyed",
                  [](Stage& s) { s.world.DestroyImmediate(s.objects[0]->GetComponent<Other>()); },
                  3},
        ChangeRow{"SceneLoaded", [](Stage& s) { s.world.LoadScene("Next"); }, 1},
        ChangeRow{"KeptAcrossASceneLoad",
                  [](Stage& s) {
                      // a survives the load with its Sought and the new scene adds one, hence 2;
                      // without this line only the new one is left, as in the row above.
                      s.world.DontDestroyOnLoad(s.objects[0]);
                      s.world.LoadScene("Next");
                  },
                  2},
        ChangeRow{"ShownAndHidden",
                  [](Stage& s) {
                      // Visibility does not change which components exist, so the count stays at
                      // 3.
                      s.objects[1]->SetActive(true);
                      s.objects[0]->SetActive(false);
                  },
                  3}),
    [](const testing::TestParamInfo<ChangeRow>& info) { return std::string(info.param.name); });

TEST(FoundComponentsWorldTest, ANewWorldIsSearchedAgain) {
    testing_support::ProcessState state;
    engine::FoundComponents<Sought> found;
    // found outlives each world, so from the second round on it holds an answer about a destroyed
    // one. As the address may repeat, comparing addresses alone could not reveal the change.
    for (int round = 0; round < 3; ++round) {
        auto world = std::make_unique<engine::World>();  // often at the last one's address
        Sought* s = world->CreateGameObject("a")->AddComponent<Sought>();
        EXPECT_EQ(found.First(*world), s) << "round " << round;
    }
}

// ---- an object's remembered GetComponent answers

struct Base : engine::Component {};
// A Derived also answers a question for Base, so losing one component can make two remembered
// answers stale.
struct Derived : Base {};
// K1 is on the tested object from the start, while K2 to K4 are missing until a row adds them,
// which covers remembered misses as well as hits.
struct K1 : engine::Component {};
struct K2 : engine::Component {};
struct K3 : engine::Component {};
struct K4 : engine::Component {};
// Asks its object for a Derived while being destroyed, before the Derived is.
struct AsksWhileDying : engine::Component {
    // The result is dropped; what matters is the moment of asking, when the Derived can still be
    // found and remembered just before it goes.
    void OnDestroy() override { (void)gameObject().GetComponent<Derived>(); }
};

// The reference answer: walks the components in order, skips those already marked destroyed but
// still listed, and returns the first that casts to T, or null. It remembers nothing between
// calls.
template <class T>
T* Scan(const engine::GameObject& o) {
    for (const auto& c : o.components())
        if (!c->destroyed())
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

// Every type asked about, so a remembered answer for any of them shows.
void AskAll(const engine::GameObject& o) {
    (void)o.GetComponent<Base>();
    (void)o.GetComponent<Derived>();
    (void)o.GetComponent<K1>();
    (void)o.GetComponent<K2>();
    (void)o.GetComponent<K3>();
    (void)o.GetComponent<K4>();
}

// Compares pointers, so a miss must be null on both sides and a hit must be the very same
// component.
void ExpectFresh(const engine::GameObject& o) {
    EXPECT_EQ(o.GetComponent<Base>(), Scan<Base>(o));
    EXPECT_EQ(o.GetComponent<Derived>(), Scan<Derived>(o));
    EXPECT_EQ(o.GetComponent<K1>(), Scan<K1>(o));
    EXPECT_EQ(o.GetComponent<K2>(), Scan<K2>(o));
    EXPECT_EQ(o.GetComponent<K3>(), Scan<K3>(o));
    EXPECT_EQ(o.GetComponent<K4>(), Scan<K4>(o));
}

// Holds no expected value, because Scan works out the right answer after each change.
struct AskRow {
    const char* name;
    std::function<void(engine::World&, engine::GameObject&)> change;
};
void PrintTo(const AskRow& row, std::ostream* os) { *os << row.name; }

class RememberedGetComponentTest : public testing::TestWithParam<AskRow> {
  protected:
    testing_support::ProcessState state_;
    engine::World world_;
};

TEST_P(RememberedGetComponentTest, AnswersAsAFreshScan) {
    engine::GameObject* o = world_.CreateGameObject("o");
    o->AddComponent<K1>();
    o->AddComponent<Derived>();
    // With a second Derived, destroying the first must move the answer on to this one rather than
    // to null.
    o->AddComponent<Derived>();
    // Fills the remembered answers before the change, hits and misses alike.
    AskAll(*o);
    GetParam().change(world_, *o);
    ExpectFresh(*o);
    // Asks again so that answers remembered after the change are also carried across the destroys
    // in Step.
    AskAll(*o);
    world_.Step(0.02f);  // deferred destroys happen, memory is freed
    ExpectFresh(*o);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, RememberedGetComponentTest,
    testing::Values(
        AskRow{"NothingChanged", [](engine::World&, engine::GameObject&) {}},
        AskRow{"AddedAfterAMiss",
               [](engine::World&, engine::GameObject& o) { o.AddComponent<K2>(); }},
        AskRow{"FirstDestroyedNow",
               [](engine::World& w, engine::GameObject& o) {
                   // Removes the first Derived, which was the answer for both Base and Derived.
                   w.DestroyImmediate(o.GetComponent<Derived>());
               }},
        AskRow{"DestroyedAtTheEndOfTheFrame",
               [](engine::World& w, engine::GameObject& o) { w.Destroy(o.GetComponent<K1>()); }},
        AskRow{"MoreTypesThanRemembered",
               [](engine::World&, engine::GameObject& o) {
                   o.AddComponent<K3>();
                   // Asks about six types twice over, so answers compete for whatever room there
                   // is. K4 is still a miss in both passes, and adding it afterwards must turn
                   // that miss into a hit.
                   AskAll(o);
                   AskAll(o);
                   o.AddComponent<K4>();
               }},
        AskRow{"AskedWhileItsNeighbourIsDestroyed",
               [](engine::World& w, engine::GameObject& o) {
                   engine::GameObject* child = w.CreateGameObject("child", &o.transform());
                   // Added before the Derived so that its OnDestroy asks while that component is
                   // not yet destroyed. The other order would not exercise this case.
                   child->AddComponent<AsksWhileDying>();
                   child->AddComponent<Derived>();
                   (void)child->GetComponent<Derived>();
                   w.DestroyImmediate(child);  // its memory lasts to the frame's end
                   // The answer given during destruction must not be handed out again, even though
                   // the memory behind it is still there.
                   EXPECT_EQ(child->GetComponent<Derived>(), nullptr);
               }}),
    [](const testing::TestParamInfo<AskRow>& info) { return std::string(info.param.name); });

}  // namespace
