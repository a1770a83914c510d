/*
 * Chooses the player's clip each frame from its state name and carried count, and steps aside
 * while a fight or stun is on.
 */
#include "restaurant/characters/AnimCharacter.h"

#include "engine/GameObject.h"
#include "framework/CounterHelper.h"
#include "restaurant/characters/Player.h"

void AnimCharacter::Start() {
    anim = gameObject().GetComponentInChildren<engine::Animator>();
    player = gameObject().GetComponent<Player>();
}

void AnimCharacter::Update() {
    Player* p = player.get();
    // STATE_PLAYER is empty until the player's machine is set up. isFight must be true during a
    // stun, or the next Update would replace the "Stun" clip.
    if (!p || p->STATE_PLAYER.empty() || !anim || p->isFight) return;
    anim->SetFloat("Speed", p->animSpd);
    bool carrying = p->objHave > 0;
    if (p->STATE_PLAYER == BaseActor::IDLE_STATE)
        anim->Play(carrying ? "IdleCarring" : "Idle");
    else if (p->STATE_PLAYER == BaseActor::RUN_STATE)
        anim->Play(carrying ? "RunningWithObject" : "Running");
}

void AnimCharacter::StunPlayer(bool check) {
    if (!check) {
        if (anim) anim->Play("Idle");
        return;
    }
    if (anim) anim->Play("Stun");
    // The action holds the player rather than this component, and tests the reference again when
    // it runs, since the player may be gone after the delay.
    engine::Ref<Player> p = player;
    if (CounterHelper* queue = CounterHelper::Instance())
        queue->QueueAction(
            kStunTime,
            [p] {
                if (p) p->isFight = false;
            },
            1);
}
