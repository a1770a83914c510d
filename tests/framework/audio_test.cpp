/*
 * Checks how AudioManager assigns clips to its sources, limits, mutes and fades them. The fixture
 * assembles a manager on an inactive object, activates it, and then moves time by stepping the
 * world. Results are read from two places: the sources themselves, and AudioLog, a journal shared
 * by the whole process that records plays with their clip, source and mute state. Sounds are named
 * by their position in the AudioCollection table, so the numbers in these tests depend on that
 * table's order.
 */
#include "engine/Audio.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/World.h"
#include "framework/AudioCollection.h"
#include "framework/AudioManager.h"
#include "framework/AudioSFX.h"

using engine::AudioLog;
using engine::AudioSource;
using engine::GameObject;
using engine::World;

namespace {

class AudioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::SetEchoToStderr(false);
        // The log is static and outlives the world, so plays from an earlier test would otherwise
        // be counted here.
        AudioLog::Clear();
    }

    // As content code builds it: a music child, four effect sources from the
    // set-up step, and an unlimited source; switches set before creation.
    AudioManager* MakeManager(bool sfx = true, bool music = true) {
        GameObject* go = world.CreateGameObject("AudioManager");
        // The object stays inactive while its sources and switches are put in place; the
        // activation further down is the first moment the manager is live, and by then it can find
        // them.
        go->SetActive(false);
        world.CreateGameObject("music", &go->transform())->AddComponent<AudioSource>();
        auto* manager = go->AddComponent<AudioManager>();
        manager->CreateAudioSources();
        manager->mSFXSourceUnlimited =
            world.CreateGameObject("SFX_Unlimited", &go->transform())->AddComponent<AudioSource>();
        manager->mEnabledSFX = sfx;
        manager->mEnabledMusic = music;
        go->SetActive(true);
        return manager;
    }
    // The small slack absorbs rounding in the summed steps: 0.1 s takes five steps of 0.02 s, and
    // a sum just below 0.1 does not cause a sixth.
    void Advance(float seconds, float dt = 0.02f) {
        for (float t = 0.f; t < seconds - 1e-4f; t += dt) world.Step(dt);
    }
    static engine::AudioClipPtr Sfx(int n) { return AudioCollection::Instance().GetSFXClip(n); }
    // Requests the clip with a limit of 1 and no loop.
    static void PlayGameSound(AudioManager* m, int n) { m->PlaySFX(Sfx(n), 1, false, 1.f); }

    World world;
};

TEST(AudioCollectionTest, TablesHoldTheGameSounds) {
    const AudioCollection& c = AudioCollection::Instance();
    // Index 10 is the highest effect used in these tests, so eleven entries are needed. Asserting
    // first keeps the lookups below from dereferencing null on a short table.
    ASSERT_GE(c.sfxClips.size(), 11u);
    ASSERT_GE(c.musicClips.size(), 1u);
    EXPECT_EQ(c.GetSFXClip(4)->name, "coin");
    EXPECT_EQ(c.GetSFXClip(7)->name, "click");
    EXPECT_EQ(c.GetSFXClip(8)->name, "panel_open");
    for (const auto& clip : c.sfxClips) EXPECT_GT(clip->length, 0.f) << clip->name;
    EXPECT_EQ(c.GetSFXClip(99), nullptr);
    EXPECT_EQ(c.GetSFXClip(-1), nullptr);
    // Lookup by name and by number must yield the same clip object, since the tests compare clips
    // by pointer.
    EXPECT_EQ(c.GetSFXClip("pickup"), c.GetSFXClip(5));
    EXPECT_EQ(c.GetMusicClip("none"), nullptr);
}

