#pragma once
// A pooled label that rises and goes back to its pool: the carriers' max
// marker, and (as UICollectCoin) the money pop-ups.
#include "framework/AllPool.h"

class MaxUI : public AllPool {
  public:
    static constexpr float kRise = 1.5f;

    float time = 0.75f;  // rise time its spawners pass back to it

    // Rises 1.5 units over `t` seconds, then goes back to its pool.
    void Spawn(float t);

    // A release hides the label: its rise is over.
    void OnDisable() override;
};
