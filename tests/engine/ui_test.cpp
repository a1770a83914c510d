/*
 * Drives the UI components by hand in a world that lives for one test, then checks what their
 * listeners saw. Listeners append strings to the fixture's journal, so one comparison after
 * Click() proves order, skipping and repeats together. The click tests go from plain dispatch,
 * through a table of ways to refuse a click, to listeners that change the list, throw or destroy
 * the button while it is being dispatched. The later tests cover toggles, value clamping, index
 * checks, materials and colour interpolation.
 */
#include "engine/UI.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/World.h"
#include "support/ProcessState.h"

using engine::Button;
using engine::CanvasGroup;
using engine::Color;
using engine::Image;
using engine::LogCapture;
using engine::LogLevel;
using engine::Toggle;
using engine::World;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class UiTest : public ::testing::Test {
  protected:
    // Declared ahead of the world, so it is constructed before the world and destroyed after it.
    testing_support::ProcessState state_;
    // The result is a plain pointer into the world. It must not be deleted by the caller, and it
    // dangles once the button's object is destroyed.
    Button* MakeButton(const char* name = "button", engine::Transform* parent = nullptr) {
        return world.CreateGameObject(name, parent)->AddComponent<Button>();
    }
    World world;
    std::vector<std::string> calls;
};

TEST_F(UiTest, ClickRunsListenersInOrder) {
    Button* b = MakeButton();
    b->onClick.AddListener([&] { calls.push_back("a"); });
    b->onClick.AddListener([&] { calls.push_back("b"); });
    b->onClick.AddListener([&] { calls.push_back("c"); });
    EXPECT_TRUE(b->Click());
    EXPECT_TRUE(b->Click());
    EXPECT_THAT(calls, ElementsAre("a", "b", "c", "a", "b", "c"));
}

// One row of the gate table. The close member is a plain function pointer, so the lambdas in the
// table cannot capture; they reach the button and the group through their arguments.
struct Gate {
    const char* name;
    void (*close)(Button&, CanvasGroup&);
};

// GoogleTest finds this by argument lookup and prints the row's name in failure messages.
void PrintTo(const Gate& c, std::ostream* os) {
    *os << c.name;
}

class ClickGateTest : public UiTest, public ::testing::WithParamInterface<Gate> {};

TEST_P(ClickGateTest, ClosedGateRefusesTheClick) {
    engine::GameObject* panel = world.CreateGameObject("panel");
    CanvasGroup* group = panel->AddComponent<CanvasGroup>();
    // The button is a child of the panel that carries the group, so the group and hidden-parent
    // rows close the gate from an ancestor and not from the button itself.
    Button* b = MakeButton("button", &panel->transform());
    b->onClick.AddListener([&] { calls.push_back("clicked"); });
    GetParam().close(*b, *group);
    EXPECT_FALSE(b->IsInteractable());
    EXPECT_FALSE(b->Click());
    // The return value alone would not show that dispatch was skipped; the empty journal does.
    EXPECT_THAT(calls, IsEmpty());
}

