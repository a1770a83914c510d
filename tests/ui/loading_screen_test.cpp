// The loading screen: the bar, the held background load and the hand-over.
#include <gtest/gtest.h>

#include <ostream>

#include <memory>
#include <optional>
#include <string>

#include "engine/Time.h"
#include "engine/UI.h"
#include "engine/World.h"
#include "framework/CounterHelper.h"
#include "services/AdsManager.h"
#include "support/ProcessState.h"
#include "ui/UILoading.h"

namespace {

// Game seconds per step. The first test's 300 steps cover up to 6 seconds, well beyond the 2
// seconds plus hand-over delay of its slowest row.
constexpr float kStep = 0.02f;

// One run of the screen. The panel waits for the later of the bar and the load: 5 frames of 0.02 s
// make 0.1 s, so a 1 s bar decides, while 100 frames make 2 s and outlast a 0.4 s bar.
struct LoadCase {
    const char* name;
    float loadTime;
    int loadFrames;  // frames the background load takes to reach 0.9
    float panelAt;   // when the closing panel shows, about
};
void PrintTo(const LoadCase& row, std::ostream* os) { *os << row.name; }

class LoadingScreen : public testing::TestWithParam<LoadCase> {
  protected:
    // The screen is put together while its object is inactive, and activating it comes last, so
    // that it starts with its scene name, load time and widgets already set.
    void SetUp() override {
        world_.CreateGameObject("CounterHelper")->AddComponent<CounterHelper>();
        ads_ = world_.CreateGameObject("AdsManager")->AddComponent<AdsManager>();
        ads_->isNoAds = true;
        world_.RegisterScene("Next", [](engine::World& w) { w.CreateGameObject("NextMarker"); });
        world_.SetSceneLoadFrames(GetParam().loadFrames);
        engine::GameObject* go = world_.CreateGameObject("UILoading");
        go->SetActive(false);
        loading_ = go->AddComponent<UILoading>();
        loading_->nextScene = "Next";
        loading_->loadTime = GetParam().loadTime;
        bar_ = world_.CreateGameObject("Bar", &go->transform())->AddComponent<engine::Image>();
        bar_->fillAmount(0.f);
        loading_->progressBar = bar_;
        text_ = world_.CreateGameObject("Percent", &go->transform())->AddComponent<engine::Text>();
        loading_->percentText = text_;
        panel_ = world_.CreateGameObject("Panel", &go->transform());
        panel_->SetActive(false);
        loading_->panelLoading = panel_;
        go->SetActive(true);
    }
    float Now() const { return engine::Time::time(); }

    testing_support::ProcessState state_;  // first: the world ends before the stores close
    engine::World world_;
    // These are Refs because the scene change destroys some of the objects while a test still
    // holds them. A Ref then tests false, which is how the end of the screen is checked.
    engine::Ref<AdsManager> ads_;
    engine::Ref<UILoading> loading_;
    engine::Ref<engine::Image> bar_;
    engine::Ref<engine::Text> text_;
    engine::Ref<engine::GameObject> panel_;
};

TEST_P(LoadingScreen, HandsOverHalfASecondAfterBothTheBarAndTheLoadAreDone) {
    std::optional<float> panelAt, doneAt, sceneAt;
    // Each pass notes the first time an event is seen and only then checks the order. An event
    // noted in this pass therefore lifts its own check at once, and two events may fall in the
    // same step.
    for (int i = 0; i < 300 && !sceneAt; ++i) {
        world_.Step(kStep);
        // The panel goes away with its scene, so the Ref is tested before it is used.
        if (!panelAt && panel_ && panel_->activeSelf()) {
            panelAt = Now();
            EXPECT_FLOAT_EQ(bar_->fillAmount(), 1.f);
            EXPECT_EQ(text_->text(), "100");
            EXPECT_GE(loading_->operation()->progress, 0.9f);
        }
        if (!doneAt && ads_->isLoadDone) doneAt = Now();
        if (!sceneAt && world_.Find("NextMarker")) sceneAt = Now();
        if (!panelAt) {
            EXPECT_FALSE(ads_->isLoadDone);
        }
        if (!doneAt) {
            EXPECT_EQ(world_.Find("NextMarker"), nullptr) << "held back";
        }
    }
    // Stops here if an event never came, since the lines below read the optionals.
    ASSERT_TRUE(panelAt && doneAt && sceneAt);
    // The margin is three and a half steps. The margin on the delay below is one and a half.
    EXPECT_NEAR(*panelAt, GetParam().panelAt, 0.07f);
    EXPECT_NEAR(*doneAt - *panelAt, UILoading::kActivationDelay, 0.03f);
    EXPECT_LE(*sceneAt - *doneAt, 2 * kStep);
    EXPECT_FALSE(loading_) << "the loading screen ends with its scene";
    EXPECT_TRUE(ads_) << "the ads manager outlives the load";
    EXPECT_TRUE(ads_->isLoadDone);
}

INSTANTIATE_TEST_SUITE_P(Loads, LoadingScreen,
                         testing::Values(LoadCase{"LoadFasterThanTheBar", 1.f, 5, 1.f},
                                         LoadCase{"LoadSlowerThanTheBar", 0.4f, 100, 2.f},
                                         LoadCase{"BothAtOnce", 0.5f, 25, 0.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

// A fixture type of its own gives the frozen test its own row. On LoadingScreen it would run for
// each of the three rows there.
class FrozenLoadingScreen : public LoadingScreen {};

TEST_P(FrozenLoadingScreen, StandsStillWithGameTimeStopped) {
    // One step with time running lets the screen start, so the bar may have moved a little. The
    // later check therefore asks for less than 0.1 and not for zero.
    world_.Step(kStep);
    engine::Time::timeScale(0.f);
    // These steps would make 4 seconds at normal speed, enough to fill the 1 second bar and hand
    // over.
    for (int i = 0; i < 200; ++i) world_.Step(kStep);
    EXPECT_LT(bar_->fillAmount(), 0.1f);
    EXPECT_FALSE(panel_->activeSelf());
    EXPECT_FALSE(ads_->isLoadDone);
    EXPECT_EQ(world_.Find("NextMarker"), nullptr);
    // The same screen must pick up where it stopped, which shows that it was paused and not broken
    // off.
    engine::Time::timeScale(1.f);
    for (int i = 0; i < 200 && !world_.Find("NextMarker"); ++i) world_.Step(kStep);
    EXPECT_NE(world_.Find("NextMarker"), nullptr);
    EXPECT_TRUE(ads_->isLoadDone);
}

INSTANTIATE_TEST_SUITE_P(Loads, FrozenLoadingScreen,
                         testing::Values(LoadCase{"FastLoad", 1.f, 5, 1.f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
