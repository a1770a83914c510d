#pragma once
// An older player-data component; its frame steps do nothing.
#include "engine/Component.h"

class BasePlayerData : public engine::Component {
  public:
    void Start() override {}
    void Update() override {}
};
