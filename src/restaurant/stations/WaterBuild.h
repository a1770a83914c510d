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

    engine::Ref<engine::GameObject> closeModel;
    engine::Ref<engine::Image> wBar;

    WaterBuild() {
        type = WATER;
        maxObjectOnList = 6;
    }

    // One production step.
    void Effect() override;
    // Production, while unlocked.
    void Update() override;

    void UpgradeTimeSpawn(int level) override;

    void ResetStation();

  protected:
    void ResetUse() override { ResetStation(); }
    UnlockLook Look() const override;
    PileLayout StackLayout() const override { return {kStackSpots, 0.f}; }
    void JoinActiveList() override;
};
