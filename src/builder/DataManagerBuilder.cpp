// The builder side of DataManager: a store's record becomes live stations.
#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_set>

#include "builder/DataManager.h"
#include "data/Storage.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "framework/AllPoolContainer.h"
#include "restaurant/items/Coin.h"
#include "restaurant/characters/Staff.h"
#include "restaurant/characters/StaffPizzaUpgrade.h"
#include "restaurant/flow/GameManager.h"
#include "restaurant/flow/LevelManager.h"
#include "restaurant/flow/TutorialManager.h"
#include "restaurant/stations/BaseBuild.h"
#include "restaurant/stations/BuildUnitPoolContainer.h"
#include "restaurant/stations/CoinBuild.h"
#include "restaurant/stations/MoneyBuild.h"
#include "restaurant/stations/NormalBuild.h"
#include "restaurant/stations/PizzaChangeBuild.h"
#include "restaurant/stations/PlaceToEat.h"
#include "restaurant/stations/UpgradeBuid.h"
#include "restaurant/stations/WaterBuild.h"

using engine::Log;

namespace {

// Appends `item` unless `filed` (the identities already in `list`) has it; a
// set, so that large stores do not build in quadratic time.
// A stored pile back on its station: the money (held to the pile's cap) and
// one coin object per coin's worth, at least one, up to `shown`.
template <class Spot>
void RestorePile(std::vector<engine::Ref<Coin>>& coins, Coin* prefab, float money, int shown,
                 Spot spot) {
    // A file-level helper for tables and pizza upgrade stations. The caller has already set the
    // station's amount, so every early return here costs only coin objects, not money. The test is
    // written as !(money > 0) so that NaN is turned away too.
    AllPoolContainer* pools = AllPoolContainer::Instance();
    if (!(money > 0.f) || !pools || !prefab) return;
    // The division is truncated. If a coin were worth 5, a pile of 12 would show 2 coins and a
    // pile of 3 would give 0, which the clamp below raises to 1, so money is not left without a
    // visible coin.
    const int worth = static_cast<int>(money / static_cast<float>(PlaceToEat::kCoinValue));
    // The inner max keeps the upper bound at 1 or more; std::clamp is undefined when its upper
    // bound is below its lower one.
    const int count = std::clamp(worth, 1, std::max(shown, 1));
    for (int n = 0; n < count; ++n) {
        // The spot is asked for by the list's size before this coin is appended, so each coin gets
        // the next place after those already in the list.
        Coin* coin = pools->Spawn(prefab, spot(static_cast<int>(coins.size())),
                                  engine::IdentityRotation());
        if (!coin) return;
        coins.emplace_back(coin);
    }
}

// Holds a stored amount to 0..cap: with a cap of 100, a stored 250 becomes 100 and a stored -5
// becomes 0.
float StoredPile(float stored, float cap) {
    if (!(stored > 0.f)) return 0.f;  // also NaN
    return std::min(stored, cap);
}

template <class T>
void AddOnce(std::vector<engine::Ref<T>>& list, std::unordered_set<int>& filed, T* item) {
    // insert().second is true only for an identity not seen before, so one lookup both tests and
    // files it. The set and the list must change together: an item removed from the list alone
    // could not be filed again.
    if (filed.insert(item->GetInstanceID()).second) list.emplace_back(item);
}

std::string Describe(int level, std::size_t entry) {
    return "store " + std::to_string(level) + " station " + std::to_string(entry);
}

}  // namespace

BaseBuild* DataManager::Spawn(const BaseBuildData& data) {
    const int type = static_cast<int>(data.type);
    // The editor's list may be shorter than the range of kinds or have empty slots, so the kind,
    // the list's length and the slot are all checked before the template is used.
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
    // Init keeps references to the record and its station list through the whole build, so both
    // arguments come from this copy and not from gameSave.
    buildRecord_ = gameSave.dataSave[level];
    Init(buildRecord_, buildRecord_.buildDatas, level);
    // A store build keeps the file copy current, inside a frame too.
    copyInFrame_ = true;
    SaveData();
    copyInFrame_ = false;
}

