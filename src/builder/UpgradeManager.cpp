/*
 * Turns an upgrade request into a payment check, a stored level and, where live objects depend on
 * it, a call on them. Store-wide kinds go through StepSetting and staff kinds through StepStaff;
 * both ask Pay first and return 0 when refused, which their callers take as nothing to apply.
 * Hiring has its own checks, because a staff member must be found before coins are taken. The
 * lists are reached by pointer, so writing an entry changes DataManager's data directly.
 */
#include "builder/UpgradeManager.h"

#include <algorithm>
#include <string>

#include "builder/DataManager.h"
#include "data/Storage.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "restaurant/characters/Player.h"
#include "restaurant/characters/Staff.h"
#include "restaurant/characters/StaffPizzaUpgrade.h"
#include "restaurant/characters/Wallet.h"
#include "restaurant/flow/GameManager.h"
#include "restaurant/flow/LevelManager.h"
#include "restaurant/stations/BuildObject.h"
#include "restaurant/stations/CoinBuild.h"
#include "restaurant/stations/PizzaChangeBuild.h"

using engine::Log;

// ---- stored settings ----

float UpgradeManager::coinValue() {
    return Wallet::Balance();
}
void UpgradeManager::coinValue(float value) {
    Wallet::Set(value);
}
int UpgradeManager::level_speed_player() {
    return Storage::PlayerSpeed();
}
void UpgradeManager::level_speed_player(int value) {
    Storage::PlayerSpeed(value);
}
int UpgradeManager::level_pizza_player() {
    return Storage::PlayerPizza();
}
void UpgradeManager::level_pizza_player(int value) {
    Storage::PlayerPizza(value);
}
int UpgradeManager::level_price() {
    return Storage::LevelPrice();
}
void UpgradeManager::level_price(int value) {
    Storage::LevelPrice(value);
}
int UpgradeManager::level_pizza_spawn() {
    return Storage::LevelPizzaBuild();
}
void UpgradeManager::level_pizza_spawn(int value) {
    Storage::LevelPizzaBuild(value);
}
int UpgradeManager::level_table_eat() {
    return Storage::LevelTableEat();
}
void UpgradeManager::level_table_eat(int value) {
    Storage::LevelTableEat(value);
}
int UpgradeManager::level_table_exit() {
    return Storage::LevelTableExit();
}
void UpgradeManager::level_table_exit(int value) {
    Storage::LevelTableExit(value);
}

// ---- binding ----

void UpgradeManager::OnCreated() {
    SceneSingleton<UpgradeManager>::OnCreated();
    // A failed load is logged and the manager carries on: ad steps do not read the cost tables.
    if (!engine::Resources::Load(UpgradeData::kAsset, upgradeData))
        Log::Error(
            "UpgradeManager: the upgrade tables could not be read; no paid step is "
            "possible");
}

void UpgradeManager::Start() {
    Bind();
}

// bound_ is set only once DataManager exists, so until then each call that needs the lists tries
// again. The player comes from GameManager independently; a manager that is absent leaves the
// earlier values in place.
void UpgradeManager::Bind() {
    if (DataManager* dm = DataManager::Instance()) {
        speed_staff = &dm->speed_staff;
        pizza_staff = &dm->pizza_staff;
        number_staff = &dm->staffNumber;
        listBuild = &dm->CoinBuilds;
        normals = &dm->allNormalBuild;
        bound_ = true;
    }
    if (GameManager* gm = GameManager::Instance()) player = gm->player;
}

// Null when there is no GameManager, so callers test the result before using it.
LevelManager* UpgradeManager::Store(int store) const {
    GameManager* gm = GameManager::Instance();
    return gm ? gm->LevelAt(store) : nullptr;
}

// The list is named by a member pointer because it must be read after Bind; passing the list
// pointer itself would hand over the null it held before binding. `entry` points into
// DataManager's vector and stays valid only until that vector is resized.
bool UpgradeManager::StoreEntry(std::vector<int>* UpgradeManager::*member, int store,
                                const char* what, int*& entry) {
    if (!bound_) Bind();
    std::vector<int>* list = this->*member;
    if (!list || store < 0 || store >= static_cast<int>(list->size())) {
        Log::Error(std::string("UpgradeManager: store ") + std::to_string(store) +
                   " is not a store (" + what + ")");
        return false;
    }
    entry = &(*list)[store];
    return true;
}

