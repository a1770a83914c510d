#pragma once
// Stations that produce items into an output stack.
#include <vector>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "restaurant/items/PileLayout.h"
#include "restaurant/stations/BaseBuild.h"

class ObjectSpawn;

class BuildObject : public BaseBuild {
  public:
    int valueObject = 0;                                 // items in the output stack
    std::vector<engine::Ref<engine::GameObject>> posAI;  // where staff stand to fetch

    // The production-level hook; the food and drinks stations override it.
    virtual void UpgradeTimeSpawn(int /*level*/) {}
    // The output stack, bottom first, that the pickup zone takes from.
    virtual std::vector<engine::Ref<ObjectSpawn>>* Stack() { return nullptr; }

  protected:
    // Where stack item `index` stands in `layout` on `spots` (on the station
    // itself without spots, said once).
    engine::Vector3 StackSpot(const std::vector<engine::Ref<engine::GameObject>>& spots, int index,
                              const PileLayout& layout);
    // An item of `prefab` from the pool at `at`, or null (logged once).
    ObjectSpawn* MakeStackItem(const engine::Ref<ObjectSpawn>& prefab, const engine::Vector3& at);

  private:
    bool warnedNoSpots_ = false;
    bool warnedNoItem_ = false;
};