void DataManager::LoadLevelInGame(int level) {
    // Checked before the save and the switch, so a bad number leaves the current store and
    // "current_level" as they were.
    if (level < 0 || level >= static_cast<int>(gameSave.dataSave.size())) {
        Log::Error("DataManager.LoadLevelInGame: there is no record for store " +
                   std::to_string(level));
        return;
    }
    copyInFrame_ = true;
    // The save comes before "current_level" moves because it rebuilds the record of the store
    // being left.
    SaveData();
    copyInFrame_ = false;
    Storage::CurrentLevel(level);
    // Copied only after the save, so loading the store that is already current builds it from its
    // fresh progress.
    buildRecord_ = gameSave.dataSave[level];
    Init(buildRecord_, buildRecord_.buildDatas, level);
}

void DataManager::NextLevel() {
    // There is no wrap-around: with 3 records and store 2 current, this asks for store 3, which
    // LoadLevelInGame logs and refuses.
    LoadLevelInGame(Storage::CurrentLevel() + 1);
}

void DataManager::PreviousLevel() {
    LoadLevelInGame(Storage::CurrentLevel() - 1);
}

void DataManager::DisableBuild() {
    // The stations are only hidden; they stay in buildsToSave and in the other lists.
    for (auto& station : buildsToSave)
        if (station) station->gameObject().SetActive(false);
}

void DataManager::Init(const TestData& dataBuild, const std::vector<BaseBuildData>& data,
                       int level) {
    // Emptied before the checks below can return, so a failed build leaves no stations listed and
    // no built store. The two lists are cleared together because their indexes must match.
    buildsToSave.clear();
    saveEntries_.clear();
    builtLevel_ = -1;
    // The tutorial stations are those flagged in the store being built.
    TutorialManager* tutorials = TutorialManager::Find();
    if (tutorials) {
        // Cleared on each build, or a store that flags no station of a kind would keep pointing at
        // one from the store before.
        tutorials->pizzaTut = nullptr;
        tutorials->tableTut = nullptr;
        tutorials->waterTut = nullptr;
    }

    GameManager* gm = GameManager::Instance();
    LevelManager* lm = gm ? gm->LevelAt(level) : nullptr;
    if (!lm || level < 0) {
        Log::Error("DataManager.Init: store " + std::to_string(level) + " has no controller");
        return;
    }
    // The staff counts and unlock groups are read from the controller after this merge, so the
    // build uses whatever it puts there.
    lm->MergeDataTest(dataBuild);

    // The length of speed_staff decides for both lists, so they must stay equally long. Building
    // store 2 with empty lists makes 3 entries each, with stores 0 and 1 at level 1.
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

    // Set once the controller is known, but before the loop, because a station's start may already
    // save.
    builtLevel_ = level;
    const int groups = static_cast<int>(lm->builds.size());
    builtIds_.clear();
    for (std::size_t i = 0; i < data.size(); ++i) {
        const BaseBuildData& entry = data[i];
        if (!IsValidBuildType(entry.type)) {
            Log::Warning("DataManager: " + Describe(level, i) + " has kind " +
                         std::to_string(static_cast<int>(entry.type)) + "; skipped");
            continue;
        }
        // BuildStation indexes the controller's groups with this value unchecked, so the range has
        // to be settled here. With 4 groups, 0 to 3 pass.
        if (entry.IDUnlock < 0 || entry.IDUnlock >= groups) {
            Log::Warning("DataManager: " + Describe(level, i) + " is in unlock group " +
                         std::to_string(entry.IDUnlock) + " of " + std::to_string(groups) +
                         "; skipped");
            continue;
        }
        BaseBuild* station = Spawn(entry);
        if (!station) continue;
        const int id = station->GetInstanceID();
        // Finds the id, or the place that keeps the list sorted: with 4 and 9 built, id 7 lands
        // before 9. Appending at the end instead would break later searches.
        const auto at = std::lower_bound(builtIds_.begin(), builtIds_.end(), id);
        if (at == builtIds_.end() || *at != id) {
            builtIds_.insert(at, id);
            buildsToSave.emplace_back(station);
            // Keeps the entry's index in the record, since skipped entries shift the positions. If
            // entry 1 of 0, 1, 2 is skipped, buildsToSave[1] came from entry 2, and
            // RecordIndexOf(1) returns 2.
            saveEntries_.push_back(PartsOf(station, i));
        } else {
            // A recycling pool took back a station hidden earlier in this build.
            Log::Error("DataManager: " + Describe(level, i) +
                       " was given a station already built for this store; its pool must not "
                       "recycle");
        }
        // Runs after the station is listed, because RoomType counts the room being built among
        // buildsToSave.
        BuildStation(*station, entry, dataBuild, *lm, level);
    }
}