// The names end up in the test names, so they must be unique and hold letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Gates, ClickGateTest,
    ::testing::Values(
        Gate{"NotInteractable", [](Button& b, CanvasGroup&) { b.interactable(false); }},
        Gate{"Disabled", [](Button& b, CanvasGroup&) { b.enabled(false); }},
        Gate{"ObjectHidden", [](Button& b, CanvasGroup&) { b.gameObject().SetActive(false); }},
        Gate{
            "ParentHidden",
            [](Button& b, CanvasGroup&) { b.transform().parent()->gameObject().SetActive(false); }},
        Gate{"GroupNotInteractable", [](Button&, CanvasGroup& g) { g.interactable(false); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiTest, DisabledGroupDoesNotGate) {
    engine::GameObject* panel = world.CreateGameObject("panel");
    CanvasGroup* group = panel->AddComponent<CanvasGroup>();
    group->interactable(false);
    // The group still says it is not interactable, but being disabled takes it out of the
    // decision, so the click goes through.
    group->enabled(false);
    Button* b = MakeButton("button", &panel->transform());
    EXPECT_TRUE(b->Click());
}

TEST_F(UiTest, ListenerRemovingItselfDuringClick) {
    Button* b = MakeButton();
    // Declared before the listener and captured by reference, because the id is known once
    // AddListener returns and the lambda reads it later, during the click.
    engine::ListenerId self = 0;
    b->onClick.AddListener([&] { calls.push_back("a"); });
    self = b->onClick.AddListener([&] {
        calls.push_back("once");
        EXPECT_TRUE(b->onClick.RemoveListener(self));
        calls.push_back("once-after-remove");  // its captures are still alive
    });
    b->onClick.AddListener([&] { calls.push_back("c"); });
    b->Click();
    b->Click();
    // The first click yields the first four entries: removing the running listener does not make
    // dispatch skip "c". The second click yields the last two.
    EXPECT_THAT(calls, ElementsAre("a", "once", "once-after-remove", "c", "a", "c"));
    EXPECT_EQ(b->onClick.Count(), 2u);
    EXPECT_FALSE(b->onClick.RemoveListener(self));
}

TEST_F(UiTest, ListenersChangedDuringClickTakeEffectSafely) {
    Button* b = MakeButton();
    engine::ListenerId later = 0;
    b->onClick.AddListener([&] {
        calls.push_back("first");
        // Enough additions to grow the list's storage under the running call.
        for (int i = 0; i < 32; ++i) b->onClick.AddListener([&] { calls.push_back("added"); });
        b->onClick.RemoveListener(later);
        calls.push_back("first-end");
    });
    // Registered after the listener that removes it, so its turn has not come when it is dropped,
    // and it must not run in that same click.
    later = b->onClick.AddListener([&] { calls.push_back("removed-before-its-turn"); });
    b->Click();
    EXPECT_THAT(calls, ElementsAre("first", "first-end"));
    // Two listeners were registered, 32 were added and one was removed: 2 + 32 - 1 = 33. The 32
    // are on the list, yet they did not run in the click that added them.
    EXPECT_EQ(b->onClick.Count(), 33u);
}

TEST_F(UiTest, RemoveAllDuringClickStopsTheRest) {
    Button* b = MakeButton();
    b->onClick.AddListener([&] {
        calls.push_back("a");
        b->onClick.RemoveAllListeners();
    });
    b->onClick.AddListener([&] { calls.push_back("b"); });
    b->Click();
    // The list is empty by now, so this click adds nothing and "a" is recorded once over two
    // clicks.
    b->Click();
    EXPECT_THAT(calls, ElementsAre("a"));
}

TEST_F(UiTest, ThrowingListenerIsLoggedAndOthersRun) {
    LogCapture log;
    Button* b = MakeButton();
    b->onClick.AddListener([] { throw std::runtime_error("boom"); });
    b->onClick.AddListener([&] { calls.push_back("after"); });
    // The exception must not leave Click(); it becomes one error line, and dispatch moves on to
    // the next listener.
    b->Click();
    EXPECT_THAT(calls, ElementsAre("after"));
    EXPECT_EQ(log.Count(LogLevel::Error, "boom"), 1u);
}

TEST_F(UiTest, ButtonDestroyedByListenerSkipsTheRest) {
    Button* b = MakeButton();
    b->onClick.AddListener([&] {
        calls.push_back("a");
        // This destroys the button, and its onClick with it, while that event is still
        // dispatching. From here on b must not be used, which is why the test checks the journal
        // alone.
        world.DestroyImmediate(&b->gameObject());
    });
    b->onClick.AddListener([&] { calls.push_back("b"); });
    b->Click();
    EXPECT_THAT(calls, ElementsAre("a"));
}

TEST_F(UiTest, ToggleNotifiesOnlyOnChange) {
    Toggle* t = world.CreateGameObject("toggle")->AddComponent<Toggle>();
    std::vector<bool> seen;
    t->onValueChanged.AddListener([&](bool v) { seen.push_back(v); });
    // The sequence below depends on a new toggle being on, so the test stops here if it is not.
    ASSERT_TRUE(t->isOn());
    t->isOn(true);  // unchanged
    t->isOn(false);
    t->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(t->isOn());
    t->isOn(true);  // already true after the silent set
    t->isOn(false);
    // The values go true, true, false, silent true, true, false. Two of those steps are a change
    // that notifies, and both report false.
    EXPECT_THAT(seen, ElementsAre(false, false));
}

TEST_F(UiTest, ToggleClickFlipsOnlyWhenInteractable) {
    Toggle* t = world.CreateGameObject("toggle")->AddComponent<Toggle>();
    std::vector<bool> seen;
    t->onValueChanged.AddListener([&](bool v) { seen.push_back(v); });
    EXPECT_TRUE(t->Click());
    t->interactable(false);
    EXPECT_FALSE(t->Click());
    t->isOn(true);  // code may still set it
    // The first click turns the toggle from true to false. The refused click leaves it at false,
    // so the assignment to true is a real change and notifies.
    EXPECT_THAT(seen, ElementsAre(false, true));
}

TEST_F(UiTest, FillAmountIsClamped) {
    Image* img = world.CreateGameObject("image")->AddComponent<Image>();
    struct Case {
        float in, out;
    };
    // NaN fails ordered comparisons, so a clamp built from them can let it through; here it must
    // come out as 0. The expected values are exact in binary, which allows plain equality.
    for (Case c : {Case{0.25f, 0.25f}, Case{-0.5f, 0.f}, Case{1.5f, 1.f}, Case{1.f, 1.f},
                   Case{std::numeric_limits<float>::quiet_NaN(), 0.f},
                   Case{std::numeric_limits<float>::infinity(), 1.f}}) {
        img->fillAmount(c.in);
        EXPECT_EQ(img->fillAmount(), c.out) << "input " << c.in;
    }
}

TEST_F(UiTest, LineRendererRejectsBadIndex) {
    LogCapture log;
    auto* line = world.CreateGameObject("line")->AddComponent<engine::LineRenderer>();
    line->SetPosition(1, engine::Vector3(1.f, 2.f, 3.f));
    line->SetPosition(2, engine::Vector3(9.f));
    EXPECT_EQ(line->GetPosition(1), engine::Vector3(1.f, 2.f, 3.f));
    EXPECT_EQ(line->GetPosition(-1), engine::Vector3(0.f));
    // One error comes from writing index 2 and one from reading index -1, which falls back to the
    // zero vector. The valid calls at index 1 add none.
    EXPECT_EQ(log.Count(LogLevel::Error, "LineRenderer"), 2u);
}

TEST_F(UiTest, RenderersOwnTheirMaterial) {
    auto* a = world.CreateGameObject("a")->AddComponent<engine::Renderer>();
    auto* b = world.CreateGameObject("b")->AddComponent<engine::Renderer>();
    a->material().color(Color::Red().WithAlpha(0.f));
    EXPECT_EQ(a->material().color().a, 0.f);
    // The second renderer stays white, so the two do not share one material object.
    EXPECT_EQ(b->material().color(), Color::White());
}

TEST(ColorTest, LerpClampsT) {
    Color a(0.f, 0.f, 0.f, 0.f), b(1.f, 0.5f, 0.f, 1.f);
    // Halves and quarters are exact floats, so equality is enough. Factors of 2 and -1 are held to
    // 1 and 0 and give back the end colours.
    EXPECT_EQ(engine::Lerp(a, b, 0.5f), Color(0.5f, 0.25f, 0.f, 0.5f));
    EXPECT_EQ(engine::Lerp(a, b, 2.f), b);
    EXPECT_EQ(engine::Lerp(a, b, -1.f), a);
}

}  // namespace
