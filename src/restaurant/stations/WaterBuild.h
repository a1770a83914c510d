#pragma once
// The drinks station: makes cans into its output stack. This file holds the
// station's start and unlock; production comes through Effect.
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
    void UnLock() override;
    // Production, while unlocked.
    void Update() override;

    void ResetStation();
};
