// The walking hire visitor on the real scene: sent in by the store when the
// third table opens, its walk, wait and leave, a hire through it, and its
// next visit after further customers.
#include <gtest/gtest.h>

#include "FloorGame.h"
#include "content/HireVisitor.h"
#include "restaurant/characters/HideAbleStaff.h"
#include "restaurant/stations/CoinBuild.h"

namespace {

using engine::Vector3;
using floor_test::Entry;
using floor_test::Record;

class Visitor : public floor_test::FloorGame {
  protected:
    void Start() {
        Launch(Document(Record(0, 1,
                               {Entry(0, BUILD_TABLE_1, true, false, 50.f, {3.f, 0.f, 1.f}),
                                Entry(0, BUILD_TABLE_1, false, false, 50.f, {3.f, 0.f, 6.f}),
                                Entry(0, BUILD_TABLE_1, false, false, 50.f, {8.f, 0.f, 3.f})})));
        ASSERT_TRUE(StepUntil([&] { return gm()->camMain->openingDone(); }, 3.f));
        PutPlayer({-20.f, 0.f, 14.f});
        // One ad hire left in the store.
        Store()->staffAds.emplace_back();
        ASSERT_EQ(Store()->coinBuildsActive.size(), 3u);
        visitor_ = gm()->hireStaffAds.get();
        ASSERT_NE(visitor_, nullptr);
        visitor_->prompt.show = [this] { ++prompts_; };
    }
    LevelManager* Store() { return store(0); }
    bool Waiting() { return visitor_->isWait; }

    HideAbleStaff* visitor_ = nullptr;
    int prompts_ = 0;
};

TEST_F(Visitor, WalksInWaitsTwentySecondsWithItsBubbleAndWalksOut) {
    Start();
    EXPECT_FALSE(Shown(visitor_));
    Store()->CheckHireStaffAdsFirst();
    EXPECT_TRUE(Shown(visitor_));
    EXPECT_TRUE(Store()->isCallStaff);
    ASSERT_TRUE(StepUntil([&] { return Waiting(); }, 10.f));
    EXPECT_NEAR(visitor_->transform().position().z, HireVisitor::kWait.z, 0.1f);
    Step();
    EXPECT_TRUE(Shown(visitor_->hideUI.get()));
    const float arrived = engine::Time::time();
    ASSERT_TRUE(StepUntil([&] { return visitor_->isExit; }, 21.f));
    EXPECT_NEAR(engine::Time::time() - arrived, HideAbleStaff::kWaitTime, 0.1f);
    Step();
    EXPECT_FALSE(Shown(visitor_->hideUI.get()));
    ASSERT_TRUE(StepUntil([&] { return !Shown(visitor_); }, 10.f));
    EXPECT_FALSE(Store()->isCallStaff);
    EXPECT_EQ(prompts_, 0);
}

TEST_F(Visitor, AHireThroughItHidesItAndItComesAgainAfterFurtherCustomers) {
    Start();
    Store()->CheckHireStaffAdsFirst();
    ASSERT_TRUE(StepUntil([&] { return Waiting(); }, 10.f));
    // Touching it while it waits opens the prompt.
    PutPlayer(visitor_->transform().position());
    Step(2);
    EXPECT_EQ(prompts_, 1);
    visitor_->Hired();
    EXPECT_FALSE(Shown(visitor_));
    EXPECT_FALSE(Store()->isCallStaff);
    PutPlayer({-20.f, 0.f, 14.f});
    Step();
    // With three tables open it is called again after two more customers.
    Store()->CheckHireStaffAds();
    EXPECT_FALSE(Shown(visitor_));
    Store()->CheckHireStaffAds();
    EXPECT_TRUE(Shown(visitor_));
    EXPECT_TRUE(Store()->isCallStaff);
    ASSERT_TRUE(StepUntil([&] { return Waiting(); }, 10.f));
}

TEST_F(Visitor, NoPromptWhileItWalksIn) {
    Start();
    Store()->CheckHireStaffAdsFirst();
    Step(5);
    ASSERT_TRUE(visitor_->isMove);
    PutPlayer(visitor_->transform().position());
    Step(2);
    EXPECT_EQ(prompts_, 0);
}

}  // namespace
