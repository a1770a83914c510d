#pragma once
// A looping attention pulse (a scale swell and back) that can be played and
// paused; unlock pads use it to point at the key stations.
#include "engine/Component.h"
#include "engine/Math.h"
#include "platform/Tween.h"

class AttentionTween : public engine::Component {
  public:
    float scale = 1.15f;      // peak scale, relative to the rest scale
    float halfPeriod = 0.4f;  // seconds up, and again down

    void Play();
    // Stops the pulse and puts the rest scale back.
    void Pause();
    bool isPlaying() const { return playing_; }

    void OnCreated() override;
    void OnDisable() override;
    void OnEnable() override;

  private:
    void Swell(bool up);

    engine::Vector3 rest_{1.f};
    bool playing_ = false;
    bool restKnown_ = false;
    platform::Tween tween_;
};
