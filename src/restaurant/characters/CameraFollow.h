#pragma once
// The follow camera: a 1.5 s opening move onto the current store while the
// player is frozen and the HUD hidden, then following its target at the
// offset captured at the end of the move. Tours pause it with DelayFollow.
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"

class GameManager;

class CameraFollow : public engine::Component {
  public:
    static constexpr float kOpeningTime = 1.5f;
    static constexpr float kBannerDelay = 35.f;

    engine::Ref<engine::GameObject> player;  // the follow target
    bool DelayFollow = false;
    engine::Vector3 startCameraPosition{0.f};
    engine::Vector3 startPlayerPosition{0.f};
    engine::Vector3 lv1StartCameraPosition{0.f};
    engine::Vector3 lv1startPlayerPosition{0.f};
    engine::Vector3 lv2StartCameraPosition{0.f};
    engine::Vector3 lv2startPlayerPosition{0.f};
    engine::Vector3 movePos{0.f};
    engine::Ref<GameManager> _manager;

    // Follow `g` from now on, keeping the present distance.
    void FollowTut(engine::GameObject* g);
    // The same with the game controller's player.
    void BackToPlayer();

    void Start() override;
    // Following: the offset captured at the end of the opening move.
    void Update() override;

    bool openingDone() const { return openingDone_; }

  private:
    void EndOpening();

    bool openingDone_ = false;
};
