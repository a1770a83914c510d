#pragma once
// Applies every upgrade bought with coins or earned with a rewarded ad, and
// hires staff. It keeps no state of its own: the store-wide levels and the
// coins are stored settings, the per-store staff levels and hire counts are
// DataManager's lists, bound here at the first frame (or at the first call
// that needs them, whichever comes first).
//
// A paid step from level L costs entry L - 1 of its table and is possible up
// to L = maximum; an ad step tests nothing. CheckUpgrade (the notification
// dot) compares strictly, so it stays off for the last step and for a
// balance exactly equal to the cost.
#include <functional>
#include <vector>

#include "data/UpgradeData.h"
#include "engine/Object.h"
#include "framework/SceneSingleton.h"

class BuildObject;
class CoinBuild;
class LevelManager;
class Player;
class StaffActor;

class UpgradeManager : public SceneSingleton<UpgradeManager> {
  public:

    // Bound to DataManager's lists (the very lists, not copies).
    std::vector<int>* speed_staff = nullptr;
    std::vector<int>* pizza_staff = nullptr;
    std::vector<int>* number_staff = nullptr;
    std::vector<engine::Ref<CoinBuild>>* listBuild = nullptr;
    std::vector<engine::Ref<BuildObject>>* normals = nullptr;
    engine::Ref<Player> player;
    UpgradeData upgradeData;  // editor; loaded from the asset at creation

    // ---- stored settings ----
    static float coinValue();
    static void coinValue(float value);
    static float coins_player() { return coinValue(); }
    static void coins_player(float value) { coinValue(value); }
    static int level_speed_player();
    static void level_speed_player(int value);
    static int level_pizza_player();
    static void level_pizza_player(int value);
    static int level_price();
    static void level_price(int value);
    static int level_pizza_spawn();
    static void level_pizza_spawn(int value);
    static int level_table_eat();
    static void level_table_eat(int value);
    static int level_table_exit();
    static void level_table_exit(int value);

    void OnCreated() override;
    void Start() override;
    // Binds the lists of DataManager and the player; repeated calls rebind.
    void Bind();

    void UpgradePlayerSpeed(bool ads);
    void UpgradePlayerPizza(bool ads);
    void UpgradePrice(bool ads);
    void UpgradeNormal(bool ads);
    void UpgradeStaffSpeed(int store, bool ads);
    void UpgradeStaffPizza(int store, bool ads);
    void AddStaff(int store, bool ads);
    void AddStaffAds(int store);
    // The hire gate: true when allowed; otherwise runs `refuse` (if given).
    bool CheckStatusStaff(int store, std::function<void()> refuse);
    bool CheckUpgrade(int store);
    void UpgradeBuildCoinEat();
    void UpgradeBuildCoinExit();

    // The store's staff levels (at least 1) and coin-hire count; 1, 1 and 0
    // for a store the lists do not hold.
    int StaffSpeedLevel(int store);
    int StaffPizzaLevel(int store);
    int StaffHired(int store);

  private:
    struct Step {
        int max;
        const std::vector<int>* costs;
    };
    // Entry `index` of `costs`, or -1 (logged) when the table has none.
    static float CostAt(const std::vector<int>& costs, int index, const char* table);
    // Whether a step of level `level` may be taken; pays for it when paid.
    bool Pay(bool ads, int level, Step step, const char* table);
    // True (and the entry) when `store` indexes `list`; logs otherwise.
    bool StoreEntry(std::vector<int>* UpgradeManager::*list, int store, const char* what,
                    int*& entry);
    LevelManager* Store(int store) const;
    // One step of a store-wide kind, or of a staff kind of `store`: the new
    // level, 0 when nothing happened.
    int StepSetting(bool ads, int (*get)(), void (*set)(int), Step step, const char* table);
    // One step of a table kind: no cost, no maximum.
    void UpgradeTables(int (*get)(), void (*set)(int));
    // `apply` with `level` on the store's staff and workers; nothing for level 0.
    void ApplyToStaff(int store, void (StaffActor::*apply)(int), int level);
    int StepStaff(int store, bool ads, std::vector<int>* UpgradeManager::*list, Step step,
                  const char* table);
    bool bound_ = false;
};
