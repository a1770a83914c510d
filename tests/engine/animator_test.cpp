/*
 * Fixes what game code may expect of an Animator: when a state counts as switched, how its clock
 * runs, and how parameters and triggers hold their values. The fixture puts one animator into a
 * small world and advances it in fixed steps, so state times can be worked out by hand. Call
 * recording is separate from the state itself: it is turned on in SetUp, and later tests show that
 * the state behaves the same without it.
 */
#include "engine/Animator.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/Log.h"
#include "engine/World.h"

using engine::Animator;
using engine::AnimatorCallKind;
using engine::World;

namespace {

constexpr float kDt = 0.02f;

class AnimatorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::SetEchoToStderr(false);
        anim = world.CreateGameObject("character")->AddComponent<Animator>();
        // The call counts below depend on this; calls made while recording is off are not counted.
        anim->RecordCalls(true);
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) world.Step(kDt);
    }
    World world;
    Animator* anim = nullptr;
};

TEST_F(AnimatorTest, ReplayingTheCurrentStateDoesNotRestartIt) {
    anim->Play("Running");
    Run(10);
    for (int i = 0; i < 10; ++i) {  // the game plays its state every frame
        anim->Play("Running");
        Run(1);
    }
    EXPECT_EQ(anim->CurrentState(), "Running");
    // Ten frames before the loop and ten inside it make 20 * 0.02 = 0.4 s. If each replay
    // restarted the state, the clock would show one frame, 0.02 s.
    EXPECT_NEAR(anim->StateTime(), 20 * kDt, 1e-4f);
    EXPECT_EQ(anim->StateChanges(), 1u);
    // Replays are recorded as calls, one before the loop and ten in it, though they cause no
    // switch.
    EXPECT_EQ(anim->CallCount(AnimatorCallKind::Play, "Running"), 11u);

    anim->Play("Idle");
    EXPECT_EQ(anim->CurrentState(), "Idle");
    EXPECT_EQ(anim->StateTime(), 0.f);
    Run(5);
    EXPECT_NEAR(anim->StateTime(), 5 * kDt, 1e-4f);
    EXPECT_EQ(anim->StateChanges(), 2u);
}

TEST_F(AnimatorTest, TheStateSerialMovesOnAtEverySwitchAndIsNeverCleared) {
    EXPECT_EQ(anim->StateSerial(), 0u);
    anim->Play("Running");
    const auto running = anim->StateSerial();
    anim->Play("Running");  // no switch
    EXPECT_EQ(anim->StateSerial(), running);
    anim->ClearRecord();
    EXPECT_EQ(anim->StateSerial(), running);
    anim->Play("Idle");
    anim->Play("Running");
    // Two switches, Idle and back. The state name is the same as before, so just the serial tells
    // that Running was left and entered anew.
    EXPECT_EQ(anim->StateSerial(), running + 2);
}

TEST_F(AnimatorTest, AKnownTriggerIsUnsetAndUncountedUntilTheGameSetsIt) {
    anim->SetTrigger("Punch");
    // Making a trigger known must not reset one already set, nor count as a call, so the record
    // still holds the single SetTrigger.
    anim->KnowTrigger("Punch");  // a set trigger stays set
    anim->KnowTrigger("Kick");
    EXPECT_TRUE(anim->IsTriggerSet("Punch"));
    EXPECT_FALSE(anim->IsTriggerSet("Kick"));
    EXPECT_EQ(anim->CallCount(AnimatorCallKind::SetTrigger), 1u);
    EXPECT_EQ(anim->Calls().size(), 1u);
    anim->SetTrigger("Kick");
    EXPECT_TRUE(anim->IsTriggerSet("Kick"));
    EXPECT_EQ(anim->CallCount(AnimatorCallKind::SetTrigger, "Kick"), 1u);
}

TEST_F(AnimatorTest, StateClockFollowsSpeedAndGameTime) {
    anim->Play("Eating");
    Run(1);  // at speed 1
    anim->speed = 2.f;
    Run(10);
    world.SetTimeScale(0.f);
    Run(10);
    // Deactivated before the time scale returns to 1, so the last ten frames test the inactive
    // object alone.
    anim->gameObject().SetActive(false);
    world.SetTimeScale(1.f);
    Run(10);
    // One frame at speed 1 and ten at speed 2 give 0.02 + 0.4 = 0.42 s; the paused and the
    // inactive frames add nothing.
    EXPECT_NEAR(anim->StateTime(), kDt + 10 * 2 * kDt, 1e-4f);
}

