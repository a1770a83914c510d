/*
 * Turns a store's layout asset into live stations and copies their progress back into it. Start
 * sizes the per-store lists from the GameManager's assets and has to run first, because AssetOf
 * refuses a level that buildUnit has no slot for. init then spawns the stations and files them
 * with the store's LevelManager, and SaveData later matches them to the asset's entries by index.
 */
#include "builder/BuildManager.h"

#include <algorithm>
#include <string>

#include "data/Storage.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "restaurant/flow/GameManager.h"
#include "restaurant/flow/LevelManager.h"
#include "restaurant/stations/BaseBuild.h"
#include "restaurant/stations/BuildUnitPoolContainer.h"
#include "restaurant/stations/CoinBuild.h"
#include "restaurant/stations/NormalBuild.h"

using engine::Log;

int BuildManager::level_table_eat() {
    return Storage::LevelTableEat();
}
void BuildManager::level_table_eat(int value) {
    Storage::LevelTableEat(value);
}
int BuildManager::level_table_exit() {
    return Storage::LevelTableExit();
}
void BuildManager::level_table_exit(int value) {
    Storage::LevelTableExit(value);
}
int BuildManager::level_pizza_spawn() {
    return Storage::LevelPizzaBuild();
}
void BuildManager::level_pizza_spawn(int value) {
    Storage::LevelPizzaBuild(value);
}

void BuildManager::Start() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    maxLevel = static_cast<int>(gm->baseBuildsData.size());
    staffNumber.assign(maxLevel, 0);
    buildUnit.assign(maxLevel, {});
    speed_staff.assign(maxLevel, 1);
    pizza_staff.assign(maxLevel, 1);
}

// Points into the GameManager's own vector, so writes through it change the asset itself, and the
// pointer holds only until baseBuildsData is resized. With three assets the valid levels are 0 to
// 2; level 3 is logged and gives null.
BuildData* BuildManager::AssetOf(int level) {
    GameManager* gm = GameManager::Instance();
    if (!gm || level < 0 || level >= static_cast<int>(gm->baseBuildsData.size()) ||
        level >= static_cast<int>(buildUnit.size())) {
        Log::Error("BuildManager: there is no layout asset for store " + std::to_string(level));
        return nullptr;
    }
    return &gm->baseBuildsData[level];
}

BaseBuild* BuildManager::Spawn(const BaseBuildData& data) {
    const int type = static_cast<int>(data.type);
    // The kind comes from asset data and is used as an index, so it is held to both kKinds and the
    // templates really present.
    if (type < 0 || type >= kKinds || type >= static_cast<int>(builds.size()) || !builds[type]) {
        Log::Warning("BuildManager.Spawn: no template for kind " + std::to_string(type));
        return nullptr;
    }
    BuildUnitPoolContainer* registry = BuildUnitPoolContainer::Instance();
    if (!registry) return nullptr;
    Build = builds[type];
    return registry->Spawn(Build.get(), data.pos, data.rot);
}

void BuildManager::init(int level) {
    BuildData* asset = AssetOf(level);
    // A non-null asset means AssetOf found a GameManager, so Instance() needs no second check
    // here.
    LevelManager* lm = asset ? GameManager::Instance()->LevelAt(level) : nullptr;
    if (!lm) return;
    lm->MergeData(*asset);
    // Staff levels start at 1, so an asset that holds 0 still gives 1.
    speed_staff[level] = std::max(asset->level_staff_speed, 1);
    pizza_staff[level] = std::max(asset->level_staff_pizza, 1);
    staffNumber[level] = asset->numberStaff;
    buildUnit[level].clear();
    // buildUnit stays parallel to the asset's list (empty where skipped) so
    // that SaveData writes each station into its own entry.
    for (const BuildData::Build& entry : asset->Builds) {
        const BaseBuildData& d = entry.buildData;
        BaseBuild* station = nullptr;
        if (d.IDUnlock < 0 || d.IDUnlock >= static_cast<int>(lm->builds.size()))
            Log::Warning("BuildManager: a station of store " + std::to_string(level) +
                         " is in unlock group " + std::to_string(d.IDUnlock) + "; skipped");
        else
            station = Spawn(d);
        buildUnit[level].emplace_back(station);
        if (!station) continue;
        station->level = asset->LevelSpawn;
        station->IDUnlock = d.IDUnlock;
        station->isKey = d.isKey;
        station->unlockAds = d.unlockAds;
        station->coinUnlock = d.coinUnlock;
        station->isLock = d.isLock;
        station->defaultCoin = d.defaultCoin;
        station->levelManager = lm;
        lm->builds[d.IDUnlock].emplace_back(station);
        if (auto* food = dynamic_cast<NormalBuild*>(station)) {
            food->UpgradeTimeSpawn(level_pizza_spawn());
            // The list spans all stores, and a station already on it is not added again.
            if (std::none_of(allNormalBuild.begin(), allNormalBuild.end(),
                             [food](const auto& r) { return r == food; }))
                allNormalBuild.emplace_back(food);
        }
        if (auto* table = dynamic_cast<CoinBuild*>(station))
            if (std::none_of(CoinBuilds.begin(), CoinBuilds.end(),
                             [table](const auto& r) { return r == table; }))
                CoinBuilds.emplace_back(table);
        // Runs once the station's fields, its levelManager and its unlock group are set, so that
        // it can rely on them. The station is left inactive afterwards.
        station->StartInGame();
        station->gameObject().SetActive(false);
    }
}

void BuildManager::SaveData(int level) {
    BuildData* asset = AssetOf(level);
    if (!asset) return;
    if (LevelManager* lm = GameManager::Instance()->LevelAt(level)) lm->SaveData(*asset);
    const auto& stations = buildUnit[level];
    // Entry i of the asset belongs to station i. If the second of three entries was skipped, the
    // list holds a station, an empty reference and a station, so the third still saves to index 2
    // and the second keeps its asset values. Before init has run the list is empty and no entry is
    // touched.
    for (std::size_t i = 0; i < stations.size() && i < asset->Builds.size(); ++i) {
        if (!stations[i]) continue;
        asset->Builds[i].buildData.isLock = stations[i]->isLock;
        asset->Builds[i].buildData.coinUnlock = stations[i]->coinUnlock;
    }
}
