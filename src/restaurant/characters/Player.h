#pragma once
// The player's cook: steered by the joystick through a kinematic body, the
// wallet (the stored coin balance) and the only payer of unlock pads.
//
// Speed rule: whenever the boost flag changes and whenever a freeze ends the
// speed is set from the formula of the stored level and the flag, never by
// scaling the current speed.
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "restaurant/characters/BaseActor.h"
#include "restaurant/characters/IUnlock.h"

namespace engine {
class Rigidbody;
}
class LevelManager;

class Player : public BaseActor, public IUnlock {
  public:
    static constexpr float kBaseSpeed = 5.f;
    static constexpr float kBoost = 1.3f;
    static constexpr float kDeadZone = 0.09f;

    bool isFight = false;
    bool isUnlock = false;
    engine::Ref<engine::GameObject> posEnemyFight;
    engine::Ref<engine::GameObject> posCameraFight;
    float timeDelayMoney = 0.2f;
    engine::Ref<LevelManager> levelManager;
    bool X2Coin = false;
    bool bonusSpeed = false;
    float animSpd = 0.f;

    // The stored balance "player_coins", read and set through the wallet.
    static float coinValue();
    static void coinValue(float value);
    float CoinValue() const override;
    void CoinValue(float value);
    // "speed_player" and "pizza_player".
    static int level_speed_player();
    static void level_speed_player(int value);
    static int level_pizza_player();
    static void level_pizza_player(int value);

    // 5 x (1 + 0.1 x (level - 1)), x 1.3 with the boost.
    static float SpeedFor(int level, bool boosted);
    void UpgradeSpeed(int level);
    void UpgradePizzaHave(int level);
    // After the boost flag changed: the speed follows the flag (unless frozen).
    void BonusSpeed();
    // Holds the player still (speed 0) until RestoreSpeed.
    void FreezeSpeed();
    // Ends a freeze: the speed of the stored level and the boost flag.
    void RestoreSpeed();
    bool isSpeedFrozen() const { return frozen_; }

    float UnlockMap(float coin) override;
    // Drops everything carried.
    void ResetPlayer();

    void Idle() override;
    void UpdateMove(float speed) override;

    // Binds the player to the store of "current_level" and sets its capacity;
    // runs at its first frame, and may run earlier when the game start needs it.
    void BindStore();

    void Start() override;
    void Update() override;

    engine::Rigidbody* body() const;

  private:
    bool frozen_ = false;
};
