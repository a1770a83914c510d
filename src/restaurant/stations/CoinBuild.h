#pragma once
// A table: its seats, its order counters, the items stocked on it and its
// money pile. Each frame it serves at most one stocked item to a seat that
// waits for one; seats pay what was eaten into the pile.
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "restaurant/items/ItemStock.h"
#include "restaurant/stations/BuildMoney.h"
#include "restaurant/stations/ILock.h"

class CheckUnlock;
class CollectCoins;
class ObjectSpawn;
class PlaceToEat;
class UIPlaceToEat;

class CoinBuild : public Lockable<BuildMoney> {
  public:
    static constexpr float kUnlockDropHeight = 2.f;  // the model falls from here
    static constexpr float kModelHeight = 0.2f;      // and rests here
    static constexpr float kPlayerClearance = 2.f;   // player moved off the table within this
    static constexpr float kEatStep = 0.5f;          // eating time saved per level

    float timeToExit = 20.f;
    int indexFood = 0;
    std::vector<int> listOrder;  // per food type, length level + 1
    int orderWater = 0;
    engine::Ref<engine::GameObject> model;
    engine::Ref<engine::GameObject> placeMoney;
    engine::Ref<engine::GameObject> placeToThief;
    engine::Ref<CheckUnlock> checkUnlock;
    std::vector<engine::Ref<PlaceToEat>> listPlace;
    ItemStock stock;                                      // items on the table, oldest first
    std::vector<engine::Ref<engine::GameObject>> posObj;  // 0 pizzas, 1 sandwiches, 2 cans
    int valueObj = 0;
    std::vector<engine::Ref<engine::GameObject>> listTrans;  // the 9 pile spots
    engine::Vector3 current{0.f};
    engine::Ref<engine::GameObject> posAI;
    engine::Ref<UIPlaceToEat> UI;

    // One serving step.
    void Effect() override;
    // Serving, while unlocked and no fight runs.
    void Update() override;

    // Files `item` in the table's stock and sends it onto its pile.
    void Stock(ObjectSpawn* item, bool isPlayer);
    // Serves at most one stocked item to the first seat that can take it.
    void CheckPos();
    // Where pile coin `index` lies in kMoneyPile (kept in `current`).
    engine::Vector3 SpawnObjectOnComplete(int index);
    // Eating time = the template's eating time less 0.5 s per level above 1.
    void UpgradeTimeToEat(int level);
    // True when a seat has waited longer than timeToExit - time.
    bool CheckTimeCusExit(float time) const;
    // True while a seat is eating.
    bool CheckTut() const;

    // The table's working state back to empty (start of every use).
    void ResetTable();

  protected:
    void ResetUse() override { ResetTable(); }
    UnlockLook Look() const override;
    void JoinActiveList() override;
    void OnStartLocked() override;
    void OnStartUnlocked() override;
    void OnUnlocking() override;
    void OnUnlockShown() override;

  private:
    void ShowSeats(bool show);
    void ResetBubble();
    void Serve(PlaceToEat& seat, ItemKind kind);

    float templateEatTime_ = -1.f;  // timeDelay as the template set it
};
