// The builder side of DataManager: a store's record becomes live stations.
#include <algorithm>
#include <string>
#include <unordered_set>

#include "builder/DataManager.h"
#include "data/Storage.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "restaurant/characters/Staff.h"
#include "restaurant/characters/StaffPizzaUpgrade.h"
#include "restaurant/flow/GameManager.h"
#include "restaurant/flow/LevelManager.h"
#include "restaurant/stations/BaseBuild.h"
#include "restaurant/stations/BuildUnitPoolContainer.h"
#include "restaurant/stations/CoinBuild.h"
#include "restaurant/stations/MoneyBuild.h"
#include "restaurant/stations/NormalBuild.h"
#include "restaurant/stations/PizzaChangeBuild.h"
#include "restaurant/stations/WaterBuild.h"

using engine::Log;

namespace {

// Appends `item` unless `filed` (the identities already in `list`) has it; a
// set, so that large stores do not build in quadratic time.
template <class T>
void AddOnce(std::vector<engine::Ref<T>>& list, std::unordered_set<int>& filed, T* item) {
    if (filed.insert(item->GetInstanceID()).second) list.emplace_back(item);
}

std::string Describe(int level, std::size_t entry) {
    return "store " + std::to_string(level) + " station " + std::to_string(entry);
}

}  // namespace

BaseBuild* DataManager::Spawn(const BaseBuildData& data) {
    const int type = static_cast<int>(data.type);
    if (!IsValidBuildType(type) || type >= static_cast<int>(builds.size()) || !builds[type]) {
        Log::Error("DataManager.Spawn: no station template for kind " + std::to_string(type));
        return nullptr;
    }
    BuildUnitPoolContainer* registry = BuildUnitPoolContainer::Instance();
    if (!registry) {
        Log::Error("DataManager.Spawn: there is no station registry");
        return nullptr;
    }
    Build = builds[type];
    return registry->Spawn(Build.get(), data.pos, data.rot);
}

void DataManager::init(int level) {
    if (level < 0 || level >= static_cast<int>(gameSave.dataSave.size())) {
        Log::Error("DataManager.init: there is no record for store " + std::to_string(level));
        return;
    }
    // A copy: a station's start may save, which replaces the live record.
    const TestData record = gameSave.dataSave[level];
    Init(record, record.buildDatas, level);
    SaveData();
}

void DataManager::LoadLevelInGame(int level) {
    if (level < 0 || level >= static_cast<int>(gameSave.dataSave.size())) {
        Log::Error("DataManager.LoadLevelInGame: there is no record for store " +
                   std::to_string(level));
        return;
    }
    SaveData();
    Storage::CurrentLevel(level);
    const TestData record = gameSave.dataSave[level];
    Init(record, record.buildDatas, level);
}

void DataManager::NextLevel() {
    LoadLevelInGame(Storage::CurrentLevel() + 1);
}

void DataManager::PreviousLevel() {
    LoadLevelInGame(Storage::CurrentLevel() - 1);
}

void DataManager::DisableBuild() {
    for (auto& station : buildsToSave)
        if (station) station->gameObject().SetActive(false);
}

