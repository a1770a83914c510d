// The animated switch that a panel's toggle can carry.
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/UI.h"
#include "engine/World.h"
#include "support/ProcessState.h"
#include "ui/ToggleButton.h"

namespace {

// Both coordinates differ from zero, so a switch that mirrored only x would be caught: the on
// position is (30, -8).
const engine::Vector2 kOff{-30.f, 8.f};
const engine::Color kBackOff{0.5f, 0.5f, 0.5f, 1.f};
const engine::Color kHandleOff{1.f, 1.f, 1.f, 1.f};
const engine::Color kBackOn{0.2f, 0.9f, 0.2f, 1.f};
const engine::Color kHandleOn{0.1f, 0.1f, 0.1f, 1.f};

class Switch : public testing::Test {
  protected:
    // A toggle with its background and handle in the off look; the switch
    // component is added to it, as in a template, while it is hidden.
    ToggleButton* Make(bool startOn) {
        engine::GameObject* go = world_.CreateGameObject("Toggle");
        // The look must be complete before the object is activated, because ToggleButton takes the
        // handle's position and both colours it finds as its off look.
        go->SetActive(false);
        toggle_ = go->AddComponent<engine::Toggle>();
        // Sets the starting state without raising onValueChanged, so a toggle that starts on has
        // to be noticed by the switch itself.
        toggle_->SetIsOnWithoutNotify(startOn);
        engine::GameObject* back = world_.CreateGameObject("Background", &go->transform());
        back_ = back->AddComponent<engine::Image>();
        back_->color(kBackOff);
        engine::GameObject* knob = world_.CreateGameObject("Handle", &back->transform());
        handle_ = knob->AddComponent<engine::RectTransform>();
        handle_->anchoredPosition(kOff);
        knob_ = knob->AddComponent<engine::Image>();
        knob_->color(kHandleOff);
        auto* button = go->AddComponent<ToggleButton>();
        button->uiHandleRectTransform = handle_;
        button->backGroundActiveColor = kBackOn;
        button->handleActiveColor = kHandleOn;
        go->SetActive(true);
        return button;
    }
    void StepSeconds(float s) {
        // Adding a half rounds to the nearest step. 0.6 / 0.02 may come out just below 30, and a
        // plain cast would then make 29 steps.
        for (int i = 0; i < static_cast<int>(s / 0.02f + 0.5f); ++i) world_.Step(0.02f);
    }
    void ExpectLook(bool on) {
        // The on position is the off one with both signs turned.
        EXPECT_EQ(handle_->anchoredPosition(), on ? -kOff : kOff);
        EXPECT_EQ(back_->color(), on ? kBackOn : kBackOff);
        EXPECT_EQ(knob_->color(), on ? kHandleOn : kHandleOff);
    }

    // Declared before the world and therefore destroyed after it.
    testing_support::ProcessState state_;
    engine::World world_;
    // Plain pointers to components that the world owns. They are null until Make() is called.
    engine::Toggle* toggle_ = nullptr;
    engine::RectTransform* handle_ = nullptr;
    engine::Image* back_ = nullptr;
    engine::Image* knob_ = nullptr;
};

TEST_F(Switch, TakesItsOffLookAtCreationAndSlidesBothWays) {
    ToggleButton* button = Make(false);
    EXPECT_EQ(button->handlePos, kOff);
    EXPECT_EQ(button->backGroundDefaultColor, kBackOff);
    EXPECT_EQ(button->handleDefaultColor, kHandleOff);

    ASSERT_TRUE(toggle_->Click());
    // Looks in the middle of the slide, to tell sliding from jumping. The slide must be over after
    // 0.6 s in all.
    StepSeconds(0.2f);
    EXPECT_NE(handle_->anchoredPosition(), -kOff) << "still sliding";
    StepSeconds(0.4f);
    ExpectLook(true);  // both coordinates mirrored

    ASSERT_TRUE(toggle_->Click());
    StepSeconds(0.6f);
    ExpectLook(false);
}

TEST_F(Switch, AToggleAlreadyOnSlidesOnAtCreation) {
    Make(true);
    StepSeconds(0.6f);
    ExpectLook(true);
}

// The second click comes after 0.1 s, while the slide to the on side is still running. The wait of
// 0.7 s outlasts both slides, so anything left of the first one would show in the final look.
TEST_F(Switch, FlippedBackMidSlideEndsOff) {
    Make(false);
    ASSERT_TRUE(toggle_->Click());
    StepSeconds(0.1f);
    ASSERT_TRUE(toggle_->Click());
    StepSeconds(0.7f);
    ExpectLook(false);
}

TEST_F(Switch, ADestroyedSwitchLeavesTheToggleAlone) {
    ToggleButton* button = Make(false);
    // Compared with the count from before, so that other listeners on the toggle make no
    // difference.
    const std::size_t withSwitch = toggle_->onValueChanged.Count();
    world_.DestroyImmediate(button);
    EXPECT_EQ(toggle_->onValueChanged.Count(), withSwitch - 1);
    // The toggle still flips, but nothing moves or colours the parts any more, so they keep their
    // off look.
    ASSERT_TRUE(toggle_->Click());
    StepSeconds(0.6f);
    ExpectLook(false);
}

}  // namespace