void DataManager::ShowStaff(LevelManager& lm, int speedLevel, int pizzaLevel) {
    // Stored counts above the lists are kept; only the lists' members exist.
    auto show = [](std::vector<engine::Ref<Staff>>& staff, int hired) {
        // With 5 hired and 3 in the list, 3 are shown. A zero or negative count shows nobody.
        for (int i = 0; i < std::min(hired, static_cast<int>(staff.size())); ++i)
            if (staff[i]) staff[i]->gameObject().SetActive(true);
    };
    show(lm.staffInLevel, lm.numberStaff);
    show(lm.staffAds, lm.numberStaffAds);
    // Levels go to hidden staff as well, not just to those shown above.
    for (auto* list : {&lm.staffInLevel, &lm.staffAds})
        for (auto& staff : *list)
            if (staff) staff->ApplyLevels(speedLevel, pizzaLevel);
}

TypeUpgrade DataManager::RoomType(const BaseBuildData& entry, int level) const {
    // A panel named in the record wins; only the four known values are cast to the enum, and
    // anything else falls through to the choice by place.
    switch (entry.upgradeType) {
        case PLAYER_UPGRADE:
        case TABLE_UPGRADE:
        case MACHINE_UPGRADE:
        case STAFF_UPGRADE:
            return static_cast<TypeUpgrade>(entry.upgradeType);
        default:
            break;
    }
    // A record from before rooms said their panel: the store's first room
    // (this one is already on the list) is the player room.
    const auto rooms = std::count_if(buildsToSave.begin(), buildsToSave.end(), [](const auto& b) {
        return b && dynamic_cast<const UpgradeBuid*>(b.get());
    });
    if (entry.upgradeType != BaseBuildData::kNoUpgradeType)
        Log::Warning("DataManager: store " + std::to_string(level) +
                     " has an upgrade room of type " + std::to_string(entry.upgradeType) +
                     "; taken by its place instead");
    // The count includes this room, so the first room gives 1 and becomes the player's, while the
    // second and later ones become staff rooms. Table and machine panels are never chosen by
    // place.
    return rooms <= 1 ? PLAYER_UPGRADE : STAFF_UPGRADE;
}

