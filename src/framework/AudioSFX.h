#pragma once
// Plays one of a few named effects, picked at random; for buttons and other
// handlers wired by content code.
#include <string>
#include <vector>

#include "engine/Component.h"

class AudioSFX : public engine::Component {
  public:
    std::vector<int> mIndexs;  // table numbers of mClips, filled on first use
    std::vector<std::string> mClips;
    bool mIsLoop = false;
    float mPitchRandomMultiplier = 1.f;
    bool mInitialized = false;

    void PlaySFX();
    void StopSFX();

  private:
    void Init();
};