void DataManager::Init(const TestData& dataBuild, const std::vector<BaseBuildData>& data,
                       int level) {
    buildsToSave.clear();
    saveIndex_.clear();
    builtLevel_ = -1;

    GameManager* gm = GameManager::Instance();
    LevelManager* lm = gm ? gm->LevelAt(level) : nullptr;
    if (!lm || level < 0) {
        Log::Error("DataManager.Init: store " + std::to_string(level) + " has no controller");
        return;
    }
    lm->MergeDataTest(dataBuild);

    if (level >= static_cast<int>(speed_staff.size())) {
        speed_staff.resize(level + 1, 1);
        pizza_staff.resize(level + 1, 1);
    }
    if (level >= static_cast<int>(staffNumber.size())) staffNumber.resize(level + 1, 0);
    if (level >= static_cast<int>(staffNumberAds.size())) staffNumberAds.resize(level + 1, 0);
    speed_staff[level] = std::max(dataBuild.level_staff_speed, 1);
    pizza_staff[level] = std::max(dataBuild.level_staff_pizza, 1);
    staffNumber[level] = lm->numberStaff;
    staffNumberAds[level] = lm->numberStaffAds;
    ShowStaff(*lm, speed_staff[level], pizza_staff[level]);

    builtLevel_ = level;
    const int groups = static_cast<int>(lm->builds.size());
    std::unordered_set<int> built;
    for (std::size_t i = 0; i < data.size(); ++i) {
        const BaseBuildData& entry = data[i];
        if (!IsValidBuildType(entry.type)) {
            Log::Warning("DataManager: " + Describe(level, i) + " has kind " +
                         std::to_string(static_cast<int>(entry.type)) + "; skipped");
            continue;
        }
        if (entry.IDUnlock < 0 || entry.IDUnlock >= groups) {
            Log::Warning("DataManager: " + Describe(level, i) + " is in unlock group " +
                         std::to_string(entry.IDUnlock) + " of " + std::to_string(groups) +
                         "; skipped");
            continue;
        }
        BaseBuild* station = Spawn(entry);
        if (!station) continue;
        if (built.insert(station->GetInstanceID()).second) {
            buildsToSave.emplace_back(station);
            saveIndex_.push_back(i);
        } else {
            // A recycling pool took back a station hidden earlier in this build.
            Log::Error("DataManager: " + Describe(level, i) +
                       " was given a station already built for this store; its pool must not "
                       "recycle");
        }
        BuildStation(*station, entry, dataBuild, *lm, level);
    }
}

void DataManager::ShowStaff(LevelManager& lm, int speedLevel, int pizzaLevel) {
    // Stored counts above the lists are kept; only the lists' members exist.
    auto show = [](std::vector<engine::Ref<Staff>>& staff, int hired) {
        for (int i = 0; i < std::min(hired, static_cast<int>(staff.size())); ++i)
            if (staff[i]) staff[i]->gameObject().SetActive(true);
    };
    show(lm.staffInLevel, lm.numberStaff);
    show(lm.staffAds, lm.numberStaffAds);
    for (auto* list : {&lm.staffInLevel, &lm.staffAds})
        for (auto& staff : *list)
            if (staff) staff->ApplyLevels(speedLevel, pizzaLevel);
}

void DataManager::BuildStation(BaseBuild& station, const BaseBuildData& entry,
                               const TestData& record, LevelManager& lm, int level) {
    station.level = record.LevelSpawn;
    station.IDUnlock = entry.IDUnlock;
    station.isKey = entry.isKey;
    station.unlockAds = entry.unlockAds;
    station.coinUnlock = entry.coinUnlock;
    station.isLock = entry.isLock;
    // The coin generator has no pad: whatever an older record says, it is
    // open and asks for nothing.
    if (dynamic_cast<MoneyBuild*>(&station) && (station.isLock || station.coinUnlock != 0.f)) {
        Log::Info("DataManager: store " + std::to_string(level) + " coin generator '" +
                  station.gameObject().name() +
                  "' has no lock; its stored lock and price left are dropped");
        station.isLock = false;
        station.coinUnlock = 0.f;
    }
    if (!station.isLock)
        if (GameManager* gm = GameManager::Instance()) ++gm->buildUnlock;
    station.defaultCoin = entry.defaultCoin;

    station.levelManager = &lm;
    lm.builds[entry.IDUnlock].emplace_back(&station);

    // The tutorial stations are handed to the tutorials here once they exist.
    if (auto* food = dynamic_cast<NormalBuild*>(&station)) {
        food->UpgradeTimeSpawn(Storage::LevelPizzaBuild());
        AddOnce<BuildObject>(allNormalBuild, filedFood_, food);
    }
    if (auto* table = dynamic_cast<CoinBuild*>(&station)) {
        AddOnce(CoinBuilds, filedTables_, table);
        table->UpgradeTimeToEat(Storage::LevelTableEat());
    }
    if (auto* upgrade = dynamic_cast<PizzaChangeBuild*>(&station)) {
        upgrade->ID = static_cast<int>(lm.pizzaUpgrades.size());
        lm.pizzaUpgrades.emplace_back(upgrade);
        if (StaffPizzaUpgrade* worker = upgrade->staff.get())
            worker->ApplyLevels(speed_staff[level], pizza_staff[level]);
        upgrade->isHaveStaff = entry.isHaveStaffPizzaUpgrade;
        upgrade->levelUpgrade = entry.levelPizzaUpgrade;
    }

    station.StartInGame();
    station.gameObject().SetActive(false);
}