// Unlike StoreEntry this does not log: an unknown store simply reads as level 1. A stored 0 also
// reads as 1, the same level StepStaff charges for.
int UpgradeManager::StaffSpeedLevel(int store) {
    if (!bound_) Bind();
    if (!speed_staff || store < 0 || store >= static_cast<int>(speed_staff->size())) return 1;
    return std::max((*speed_staff)[store], 1);
}

int UpgradeManager::StaffPizzaLevel(int store) {
    if (!bound_) Bind();
    if (!pizza_staff || store < 0 || store >= static_cast<int>(pizza_staff->size())) return 1;
    return std::max((*pizza_staff)[store], 1);
}

// The floor is 0, not 1, because the count also serves as the index of the next hire in
// CheckUpgrade.
int UpgradeManager::StaffHired(int store) {
    if (!bound_) Bind();
    if (!number_staff || store < 0 || store >= static_cast<int>(number_staff->size())) return 0;
    return std::max((*number_staff)[store], 0);
}

// ---- paying ----

float UpgradeManager::CostAt(const std::vector<int>& costs, int index, const char* table) {
    if (index < 0 || index >= static_cast<int>(costs.size())) {
        Log::Error(std::string("UpgradeManager: ") + table + " has no entry " +
                   std::to_string(index));
        // Negative, so that callers can tell a missing entry from a step that costs 0, which they
        // accept.
        return -1.f;
    }
    return static_cast<float>(costs[index]);
}

// With a maximum of 5, level 5 pays costs[4] and moves on to 6, and level 6 is refused. TrySpend
// comes last, so coins go only after the level and the table entry have passed.
bool UpgradeManager::Pay(bool ads, int level, Step step, const char* table) {
    if (ads) return true;
    if (level > step.max) return false;
    const float cost = CostAt(*step.costs, level - 1, table);
    return cost >= 0.f && Wallet::TrySpend(cost);
}

// ---- store-wide kinds ----

int UpgradeManager::StepSetting(bool ads, int (*get)(), void (*set)(int), Step step,
                                const char* table) {
    const int level = get();
    if (!Pay(ads, level, step, table)) return 0;
    set(level + 1);
    // The callers use player and normals as soon as this returns, which may be before Start has
    // bound them.
    if (!bound_) Bind();
    return level + 1;
}

void UpgradeManager::UpgradePlayerSpeed(bool ads) {
    const BaseUpgradeData& d = upgradeData.data;
    // The same name is passed twice: the parameter types select the reading overload for `get` and
    // the writing one for `set`.
    const int level = StepSetting(ads, &level_speed_player, &level_speed_player,
                                  {d.maxLevelSpeed, &d.coinUpSpeed}, "coinUpSpeed");
    if (Player* p = player.get(); p && level) p->UpgradeSpeed(level);
}

void UpgradeManager::UpgradePlayerPizza(bool ads) {
    const BaseUpgradeData& d = upgradeData.data;
    const int level = StepSetting(ads, &level_pizza_player, &level_pizza_player,
                                  {d.maxLevelPizza, &d.coinUpPlayerPizza}, "coinUpPlayerPizza");
    if (Player* p = player.get(); p && level) {
        p->UpgradePizzaHave(level);
        // Runs after UpgradePizzaHave, so the store makes room with the player's new level already
        // applied.
        if (LevelManager* store = p->levelManager.get()) store->MakeRoom();
    }
}

void UpgradeManager::UpgradePrice(bool ads) {
    const BaseUpgradeData& d = upgradeData.data;
    // The result is dropped: no live object is told, and the new price level exists only in
    // storage.
    StepSetting(ads, &level_price, &level_price, {d.maxLevelPrice, &d.coinUpPrice}, "coinUpPrice");
}

