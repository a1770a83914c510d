/*
 * Resolves the effect names to table numbers once, then plays a random one through AudioManager.
 * Both public calls run Init first, so names changed after the first call are not picked up.
 */
#include "framework/AudioSFX.h"

#include "engine/Random.h"
#include "framework/AudioCollection.h"
#include "framework/AudioManager.h"

void AudioSFX::Init() {
    if (mInitialized) return;
    mInitialized = true;
    const auto& table = AudioCollection::Instance().sfxClips;
    mIndexs.clear();
    for (const auto& name : mClips) {
        int index = 0;  // a name without a clip plays clip 0
        for (std::size_t i = 0; i < table.size(); ++i)
            if (table[i] && table[i]->name == name) {
                index = static_cast<int>(i);
                break;
            }
        mIndexs.push_back(index);
    }
}

void AudioSFX::PlaySFX() {
    Init();
    if (mIndexs.empty()) return;
    // Relies on the integer Range leaving out its upper bound: three names give 0, 1 or 2.
    int pick = engine::Random::Range(0, static_cast<int>(mIndexs.size()));
    if (AudioManager* manager = AudioManager::Instance())
        manager->PlaySFX(mIndexs[static_cast<std::size_t>(pick)], 0, mIsLoop,
                         mPitchRandomMultiplier);
}

void AudioSFX::StopSFX() {
    Init();
    AudioManager* manager = AudioManager::Instance();
    if (!manager) return;
    // The pick is not remembered, so every candidate is stopped.
    for (int index : mIndexs) manager->StopSFX(index);
}
