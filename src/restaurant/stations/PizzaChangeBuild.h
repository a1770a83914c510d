#pragma once
// The pizza-upgrade station: stamps plain pizzas into boxed ones for the
// take-away cars. This file holds its start and unlock; production, the
// worker and the window hook in through Effect.
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/UI.h"
#include "restaurant/items/ItemStock.h"
#include "restaurant/stations/BuildMoney.h"
#include "restaurant/stations/ILock.h"

class CheckUnlock;
class ObjectSpawn;
class StaffPizzaUpgrade;

class PizzaChangeBuild : public Lockable<BuildMoney> {
  public:
    static constexpr const char* kHireAd = "hire_staff_pizza_upgrade";

    int ID = 0;
    int levelUpgrade = 0;
    bool isHaveStaff = false;
    engine::Ref<StaffPizzaUpgrade> staff;
    engine::Ref<engine::GameObject> posAI;
    engine::Ref<engine::GameObject> fakeStaff;
    engine::Ref<engine::GameObject> UIHire;
    engine::Ref<engine::GameObject> Upgrade;
    engine::Ref<engine::GameObject> stampObj;
    engine::Ref<engine::GameObject> posStamp;
    engine::Ref<engine::GameObject> posPizzaUpgrade;
    engine::Ref<engine::GameObject> posPizzaNormal;
    engine::Ref<ObjectSpawn> objectPrefabs;
    ItemStock listPizza;  // the input stack
    std::vector<engine::Ref<ObjectSpawn>> listPizzaUpgrade;
    std::vector<engine::Ref<engine::GameObject>> listTrans;
    std::vector<engine::Ref<engine::GameObject>> listTransMoney;
    int maxObjectOnList = 6;
    engine::Ref<engine::GameObject> maxUI;
    engine::Ref<engine::Image> pBar;
    bool t = false;
    bool isHavePizza = false;
    float timeDelaySpawn = 0.f;
    engine::Vector3 current{0.f};
    float indexMoneyHire = 0.f;
    engine::Ref<engine::GameObject> model;
    engine::Ref<engine::GameObject> closeModel;
    engine::Ref<engine::GameObject> placeMoney;
    engine::Ref<CheckUnlock> checkUnlock;
    engine::Ref<engine::GameObject> UIOrder;
    engine::Ref<engine::Text> textFood;

    // Production, while unlocked.
    void Update() override;

    // A plain pizza landed on the input stack. The stack is re-laid here once
    // production exists.
    void TakeIn(ObjectSpawn* pizza) { listPizza.File(pizza); }
    // Hires the worker: for indexMoneyHire coins, or after a rewarded ad.
    void HireStaff(bool ads);
    // 5 - 0.5 x level seconds per product.
    void UpgradeBuild(int level);
    // The highest machine level, from the upgrade data once it is loaded.
    static int MaxLevelUpgrade();

  protected:
    void ResetUse() override;
    UnlockLook Look() const override;
    void OnStartLocked() override;
    void OnStartUnlocked() override;
    void OnUnlocking() override;

  private:
    void ShowWorker();
    void ShowLevelMarker();
};
