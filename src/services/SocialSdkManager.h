#pragma once
// Starts the social SDK at launch, and stops game time while the SDK's own
// screen covers the game.
#include "engine/World.h"

class SocialSdkManager : public engine::Component {
  public:
    void OnCreated() override;
    void Start() override;

  private:
    void OnInitComplete();
    static void OnHide(bool isGameShown);
};