TEST_F(AnimatorTest, ParametersAndTriggers) {
    // A float that was not set reads as 0, and likewise an unset bool below reads as false.
    EXPECT_EQ(anim->GetFloat("Speed"), 0.f);
    anim->SetFloat("Speed", 1.5f);
    anim->SetBool("Carry", true);
    anim->SetTrigger("PunchLeft");
    EXPECT_EQ(anim->GetFloat("Speed"), 1.5f);
    EXPECT_TRUE(anim->GetBool("Carry"));
    EXPECT_FALSE(anim->GetBool("Other"));
    EXPECT_TRUE(anim->IsTriggerSet("PunchLeft"));
    Run(3);
    EXPECT_TRUE(anim->IsTriggerSet("PunchLeft"));  // nothing consumes it
    anim->ResetTrigger("PunchLeft");
    EXPECT_FALSE(anim->IsTriggerSet("PunchLeft"));
}

// Floats set in turn, new and known ones mixed, each keep their own value.
TEST_F(AnimatorTest, FloatsSetInTurnKeepTheirOwnValues) {
    anim->SetFloat("Speed", 1.f);
    anim->SetFloat("Speed", 2.f);
    anim->SetFloat("Blend", 3.f);
    anim->SetFloat("Speed", 4.f);
    // A std::string name must reach the same entry as the literal used before.
    anim->SetFloat(std::string("Blend"), 5.f);
    EXPECT_EQ(anim->GetFloat("Speed"), 4.f);
    EXPECT_EQ(anim->GetFloat("Blend"), 5.f);
    // The beginning of a known name must not match it.
    EXPECT_EQ(anim->GetFloat("Spee"), 0.f);
}

TEST_F(AnimatorTest, RecordKeepsTheLastCallsInOrderAndCountsAll) {
    const std::size_t cap = Animator::kRecordCapacity;
    // Together with the trigger this makes cap + 11 calls, so the floats 0 to 10 drop out and 11
    // becomes the oldest one kept.
    for (std::size_t i = 0; i < cap + 10; ++i) anim->SetFloat("Speed", static_cast<float>(i));
    anim->SetTrigger("IdleFight");
    auto calls = anim->Calls();
    ASSERT_EQ(calls.size(), cap);
    EXPECT_EQ(calls.front().value, 11.f);  // the 11 oldest fell out
    // The trigger takes the last place, which leaves the final float, cap + 9, just before it.
    EXPECT_EQ(calls[cap - 2].value, static_cast<float>(cap + 9));
    EXPECT_EQ(calls.back().kind, AnimatorCallKind::SetTrigger);
    EXPECT_EQ(calls.back().name, "IdleFight");
    // The totals still include calls that have dropped out of the list.
    EXPECT_EQ(anim->CallCount(AnimatorCallKind::SetFloat), cap + 10);
    EXPECT_EQ(anim->CallCount(AnimatorCallKind::SetTrigger, "IdleFight"), 1u);
    EXPECT_EQ(anim->CallCount(AnimatorCallKind::SetTrigger, "PunchLeft"), 0u);
    anim->ClearRecord();
    EXPECT_TRUE(anim->Calls().empty());
    EXPECT_EQ(anim->CallCount(AnimatorCallKind::SetFloat), 0u);
    EXPECT_EQ(anim->GetFloat("Speed"), static_cast<float>(cap + 9));  // state is kept
}

TEST_F(AnimatorTest, TheRecorderSeesOnlyTheCallsMadeWhileItIsOn) {
    anim->RecordCalls(false);
    for (int i = 0; i < 5; ++i) anim->Play("Running");
    anim->SetFloat("Speed", 2.f);
    anim->SetTrigger("PunchLeft");
    EXPECT_TRUE(anim->Calls().empty());
    EXPECT_EQ(anim->CallCount(AnimatorCallKind::Play), 0u);
    // Five plays of the same state are one switch, and that counter does not depend on recording.
    EXPECT_EQ(anim->StateChanges(), 1u);  // counted either way
    EXPECT_EQ(anim->CurrentState(), "Running");
    EXPECT_EQ(anim->GetFloat("Speed"), 2.f);
    EXPECT_TRUE(anim->IsTriggerSet("PunchLeft"));

    anim->RecordCalls(true);
    anim->Play("Running");
    anim->Play("Idle");
    auto calls = anim->Calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].name, "Running");
    EXPECT_EQ(calls[1].name, "Idle");
    EXPECT_EQ(anim->CallCount(AnimatorCallKind::Play, "Running"), 1u);
    // Replaying Running adds no switch; Idle adds the second.
    EXPECT_EQ(anim->StateChanges(), 2u);
}

TEST_F(AnimatorTest, EmptyStateNameIsIgnored) {
    // Must exist before the empty Play, or the warning would not be captured.
    engine::LogCapture log;
    anim->Play("Idle");
    anim->Play("");
    EXPECT_EQ(anim->CurrentState(), "Idle");
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "empty state"), 1u);
}

}  // namespace
