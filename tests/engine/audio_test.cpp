/*
 * Checks AudioSource playback against simulated time, and the AudioLog record of what was played.
 * The fixture puts one source in a World, and Run steps that world by 0.1 s at a time, so clips
 * end by stepping rather than by waiting. AudioLog is static and shared, so it is cleared before
 * each test to keep the counts to that test's own plays.
 */
#include "engine/Audio.h"

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/World.h"

using engine::AudioClip;
using engine::AudioLog;
using engine::AudioSource;
using engine::World;

namespace {

constexpr float kDt = 0.1f;

class AudioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::SetEchoToStderr(false);
        AudioLog::Clear();
        src = world.CreateGameObject("SFX_0")->AddComponent<AudioSource>();
    }
    void Run(float seconds) {
        // Adding 0.5 rounds to the nearest step count; plain truncation could lose a step when the
        // float quotient falls just under a whole number. 0.9 s gives 9 steps.
        for (int i = 0, n = static_cast<int>(seconds / kDt + 0.5f); i < n; ++i) world.Step(kDt);
    }
    World world;
    AudioSource* src = nullptr;
    engine::AudioClipPtr shortClip = AudioClip::Make("pop", 0.5f);
    engine::AudioClipPtr longClip = AudioClip::Make("coin", 2.f);
};

TEST_F(AudioTest, MainClipPlaysForItsLengthOverPitch) {
    src->clip(longClip);
    // At pitch 2 the 2 s clip lasts 1 s: after 0.9 s its position is 1.8, and after 1.1 s it is
    // over.
    src->pitch(2.f);
    EXPECT_FALSE(src->isPlaying());
    src->Play();
    Run(0.9f);
    EXPECT_TRUE(src->isPlaying());
    EXPECT_NEAR(src->time(), 1.8f, 1e-3f);
    Run(0.2f);
    EXPECT_FALSE(src->isPlaying());
}

TEST_F(AudioTest, IsPlayingWhileAnyOverlappingOneShotSounds) {
    src->PlayOneShot(longClip);  // ends at 2.0
    Run(1.8f);
    src->PlayOneShot(shortClip);  // ends at 2.3
    Run(0.3f);                    // 2.1: the long one is over
    EXPECT_TRUE(src->isPlaying());
    Run(0.3f);  // 2.4
    EXPECT_FALSE(src->isPlaying());
    EXPECT_EQ(src->clip(), nullptr);  // one-shots leave the main clip alone
    EXPECT_EQ(AudioLog::Count("coin"), 1u);
    EXPECT_EQ(AudioLog::Count("pop"), 1u);
}

TEST_F(AudioTest, OneShotOverAMainClipOutlastsIt) {
    src->clip(shortClip);
    src->Play();
    src->PlayOneShot(longClip);
    // At 1.0 s the 0.5 s main clip is over, but the 2 s one-shot still sounds and keeps
    // isPlaying() true until Stop ends it too.
    Run(1.f);
    EXPECT_TRUE(src->isPlaying());
    EXPECT_EQ(src->time(), 0.f);  // the main clip itself has ended
    src->Stop();
    EXPECT_FALSE(src->isPlaying());
}

TEST_F(AudioTest, SettingAnotherClipStopsTheMainClip) {
    src->clip(longClip);
    src->Play();
    Run(0.5f);
    src->clip(longClip);  // same clip: no change
    EXPECT_TRUE(src->isPlaying());
    src->clip(shortClip);
    EXPECT_FALSE(src->isPlaying());
    src->Play();
    // Null counts as another clip, so it stops playback as well.
    src->clip(nullptr);
    EXPECT_FALSE(src->isPlaying());
}

TEST_F(AudioTest, LoopPlaysUntilStoppedAndEndsItsLapWhenUnset) {
    src->clip(shortClip);
    src->loop(true);
    src->Play();
    // 3.2 s is six laps of 0.5 s plus 0.2 s, the position expected below.
    Run(3.2f);
    EXPECT_TRUE(src->isPlaying());
    EXPECT_NEAR(src->time(), 0.2f, 1e-3f);
    src->loop(false);  // the current lap finishes
    // The lap goes on from 0.2 to 0.4, still short of 0.5; the next 0.2 s passes its end.
    Run(0.2f);
    EXPECT_TRUE(src->isPlaying());
    Run(0.2f);
    EXPECT_FALSE(src->isPlaying());
}