void UpgradeManager::UpgradeNormal(bool ads) {
    const BaseUpgradeData& d = upgradeData.data;
    const int level = StepSetting(ads, &level_pizza_spawn, &level_pizza_spawn,
                                  {d.maxLevel, &d.coinUpPizza}, "coinUpPizza");
    // Level 0 means the step was refused; normals is still null when there was no DataManager to
    // bind to.
    if (!level || !normals) return;
    for (auto& station : *normals)
        if (station) station->UpgradeTimeSpawn(level);
}

// ---- staff kinds ----

int UpgradeManager::StepStaff(int store, bool ads, std::vector<int>* UpgradeManager::*list,
                              Step step, const char* table) {
    int* entry = nullptr;
    if (!StoreEntry(list, store, table, entry)) return 0;
    const int level = std::max(*entry, 1);  // a stored level below 1 counts as 1
    if (!Pay(ads, level, step, table)) return 0;
    *entry = level + 1;
    // The new level builds on the clamped one: a stored 0 pays costs[0] as level 1 and becomes 2.
    return level + 1;
}

void UpgradeManager::ApplyToStaff(int store, void (StaffActor::*apply)(int), int level) {
    // A refused step arrives as level 0 and ends here without looking up the store.
    LevelManager* lm = level ? Store(store) : nullptr;
    if (!lm) return;
    // Coin-hired staff, hired or not, and the workers; ad-hired staff get
    // the levels at the next store build.
    for (auto& staff : lm->staffInLevel)
        if (staff) (staff.get()->*apply)(level);
    // These workers are reached through their station, which may have none, so both references are
    // tested.
    for (auto& station : lm->pizzaUpgrades)
        if (station && station->staff) (station->staff.get()->*apply)(level);
}

void UpgradeManager::UpgradeStaffSpeed(int store, bool ads) {
    const BaseUpgradeData& d = upgradeData.data;
    // StepStaff runs as an argument, so payment and storing are finished before any staff member
    // is touched.
    ApplyToStaff(store, &StaffActor::UpgradeSpeed,
                 StepStaff(store, ads, &UpgradeManager::speed_staff,
                           {d.maxLevelSpeedStaff, &d.coinUpSpeedStaff}, "coinUpSpeedStaff"));
}

void UpgradeManager::UpgradeStaffPizza(int store, bool ads) {
    const BaseUpgradeData& d = upgradeData.data;
    const int level = StepStaff(store, ads, &UpgradeManager::pizza_staff,
                                {d.maxlevelStaffPizza, &d.coinUpStaffPizza}, "coinUpStaffPizza");
    ApplyToStaff(store, &StaffActor::UpgradePizza, level);
    // Comes after ApplyToStaff so that the staff already have their new level; a refused step
    // skips the lookup and the call.
    if (LevelManager* lm = level ? Store(store) : nullptr) lm->MakeRoom();
}

// ---- hiring ----

void UpgradeManager::AddStaff(int store, bool ads) {
    int* entry = nullptr;
    if (!StoreEntry(&UpgradeManager::number_staff, store, "coinUpToHire", entry)) return;
    LevelManager* lm = Store(store);
    if (!lm) return;
    // n is both the number hired and the index of the next one: with 2 hired, staffInLevel[2]
    // appears for coinUpToHire[2] coins and the count becomes 3.
    const int n = std::max(*entry, 0);
    // Tested before paying: a hire with no staff member to show is not sold.
    if (n >= static_cast<int>(lm->staffInLevel.size()) || !lm->staffInLevel[n]) {
        Log::Warning("UpgradeManager.AddStaff: store " + std::to_string(store) + " has no staff " +
                     std::to_string(n) + " to hire; nothing happens");
        return;
    }
    // An ad skips the maximum and the cost, but not the test above for a staff member.
    if (!ads) {
        const BaseUpgradeData& d = upgradeData.data;
        if (n >= d.maxStaff) return;
        const float cost = CostAt(d.coinUpToHire, n, "coinUpToHire");
        if (cost < 0.f || !Wallet::TrySpend(cost)) return;
    }
    lm->staffInLevel[n]->gameObject().SetActive(true);
    *entry = n + 1;
    // The store keeps its own count beside DataManager's entry, and CheckStatusStaff and
    // CheckUpgrade read this one, so both must rise together.
    ++lm->numberStaff;
}

