#pragma once
// Stations that produce items into an output stack (the food and drinks
// stations): the stack, its spots and capacity, the production count-down
// and the looks a lockable producer has.
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "restaurant/items/ItemStock.h"
#include "restaurant/items/PileLayout.h"
#include "restaurant/stations/BaseBuild.h"

class CheckUnlock;
class ObjectSpawn;

class BuildObject : public BaseBuild {
  public:
    int valueObject = 0;                                 // items in the output stack
    std::vector<engine::Ref<engine::GameObject>> posAI;  // where staff stand to fetch
    engine::Ref<ObjectSpawn> objectPrefabs;
    BuildFood type = PIZZA;
    std::vector<engine::Ref<ObjectSpawn>> listSpawn;         // the output stack, bottom first
    std::vector<engine::Ref<engine::GameObject>> listTrans;  // its spots
    engine::Vector3 current{0.f};
    engine::Ref<engine::GameObject> maxUI;  // shown while the stack is full
    bool t = false;                         // an item is due
    float timeDelaySpawn = 0.f;             // count-down to the next item
    engine::Ref<engine::GameObject> model;
    int maxObjectOnList = 9;
    engine::Ref<CheckUnlock> checkUnlock;

    // The production-level hook; the food and drinks stations override it.
    virtual void UpgradeTimeSpawn(int /*level*/) {}
    // The output stack, bottom first, that the pickup zone takes from.
    std::vector<engine::Ref<ObjectSpawn>>* Stack() { return &listSpawn; }

    // Adds one item on top of the stack.
    void SpawnObject();
    // Where stack item `index` stands (kept in `current`): the kind's layout,
    // one item's height per layer.
    engine::Vector3 SpawnObjectOnComplete(int index);

  protected:
    // The spots per layer and the jitter of the kind's stack.
    virtual PileLayout StackLayout() const = 0;

  private:
    bool warnedNoSpots_ = false;
    bool warnedNoItem_ = false;
};
