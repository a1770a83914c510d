#pragma once
// Sound effects on a small, growing set of sources with a per-clip limit on
// simultaneous plays, and one music track on a source of its own. Two
// switches mute the effect sources and the music source.
#include <functional>
#include <vector>

#include "engine/Audio.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "framework/PersistentSingleton.h"

class AudioManager;

class BaseAudioManager : public PersistentSingleton<AudioManager> {
  public:
    bool mEnabledSFX = true;
    bool mEnabledMusic = true;
    std::vector<engine::Ref<engine::AudioSource>> mSFXSources;
    engine::Ref<engine::AudioSource> mSFXSourceUnlimited;
    engine::Ref<engine::AudioSource> mMusicSource;
    bool mStopPlaying = false;

    bool EnabledSFX() const { return mEnabledSFX; }
    bool EnabledMusic() const { return mEnabledMusic; }
    float MusicVolume() const { return mMusicSource ? mMusicSource->volume() : 0.f; }

    // Plays a clip unless `limitNumber` sources already play it (then the
    // request is skipped); limit 0 or less plays on the unlimited source.
    void PlaySFX(const engine::AudioClipPtr& pClip, int limitNumber, bool pLoop,
                 float pPitchRandomMultiplier);
    // Stops every effect source playing the clip and clears its clip.
    void StopSFX(const engine::AudioClipPtr& pClip);
    void StopSFXs();
    // Until each source's next play, which sets it back to 1.
    void SetSFXVolume(float pValue);

    void EnableSFX(bool pValue);
    void EnableMusic(bool pValue);

    // A positive fade always ramps the volume up from 0 over 3 s.
    void PlayMusic(const engine::AudioClipPtr& pClip, bool pLoop, float pFadeDuration,
                   float pVolume);
    // Replays the current music clip.
    void PlayMusic(float pFadeDuration, float pVolume);
    // A positive fade always ramps from 1 to 0 over 1 s before stopping.
    void StopMusic(float pFadeDuration, std::function<void()> pOnComplete = nullptr);
    void SetMusicVolume(float pValue, float pFadeDuration,
                        std::function<void()> pOnComplete = nullptr);

    // Set-up for content code: the first source below the manager becomes the
    // music source, the others effect sources, topped up to 4.
    void CreateAudioSources();

    // The source a clip plays on, or none (skipped).
    engine::AudioSource* GetSFXSouce(const engine::AudioClipPtr& pClip, int limitNumber,
                                     bool pLoop);

  private:
    engine::AudioSource* CreateMoreSFXSource();
    engine::AudioSource* ChooseSource(const engine::AudioClipPtr& pClip, int limitNumber,
                                      bool pLoop);
    // Volume ramps of the music: one at a time, a new one replaces the last.
    void StartRamp(float duration, std::function<void(float)> update, std::function<void()> finish);
    engine::Routine IELerp(float duration, std::function<void(float)> update,
                           std::function<void()> finish);

    engine::RoutineId ramp_ = 0;
};
