#pragma once
// Plays the player's animations from its state and carried count, and the
// stun after a lost fight.
#include "engine/Animator.h"
#include "engine/Object.h"

class Player;

class AnimCharacter : public engine::Component {
  public:
    static constexpr float kStunTime = 2.f;

    engine::Ref<engine::Animator> anim;
    engine::Ref<Player> player;

    // true: "Stun", and the player is released 2 s later; false: "Idle".
    void StunPlayer(bool check);

    void Start() override;
    void Update() override;
};
