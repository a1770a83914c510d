// Sounds of the running game: effects switched off, the unlimited source and
// the background music.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "FloorGame.h"
#include "engine/Audio.h"
#include "framework/AllPoolContainer.h"
#include "framework/AudioManager.h"
#include "framework/AudioSFX.h"
#include "restaurant/items/Coin.h"

namespace {

using engine::AudioLog;
using engine::AudioPlay;
using engine::LogCapture;
using engine::LogLevel;
using floor_test::Entry;
using floor_test::Record;

// Each test calls Start itself rather than from a SetUp, so it can change settings first, as the
// muted case does.
class GameSound : public floor_test::FloorGame {
  protected:
    void Start() {
        // The play log is static, so plays of an earlier test could still be in it. It is emptied
        // before the launch, not after, because the music that begins during the launch must stay
        // in it.
        AudioLog::Clear();
        Launch(
            Document(Record(0, 1, {Entry(0, BUILD_PIZZA, true, false, 50.f, {-4.f, 0.f, 2.f})})));
        ASSERT_NE(audio(), nullptr);
    }
    static AudioManager* audio() { return AudioManager::Instance(); }
    // The last play of `clip`, if any.
    static std::optional<AudioPlay> LastPlay(const std::string& clip) {
        // Later matches overwrite earlier ones, so the newest play wins. A clip that never played
        // gives an empty optional.
        std::optional<AudioPlay> last;
        for (const AudioPlay& p : AudioLog::Plays())
            if (p.clip == clip) last = p;
        return last;
    }
    // Looks through the effect sources alone; a name found on none of them gives nullptr.
    engine::AudioSource* Source(const std::string& name) {
        for (auto& s : audio()->mSFXSources)
            if (s && s->gameObject().name() == name) return s.get();
        return nullptr;
    }
    // A coin flies to the player and lands: the pickup sound ("coin").
    void PickUpCoin() {
        // Counting from here makes a second pickup in the same test wait for its own sound instead
        // of passing on the first one's.
        const std::size_t before = AudioLog::Count("coin");
        Coin* coin = AllPoolContainer::Instance()->Spawn(
            world().TemplateAsset(FloorTemplates::kCoin)->GetComponent<Coin>(),
            player()->transform().position() + engine::Vector3(2.f, 0.f, 0.f));
        ASSERT_NE(coin, nullptr);
        coin->MoveToPlayerSpeed(player());
        ASSERT_TRUE(StepUntil([&] { return AudioLog::Count("coin") > before; }, 2.f));
    }
};

TEST_F(GameSound, WithEffectsOffACoinPickupPlaysMutedAndSwitchingThemOnUnmutesIt) {
    // Set before Start, so the game already launches with effects off.
    GameManager::IsSound(false);
    Start();
    PickUpCoin();
    std::optional<AudioPlay> play = LastPlay("coin");
    ASSERT_TRUE(play);
    EXPECT_TRUE(play->muted);
    engine::AudioSource* source = Source(play->source);
    ASSERT_NE(source, nullptr) << "played on an effect source: " << play->source;
    // Muted does not mean skipped: the clip runs silently on its source, which is why switching
    // effects on can make it audible midway.
    EXPECT_TRUE(source->isPlaying());
    EXPECT_TRUE(source->mute());

    audio()->EnableSFX(true);
    EXPECT_FALSE(source->mute()) << "the sound still playing is heard now";
    for (auto& s : audio()->mSFXSources) EXPECT_FALSE(s->mute()) << s->gameObject().name();
    // The first record keeps the muted state of its own play, so a fresh pickup is needed to see
    // how new plays are logged.
    PickUpCoin();
    play = LastPlay("coin");
    ASSERT_TRUE(play);
    EXPECT_FALSE(play->muted);
}

TEST_F(GameSound, PlaysWithoutALimitReachTheUnlimitedSource) {
    Start();
    LogCapture log;
    auto* sfx = world().CreateGameObject("ClickSound")->AddComponent<AudioSFX>();
    sfx->mClips = {"click"};
    // No frame is stepped between the two calls, so both plays fall at the same game time and both
    // must still be logged.
    sfx->PlaySFX();
    sfx->PlaySFX();
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    ASSERT_EQ(AudioLog::Count("click"), 2u) << "a limit of 0 skips nothing";
    std::optional<AudioPlay> play = LastPlay("click");
    ASSERT_TRUE(play);
    ASSERT_TRUE(audio()->mSFXSourceUnlimited);
    EXPECT_EQ(play->source, audio()->mSFXSourceUnlimited->gameObject().name());
    // Compares the objects themselves, as equal names alone would not tell two sources apart.
    for (auto& s : audio()->mSFXSources)
        EXPECT_NE(s.get(), audio()->mSFXSourceUnlimited.get()) << "not one of the effect sources";
}

TEST_F(GameSound, TheMusicStartsAtTheVolumeThatItsRecordShows) {
    Start();
    std::optional<AudioPlay> music = LastPlay("bgm");
    ASSERT_TRUE(music);
    EXPECT_FLOAT_EQ(music->volume, 0.25f);
    EXPECT_TRUE(music->loop);
    // The logged volume and the manager's current one must agree at 0.25.
    EXPECT_FLOAT_EQ(audio()->MusicVolume(), 0.25f);
}

}  // namespace
