#pragma once
// An empty component kept with the game's tools.
#include "engine/Component.h"

class TestCompression : public engine::Component {
  public:
    void OnCreated() override {}
    void Update() override {}
};
