/*
 * Drives a stack of UI panels through a live World and checks which panel is visible, which
 * instance survives and in what order hooks run. Three small panel types write their hooks into
 * one shared journal, and a test reads and empties it with Take(), so an expected list covers just
 * the calls since the last reading. Showing, hiding and closing take effect inside the call, while
 * Start and the destruction of closed panels wait for world.Step(). The journal is static and
 * outlives a test, unlike the fixture's World, so SetUp has to clear it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/UI.h"
#include "engine/World.h"
#include "platform/PanelStack.h"
#include "support/ProcessState.h"

namespace platform {
namespace {

using engine::Ref;
using engine::World;

// One list for all panel types. It can't be a static member of NotedPanel, because each
// NotedPanel<T> would then get its own list and the order between panels would be lost.
std::vector<std::string>& Journal() {
    static std::vector<std::string> lines;
    return lines;
}

// A panel that notes its hooks as "<tag>:<hook>".
template <class T>
class NotedPanel : public PanelBase<T> {
  public:
    // Tests write this from outside. A value of 0 after a Show tells a fresh instance from a
    // reused one that had been changed.
    int level = 0;
    // -1 means Start has not run, which stays distinct from a Start that saw the default level 0.
    int startedWithLevel = -1;
    bool closeOnUpdate = false;

    void OnCreated() override { Note("created"); }
    void Start() override {
        // Copies the value as it stands when Start runs, so a test can tell whether a write made
        // after Show() arrived in time.
        startedWithLevel = level;
        Note("start");
    }
    void Update() override {
        // The base class depends on T, so a bare Close() would not be looked up there and has to
        // be qualified. Update adds no journal line, so stepping the world does not disturb the
        // expected lists.
        if (closeOnUpdate) PanelBase<T>::Close();
    }
    void OnPanelShown() override { Note("shown"); }
    void OnPanelHidden() override { Note("hidden"); }

  private:
    // T is still incomplete while NotedPanel<T> is being instantiated as its base. T::kTag can
    // therefore be read in a function body like this one, but not in the member declarations.
    void Note(const char* what) { Journal().push_back(std::string(T::kTag) + ":" + what); }
};

class MenuA : public NotedPanel<MenuA> {
  public:
    static constexpr const char* kTag = "A";
};
class MenuB : public NotedPanel<MenuB> {
  public:
    static constexpr const char* kTag = "B";
};
class MenuC : public NotedPanel<MenuC> {
  public:
    static constexpr const char* kTag = "C";
};

using Manager = PanelStack<engine::Component>;
using Lines = std::vector<std::string>;

class PanelStackTest : public testing::Test {
  protected:
    void SetUp() override {
        Journal().clear();
        engine::Log::SetEchoToStderr(false);
    }

    // Reading empties the journal, so a second Take() with no hook in between returns an empty
    // list. Tests also call it just to drop lines from their preparation.
    Lines Take() {
        Lines out = Journal();
        Journal().clear();
        return out;
    }

    // gtest builds a new fixture for each test, so the panel service starts with an empty stack.
    // The static calls such as MenuA::Show() take no world argument and work on this one.
    World world;
};

TEST_F(PanelStackTest, ShowOverHidesTheOneBelowAndCloseShowsItAgain) {
    MenuA* a = MenuA::Show();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(MenuA::Instance(), a);
    EXPECT_TRUE(a->isShown());
    EXPECT_EQ(Take(), (Lines{"A:created", "A:shown"}));

    MenuB* b = MenuB::Show();
    ASSERT_NE(b, nullptr);
    // The panel below is hidden before the new one is even created, so the two are not shown
    // together.
    EXPECT_EQ(Take(), (Lines{"A:hidden", "B:created", "B:shown"}));
    EXPECT_FALSE(a->gameObject().activeSelf());
    EXPECT_FALSE(a->isShown());
    EXPECT_TRUE(b->gameObject().activeInHierarchy());
    EXPECT_EQ(world.Service<PanelService>().Top(), b);

    // Taken before Close(), because b dangles after the Step below. A Ref turns false once its
    // object is destroyed and can still be tested then.
    Ref<engine::GameObject> bObject(&b->gameObject());
    MenuB::Close();
    EXPECT_EQ(Take(), (Lines{"B:hidden", "A:shown"}));
    EXPECT_EQ(MenuB::Instance(), nullptr);
    EXPECT_FALSE(bObject->activeSelf());  // hidden at once, gone at the end of the frame
    EXPECT_TRUE(a->gameObject().activeSelf());
    EXPECT_EQ(world.Service<PanelService>().Top(), a);
    world.Step(0.02f);
    EXPECT_FALSE(bObject);
    EXPECT_EQ(Take(), (Lines{"A:start"}));  // B never got a frame
}

TEST_F(PanelStackTest, ClosedPanelComesBackAsAFreshInstance) {
    MenuA* first = MenuA::Show();
    Ref<MenuA> old(first);
    // The id is kept as a plain number since first can't be dereferenced once the Step has
    // destroyed the panel.
    const int oldId = first->GetInstanceID();
    first->level = 9;
    MenuA::Close();
    EXPECT_EQ(MenuA::Instance(), nullptr);
    world.Step(0.02f);
    EXPECT_FALSE(old);
    Take();

    MenuA* second = MenuA::Show();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second->GetInstanceID(), oldId);
    EXPECT_EQ(second->level, 0);
    EXPECT_EQ(Take(), (Lines{"A:created", "A:shown"}));
    EXPECT_EQ(world.FindObjectsOfType<MenuA>(true).size(), 1u);
}

TEST_F(PanelStackTest, ShowInTheSameFrameAsCloseDoesNotReuseTheDyingPanel) {
    MenuA* first = MenuA::Show();
    MenuA::Close();
    MenuA* second = MenuA::Show();
    // The first panel is not destroyed until the Step, so both objects exist here and different
    // addresses do mean different panels.
    EXPECT_NE(first, second);
    world.Step(0.02f);
    EXPECT_EQ(MenuA::Instance(), second);
    EXPECT_TRUE(second->isShown());
    EXPECT_EQ(world.FindObjectsOfType<MenuA>(true).size(), 1u);
}

TEST_F(PanelStackTest, KeptOnCloseWhenNotDestroyOnClose) {
    MenuA* a = MenuA::Show();
    // Set on the instance after Show() and before Close(), which is when it matters. The later
    // Show() then logs no "created", as the old object is used again.
    a->destroyOnClose = false;
    MenuA::Close();
    world.Step(0.02f);
    EXPECT_EQ(MenuA::Instance(), a);
    EXPECT_FALSE(a->gameObject().activeSelf());
    Take();
    EXPECT_EQ(MenuA::Show(), a);
    EXPECT_EQ(Take(), (Lines{"A:shown"}));
}

TEST_F(PanelStackTest, ShowingALivePanelBringsItToTopWithoutADuplicate) {
    MenuA* a = MenuA::Show();
    EXPECT_EQ(MenuA::Show(), a);  // already the visible top: nothing happens
    MenuB* b = MenuB::Show();
    MenuC::Show();
    Take();

    EXPECT_EQ(MenuA::Show(), a);
    // The stack was A, B, C from the bottom up. Moving A to the top gives B, C, A, and B logs
    // nothing because it was hidden already.
    EXPECT_EQ(Take(), (Lines{"C:hidden", "A:shown"}));
    EXPECT_EQ(world.Service<PanelService>().Stack(),
              (std::vector<Panel*>{b, MenuC::Instance(), a}));
    EXPECT_EQ(world.FindObjectsOfType<MenuA>(true).size(), 1u);

    MenuA::Close();  // the panel that was under it comes back
    EXPECT_EQ(Take(), (Lines{"A:hidden", "C:shown"}));
}

TEST_F(PanelStackTest, HideKeepsTheInstanceOffTheStack) {
    MenuA::Show();
    MenuB* b = MenuB::Show();
    Take();
    // Hide takes B off the stack as Close does, but keeps the instance although destroyOnClose was
    // left alone. That is why the Show at the end logs no "created" for B.
    MenuB::Hide();
    EXPECT_EQ(Take(), (Lines{"B:hidden", "A:shown"}));
    EXPECT_EQ(MenuB::Instance(), b);
    EXPECT_FALSE(b->gameObject().activeSelf());
    EXPECT_EQ(world.Service<PanelService>().Stack().size(), 1u);

    MenuB::Hide();   // not shown: nothing
    MenuC::Close();  // never made: nothing
    EXPECT_TRUE(Take().empty());

    EXPECT_EQ(MenuB::Show(), b);
    EXPECT_EQ(Take(), (Lines{"A:hidden", "B:shown"}));
}

TEST_F(PanelStackTest, FieldsWrittenAfterShowAreSeenByStartNextFrame) {
    MenuA* a = MenuA::Show();
    a->level = 3;
    EXPECT_FALSE(a->started());
    world.Step(0.02f);
    EXPECT_EQ(a->startedWithLevel, 3);
}

TEST_F(PanelStackTest, PanelClosingItselfInUpdateShowsTheOneBelow) {
    MenuA* a = MenuA::Show();
    MenuB* b = MenuB::Show();
    // Set before the first frame, so B closes itself in the first Update it gets, while the world
    // is in the middle of a step.
    b->closeOnUpdate = true;
    world.Step(0.02f);
    EXPECT_EQ(MenuB::Instance(), nullptr);
    EXPECT_TRUE(a->isShown());
    world.Step(0.02f);
    EXPECT_EQ(world.FindObjectsOfType<MenuB>(true).size(), 0u);
}

TEST_F(PanelStackTest, ManagerOpensItsStartPanelAndParentsPanels) {
    auto* go = world.CreateGameObject("GameManager");
    go->SetActive(false);  // set the fields before creation, as a template would
    auto* canvas = world.CreateGameObject("Canvas", &go->transform());
    auto* manager = go->AddComponent<Manager>();
    // Must come before SetActive(true): activation opens the start panel inside that call, with no
    // Step needed. Adding the component to an inactive object opens nothing, as the null
    // Instance() below shows.
    manager->SetStartPanel<MenuA>();
    manager->canvas = canvas;
    EXPECT_EQ(MenuA::Instance(), nullptr);

    go->SetActive(true);
    MenuA* a = MenuA::Instance();
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->isShown());
    EXPECT_EQ(manager->Top(), a);
    EXPECT_EQ(a->transform().parent(), &canvas->transform());
    // B is shown through its own static call, not through the manager, and still lands under the
    // manager's canvas.
    EXPECT_EQ(MenuB::Show()->transform().parent(), &canvas->transform());

    // A second manager (a duplicate) leaves the stack alone.
    auto* other = world.CreateGameObject("Duplicate");
    other->SetActive(false);
    auto* second = other->AddComponent<Manager>();
    second->SetStartPanel<MenuC>();
    other->SetActive(true);
    EXPECT_EQ(MenuC::Instance(), nullptr);
    EXPECT_EQ(world.Service<PanelService>().Manager(), manager);
}

TEST_F(PanelStackTest, ShowsByTypeNameOnlyTypesItKnows) {
    auto& panels = world.Service<PanelService>();
    // The name is derived from the type, so the test does not depend on how the compiler spells
    // type names.
    const std::string a = PanelTypeName(typeid(MenuA));
    EXPECT_EQ(panels.ShowNamed(a), nullptr) << "neither registered nor shown yet";
    PanelRegistry::Register<MenuA>([](World& w) {
        auto* root = w.CreateGameObject("MenuA");
        root->AddComponent<MenuA>();
        return root;
    });
    Panel* shown = panels.ShowNamed(a);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown, MenuA::Instance());
    EXPECT_EQ(panels.Top(), shown);

    MenuB::Show();  // a type shown once is known by name too
    // Closing first leaves no live instance, so ShowNamed has to build B from what it remembers
    // about the type.
    MenuB::Close();
    Panel* b = panels.ShowNamed(PanelTypeName(typeid(MenuB)));
    EXPECT_NE(b, nullptr);
    EXPECT_EQ(b, MenuB::Instance());
    EXPECT_EQ(panels.ShowNamed("NoSuchPanel"), nullptr);
}

TEST_F(PanelStackTest, BuildsFromTheRegisteredTemplate) {
    PanelRegistry::Register<MenuA>([](World& w) {
        auto* root = w.CreateGameObject("MenuA");
        auto* content = w.CreateGameObject("Content", &root->transform());
        // The panel sits on a child here, not on the returned root, so showing has to search the
        // template's tree for it and closing has to remove the tree from its root.
        content->AddComponent<MenuA>();
        w.CreateGameObject("Close", &content->transform())->AddComponent<engine::Button>();
        return root;
    });
    EXPECT_TRUE(PanelRegistry::IsRegistered<MenuA>());
    EXPECT_FALSE(PanelRegistry::IsRegistered<MenuB>());

    MenuA* a = MenuA::Show();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->gameObject().name(), "Content");
    Ref<engine::GameObject> root(&a->transform().parent()->gameObject());
    EXPECT_TRUE(root->activeInHierarchy());
    EXPECT_EQ(root->transform().parent(), nullptr);  // no manager: a scene root
    EXPECT_NE(a->GetComponentInChildren<engine::Button>(), nullptr);
    EXPECT_EQ(world.Find("PanelHolder"), nullptr);
    EXPECT_EQ(Take(), (Lines{"A:created", "A:shown"}));

    MenuA::Close();
    world.Step(0.02f);
    EXPECT_FALSE(root);  // the whole instance goes, not just the panel's object
}

TEST_F(PanelStackTest, BrokenTemplateFallsBackToAPlainPanel) {
    engine::LogCapture log;
    world.RegisterTemplate("NoPanelHere", [](World& w) { return w.CreateGameObject("Empty"); });
    PanelRegistry::Register<MenuA>(std::string("NoPanelHere"));
    // Two different failures: the first template exists but builds no MenuA, the second name has
    // no template in the world. Both end in one error and a usable plain panel.
    PanelRegistry::Register<MenuB>(std::string("NeverRegistered"));

    MenuA* a = MenuA::Show();
    MenuB* b = MenuB::Show();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "'NoPanelHere' has no"), 1u);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "'NeverRegistered'"), 1u);
    EXPECT_EQ(log.Lines().size(), 2u);
    EXPECT_NE(a->gameObject().name().find("MenuA"), std::string::npos);
    // The instance built from the template without a panel must not stay behind in the world.
    EXPECT_EQ(world.Find("Empty(Clone)"), nullptr);
}

TEST(PanelStackNoWorldTest, CallsWithoutAWorldLogAndReturnNothing) {
    engine::Log::SetEchoToStderr(false);
    engine::LogCapture log;
    EXPECT_EQ(MenuA::Show(), nullptr);
    EXPECT_EQ(MenuA::Instance(), nullptr);
    MenuA::Close();
    // Three calls leave two error lines, so at least one of them returns without a report.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "no world"), 2u);
    engine::Log::SetEchoToStderr(true);
}

}  // namespace
}  // namespace platform