TEST_F(AudioTest, RunsOnUnscaledTime) {
    src->clip(shortClip);
    src->Play();
    // Game time stands still from here, yet 0.6 s of steps must still finish the 0.5 s clip.
    world.SetTimeScale(0.f);
    Run(0.6f);
    EXPECT_FALSE(src->isPlaying());
}

TEST_F(AudioTest, MuteAndVolumeDoNotStopAndAreRecorded) {
    src->clip(shortClip);
    src->volume(1.5f);
    EXPECT_EQ(src->volume(), 1.f);
    src->volume(0.5f);
    src->mute(true);
    src->Play();
    // The one-shot's scale multiplies the source's volume: 0.5 * 0.5 is the 0.25 recorded below.
    src->PlayOneShot(longClip, 0.5f);
    EXPECT_TRUE(src->isPlaying());
    auto plays = AudioLog::Plays();
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_EQ(plays[0].clip, "pop");
    EXPECT_EQ(plays[0].source, "SFX_0");
    EXPECT_FALSE(plays[0].oneShot);
    EXPECT_TRUE(plays[0].muted);
    EXPECT_EQ(plays[1].clip, "coin");
    EXPECT_TRUE(plays[1].oneShot);
    EXPECT_FLOAT_EQ(plays[1].volume, 0.25f);
}

TEST_F(AudioTest, HiddenSourceStopsAndRefusesToPlay) {
    engine::LogCapture log;
    src->clip(longClip);
    src->Play();
    src->PlayOneShot(longClip);
    src->gameObject().SetActive(false);
    EXPECT_FALSE(src->isPlaying());
    src->Play();
    src->PlayOneShot(shortClip);
    EXPECT_FALSE(src->isPlaying());
    // One warning each for the refused Play and PlayOneShot. Refused plays are not recorded, so
    // the total stays at the two made before hiding.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "hidden or disabled"), 2u);
    EXPECT_EQ(AudioLog::Total(), 2u);
}

TEST_F(AudioTest, MissingClipsAreHarmless) {
    engine::LogCapture log;
    src->Play();  // no clip: nothing, silently
    src->PlayOneShot(nullptr);
    EXPECT_FALSE(src->isPlaying());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "no clip"), 1u);
    EXPECT_EQ(AudioLog::Total(), 0u);
}

TEST(AudioLogTest, KeepsTheLastPlaysAndCountsAll) {
    AudioLog::Clear();
    // Five more than fit, so c0 to c4 drop out of Plays() and c5 becomes the oldest.
    for (std::size_t i = 0; i < AudioLog::kCapacity + 5; ++i)
        AudioLog::Record({"c" + std::to_string(i), "s", 1.f, 1.f, true, false, false, 0.0});
    auto plays = AudioLog::Plays();
    ASSERT_EQ(plays.size(), AudioLog::kCapacity);
    EXPECT_EQ(plays.front().clip, "c5");
    EXPECT_EQ(plays.back().clip, "c" + std::to_string(AudioLog::kCapacity + 4));
    EXPECT_EQ(AudioLog::Total(), AudioLog::kCapacity + 5);
    // Count still includes c3 although Plays() no longer holds it; only Clear resets the counts.
    EXPECT_EQ(AudioLog::Count("c3"), 1u);
    AudioLog::Clear();
    EXPECT_EQ(AudioLog::Total(), 0u);
    EXPECT_EQ(AudioLog::Count("c3"), 0u);
    // After a clear the log starts over, oldest first again.
    AudioLog::Record(
        {"a clip name longer than a short string", "s", 1.f, 1.f, true, false, false, 0.0});
    AudioLog::Record({"b", "s", 1.f, 1.f, true, false, false, 0.0});
    plays = AudioLog::Plays();
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_EQ(plays[0].clip, "a clip name longer than a short string");
    EXPECT_EQ(plays[1].clip, "b");
}

}  // namespace
