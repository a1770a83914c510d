// The reward prompts on the real scene: the ad hire of HireAble.
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "game/FloorGame.h"
#include "restaurant/flow/GameManager.h"
#include "restaurant/flow/LevelManager.h"
#include "ui/HireAble.h"

namespace {

using floor_test::Entry;
using floor_test::Record;

class HirePrompt : public floor_test::FloorGame {
  protected:
    // The game is launched with one pizza station, then stepped until a rewarded video can be
    // shown. Only then does the prompt open. If the wait fails, the fatal assertion ends SetUp and
    // the test body does not run.
    void SetUp() override {
        FloorGame::SetUp();
        Launch(
            Document(Record(0, 1, {Entry(0, BUILD_PIZZA, true, false, 50.f, {-4.f, 0.f, 2.f})})));
        ASSERT_TRUE(StepUntil([&] { return ads()->isRewardedVideoAvailable(); }));
        HireAble::Show()->onHired = [this] { hired_ += 1; };
        Step();
    }
    int hired_ = 0;
};

// The hire reaches the upgrade manager, which shows the store's ad waiter.
TEST_F(HirePrompt, ARewardAsksForTheNextAdWaiterAndClosesThePrompt) {
    engine::LogCapture log;
    // The outcome is queued before the click, because the click is what asks for the ad.
    sdk().QueueShow({platform::ShowOutcome::RewardThenHidden, 0.2});
    HireAble::Instance()->button->Click();
    EXPECT_NE(HireAble::Instance(), nullptr) << "open until the reward";
    ASSERT_TRUE(StepUntil([] { return HireAble::Instance() == nullptr; }, 3.f));
    EXPECT_EQ(GameManager::Instance()->CurrentLevelManager()->numberStaffAds, 1);
    EXPECT_EQ(hired_, 1);
}

TEST_F(HirePrompt, AnAdClosedBeforeItsRewardChangesNothing) {
    engine::LogCapture log;
    sdk().QueueShow({platform::ShowOutcome::HiddenWithoutReward, 0.2});
    HireAble::Instance()->button->Click();
    // Nothing marks the moment when no reward comes, so the test lets 2 seconds pass before it
    // checks that the prompt, the log and the count are unchanged.
    StepSeconds(2.f);
    EXPECT_NE(HireAble::Instance(), nullptr);
    EXPECT_FALSE(log.Contains("AddStaffAds"));
    EXPECT_EQ(hired_, 0);
}

}  // namespace
