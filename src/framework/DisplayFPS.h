#pragma once
// Smooths the frame time; nothing shows it.
#include "engine/Component.h"

class DisplayFPS : public engine::Component {
  public:
    float deltaTime = 0.f;

    void Update() override;
};
