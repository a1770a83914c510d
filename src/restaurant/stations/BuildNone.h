#pragma once
// An empty placeholder station: nothing at start, nothing per frame.
#include "restaurant/stations/BaseBuild.h"

class BuildNone : public BaseBuild {
  public:
    void StartInGame() override {}
};
