/*
 * Tests the ComponentExtension helpers for objects, pools and lists, and the integer text tween in
 * TweenEx. The fixture registers a "Crate" template carrying a Tag, which serves as the prefab
 * wherever copies are needed. Lists hold engine::Ref entries, which turn empty when their object
 * is destroyed, and several tests rely on that. The tween tests extend the same fixture with a
 * sampler that steps the world and collects the label's text.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <list>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Log.h"
#include "engine/UI.h"
#include "engine/World.h"
#include "framework/ComponentExtension.h"
#include "framework/TweenEx.h"

using engine::GameObject;
using engine::LogCapture;
using engine::LogLevel;
using engine::World;
using testing::ElementsAre;

namespace {

// An empty component that gives the templates and searches a type of their own to look for.
class Tag : public engine::Component {};

class ComponentExtensionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::SetEchoToStderr(false);
        // Builds through the world passed in, so the lambda captures nothing from the fixture.
        world.RegisterTemplate("Crate", [](World& w) {
            GameObject* go = w.CreateGameObject("Crate");
            go->AddComponent<Tag>();
            return go;
        });
    }
    World world;
};

TEST_F(ComponentExtensionTest, SetActiveSwitchesTheObject) {
    Tag* tag = world.CreateGameObject("a")->AddComponent<Tag>();
    ComponentExtension::SetActive(tag, false);
    EXPECT_FALSE(tag->gameObject().activeSelf());
    ComponentExtension::SetActive(tag, true);
    EXPECT_TRUE(tag->gameObject().activeSelf());
}

TEST_F(ComponentExtensionTest, SetActiveOnADestroyedOrEmptyTargetLogsOneErrorAndReturns) {
    Tag* tag = world.CreateGameObject("a")->AddComponent<Tag>();
    // Taken while the object is alive; after the destruction it is an empty reference that can
    // still be passed on, which the raw pointer is not.
    engine::Ref<Tag> ref(tag);
    world.DestroyImmediate(&tag->gameObject());
    // Starts after the destruction, so the counts below cover the two SetActive calls alone.
    LogCapture log;
    ComponentExtension::SetActive(ref, true);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    ComponentExtension::SetActive(engine::Ref<Tag>(), false);
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
    // Two lines in total as well as two errors, so neither call logs anything at another level.
    EXPECT_EQ(log.Lines().size(), 2u);
}

TEST_F(ComponentExtensionTest, SetParentKeepsTheWorldPosition) {
    Tag* tag = world.CreateGameObject("a")->AddComponent<Tag>();
    tag->transform().position({1.f, 2.f, 3.f});
    GameObject* parent = world.CreateGameObject("p");
    parent->transform().position({5.f, 0.f, 0.f});
    ComponentExtension::SetParent(tag, &parent->transform());
    EXPECT_EQ(tag->transform().parent(), &parent->transform());
    // Keeping the world position under a parent at (5, 0, 0) means that the local position has
    // become (-4, 2, 3).
    EXPECT_EQ(tag->transform().position(), engine::Vector3(1.f, 2.f, 3.f));
}

TEST_F(ComponentExtensionTest, IsPrefabTellsTemplateAssetsFromSceneObjects) {
    GameObject* asset = world.TemplateAsset("Crate");
    EXPECT_TRUE(ComponentExtension::IsPrefab(asset));
    // The template asset itself counts as a prefab, but a copy made from it is an ordinary scene
    // object.
    EXPECT_FALSE(ComponentExtension::IsPrefab(world.Instantiate(asset)));
    EXPECT_FALSE(ComponentExtension::IsPrefab(world.CreateGameObject("plain")));
}

TEST_F(ComponentExtensionTest, FindComponentsInChildrenIncludesHiddenDepthFirst) {
    GameObject* root = world.CreateGameObject("root");
    GameObject* a = world.CreateGameObject("a", &root->transform());
    GameObject* a1 = world.CreateGameObject("a1", &a->transform());
    GameObject* b = world.CreateGameObject("b", &root->transform());
    // Tags are added in an order that differs from the expected result, so the result has to come
    // from walking the hierarchy.
    for (GameObject* go : {b, a1, a, root}) go->AddComponent<Tag>();
    // Hides a1 as well, through its parent; both must still be found.
    a->SetActive(false);
    std::vector<std::string> names;
    for (Tag* t : ComponentExtension::FindComponentsInChildren<Tag>(root))
        names.push_back(t->name());
    EXPECT_THAT(names, ElementsAre("root", "a", "a1", "b"));
}

TEST_F(ComponentExtensionTest, AddAppendsToACopy) {
    std::vector<int> before{1, 2};
    EXPECT_THAT(ComponentExtension::Add(before, 3), ElementsAre(1, 2, 3));
    EXPECT_THAT(before, ElementsAre(1, 2));
}

TEST_F(ComponentExtensionTest, PoolElementsAreHiddenCopiesNamedOnlyWhenAsked) {
    Tag* prefab = world.TemplateAsset("Crate")->GetComponent<Tag>();
    GameObject* holder = world.CreateGameObject("holder");
    std::list<engine::Ref<Tag>> list;
    // An empty name leaves the "(Clone)" name that instantiation gives.
    ComponentExtension::Prepare(list, prefab, &holder->transform(), 2, "");
    ComponentExtension::CreatePoolElement(list, prefab, &holder->transform(), "Crate");
    // A count of zero adds nothing, so "none" does not show up among the names below.
    ComponentExtension::Prepare(list, prefab, &holder->transform(), 0, "none");
    std::vector<std::string> names;
    for (auto& r : list) {
        names.push_back(r->name());
        EXPECT_FALSE(r->gameObject().activeSelf());
        EXPECT_EQ(r->transform().parent(), &holder->transform());
    }
    EXPECT_THAT(names, ElementsAre("Crate(Clone)", "Crate(Clone)", "Crate"));
}

TEST_F(ComponentExtensionTest, ListHelpersReuseHiddenElementsAndTidyLists) {
    Tag* prefab = world.TemplateAsset("Crate")->GetComponent<Tag>();
    std::vector<engine::Ref<Tag>> list;
    Tag* first = ComponentExtension::GetOrCreate(list, prefab, nullptr, "Crate");
    // The first element is still active and cannot be reused, so a second one is created. The
    // suffix is the element's position in the list: _0, then _1.
    Tag* second = ComponentExtension::GetOrCreate(list, prefab, nullptr, "Crate");
    EXPECT_EQ(first->name(), "Crate_0");
    EXPECT_EQ(second->name(), "Crate_1");
    ComponentExtension::HideAll(list);
    EXPECT_FALSE(second->gameObject().activeSelf());
    // After HideAll both elements are hidden; the first in list order is taken and switched on
    // again, and the list does not grow.
    EXPECT_EQ(ComponentExtension::GetOrCreate(list, prefab, nullptr, "Crate"), first);
    EXPECT_TRUE(first->gameObject().activeSelf());

    EXPECT_EQ(ComponentExtension::FindByName(list, "Crate_1"), second);
    EXPECT_EQ(ComponentExtension::FindByName(list, "Crate_9"), nullptr);
    // The list keeps its entry for the destroyed element, now empty. Sorting has to cope with it
    // without reading a name from it, and RemoveEmpty then leaves one entry.
    world.DestroyImmediate(&first->gameObject());
    ComponentExtension::SortByName(list);
    EXPECT_EQ(list.front().get(), second);  // empty entries go last
    ComponentExtension::RemoveEmpty(list);
    EXPECT_EQ(list.size(), 1u);

    std::vector<int> numbers{3, 1, 3, 2, 1};
    ComponentExtension::RemoveDuplicates(numbers);
    // The first occurrence of a number stays and the order is kept: 3, 1, 3, 2, 1 becomes 3, 1, 2.
    EXPECT_THAT(numbers, ElementsAre(3, 1, 2));
    EXPECT_TRUE(ComponentExtension::Remove(numbers, 1));
    EXPECT_THAT(numbers, ElementsAre(3, 2));

    auto* label = world.CreateGameObject("label")->AddComponent<engine::Text>();
    std::vector<engine::Component*> mixed{label, second};
    // The label is not a Tag, so it is left out and does not become a null entry.
    EXPECT_THAT(ComponentExtension::Convert<Tag>(mixed), ElementsAre(second));

    std::unordered_map<std::string, int> keys{{"old", 1}, {"other", 2}};
    EXPECT_TRUE(ComponentExtension::RenameKey(keys, std::string("old"), std::string("new")));
    // Renaming onto a key that exists is refused, so "other" is not overwritten, and "new" keeps
    // the value that came from "old".
    EXPECT_FALSE(ComponentExtension::RenameKey(keys, std::string("new"), std::string("other")));
    EXPECT_EQ(keys.at("new"), 1);

    // The tighter side sets the scale: 50/200 = 0.25 against 50/100 = 0.5, so 200 x 100 becomes 50
    // x 25.
    engine::Vector2 fitted = ComponentExtension::FitSize({200.f, 100.f}, {50.f, 50.f});
    EXPECT_EQ(fitted, engine::Vector2(50.f, 25.f));
}

class DOTextIntTest : public ComponentExtensionTest {
  protected:
    // Every text the label shows, without repeats, until `seconds` have passed.
    std::vector<std::string> Shown(engine::Text* label, float seconds) {
        std::vector<std::string> shown;
        for (float t = 0.f; t < seconds; t += 0.02f) {
            // Stepping comes before reading, so the text from before the first step is not
            // recorded. That is why "99" is absent from the countdown below.
            world.Step(0.02f);
            // Compares with the previous entry alone: a text that came back later would be listed
            // again, so a counter jumping back and forth would show.
            if (shown.empty() || shown.back() != label->text()) shown.push_back(label->text());
        }
        return shown;
    }
};

TEST_F(DOTextIntTest, CountsDownThreeTwoOneZeroAndEndsAtZero) {
    auto* label = world.CreateGameObject("countdown")->AddComponent<engine::Text>();
    label->text("99");  // the tween starts from its own first value
    bool done = false;
    TweenEx::DOTextInt(label, 3, 0, 3.f).OnComplete([&] { done = true; });
    EXPECT_EQ(label->text(), "99");  // nothing is written by the call
    // Sampling runs 0.2 s past the tween's 3 s, so the last value and the completion callback both
    // fall inside it.
    EXPECT_THAT(Shown(label, 3.2f), ElementsAre("3", "2", "1", "0"));
    EXPECT_TRUE(done);
}

TEST_F(DOTextIntTest, NegativeValuesAndAConvertor) {
    auto* label = world.CreateGameObject("score")->AddComponent<engine::Text>();
    TweenEx::DOTextInt(label, 0, -2, 0.5f);
    EXPECT_EQ(Shown(label, 0.6f).back(), "-2");
    // The first tween lasted 0.5 s and was stepped for 0.6 s, so it no longer writes to the label
    // when this one starts.
    TweenEx::DOTextInt(label, 1, 2, 0.5f, [](int v) { return std::to_string(v) + "$"; });
    EXPECT_THAT(Shown(label, 0.6f), ElementsAre("1$", "2$"));
}

TEST_F(DOTextIntTest, ADestroyedOrMissingTextEndsQuietly) {
    auto* label = world.CreateGameObject("gone")->AddComponent<engine::Text>();
    platform::Tween tween = TweenEx::DOTextInt(label, 5, 0, 1.f);
    world.Step(0.1f);
    world.DestroyImmediate(&label->gameObject());
    // The label is gone by this step; the tween has to notice that and end without writing to it.
    world.Step(0.1f);
    EXPECT_FALSE(tween.IsActive());
    LogCapture log;
    // A null label still returns a tween object that can be queried. It is inactive, and one error
    // is logged.
    EXPECT_FALSE(TweenEx::DOTextInt(nullptr, 1, 2, 1.f).IsActive());
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

}  // namespace