void DataManager::BuildStation(BaseBuild& station, const BaseBuildData& entry,
                               const TestData& record, LevelManager& lm, int level) {
    // The level comes from the store's record and is the same for all its stations; the lock,
    // price and group come from the station's own entry.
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
    // Counted after the correction above, so a coin generator stored as locked still counts as
    // open.
    if (!station.isLock)
        if (GameManager* gm = GameManager::Instance()) ++gm->buildUnlock;
    station.defaultCoin = entry.defaultCoin;

    station.levelManager = &lm;
    lm.builds[entry.IDUnlock].emplace_back(&station);

    // Stays null for an entry without the tutorial flag, so the checks below need only this
    // pointer.
    TutorialManager* tutorials = entry.isTutorial ? TutorialManager::Find() : nullptr;
    if (auto* food = dynamic_cast<NormalBuild*>(&station)) {
        // This level and the tables' eating level come from the stored settings, not from the
        // store's record, so they are shared by all stores.
        food->UpgradeTimeSpawn(Storage::LevelPizzaBuild());
        if (tutorials) tutorials->pizzaTut = food;
        // Init does not clear this list or CoinBuilds, so a station handed out again by the
        // registry in a later build must not be added twice.
        AddOnce<BuildObject>(allNormalBuild, filedFood_, food);
    }
    if (auto* table = dynamic_cast<CoinBuild*>(&station)) {
        if (tutorials) tutorials->tableTut = table;
        AddOnce(CoinBuilds, filedTables_, table);
        table->UpgradeTimeToEat(Storage::LevelTableEat());
    }
    if (auto* drinks = dynamic_cast<WaterBuild*>(&station))
        if (tutorials) tutorials->waterTut = drinks;
    if (auto* upgrade = dynamic_cast<PizzaChangeBuild*>(&station)) {
        // The size is read before the append, so the ID equals the station's index in the list:
        // with two already there, the new one gets ID 2 and sits at index 2.
        upgrade->ID = static_cast<int>(lm.pizzaUpgrades.size());
        lm.pizzaUpgrades.emplace_back(upgrade);
        // This worker is reached through its station, not through the two lists ShowStaff walks,
        // so it gets its levels here. Init must have set both levels for this store first.
        if (StaffPizzaUpgrade* worker = upgrade->staff.get())
            worker->ApplyLevels(speed_staff[level], pizza_staff[level]);
        upgrade->isHaveStaff = entry.isHaveStaffPizzaUpgrade;
        upgrade->levelUpgrade = entry.levelPizzaUpgrade;
    }
    if (auto* room = dynamic_cast<UpgradeBuid*>(&station)) room->types = RoomType(entry, level);

    // The start comes after every field above is filled, so it sees the station's lock, group,
    // controller and kind-specific values. The pile then goes onto a started station, and hiding
    // comes last.
    station.StartInGame();
    RestorePile(station, entry);
    station.gameObject().SetActive(false);
}

void DataManager::RestorePile(BaseBuild& station, const BaseBuildData& entry) {
    // Picks the pile by the station's kind; a station of any other kind is left alone. The member
    // hides the file-level helper of the same name, hence the leading :: in the calls below.
    if (auto* table = dynamic_cast<CoinBuild*>(&station)) {
        // The amount is set first because the helper works from it. The coins shown can stand for
        // less than the amount, as their number is limited separately.
        table->indexMoney = StoredPile(entry.moneyPile, static_cast<float>(table->maxMoneyPrefabs));
        ::RestorePile(table->coins, table->coinPrefab.get(), table->indexMoney,
                      static_cast<int>(PlaceToEat::kPileShown),
                      [table](int i) { return table->SpawnObjectOnComplete(i); });
        table->ShowFullMarkerIfFull();
    } else if (auto* upgrade = dynamic_cast<PizzaChangeBuild*>(&station)) {
        upgrade->indexMoney =
            StoredPile(entry.moneyPile, static_cast<float>(upgrade->maxMoneyPrefabs));
        ::RestorePile(upgrade->coins, upgrade->coinPrefab.get(), upgrade->indexMoney,
                      upgrade->maxMoneyPrefabs,
                      [upgrade](int i) { return upgrade->SpawnObjectOnCompleteMoney(i); });
        upgrade->ShowFullMarkerIfFull();
    } else if (auto* generator = dynamic_cast<MoneyBuild*>(&station)) {
        // One coin object per coin, up to the first whole number above its cap.
        const float cap = std::floor(generator->maxMoney) + 1.f;
        // Whole coins only: with maxMoney 10.5 the cap is 11, so a stored 20 becomes 11, while a
        // stored 7.9 becomes 7. Here the amount is also the number of coin objects to spawn.
        generator->indexMoney = static_cast<int>(StoredPile(entry.moneyPile, cap));
        for (int n = 0; n < generator->indexMoney; ++n) {
            AllPoolContainer* pools = AllPoolContainer::Instance();
            Coin* coin = pools && generator->coinPrefabs
                             ? pools->Spawn(generator->coinPrefabs.get(),
                                            generator->SpawnObjectOnComplete(n),
                                            engine::IdentityRotation())
                             : nullptr;
            if (!coin) break;
            generator->coins.emplace_back(coin);
        }
        generator->ShowFullMarkerIfFull();
    }
}
