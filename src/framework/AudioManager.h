#pragma once
// The game's audio manager, reached as AudioManager::Instance(). Sound
// effects by number or name come from AudioCollection.
#include <array>
#include <string_view>

#include "framework/BaseAudioManager.h"

class AudioManager : public BaseAudioManager {
  public:
    using BaseAudioManager::PlayMusic;
    using BaseAudioManager::PlaySFX;
    using BaseAudioManager::StopSFX;

    // Nothing while sound effects are switched off.
    void PlaySFX(int pIndex, int limitNumber = 0, bool pLoop = false,
                 float pPitchRandomMultiplier = 1.f);
    void PlaySFX(std::string_view pName, int limitNumber = 0, bool pLoop = false,
                 float pPitchRandomMultiplier = 1.f);
    void StopSFX(int pIndex);
    // At volume 1.
    void PlayMusic(std::string_view pName, bool pLoop = true, float pFadeDuration = 0.f);
    void PlayMusicById(int pIndex, bool pLoop = true, float pFadeDuration = 0.f,
                       float pVolume = 1.f);
};

// Clip names of the music and effect tables of an earlier clip set; kept, not read.
struct MusicIDs {
    static constexpr std::array<std::string_view, 1> names{"bgm"};
};
struct SfxIDs {
    static constexpr std::array<std::string_view, 11> names{
        "applause",    "career", "drumroll",  "pin1_4",   "pin5_7", "pin10",
        "roll_finish", "start",  "throwball", "tutorial", "win"};
};
