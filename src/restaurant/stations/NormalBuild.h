#pragma once
// A food station: makes one item at a time into its output stack, up to its
// capacity; a full stack stops the count-down where it stands.
#include <vector>

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/UI.h"
#include "restaurant/items/ItemStock.h"
#include "restaurant/stations/BuildObject.h"
#include "restaurant/stations/ILock.h"

class CheckUnlock;
class ObjectSpawn;

class NormalBuild : public Lockable<BuildObject> {
  public:
    static constexpr float kUnlockDropHeight = 2.f;
    static constexpr float kModelHeight = -0.1f;
    static constexpr float kProductionTime = 2.5f;  // whatever the production level
    static constexpr float kStackJitter = 0.03f;
    static constexpr int kStackSpots = 3;

    engine::Ref<engine::Image> pBar;
    engine::Ref<engine::GameObject> pFade;
    engine::Ref<engine::GameObject> fakeModel;
    engine::Ref<engine::Animator> animator;

    // One production step.
    void Effect() override;
    // Production, while unlocked.
    void Update() override;

    void UpgradeTimeSpawn(int level) override;
    // The next item is due `time` seconds from now, with a visible fill.
    void Tutorial(float time);

    // The output stack back to empty (start of every use).
    void ResetStation();

  protected:
    void ResetUse() override { ResetStation(); }
    UnlockLook Look() const override;
    PileLayout StackLayout() const override { return {kStackSpots, 0.f, kStackJitter}; }
    void JoinActiveList() override;

  private:
    // The fade mesh's alpha to 1 over `time`, then back to 0 at once.
    void FadeIn(float time);
};
