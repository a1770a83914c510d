// A kept search (FoundComponents) answers what a fresh search would, whatever
// changed the scenes in between.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/World.h"
#include "support/ProcessState.h"

namespace {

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
    stage.objects[1]->SetActive(false);
    world_.RegisterScene("Next", [](engine::World& w) {
        w.CreateGameObject("n")->AddComponent<Sought>();
    });
    engine::FoundComponents<Sought> found;
    ASSERT_EQ(found.All(world_).size(), 3u);

    GetParam().change(stage);
    world_.Step(0.02f);

    EXPECT_EQ(found.All(world_), world_.FindObjectsOfType<Sought>(true));
    EXPECT_EQ(found.All(world_).size(), GetParam().expected);
}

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
                      s.world.DontDestroyOnLoad(s.objects[0]);
                      s.world.LoadScene("Next");
                  },
                  2},
        ChangeRow{"ShownAndHidden",
                  [](Stage& s) {
                      s.objects[1]->SetActive(true);
                      s.objects[0]->SetActive(false);
                  },
                  3}),
    [](const testing::TestParamInfo<ChangeRow>& info) { return std::string(info.param.name); });

TEST(FoundComponentsWorldTest, ANewWorldIsSearchedAgain) {
    testing_support::ProcessState state;
    engine::FoundComponents<Sought> found;
    for (int round = 0; round < 3; ++round) {
        auto world = std::make_unique<engine::World>();  // often at the last one's address
        Sought* s = world->CreateGameObject("a")->AddComponent<Sought>();
        EXPECT_EQ(found.First(*world), s) << "round " << round;
    }
}

}  // namespace
