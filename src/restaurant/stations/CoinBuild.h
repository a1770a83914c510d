#pragma once
// A table: its seats, its order counters, the items stocked on it and its
// money pile. This file holds the table's start and unlock; serving comes
// through Effect.
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "restaurant/stations/BuildMoney.h"
#include "restaurant/stations/ILock.h"

class CheckUnlock;
class CollectCoins;
class ObjectSpawn;
class PlaceToEat;
class Pizza;
class Sandwich;
class Can;
class UIPlaceToEat;

class CoinBuild : public Lockable<BuildMoney> {
  public:
    static constexpr float kUnlockDropHeight = 2.f;  // the model falls from here
    static constexpr float kModelHeight = 0.2f;      // and rests here
    static constexpr float kPlayerClearance = 2.f;   // player moved off the table within this

    float timeToExit = 20.f;
    int indexFood = 0;
    std::vector<int> listOrder;  // per food type, length level + 1
    int orderWater = 0;
    engine::Ref<engine::GameObject> model;
    engine::Ref<engine::GameObject> placeMoney;
    engine::Ref<engine::GameObject> placeToThief;
    engine::Ref<CheckUnlock> checkUnlock;
    std::vector<engine::Ref<PlaceToEat>> listPlace;
    std::vector<engine::Ref<ObjectSpawn>> objectSpawns;
    std::vector<engine::Ref<Pizza>> pizza;
    std::vector<engine::Ref<Sandwich>> sandwich;
    std::vector<engine::Ref<Can>> cans;
    std::vector<engine::Ref<engine::GameObject>> posObj;  // 0 pizzas, 1 sandwiches, 2 cans
    int valueObj = 0;
    std::vector<engine::Ref<engine::GameObject>> listTrans;  // the 9 pile spots
    engine::Vector3 current{0.f};
    engine::Ref<engine::GameObject> posAI;
    engine::Ref<UIPlaceToEat> UI;

    void StartInGame() override;
    void UnLock() override;
    // Serving, while unlocked and no fight runs.
    void Update() override;

    // The table's working state back to empty (start of every use).
    void ResetTable();

  private:
    void ShowSeats(bool show);
    void ResetBubble();
    CollectCoins* MoneyZone() const;
};
