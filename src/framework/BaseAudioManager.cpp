/*
 * Picks a source for each effect, sets it up and plays it, and runs the music on one source whose
 * volume is moved by a ramp routine. An effect goes from PlaySFX through GetSFXSouce to
 * ChooseSource, which tells free sources from busy ones by their clip and playing state. Fades go
 * through StartRamp and IELerp, with ramp_ holding the last one started. StopMusic sets
 * mStopPlaying and PlayMusic clears it; in between, SetMusicVolume does nothing.
 */
#include "framework/BaseAudioManager.h"

#include <exception>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "framework/AudioManager.h"

namespace {

constexpr float kFadeInSeconds = 3.f;
constexpr float kFadeOutSeconds = 1.f;

}  // namespace

void BaseAudioManager::PlaySFX(const engine::AudioClipPtr& pClip, int limitNumber, bool pLoop,
                               float pPitchRandomMultiplier) {
    if (!pClip) return;
    engine::AudioSource* source = GetSFXSouce(pClip, limitNumber, pLoop);
    if (!source) return;
    // Sources are reused, so the volume, loop flag and pitch left by the last effect are set
    // afresh.
    source->volume(1.f);
    source->loop(pLoop);
    // PlayOneShot gets the clip itself, but ChooseSource counts plays by the source's clip, so it
    // is set here as well.
    source->clip(pClip);
    source->pitch(1.f);
    if (pPitchRandomMultiplier != 1.f) {
        const float m = pPitchRandomMultiplier;
        // Lower and higher pitch are equally likely: a multiplier of 2 gives 0.5 to 1 half the
        // time and 1 to 2 otherwise.
        if (engine::Random::value() < 0.5f)
            source->pitch(source->pitch() * engine::Random::Range(1.f / m, 1.f));
        else
            source->pitch(source->pitch() * engine::Random::Range(1.f, m));
    }
    if (pLoop)
        source->Play();
    else
        source->PlayOneShot(pClip);
}

engine::AudioSource* BaseAudioManager::GetSFXSouce(const engine::AudioClipPtr& pClip,
                                                   int limitNumber, bool pLoop) {
    // An exception while choosing costs one sound: it is logged, and PlaySFX skips the null
    // source.
    try {
        return ChooseSource(pClip, limitNumber, pLoop);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("BaseAudioManager.GetSFXSouce: ") + e.what());
    }
    return nullptr;
}

engine::AudioSource* BaseAudioManager::ChooseSource(const engine::AudioClipPtr& pClip,
                                                    int limitNumber, bool pLoop) {
    auto missing = [](const std::string& which) {
        engine::Log::Error("BaseAudioManager.GetSFXSouce: " + which + " is missing");
        return nullptr;
    };
    // A loop needs one of the numbered sources even with limit 0, as StopSFX searches only those.
    if (limitNumber <= 0 && !pLoop) {
        if (!mSFXSourceUnlimited) return missing("the unlimited source");
        return mSFXSourceUnlimited.get();
    }
    // All sources are checked first because the loops below dereference them without a test.
    for (std::size_t i = 0; i < mSFXSources.size(); ++i)
        if (!mSFXSources[i]) return missing("effect source " + std::to_string(i));

    if (!pLoop) {
        // The counting pass also clears the clip of idle sources, which marks them free for the
        // search below. With limit 2 and the clip already playing on two sources, the request is
        // dropped.
        int playing = 0;
        for (auto it = mSFXSources.rbegin(); it != mSFXSources.rend(); ++it) {
            engine::AudioSource& s = **it;
            if (!s.isPlaying())
                s.clip(nullptr);
            else if (s.clip() == pClip)
                ++playing;
        }
        if (playing >= limitNumber) return nullptr;
        for (auto it = mSFXSources.rbegin(); it != mSFXSources.rend(); ++it)
            if (!(*it)->clip()) return it->get();
        return CreateMoreSFXSource();
    }
    // A loop ignores limitNumber. It takes the first source from the end that is free, idle or
    // already holding its clip, so asking again for a running loop does not stack a second one.
    // When none fits, the loop is skipped and no source is added.
    for (auto it = mSFXSources.rbegin(); it != mSFXSources.rend(); ++it) {
        engine::AudioSource& s = **it;
        if (!s.clip() || !s.isPlaying() || s.clip() == pClip) return &s;
    }
    return nullptr;
}

engine::AudioSource* BaseAudioManager::CreateMoreSFXSource() {
    engine::GameObject* go =
        world().CreateGameObject("SFX_" + std::to_string(mSFXSources.size()), &transform());
    engine::AudioSource* source = go->AddComponent<engine::AudioSource>();
    if (!source) return nullptr;
    // EnableSFX reached only the sources that existed when it ran, so a new one takes the current
    // switch here.
    source->mute(!mEnabledSFX);
    mSFXSources.emplace_back(source);
    return source;
}

void BaseAudioManager::StopSFX(const engine::AudioClipPtr& pClip) {
    if (!pClip) return;
    for (auto& s : mSFXSources)
        if (s && s->clip() == pClip && s->isPlaying()) {
            s->Stop();
            s->clip(nullptr);
        }
}

void BaseAudioManager::StopSFXs() {
    for (auto& s : mSFXSources)
        if (s) {
            s->Stop();
            s->clip(nullptr);
        }
}

void BaseAudioManager::SetSFXVolume(float pValue) {
    for (auto& s : mSFXSources)
        if (s) s->volume(pValue);
}

// Sources are muted, not stopped, so a loop still running is heard again once effects are switched
// back on.
void BaseAudioManager::EnableSFX(bool pValue) {
    mEnabledSFX = pValue;
    for (auto& s : mSFXSources)
        if (s) s->mute(!pValue);
    if (mSFXSourceUnlimited) mSFXSourceUnlimited->mute(!pValue);
}