// Ad hires are counted in a list of their own that no bound member points to, so the range check
// is done here instead of in StoreEntry. The only limit is the number of members in staffAds.
void UpgradeManager::AddStaffAds(int store) {
    if (!bound_) Bind();
    DataManager* dm = DataManager::Instance();
    LevelManager* lm = Store(store);
    if (!dm || !lm) return;
    if (store < 0 || store >= static_cast<int>(dm->staffNumberAds.size())) {
        Log::Error("UpgradeManager: store " + std::to_string(store) +
                   " has no ad-hired staff count entry");
        return;
    }
    int* entry = &dm->staffNumberAds[store];
    const int n = std::max(*entry, 0);
    if (n >= static_cast<int>(lm->staffAds.size()) || !lm->staffAds[n]) {
        Log::Warning("UpgradeManager.AddStaffAds: store " + std::to_string(store) +
                     " has no ad-hired staff " + std::to_string(n) + "; nothing happens");
        return;
    }
    lm->staffAds[n]->gameObject().SetActive(true);
    *entry = n + 1;
    ++lm->numberStaffAds;
}

// Allows a hire from two active tables on, while there is less than one hire for every two tables:
// 5 tables with 2 hired pass (4 < 5), 4 tables with 2 hired do not (4 < 4). Coin and ad hires
// count alike. An unknown store counts as having no tables and is refused.
bool UpgradeManager::CheckStatusStaff(int store, std::function<void()> refuse) {
    LevelManager* lm = Store(store);
    const int tables = lm ? static_cast<int>(lm->coinBuildsActive.size()) : 0;
    const int hired = lm ? lm->numberStaff + lm->numberStaffAds : 0;
    if (tables >= 2 && (hired == 0 || 2 * hired < tables)) return true;
    if (refuse) refuse();
    return false;
}

// ---- the notification dot ----

bool UpgradeManager::CheckUpgrade(int store) {
    const BaseUpgradeData& d = upgradeData.data;
    const float coins = coinValue();
    // Strictly more coins than a step that is not the last one.
    auto affordable = [coins](int level, int max, const std::vector<int>& costs) {
        // The index is tested before the lookup, so a table that is too short reads as not
        // affordable, without the error CostAt would log.
        const int index = level - 1;
        return level < max && index >= 0 && index < static_cast<int>(costs.size()) &&
               coins > static_cast<float>(costs[index]);
    };
    if (affordable(level_pizza_player(), d.maxLevelPizza, d.coinUpPlayerPizza)) return true;
    if (affordable(level_speed_player(), d.maxLevelSpeed, d.coinUpSpeed)) return true;
    if (affordable(level_price(), d.maxLevelPrice, d.coinUpPrice)) return true;
    LevelManager* lm = Store(store);
    // StaffHired never returns a negative number, so only the upper end of coinUpToHire needs
    // testing below.
    const int hired = StaffHired(store);
    if (lm && lm->numberStaff < d.maxStaff && hired < static_cast<int>(d.coinUpToHire.size()) &&
        coins > static_cast<float>(d.coinUpToHire[hired]))
        return true;
    if (affordable(StaffPizzaLevel(store), d.maxlevelStaffPizza, d.coinUpStaffPizza)) return true;
    return affordable(StaffSpeedLevel(store), d.maxLevelSpeedStaff, d.coinUpSpeedStaff);
}

// ---- tables ----

void UpgradeManager::UpgradeTables(int (*get)(), void (*set)(int)) {
    // The raised level is stored before the lists are looked at, so it is kept even when there are
    // no tables to tell.
    const int level = get() + 1;
    set(level);
    if (!bound_) Bind();
    if (!listBuild) return;
    // Both table kinds set the eating time, each with its own level.
    for (auto& table : *listBuild)
        if (table) table->UpgradeTimeToEat(level);
}

void UpgradeManager::UpgradeBuildCoinEat() {
    UpgradeTables(&level_table_eat, &level_table_eat);
}

void UpgradeManager::UpgradeBuildCoinExit() {
    UpgradeTables(&level_table_exit, &level_table_exit);
}
