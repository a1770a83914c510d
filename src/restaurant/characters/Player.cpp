/*
 * Connects the joystick to the rigidbody, and the stored levels to speed and carrying capacity.
 * Update only chooses between idle and run; the overrides Idle and UpdateMove write the body's
 * velocity. Balance and levels are not cached in the player: their accessors go straight to Wallet
 * and Storage. While frozen_ is set, UpgradeSpeed and BonusSpeed leave the speed at 0, and
 * RestoreSpeed works it out afresh.
 */
#include "restaurant/characters/Player.h"

#include <glm/glm.hpp>

#include "data/Storage.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Saturate.h"
#include "platform/Joystick.h"
#include "restaurant/characters/Wallet.h"
#include "restaurant/flow/GameManager.h"
#include "restaurant/flow/LevelManager.h"
#include "restaurant/items/ObjectSpawn.h"

float Player::coinValue() {
    return Wallet::Balance();
}
void Player::coinValue(float value) {
    Wallet::Set(value);
}
float Player::CoinValue() const {
    return Wallet::Balance();
}
void Player::CoinValue(float value) {
    Wallet::Set(value);
}
int Player::level_speed_player() {
    return Storage::PlayerSpeed();
}
void Player::level_speed_player(int value) {
    Storage::PlayerSpeed(value);
}
int Player::level_pizza_player() {
    return Storage::PlayerPizza();
}
void Player::level_pizza_player(int value) {
    Storage::PlayerPizza(value);
}

float Player::SpeedFor(int lv, bool boosted) {
    // Level 1 gives the base 5; level 3 gives 5 x 1.2 = 6, or 7.8 with the boost.
    float s = kBaseSpeed * (1.f + 0.1f * static_cast<float>(engine::SatSub(lv, 1)));
    return boosted ? s * kBoost : s;
}

void Player::UpgradeSpeed(int lv) {
    if (frozen_) return;  // the freeze's end applies the stored level
    speed = SpeedFor(lv, bonusSpeed);
}

void Player::UpgradePizzaHave(int lv) {
    maxCollectObj = 5 * lv + 1;
}

void Player::BonusSpeed() {
    if (!frozen_) speed = SpeedFor(level_speed_player(), bonusSpeed);
}

void Player::FreezeSpeed() {
    // Freezes do not nest: however many were started, one RestoreSpeed ends them.
    frozen_ = true;
    speed = 0.f;
}

void Player::RestoreSpeed() {
    frozen_ = false;
    speed = SpeedFor(level_speed_player(), bonusSpeed);
}

float Player::UnlockMap(float coin) {
    return Wallet::SpendUpTo(coin);
}

void Player::ResetPlayer() {
    objHave = 0;
    carried.ReturnAll();
}

engine::Rigidbody* Player::body() const {
    return gameObject().GetComponent<engine::Rigidbody>();
}

void Player::Idle() {
    if (engine::Rigidbody* rb = body()) rb->velocity(engine::vec3::zero);
}

void Player::UpdateMove(float moveSpeed) {
    engine::Rigidbody* rb = body();
    GameManager* gm = GameManager::Instance();
    platform::Joystick* stick = gm ? gm->joystick.get() : nullptr;
    if (!rb || !stick) return;
    float h = stick->Horizontal();
    float v = stick->Vertical();
    // The stick drives x and z only; y keeps its value so that steering does not cancel vertical
    // motion.
    rb->velocity(engine::Vector3(h * moveSpeed, rb->velocity().y, v * moveSpeed));
    // A centred stick has no direction, so the last heading is kept.
    if (h != 0.f || v != 0.f)
        transform().rotation(engine::LookRotation(engine::Vector3(h, 0.f, v)));
}

void Player::BindStore() {
    GameManager* gm = GameManager::Instance();
    if (!gm) {
        engine::Log::Warning("Player: no game controller to bind the store");
    } else {
        levelManager = gm->LevelAt(Storage::CurrentLevel());
    }
    // Set even when no store could be bound. The rule is that of UpgradePizzaHave, so the two must
    // change together: level 2 gives 5 x 2 + 1 = 11. Saturation stops a huge stored level from
    // overflowing.
    maxCollectObj = engine::SatAdd(engine::SatMul(5, level_pizza_player()), 1);
}

void Player::Start() {
    BaseActor::Start();
    BindStore();
}

void Player::Update() {
    BaseActor::Update();
    if (engine::Rigidbody* rb = body()) animSpd = glm::length(rb->velocity());
    GameManager* gm = GameManager::Instance();
    platform::Joystick* stick = gm ? gm->joystick.get() : nullptr;
    engine::Vector2 dir = stick ? stick->Direction() : engine::Vector2(0.f);
    bool still = glm::length(dir) < kDeadZone;
    // The condition groups as (still || isFight || isUnlock), so a fight or an unlock holds the
    // player idle whatever the stick says.
    UpdateState(still || isFight || isUnlock ? IDLE_STATE : RUN_STATE);
}
