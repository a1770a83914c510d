/*
 * Checks how a world finds objects, builds copies from templates and swaps scenes. Templates and
 * scenes are registered as functions that build their objects in the world they are handed;
 * instantiating or loading by name then runs the component callbacks. Tests observe those
 * callbacks through a shared journal or a captured variable, and failures through captured log
 * lines. Hierarchy position and active state, not creation order, decide what the searches return.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "support/ProcessState.h"

using engine::GameObject;
using engine::Ref;
using engine::World;
using testing::ElementsAre;
using testing_support::Journal;
using testing_support::Recorder;

namespace {

struct Marker : engine::Component {};
struct Tagged : engine::Component {
    explicit Tagged(int v) : value(v) {}
    int value;
};

class SceneTest : public ::testing::Test {
  protected:
    // Members are destroyed in reverse order of declaration, so this one goes last, after the
    // world and the journal.
    testing_support::ProcessState state_;
    Journal journal;  // outlives the world: teardown still writes to it
    World world;
};

TEST_F(SceneTest, FindObjectsOfTypeFollowsHierarchyOrderNotCreationOrder) {
    GameObject* b = world.CreateGameObject("b");
    GameObject* a = world.CreateGameObject("a");
    // Puts a ahead of b among the roots although b was created first; without this the search
    // would begin with b.
    a->transform().SetSiblingIndex(0);
    GameObject* a2 = world.CreateGameObject("a2", &a->transform());
    GameObject* a1 = world.CreateGameObject("a1", &a->transform());
    a1->transform().SetAsFirstSibling();
    // The values number the expected visiting order, parent before children: a = 1, a1 = 2, a2 =
    // 3, b = 4, h = 5. The components are added in nearly the opposite order, so a search by
    // creation order would fail.
    b->AddComponent<Tagged>(4);
    a2->AddComponent<Tagged>(3);
    a1->AddComponent<Tagged>(2);
    a->AddComponent<Tagged>(1);
    GameObject* hidden = world.CreateGameObject("h", &b->transform());
    hidden->AddComponent<Tagged>(5);
    hidden->SetActive(false);

    std::vector<int> order;
    for (Tagged* t : world.FindObjectsOfType<Tagged>()) order.push_back(t->value);
    EXPECT_THAT(order, ElementsAre(1, 2, 3, 4));
    order.clear();
    // Passing true also brings in components on inactive objects, here the 5 on the hidden child.
    for (Tagged* t : world.FindObjectsOfType<Tagged>(true)) order.push_back(t->value);
    EXPECT_THAT(order, ElementsAre(1, 2, 3, 4, 5));
}

TEST_F(SceneTest, LookupOnParentsAndChildren) {
    GameObject* root = world.CreateGameObject("root");
    GameObject* mid = world.CreateGameObject("mid", &root->transform());
    GameObject* leaf = world.CreateGameObject("leaf", &mid->transform());
    root->AddComponent<Tagged>(1);
    leaf->AddComponent<Marker>();
    // The search climbs past mid, which has no Tagged, and stops at root.
    EXPECT_EQ(leaf->GetComponentInParent<Tagged>()->value, 1);
    EXPECT_NE(root->GetComponentInChildren<Marker>(), nullptr);
    // Only mid is switched off, but the leaf below it becomes inactive in the hierarchy and drops
    // out of the default search.
    mid->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Marker>(), nullptr);
    EXPECT_NE(root->GetComponentInChildren<Marker>(true), nullptr);
    EXPECT_EQ(root->transform().Find("mid/leaf"), &leaf->transform());
}

TEST_F(SceneTest, InterfaceLookup) {
    // The interface does not derive from Component, so the lookup has to test what each component
    // can be cast to, not compare its exact type.
    struct ILockish {
        virtual ~ILockish() = default;
        virtual int Price() const = 0;
    };
    struct Pad : engine::Component, ILockish {
        int Price() const override { return 7; }
    };
    GameObject* go = world.CreateGameObject("pad");
    // Comes first on the object so that the lookup must pass over a component without the
    // interface.
    go->AddComponent<Marker>();
    go->AddComponent<Pad>();
    ASSERT_NE(go->GetComponent<ILockish>(), nullptr);
    EXPECT_EQ(go->GetComponent<ILockish>()->Price(), 7);
}

TEST_F(SceneTest, TemplatesBuildWholeTreeBeforeCreationCallbacks) {
    // Three outcomes can be told apart: -1 means the callback never ran, 0 that it ran before the
    // child existed, and 1 that it found the child.
    int sawChild = -1;
    struct Parent : engine::Component {
        int* saw;
        explicit Parent(int* s) : saw(s) {}
        void OnCreated() override { *saw = GetComponentInChildren<Marker>() != nullptr; }
    };
    // The builder captures sawChild by reference and runs again after registration, so the
    // variable must live as long as the template is used.
    world.RegisterTemplate("thing", [&](World& w) {
        GameObject* root = w.CreateGameObject("Thing");
        root->AddComponent<Parent>(&sawChild);
        GameObject* child = w.CreateGameObject("Child", &root->transform());
        child->AddComponent<Marker>();
        return root;
    });
    GameObject* asset = world.TemplateAsset("thing");
    ASSERT_NE(asset, nullptr);
    EXPECT_EQ(sawChild, -1) << "a template's own tree never runs callbacks";
    EXPECT_TRUE(world.FindObjectsOfType<Parent>(true).empty());

    // A change to the asset's root position carries over to copies made from it, as the position
    // check below shows.
    asset->transform().localPosition({1, 2, 3});
    GameObject* copy = world.Instantiate(asset);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(sawChild, 1);
    EXPECT_EQ(copy->name(), "Thing(Clone)");
    EXPECT_EQ(copy->transform().position(), engine::Vector3(1, 2, 3));
    EXPECT_NE(copy->GetInstanceID(), asset->GetInstanceID());
    EXPECT_EQ(copy->TemplateId(), world.TemplateId("thing"));
    // A copy of a copy comes from the same template.
    GameObject* again = world.Instantiate(copy);
    ASSERT_NE(again, nullptr);
    // The suffix is added to the name of the object being copied, not to the template's own name,
    // so it piles up.
    EXPECT_EQ(again->name(), "Thing(Clone)(Clone)");
}

TEST_F(SceneTest, InstantiateUnderParentAndAtPose) {
    world.RegisterTemplate("box", [](World& w) { return w.CreateGameObject("Box"); });
    GameObject* holder = world.CreateGameObject("holder");
    holder->transform().position({10, 0, 0});
    GameObject* a = world.Instantiate(world.TemplateAsset("box"), &holder->transform());
    EXPECT_EQ(a->transform().parent(), &holder->transform());
    // The box has a zero local position, so under a holder at x = 10 it lands at the holder's
    // world position.
    EXPECT_EQ(a->transform().position(), engine::Vector3(10, 0, 0));
    GameObject* b = world.Instantiate(world.TemplateAsset("box"), engine::Vector3(0, 0, 5),
                                      engine::Euler(0, 90, 0));
    EXPECT_NEAR(b->transform().position().z, 5.f, 1e-6f);
    EXPECT_NEAR(b->transform().eulerAngles().y, 90.f, 1e-3f);
}

TEST_F(SceneTest, InstantiateWithoutTemplateLogsAndReturnsNull) {
    engine::LogCapture log;
    GameObject* plain = world.CreateGameObject("plain");
    // An object made directly with CreateGameObject has no template to build from, so it is
    // refused just like null, with one error each.
    EXPECT_EQ(world.Instantiate(plain), nullptr);
    EXPECT_EQ(world.Instantiate(nullptr), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);
}

TEST_F(SceneTest, AsyncLoadHoldsAtNinetyPercentUntilAllowed) {
    world.RegisterScene("Loading", [&](World& w) {
        w.CreateGameObject("loader")->AddComponent<Recorder>(&journal, "loader");
    });
    world.RegisterScene("Game", [&](World& w) {
        w.CreateGameObject("game")->AddComponent<Recorder>(&journal, "game");
    });
    ASSERT_TRUE(world.LoadScene("Loading"));
    GameObject* kept = world.CreateGameObject("kept");
    kept->AddComponent<Recorder>(&journal, "kept");
    world.DontDestroyOnLoad(kept);
    world.SetSceneLoadFrames(4);

    auto op = world.LoadSceneAsync("Game");
    op->allowSceneActivation = false;
    // Twenty steps are far more than the four load frames, so only the withheld permission can
    // still be holding the load back.
    for (int i = 0; i < 20; ++i) world.Step(0.02f);
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(world.ActiveScene().name(), "Loading");

    // Drops the entries of the waiting frames, so the list below covers just the step that swaps
    // the scenes.
    journal.clear();
    op->allowSceneActivation = true;
    world.Step(0.02f);
    EXPECT_TRUE(op->isDone);
    EXPECT_FLOAT_EQ(op->progress, 1.f);
    EXPECT_EQ(world.ActiveScene().name(), "Game");
    EXPECT_NE(world.Find("kept"), nullptr);
    EXPECT_EQ(world.Find("loader"), nullptr);
    // The new scene's components start at once but first update next frame.
    EXPECT_THAT(journal, ElementsAre("loader:disable", "loader:destroy", "game:created",
                                     "game:enable", "game:start", "kept:update"));
}

TEST_F(SceneTest, UnknownSceneIsAnErrorNotACrash) {
    engine::LogCapture log;
    EXPECT_FALSE(world.LoadScene("Nope"));
    auto op = world.LoadSceneAsync("Nope");
    // The returned operation is not null and is already done, so a caller that waits for isDone
    // does not wait forever.
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Nope"), 2u);
}

}  // namespace
