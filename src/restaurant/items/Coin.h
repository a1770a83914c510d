#pragma once
// A pooled coin that flies between piles, pads, thieves and the player. It
// is decoration: the amounts are booked by whoever sends it.
#include <functional>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "framework/AllPool.h"
#include "platform/TweenCore.h"

namespace engine {
class Transform;
}
class Player;
class UICollectCoin;

class Coin : public AllPool {
  public:
    float moveSpeed = 10.f;
    engine::Ref<UICollectCoin> UIprefab;

    // Jump to the player, then back to the pool (sound 4, vibrate 25).
    void MoveToPlayerSpeed(Player* player);
    // Jump onto a thief's back point and join its coin list; the coin stays there.
    void MoveToThief(engine::Transform& backPos, std::vector<engine::Ref<Coin>>& coinList);
    // Fly to a pad, then back to the pool (vibrate 20).
    void MoveToBuildLock(const engine::Vector3& trans, float time);
    // Fly to the player, then back to the pool (vibrate 25).
    void MoveToPlayer(Player* player, float time);

    // A release hides the coin: its flight is over.
    void OnDisable() override;

  private:
    // The end of a flight: back to the pool, with its feedback, if the coin
    // is still in the flight's use.
    platform::TweenCallback Landing(int vibrateMs, int sound);
};