TEST_F(AudioTest, SetUpNamesTheSourcesAndTopsUpToFour) {
    AudioManager* m = MakeManager();
    ASSERT_TRUE(m->mMusicSource);
    EXPECT_EQ(m->mMusicSource->name(), "Music");
    // An assertion and not an expectation, because the loop below indexes four entries.
    ASSERT_EQ(m->mSFXSources.size(), 4u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(m->mSFXSources[i]->name(), "SFX_" + std::to_string(i));
    EXPECT_EQ(AudioManager::Instance(), m);
}

TEST_F(AudioTest, LimitOneSkipsARequestWhileTheClipPlaysAndPlaysAgainAfter) {
    AudioManager* m = MakeManager();
    PlayGameSound(m, 4);
    Advance(0.1f);
    PlayGameSound(m, 4);  // still playing: skipped
    EXPECT_EQ(AudioLog::Count("coin"), 1u);
    int playing = 0;
    // Adds one for a source that is both playing and holding this clip. A total of 1 shows that
    // the second request did not start the clip on another source.
    for (auto& s : m->mSFXSources) playing += s->isPlaying() && s->clip() == Sfx(4);
    EXPECT_EQ(playing, 1);

    // Together with the first advance this makes 0.3 s, past the clip's 0.25 s.
    Advance(0.2f);  // the 0.25 s clip has ended
    PlayGameSound(m, 4);
    EXPECT_EQ(AudioLog::Count("coin"), 2u);
}

TEST_F(AudioTest, AFifthClipAddsASourceThatStays) {
    AudioManager* m = MakeManager();
    for (int n : {0, 1, 2, 3}) PlayGameSound(m, n);
    // Four different clips occupy the four sources, so this one finds none free and the list has
    // to grow.
    PlayGameSound(m, 10);
    ASSERT_EQ(m->mSFXSources.size(), 5u);
    EXPECT_EQ(m->mSFXSources[4]->name(), "SFX_4");
    EXPECT_EQ(m->mSFXSources[4]->clip(), Sfx(10));
    EXPECT_TRUE(m->mSFXSources[4]->isPlaying());
    // Gives the clips time to end; the added source must then be reused and not removed.
    Advance(3.f);
    PlayGameSound(m, 4);
    EXPECT_EQ(m->mSFXSources.size(), 5u);
    EXPECT_EQ(AudioLog::Plays().back().source, "SFX_4");  // the free source nearest the end
}

TEST_F(AudioTest, TheSoundSwitchMutesEveryEffectSourceAndNotTheMusic) {
    AudioManager* m = MakeManager(/*sfx=*/true);
    m->EnableSFX(false);
    for (int n : {0, 1, 2, 3, 4}) PlayGameSound(m, n);  // the fifth needs a new source
    ASSERT_EQ(m->mSFXSources.size(), 5u);
    // With the switch off, playing by clip still starts the sound, but muted. The source created
    // for the fifth clip has to take over the mute state too, or its play would be audible.
    for (const auto& play : AudioLog::Plays()) EXPECT_TRUE(play.muted) << play.clip;
    EXPECT_TRUE(m->mSFXSourceUnlimited->mute());
    EXPECT_FALSE(m->mMusicSource->mute());

    m->EnableSFX(true);
    for (auto& s : m->mSFXSources) EXPECT_FALSE(s->mute());
    EXPECT_FALSE(m->mSFXSourceUnlimited->mute());
    EXPECT_TRUE(m->EnabledSFX());
}

TEST_F(AudioTest, TheMusicSwitchMutesOnlyTheMusic) {
    AudioManager* m = MakeManager();
    m->PlayMusic(AudioCollection::Instance().GetMusicClip(0), true, 0.f, 0.25f);
    m->EnableMusic(false);
    EXPECT_TRUE(m->mMusicSource->mute());
    // Switching the music off mutes the source without stopping it, so the track runs on in
    // silence.
    EXPECT_TRUE(m->mMusicSource->isPlaying());
    for (auto& s : m->mSFXSources) EXPECT_FALSE(s->mute());
    m->EnableMusic(true);
    EXPECT_FALSE(m->mMusicSource->mute());
}

TEST_F(AudioTest, MusicSwitchedOffAtStartPlaysLaterAtTheSourcesVolume) {
    AudioManager* m = MakeManager(true, /*music=*/false);
    m->PlayMusic(AudioCollection::Instance().GetMusicClip(0), true, 0.f, 0.25f);
    EXPECT_FALSE(m->mMusicSource->isPlaying());
    // The refused start must not apply the requested 0.25. The clip is remembered, though, and
    // starts at the source's own volume of 1 when the switch is turned on.
    EXPECT_FLOAT_EQ(m->MusicVolume(), 1.f);
    m->EnableMusic(true);
    EXPECT_TRUE(m->mMusicSource->isPlaying());
    EXPECT_EQ(m->mMusicSource->clip()->name, "bgm");
    EXPECT_FLOAT_EQ(m->MusicVolume(), 1.f);
}

TEST_F(AudioTest, AFadedStartAlwaysRampsOverThreeSeconds) {
    AudioManager* m = MakeManager();
    // The fade argument is 0.5, yet the ramp takes 3 s. Towards 0.8 that gives about 0.13 after
    // 0.5 s, 0.4 after 1.5 s, 0.77 after 2.9 s and the full value by 3.1 s.
    m->PlayMusic(AudioCollection::Instance().GetMusicClip(0), true, 0.5f, 0.8f);
    EXPECT_TRUE(m->mMusicSource->isPlaying());
    Advance(0.5f);
    EXPECT_LT(m->MusicVolume(), 0.2f);
    Advance(1.f);
    EXPECT_NEAR(m->MusicVolume(), 0.4f, 0.03f);
    Advance(1.4f);
    EXPECT_LT(m->MusicVolume(), 0.8f);
    Advance(0.2f);
    EXPECT_FLOAT_EQ(m->MusicVolume(), 0.8f);
}

TEST_F(AudioTest, AFadedStopRampsDownOverOneSecondThenStops) {
    AudioManager* m = MakeManager();
    m->PlayMusic(AudioCollection::Instance().GetMusicClip(0), true, 0.f, 1.f);
    int done = 0;
    // Asks for 5 s but the fade lasts one: about half the volume at 0.5 s, finished by 1.1 s. The
    // counter would also reveal a callback that ran twice.
    m->StopMusic(5.f, [&] { ++done; });
    EXPECT_TRUE(m->mStopPlaying);
    m->SetMusicVolume(0.3f, 0.f);  // ignored while stopping
    Advance(0.5f);
    EXPECT_NEAR(m->MusicVolume(), 0.5f, 0.05f);
    EXPECT_EQ(done, 0);
    Advance(0.6f);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(m->mMusicSource->isPlaying());
    // The volume returns to its level from before the fade, so that the next track does not start
    // silent.
    EXPECT_FLOAT_EQ(m->MusicVolume(), 1.f);
}

TEST_F(AudioTest, ALoopTakesAFreeSourceAndIsNotLimited) {
    AudioManager* m = MakeManager();
    m->PlaySFX(Sfx(9), 1, true, 1.f);
    EXPECT_TRUE(m->mSFXSources.back()->loop());
    Advance(2.f);
    EXPECT_TRUE(m->mSFXSources.back()->isPlaying());
    // Stopping by clip also clears the source's clip pointer, not just its playing state.
    m->StopSFX(Sfx(9));
    EXPECT_FALSE(m->mSFXSources.back()->isPlaying());
    EXPECT_EQ(m->mSFXSources.back()->clip(), nullptr);
}

TEST_F(AudioTest, AMissingSourceIsLoggedAndTheSoundSkipped) {
    engine::LogCapture log;
    AudioManager* m = MakeManager();
    // Leaves an empty reference at index 2 of the manager's list. The request then logs that index
    // and plays nothing, although other sources still exist.
    world.DestroyImmediate(&m->mSFXSources[2]->gameObject());
    PlayGameSound(m, 4);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "effect source 2 is missing"), 1u);
    EXPECT_EQ(AudioLog::Total(), 0u);
}

