#pragma once
// The money zone of a money-earning station: the player standing in it
// collects the station's money (x 1.5, x 2 more with the double-coin boost),
// stored at once; the coin objects of the pile fly to the player. A thief
// standing in it loots the pile: a coin each 0.1 s for a second, then the rest.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

namespace engine {
class Collider;
}
class BuildMoney;
class Player;
class Thief;
class UICollectCoin;

class CollectCoins : public engine::Component {
  public:
    static constexpr float kCollectRate = 1.5f;
    static constexpr float kBoostRate = 2.f;
    static constexpr float kRearm = 0.5f;  // catch flag back after a collection
    static constexpr float kPopUpHeight = 2.f;
    static constexpr float kPopUpSpread = 0.3f;
    static constexpr int kVibrateMs = 25;
    static constexpr float kLootPerCoin = 5.f;
    static constexpr float kLootEvery = 0.1f;
    static constexpr float kLootRush = 1.f;  // from here on the thief takes the rest

    engine::Ref<engine::GameObject> maxUIMoney;
    engine::Ref<BuildMoney> build;
    float t = 0.f;     // how long a thief has looted since the last entry
    bool tmp = false;  // a thief entered and has not been sent on
    engine::Ref<UICollectCoin> UIprefab;

    // The money `money` is worth to the player now.
    static float CollectedAmount(float money, bool doubleCoins);
    // What one looted coin takes from a pile holding `money`.
    static float LootTaken(float money);

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;

  private:
    BuildMoney* Station();
    void Collect(Player& player, BuildMoney& station);
    void Loot(Thief& thief);
};
