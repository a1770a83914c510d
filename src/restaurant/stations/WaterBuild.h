#pragma once
// The drinks station: makes cans into its output stack, up to its capacity;
// a full stack stops the count-down where it stands.
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/UI.h"
#include "restaurant/stations/BuildObject.h"
#include "restaurant/stations/ILock.h"
#include "restaurant/stations/NormalBuild.h"

class CheckUnlock;
class ObjectSpawn;

class WaterBuild : public Lockable<BuildObject> {
  public:
    static constexpr int kStackSpots = 6;
    // The drinks production rule: 10 s less 1 s per level above 1. Nothing
    // applies it: drinks stations keep their configured time.
    static constexpr float kLevelOneTime = 10.f;

    engine::Ref<ObjectSpawn> objectPrefabs;
    BuildFood type = WATER;
    std::vector<engine::Ref<ObjectSpawn>> listSpawn;
    std::vector<engine::Ref<engine::GameObject>> listTrans;  // 6 stack spots
    bool t = false;
    engine::Vector3 current{0.f};
    float timeDelaySpawn = 0.f;
    engine::Ref<engine::GameObject> maxUI;
    engine::Ref<engine::GameObject> model;
    engine::Ref<engine::GameObject> closeModel;
    int maxObjectOnList = 6;
    engine::Ref<CheckUnlock> checkUnlock;
    engine::Ref<engine::Image> wBar;

    void StartInGame() override;
    // One production step.
    void Effect() override;
    // Production, while unlocked.
    void Update() override;

    // Adds one can on top of the stack.
    void SpawnObject();
    // Where stack item `index` stands (kept in `current`).
    engine::Vector3 SpawnObjectOnComplete(int index);
    void UpgradeTimeSpawn(int level) override;
    std::vector<engine::Ref<ObjectSpawn>>* Stack() override { return &listSpawn; }

    void ResetStation();

  protected:
    UnlockLook Look() const override;
    void JoinActiveList() override;
};
