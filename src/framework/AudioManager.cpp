/*
 * Looks up a clip by number or name in AudioCollection and hands it to the BaseAudioManager
 * overload that plays or stops it. A failed lookup passes on a null clip, which the base skips.
 */
#include "framework/AudioManager.h"

#include "framework/AudioCollection.h"

void AudioManager::PlaySFX(int pIndex, int limitNumber, bool pLoop, float pPitchRandomMultiplier) {
    if (!mEnabledSFX) return;
    PlaySFX(AudioCollection::Instance().GetSFXClip(pIndex), limitNumber, pLoop,
            pPitchRandomMultiplier);
}

void AudioManager::PlaySFX(std::string_view pName, int limitNumber, bool pLoop,
                           float pPitchRandomMultiplier) {
    if (!mEnabledSFX) return;
    PlaySFX(AudioCollection::Instance().GetSFXClip(pName), limitNumber, pLoop,
            pPitchRandomMultiplier);
}

// Works with effects switched off too, so a muted loop can still be ended.
void AudioManager::StopSFX(int pIndex) {
    StopSFX(AudioCollection::Instance().GetSFXClip(pIndex));
}

void AudioManager::PlayMusic(std::string_view pName, bool pLoop, float pFadeDuration) {
    PlayMusic(AudioCollection::Instance().GetMusicClip(pName), pLoop, pFadeDuration, 1.f);
}

void AudioManager::PlayMusicById(int pIndex, bool pLoop, float pFadeDuration, float pVolume) {
    PlayMusic(AudioCollection::Instance().GetMusicClip(pIndex), pLoop, pFadeDuration, pVolume);
}
