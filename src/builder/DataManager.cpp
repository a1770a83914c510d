// The save side of DataManager: load, fresh start, extension, rebuild and write.
#include "builder/DataManager.h"

#include <string>

#include "data/Storage.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Time.h"
#include "restaurant/flow/GameManager.h"
#include "restaurant/flow/LevelManager.h"
#include "restaurant/stations/BaseBuild.h"
#include "restaurant/stations/PizzaChangeBuild.h"

using engine::Log;
using engine::Prefs;

namespace {

// Whether the stored document holds at least one record; an unreadable one
// counts as holding records, so it is never overwritten by an empty one.
bool StoredHasRecords() {
    if (!Prefs::HasKey(DataManager::kSaveKey)) return false;
    const std::string text = Prefs::GetString(DataManager::kSaveKey);
    auto j = nlohmann::ordered_json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return true;
    auto it = j.find("dataSave");
    return it != j.end() && it->is_array() && !it->empty();
}

}  // namespace

void DataManager::OnCreated() {
    SceneSingleton::OnCreated();
    if (Instance() != this) {
        // A second builder would load and write the same document again.
        Log::Warning("DataManager on '" + name() +
                     "' is not the scene's DataManager; it stays idle");
        return;
    }
    LoadData();
    SizeStoreLists();
}

void DataManager::SizeStoreLists() {
    maxLevel = static_cast<int>(gameSave.dataSave.size());
    staffNumber.clear();
    speed_staff.assign(maxLevel, 1);
    pizza_staff.assign(maxLevel, 1);
    for (int i = 0; i < maxLevel; ++i) {
        staffNumber.push_back(0);
        staffNumberAds.push_back(0);
    }
}

void DataManager::LoadData() {
    if (isLoaded) return;

    bool unreadable = false;
    if (Prefs::HasKey(kSaveKey)) {
        const std::string text = Prefs::GetString(kSaveKey);
        GameSave parsed;
        if (engine::FromJson(text, parsed, "GameSave")) {
            gameSave = std::move(parsed);
        } else {
            unreadable = true;
            gameSave = GameSave{};
            if (Prefs::SetString(kUnreadableKey, text)) {
                Log::Error("GameSave: the stored document cannot be read; it is kept under \"" +
                           std::string(kUnreadableKey) +
                           "\" and the stores start from their defaults");
            } else {
                keepStored_ = true;
                Log::Error(
                    "GameSave: the stored document cannot be read nor kept aside; it is "
                    "left in place and nothing is saved in this run");
            }
        }
    }

    const bool tutorialUnfinished = Storage::Tutorial() && Storage::CurrentTut() == 0;
    if (gameSave.dataSave.empty() || tutorialUnfinished) {
        // An unreadable document is not a new player: the balance stays.
        if (!unreadable || tutorialUnfinished) Storage::PlayerCoins(kFreshStartCoins);
        InitData();
    }

    const std::size_t defaults = baseGameSave.dataSave.size();
    if (!gameSave.dataSave.empty() && gameSave.dataSave.size() < defaults) {
        Log::Info("GameSave: " + std::to_string(gameSave.dataSave.size()) + " stores saved, " +
                  std::to_string(defaults) + " known; the missing ones start from their defaults");
        for (std::size_t i = gameSave.dataSave.size(); i < defaults; ++i)
            gameSave.dataSave.push_back(TestData::CopyOf(baseGameSave.dataSave[i]));
    }

    isLoaded = true;
    SaveGame();
}

void DataManager::InitData() {
    std::vector<TestData> fresh;
    fresh.reserve(baseGameSave.dataSave.size());
    for (const TestData& record : baseGameSave.dataSave) fresh.push_back(TestData::CopyOf(record));
    gameSave.dataSave = std::move(fresh);
}

void DataManager::SaveData() {
    if (!isLoaded) return;
    const int s = Storage::CurrentLevel();
    const int stores = static_cast<int>(gameSave.dataSave.size());
    if (s < 0 || s >= stores) {
        Log::Error("DataManager.SaveData: \"current_level\" " + std::to_string(s) +
                   " names no store record; the document is written unchanged");
        SaveGame();
        return;
    }
    if (builtLevel_ != s) {
        // Nothing of this store is live yet: a rebuild would take its
        // progress from the defaults.
        SaveGame();
        return;
    }

    TestData& live = gameSave.dataSave[s];
    const bool hasDefault = s < static_cast<int>(baseGameSave.dataSave.size());
    TestData record = TestData::CopyOf(hasDefault ? baseGameSave.dataSave[s] : live);

    GameManager* gm = GameManager::Instance();
    LevelManager* lm = gm ? gm->LevelAt(s) : nullptr;
    if (lm) {
        record.indexUnlockDone = lm->indexUnlockDone;
        record.CoinEarnInLevel = lm->CoinEarnInLevel;
        record.numberCusServed = lm->numberCusService;
    } else {
        record.indexUnlockDone = live.indexUnlockDone;
        record.CoinEarnInLevel = live.CoinEarnInLevel;
        record.numberCusServed = live.numberCusServed;
    }
    auto at = [s](const std::vector<int>& list, int fallback) {
        return s < static_cast<int>(list.size()) ? list[s] : fallback;
    };
    record.numberStaffAds = at(staffNumberAds, live.numberStaffAds);
    record.numberStaff = at(staffNumber, live.numberStaff);
    record.level_staff_speed = at(speed_staff, live.level_staff_speed);
    record.level_staff_pizza = at(pizza_staff, live.level_staff_pizza);

    for (std::size_t i = 0; i < buildsToSave.size(); ++i) {
        BaseBuild* station = buildsToSave[i].get();
        const std::size_t entry = RecordIndexOf(i);
        if (!station || entry >= record.buildDatas.size()) continue;
        BaseBuildData& data = record.buildDatas[entry];
        data.isLock = station->isLock;
        data.coinUnlock = station->coinUnlock;
        if (auto* upgrade = dynamic_cast<PizzaChangeBuild*>(station)) {
            data.isHaveStaffPizzaUpgrade = upgrade->isHaveStaff;
            data.levelPizzaUpgrade = upgrade->levelUpgrade;
        }
    }

    live = std::move(record);
    SaveGame();
}

bool DataManager::SaveGame() {
    if (!isLoaded) return false;

    if (gameSave.dataSave.empty()) {
        if (!gameSave_BackUp.dataSave.empty()) {
            gameSave = gameSave_BackUp;
            Log::Error("gameSave bị null, backup thành công");
        } else {
            InitData();
            Log::Error("gameSave bị null, backup ko thành công. Reset data");
        }
    }
    if (gameSave.dataSave.empty() && StoredHasRecords()) {
        Log::Error("GameSave: refusing to write an empty document over the stored one");
        return false;
    }
    if (keepStored_) return false;

    std::string text = engine::ToJson(gameSave);
    if (!Prefs::SetString(kSaveKey, text) || !Prefs::Flush()) {
        Log::Error("GameSave: the document could not be written; the stored one is kept");
        return false;
    }
    gameSave_BackUp = gameSave;
    return true;
}

void DataManager::OnApplicationPause(bool pause) {
    if (pause) {
        if (!loadDone || loadDone()) SaveData();
        engine::Time::timeScale(0.f);
    } else {
        engine::Time::timeScale(1.f);
    }
}

void DataManager::OnApplicationQuit() {
    if (!loadDone || loadDone()) SaveData();
}