void BaseAudioManager::EnableMusic(bool pValue) {
    mEnabledMusic = pValue;
    if (!mMusicSource) return;
    mMusicSource->mute(!pValue);
    if (!mMusicSource->isPlaying()) mMusicSource->Play();
}

void BaseAudioManager::PlayMusic(const engine::AudioClipPtr& pClip, bool pLoop, float pFadeDuration,
                                 float pVolume) {
    mStopPlaying = false;
    if (!pClip) return;
    if (!mMusicSource) {
        engine::Log::Error("BaseAudioManager.PlayMusic: the music source is missing");
        return;
    }
    mMusicSource->clip(pClip);
    mMusicSource->loop(pLoop);
    // Switched off: the clip waits, and EnableMusic(true) starts it at the volume it has.
    if (!mEnabledMusic) return;
    if (ramp_) StopRoutine(ramp_);  // an older fade must not fight this one
    // The volume first, so the play starts (and is recorded) at it.
    mMusicSource->volume(pFadeDuration <= 0.f ? pVolume : 0.f);
    mMusicSource->Play();
    if (pFadeDuration <= 0.f) return;
    // The source may be gone before the ramp ends, so the steps hold a Ref and test it each time.
    engine::Ref<engine::AudioSource> music = mMusicSource;
    StartRamp(
        kFadeInSeconds,
        [music, pVolume](float t) {
            if (music) music->volume(engine::Lerp(0.f, pVolume, t));
        },
        [music, pVolume] {
            if (music) music->volume(pVolume);
        });
}

void BaseAudioManager::PlayMusic(float pFadeDuration, float pVolume) {
    if (!mMusicSource) return;
    PlayMusic(mMusicSource->clip(), mMusicSource->loop(), pFadeDuration, pVolume);
}

void BaseAudioManager::StopMusic(float pFadeDuration, std::function<void()> pOnComplete) {
    // With nothing playing, this returns without calling pOnComplete.
    if (!mMusicSource || !mMusicSource->isPlaying()) return;
    mStopPlaying = true;
    if (pFadeDuration <= 0.f) {
        if (ramp_) StopRoutine(ramp_);
        mMusicSource->Stop();
        return;
    }
    engine::Ref<engine::AudioSource> music = mMusicSource;
    StartRamp(
        kFadeOutSeconds,
        [music](float t) {
            if (music) music->volume(engine::Lerp(1.f, 0.f, t));
        },
        [music, done = std::move(pOnComplete)] {
            if (music) {
                // EnableMusic can start the source again without setting a volume; left at 0 by
                // the fade, it would play silently.
                music->volume(1.f);
                music->Stop();
            }
            if (done) done();
        });
}

void BaseAudioManager::SetMusicVolume(float pValue, float pFadeDuration,
                                      std::function<void()> pOnComplete) {
    if (mStopPlaying || !mMusicSource) return;
    engine::Ref<engine::AudioSource> music = mMusicSource;
    // The ramp starts from the current volume, so there is no jump: going from 0.8 to 0.2 passes
    // 0.5 halfway.
    const float from = mMusicSource->volume();
    StartRamp(
        pFadeDuration,
        [music, from, pValue](float t) {
            if (music) music->volume(engine::Lerp(from, pValue, t));
        },
        [music, pValue, done = std::move(pOnComplete)] {
            if (music) music->volume(pValue);
            if (done) done();
        });
}

// Stopping the older ramp does not call its finish. On a hidden manager, finish runs before this
// method returns, so callers must be ready for an immediate callback.
void BaseAudioManager::StartRamp(float duration, std::function<void(float)> update,
                                 std::function<void()> finish) {
    if (ramp_) StopRoutine(ramp_);
    ramp_ = 0;
    if (!isActiveAndEnabled()) {
        // A hidden manager runs no routines: jump to the end.
        if (finish) finish();
        return;
    }
    ramp_ = StartRoutine(IELerp(duration, std::move(update), std::move(finish)));
}

engine::Routine BaseAudioManager::IELerp(float duration, std::function<void(float)> update,
                                         std::function<void()> finish) {
    float elapsed = 0.f;
    for (;;) {
        // Time is added before the test, so update never gets 1 and finish has to set the end
        // value. With a duration of 1 s and frames of 0.25 s, update gets 0.25, 0.5 and 0.75, then
        // finish runs. A duration of 0 goes straight to finish and never reaches the division.
        elapsed += engine::Time::deltaTime();
        if (elapsed >= duration) {
            if (finish) finish();
            co_return;
        }
        if (update) update(elapsed / duration);
        co_await engine::NextFrame{};
    }
}

// Three sources found give one for music and two for effects, and two more are made. The effect
// list is rebuilt from empty, so a second call does not list a source twice.
void BaseAudioManager::CreateAudioSources() {
    auto found = gameObject().GetComponentsInChildren<engine::AudioSource>(true);
    mSFXSources.clear();
    for (std::size_t i = 0; i < found.size(); ++i) {
        if (i == 0) {
            mMusicSource = found[i];
            found[i]->gameObject().name("Music");
        } else {
            mSFXSources.emplace_back(found[i]);
            found[i]->gameObject().name("SFX_" + std::to_string(i));
        }
    }
    while (mSFXSources.size() < 4) {
        engine::GameObject* go =
            world().CreateGameObject("SFX_" + std::to_string(mSFXSources.size()), &transform());
        if (auto* s = go->AddComponent<engine::AudioSource>()) mSFXSources.emplace_back(s);
    }
}
