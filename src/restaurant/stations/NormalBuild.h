#pragma once
// A food station: makes one item at a time into its output stack. This file
// holds the station's start and unlock; production comes through Effect.
#include <vector>

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/UI.h"
#include "restaurant/stations/BuildObject.h"
#include "restaurant/stations/ILock.h"

class CheckUnlock;
class ObjectSpawn;

// The food type of a station.
enum BuildFood : int { PIZZA = 0, SANDWICH = 1, HAMBURGER = 2, WATER = 3, DONUT = 4 };

class NormalBuild : public Lockable<BuildObject> {
  public:
    static constexpr float kUnlockDropHeight = 2.f;
    static constexpr float kModelHeight = -0.1f;

    engine::Ref<ObjectSpawn> objectPrefabs;
    BuildFood type = PIZZA;
    std::vector<engine::Ref<ObjectSpawn>> listSpawn;  // bottom first
    std::vector<engine::Ref<engine::GameObject>> listTrans;
    engine::Vector3 current{0.f};
    engine::Ref<engine::GameObject> maxUI;
    bool t = false;
    float timeDelaySpawn = 0.f;
    engine::Ref<engine::Image> pBar;
    engine::Ref<engine::GameObject> pFade;
    engine::Ref<engine::GameObject> model;
    engine::Ref<engine::GameObject> fakeModel;
    int maxObjectOnList = 9;
    engine::Ref<CheckUnlock> checkUnlock;
    engine::Ref<engine::Animator> animator;

    void StartInGame() override;
    void UnLock() override;
    // Production, while unlocked.
    void Update() override;

    // The output stack back to empty (start of every use).
    void ResetStation();

  private:
    void JoinActiveList();
};
