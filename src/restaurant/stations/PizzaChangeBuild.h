#pragma once
// The pizza-upgrade station: stamps plain pizzas from its input stack into
// boxed ones on its output stack, at a speed set by its machine level; the
// take-away window hands them to cars and pays into its money pile.
#include <vector>

#include "data/UpgradeData.h"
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
    static constexpr float kBaseTime = 5.f;     // seconds per product at level 0
    static constexpr float kLevelStep = 0.5f;   // taken off per level
    static constexpr float kMoveTime = 0.75f;   // to the stamp, and the box's flight
    static constexpr float kStampDown = 1.25f;  // the stamp's local height, down
    static constexpr float kStampUp = 2.15f;    // and back up
    static constexpr float kInputLayer = 0.08f;
    static constexpr float kOutputJitter = 0.03f;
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
    ItemStock listPizza;  // the input stack, oldest first
    std::vector<engine::Ref<ObjectSpawn>> listPizzaUpgrade;  // the output stack, oldest first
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

    // One production step, each frame while unlocked.
    void Effect() override;
    void Update() override;

    // A plain pizza landed on the input stack.
    void TakeIn(ObjectSpawn* pizza);
    // 5 - 0.5 x level seconds per product.
    void UpgradeBuild(int level);
    static float ProductionTime(int level);
    void UpdateUI(int count);
    // The money-pile slot of coin number v.
    engine::Vector3 SpawnObjectOnCompleteMoney(int v);
    // Hires the worker for coins (refused when they do not cover the price)
    // or for a rewarded ad.
    void HireStaff(bool ads);

    // Machine levels: the top level and the cost of the step from `level`
    // (negative when there is none).
    int MaxLevelUpgrade() const { return levels_.maxLevelPizzaUpgrade; }
    int LevelCost(int level) const;
    bool CanLevelUp() const { return levelUpgrade < MaxLevelUpgrade(); }
    // Buys the next machine level when the coins cover it; false otherwise.
    bool BuyLevel();

  protected:
    void ResetUse() override;
    UnlockLook Look() const override;
    void OnStartLocked() override;
    void OnStartUnlocked() override;
    void OnUnlocking() override;

  private:
    void LoadLevels();
    void ShowWorker();
    void ShowLevelMarker();
    void LayInput();
    void StartStamping();
    void MakeUpgrade();
    void Hired();

    BaseUpgradeData levels_;
    // The table is read once; a store switch builds the machine again.
    bool levelsLoaded_ = false;
};