TEST_F(AudioTest, ASecondManagerIsDestroyedAndTheFirstStays) {
    AudioManager* first = MakeManager();
    GameObject* copy = world.CreateGameObject("AudioManager copy");
    // The copy is destroyed inside AddComponent, which leaves the plain pointer dangling; the
    // reference turns empty and can still be tested.
    engine::Ref<GameObject> ref(copy);
    copy->AddComponent<AudioManager>();
    EXPECT_FALSE(ref);
    EXPECT_EQ(AudioManager::Instance(), first);
}

TEST_F(AudioTest, ManagerCallsByNumberAreSilentWhileSoundIsOff) {
    AudioManager* m = MakeManager(/*sfx=*/false);
    // The overloads taking a number or a name drop the request while sound is off, unlike the clip
    // overload, which plays it muted.
    m->PlaySFX(4, 1);
    m->PlaySFX("coin", 1);
    EXPECT_EQ(AudioLog::Total(), 0u);
}

TEST_F(AudioTest, AudioSFXPlaysOneOfItsNamesOnTheUnlimitedSource) {
    // Not used by name below, but AudioSFX needs a live manager to play through.
    AudioManager* m = MakeManager();
    auto* sfx = world.CreateGameObject("button")->AddComponent<AudioSFX>();
    sfx->mClips = {"click", "no such clip"};
    for (int i = 0; i < 6; ++i) sfx->PlaySFX();
    // "click" resolves to 7, and the unknown name falls back to index 0, which is "happy".
    EXPECT_THAT(sfx->mIndexs, testing::ElementsAre(7, 0));
    EXPECT_EQ(AudioLog::Total(), 6u);
    for (const auto& p : AudioLog::Plays()) EXPECT_EQ(p.source, "SFX_Unlimited");
    // Which of the two entries a call picks is not fixed, so the test checks their sum and not the
    // separate counts.
    EXPECT_EQ(AudioLog::Count("click") + AudioLog::Count("happy"), 6u);
    (void)m;
}

}  // namespace
