/*
 * Controls one store: which station groups are open, which tables the staff serve, and when
 * tutorials and the hire visitor appear. Stations sit in builds by unlock group, and
 * indexUnlockDone counts the opened groups, so it is also the index of the group whose key
 * stations are on offer. ResetLevel empties the lists, MergeDataTest or MergeData brings in saved
 * numbers, and StartInGame then shows what those numbers allow. During play, Update shares out
 * tables, with coinBuildsStaff recording the ones already taken.
 */
#include "restaurant/flow/LevelManager.h"

#include <algorithm>
#include <string>

#include "data/BuildData.h"
#include "data/GameSave.h"
#include "data/Storage.h"
#include "engine/Log.h"
#include "restaurant/characters/CameraFollow.h"
#include "restaurant/characters/HideAbleStaff.h"
#include "restaurant/characters/Staff.h"
#include "restaurant/flow/CustomerManager.h"
#include "restaurant/flow/GameManager.h"
#include "restaurant/flow/PlaceManager.h"
#include "restaurant/flow/TakeAwayManager.h"
#include "restaurant/flow/TutorialManager.h"
#include "restaurant/stations/BaseBuild.h"
#include "restaurant/stations/CoinBuild.h"
#include "restaurant/stations/NormalBuild.h"
#include "restaurant/stations/PizzaChangeBuild.h"
#include "restaurant/stations/WaterBuild.h"

using engine::Log;

namespace {

template <class T>
void Show(const engine::Ref<T>& station, bool show) {
    if (T* s = station.get()) s->gameObject().SetActive(show);
}

// The last station whose item count exceeds its predecessor's, else the first.
template <class T>
T* ChooseFetch(const std::vector<engine::Ref<T>>& list) {
    if (list.empty()) return nullptr;
    // Each handle is checked once: staff ask this every frame.
    T* chosen = list[0].get();
    T* before = chosen;
    for (std::size_t k = 1; k < list.size(); ++k) {
        T* here = list[k].get();
        // Compares neighbours only, so the result need not be the fullest station: counts 5, 1, 2,
        // 2 choose the third. An empty handle is also kept as the predecessor, so the station
        // after it cannot be chosen by that comparison.
        if (before && here && before->valueObject < here->valueObject) chosen = here;
        before = here;
    }
    return chosen;
}

// A table with 1 of 3 items still needs service; one with 3 of 3, or one that asks for 0, does
// not.
bool NeedsService(const CoinBuild& table) {
    return table.valueObj < table.indexFood;
}

}  // namespace

bool LevelManager::haveThief() {
    return Storage::HaveThief();
}
void LevelManager::haveThief(bool value) {
    Storage::HaveThief(value);
}

// MakeGroups goes first because it raises a negative indexUnlock to 0. realityUnlock gets one zero
// per group here and is not rebuilt by ResetLevel.
void LevelManager::OnCreated() {
    MakeGroups();
    realityUnlock.assign(std::max(indexUnlock, 0), 0);
}

void LevelManager::Update() {
    // AddTableToStaff and AddTableToStaffAds in one: giving tables drops no
    // table that still needs service, so one pruning serves both lists.
    if (staffInLevel.empty() && staffAds.empty()) return;
    PruneStaffTables();
    // Order matters: both lists draw on the same free tables, so staffInLevel gets first choice
    // and staffAds takes what is left.
    AssignTables(staffInLevel, numberStaff);
    AssignTables(staffAds, numberStaffAds);
}

// Replaces all groups with empty ones, so stations must be entered again afterwards and pointers
// from Group must not be kept across this call.
void LevelManager::MakeGroups() {
    if (indexUnlock < 0) {
        Log::Error("LevelManager '" + name() + "': indexUnlock " + std::to_string(indexUnlock) +
                   " is negative; the store has no unlock groups");
        indexUnlock = 0;
    }
    builds.assign(indexUnlock, {});
}

// Null is a normal answer. With 4 groups all open, indexUnlockDone is 4 and ShowKeys(4) finds no
// group and shows nothing.
std::vector<engine::Ref<BaseBuild>>* LevelManager::Group(int g) {
    if (g < 0 || g >= static_cast<int>(builds.size())) return nullptr;
    return &builds[g];
}

// Clears what the running store has gathered but keeps the saved progress, such as indexUnlockDone
// and the staff numbers, which the merge methods overwrite.
void LevelManager::ResetLevel() {
    MakeGroups();
    for (auto& lane : awayManagers)
        if (lane) lane->StartInGame();
    for (auto* list : {&staffInLevel, &staffAds})
        for (auto& staff : *list)
            if (staff) staff->StartInGame();
    if (placeManager) placeManager->ResetLevel();
    pizzaUpgrades.clear();
    pizzaBuildsActive.clear();
    sanwichBuildActive.clear();
    hamburgerBuildActive.clear();
    donutBuildActive.clear();
    coinBuildsActive.clear();
    coinBuildsStaff.clear();
    waterBuildsActive.clear();
    if (customManager) customManager->ResetCur();
    indexToCallStaff = 0;
    indexThief = 0;
}

void LevelManager::StartInGame() {
    MakeRoom();
    if (customManager) customManager->SpawnCus();
    isCallStaff = false;
    if (Storage::CurrentTut() == 0) return;  // the opening tutorial opens the store
    indexToCallThief = kThiefCountAtStart;
    // Step 0 counts as 1 once the opening tutorial is past, so group 0 is always shown; a negative
    // step opens nothing.
    if (indexUnlockDone == 0) indexUnlockDone = 1;
    if (indexUnlockDone < 0) return;
    StartTut();
    RunCarTour();
}

// With indexUnlockDone 2, groups 0 and 1 are shown whole and group 2 shows just its key stations.
// The min keeps the loop inside builds when the step exceeds the number of groups.
void LevelManager::StartTut() {
    const bool holdDrinks = !Storage::TutorialWater();
    const int open = std::min(indexUnlockDone, static_cast<int>(builds.size()));
    for (int g = 0; g < open; ++g) ShowGroup(g, holdDrinks, nullptr);
    ShowKeys(indexUnlockDone, nullptr);
}

// Shows the whole group first and hides the held stations in a second pass, so a held station ends
// up hidden even if it was visible before.
void LevelManager::ShowGroup(int g, bool holdAllDrinks, BaseBuild* holdStation) {
    auto* group = Group(g);
    if (!group) return;
    for (auto& station : *group) Show(station, true);
    for (auto& station : *group) {
        BaseBuild* s = station.get();
        if (!s) continue;
        if ((holdAllDrinks && dynamic_cast<WaterBuild*>(s)) || (holdStation && s == holdStation))
            s->gameObject().SetActive(false);
    }
}

void LevelManager::ShowKeys(int g, BaseBuild* holdStation) {
    auto* group = Group(g);
    if (!group) return;
    for (auto& station : *group)
        if (station && station->isKey) Show(station, true);
    if (!holdStation) return;
    for (auto& station : *group)
        if (station && station->isKey && station.get() == holdStation)
            station->gameObject().SetActive(false);
}

// A key station in group 1 sets indexUnlockDone to 2, shows the rest of group 1 and offers the
// keys of group 2. A station that is not a key leaves the step alone and goes straight to the car
// tour check.
void LevelManager::CheckUnlockBuildID(int ID, BaseBuild* build) {
    if (!build) return;
    // The drinks tutorial's station opens every drinks station of group 0,
    // and is held back while that tutorial is not done.
    TutorialManager* tutorials = TutorialManager::Find();
    BaseBuild* drinksTutorial = tutorials ? tutorials->waterTut.get() : nullptr;
    if (drinksTutorial && build == drinksTutorial)
        if (auto* group = Group(0))
            for (auto& station : *group)
                if (station && dynamic_cast<WaterBuild*>(station.get()))
                    station->gameObject().SetActive(true);
    if (build->isKey) {
        if (!Group(ID)) {
            Log::Warning("LevelManager '" + name() + "': unlock group " + std::to_string(ID) +
                         " does not exist; the unlock step is not moved");
        } else {
            indexUnlockDone = ID + 1;
            // During the opening tutorial the step is recorded but nothing more is shown, and the
            // car tour is skipped too.
            if (Storage::CurrentTut() == 0) return;
            // Holds back this one station, unlike StartTut, which holds every drinks station until
            // the drinks tutorial is done.
            BaseBuild* hold = Storage::TutorialWater() ? nullptr : drinksTutorial;
            ShowGroup(ID, false, hold);
            ShowKeys(ID + 1, hold);
        }
    }
    RunCarTour();
}

// Only ever raises the step and shows nothing, so the order of calls does not matter: IDs 2 then 0
// leave it at 3.
void LevelManager::CheckUnlockBuildStartID(int ID, BaseBuild* build) {
    if (build && build->isKey && indexUnlockDone < ID + 1) indexUnlockDone = ID + 1;
}

// Needs at least three opened groups. The stored tutorial flag is not set here, so later calls ask
// for the tour again until it is.
void LevelManager::RunCarTour() {
    if (indexUnlockDone <= 2 || Storage::CarTutorial()) return;
    TakeAwayManager* lane = awayManagers.empty() ? nullptr : awayManagers.front().get();
    GameManager* gm = GameManager::Instance();
    CameraFollow* camera = gm ? gm->camMain.get() : nullptr;
    if (!lane || !camera) {
        Log::Warning("LevelManager '" + name() + "': no take-away lane or camera for the tour");
        return;
    }
    lane->TutorialCar(&camera->transform());
}

NormalBuild* LevelManager::CheckBuildFood(const std::vector<engine::Ref<NormalBuild>>& list) {
    return ChooseFetch(list);
}

WaterBuild* LevelManager::CheckBuildWater() {
    return ChooseFetch(waterBuildsActive);
}

// Setting isCallStaff stops CheckHireStaffAds from counting, and StartInGame clears it again. The
// visitor is activated before its own StartInGame is called.
void LevelManager::CallHireVisitor(bool markReady) {
    isCallStaff = true;
    if (markReady) isReadyToCallStaff = true;
    indexToCallStaff = 0;
    GameManager* gm = GameManager::Instance();
    if (HideAbleStaff* visitor = gm ? gm->hireStaffAds.get() : nullptr) {
        visitor->gameObject().SetActive(true);
        visitor->StartInGame();
    }
}

void LevelManager::CheckHireStaffAdsFirst() {
    if (numberStaffAds >= static_cast<int>(staffAds.size())) return;
    // The equality makes this fire at exactly that table count; larger counts are left to
    // CheckHireStaffAds.
    if (static_cast<int>(coinBuildsActive.size()) == kTablesForFirstHire) CallHireVisitor(true);
}

// Counts its own calls while no visitor has been called. With 4 tables, if that meets
// kTablesForFirstHire, the visitor comes on the third counted call, as 3 >= 4 - 1. Nobody comes
// once all staffAds are hired.
void LevelManager::CheckHireStaffAds() {
    if (numberStaffAds >= static_cast<int>(staffAds.size())) return;
    const int tables = static_cast<int>(coinBuildsActive.size());
    if (tables > 2) isReadyToCallStaff = true;
    if (!isCallStaff && isReadyToCallStaff) ++indexToCallStaff;
    if (tables >= kTablesForFirstHire && indexToCallStaff >= tables - 1) CallHireVisitor(false);
}

// Despite the name it changes no store: it starts the drinks tutorial. isOrderWater is set first,
// so this happens once even though the served count stays above the limit.
void LevelManager::CheckNextLevel() {
    if (numberCusService > kServedForDrinks && !isOrderWater) {
        isOrderWater = true;
        if (TutorialManager* tutorials = TutorialManager::Find())
            tutorials->EnableTutLevel(TutorialManager::kDrinks);
    }
}

// Reaches every staff object in both lists, including those beyond the hired numbers. FightManager
// passes true when a duel starts and false when it is over.
void LevelManager::StopAllStaff(bool check) {
    for (auto* list : {&staffInLevel, &staffAds})
        for (auto& staff : *list)
            if (staff) staff->StopStaff(check);
}

// The lists must already have their final size, since the checks measure against it. A saved step
// of 6 with 4 groups becomes 4, while 5 hired staff with 3 objects stays 5 and AssignTables uses
// 3.
void LevelManager::MergeDataTest(const TestData& data) {
    numberStaff = data.numberStaff;
    numberStaffAds = data.numberStaffAds;
    numberCusService = data.numberCusServed;
    cusToUnlock = data.numberCusToUnlock;
    CoinEarnInLevel = data.CoinEarnInLevel;
    CoinEarnToUnlock = data.CoinEarnToUnlock;
    indexUnlockDone = data.indexUnlockDone;

    // Values that index the store's lists are brought into range; counts of
    // hired staff are kept (only their use is bounded) so no hire is lost
    // when a store has fewer staff objects than its record.
    if (indexUnlockDone > indexUnlock) {
        Log::Error("LevelManager '" + name() + "': saved unlock step " +
                   std::to_string(indexUnlockDone) + " is beyond the " +
                   std::to_string(indexUnlock) + " unlock groups; clamped to " +
                   std::to_string(indexUnlock));
        indexUnlockDone = indexUnlock;
    }
    auto checkStaff = [this](int& count, std::size_t available, const char* what) {
        if (count < 0) {
            Log::Error("LevelManager '" + name() + "': saved " + what + " " +
                       std::to_string(count) + " is negative; clamped to 0");
            count = 0;
        } else if (count > static_cast<int>(available)) {
            Log::Warning("LevelManager '" + name() + "': saved " + what + " " +
                         std::to_string(count) + " exceeds the store's " +
                         std::to_string(available) + " staff; only those are used");
        }
    };
    checkStaff(numberStaff, staffInLevel.size(), "numberStaff");
    checkStaff(numberStaffAds, staffAds.size(), "numberStaffAds");
}

void LevelManager::AddTableToStaff() {
    GiveTables(staffInLevel, numberStaff);
}

void LevelManager::AddTableToStaffAds() {
    GiveTables(staffAds, numberStaffAds);
}

void LevelManager::GiveTables(std::vector<engine::Ref<Staff>>& staff, int active) {
    if (staff.empty()) return;
    PruneStaffTables();
    AssignTables(staff, active);
}

// Frees the claim on tables that are gone or fully served, so a table can be claimed again the
// next time it needs items.
void LevelManager::PruneStaffTables() {
    std::erase_if(coinBuildsStaff, [](const engine::Ref<CoinBuild>& t) {
        const CoinBuild* table = t.get();
        return !table || !NeedsService(*table);
    });
}

// With tables A and B both waiting, the first member claims A, and the second finds A in
// coinBuildsStaff and takes B. A negative count gives no loop at all.
void LevelManager::AssignTables(std::vector<engine::Ref<Staff>>& staff, int active) {
    // A stored count above the list keeps the count; only the list is used.
    const int n = std::min(active, static_cast<int>(staff.size()));
    for (int i = 0; i < n; ++i) {
        Staff* member = staff[i].get();
        if (!member) continue;
        if (CoinBuild* served = member->tableService.get()) {
            if (!NeedsService(*served)) {
                // The claim is erased before the handle is cleared, because the handle is what
                // identifies the entry.
                std::erase(coinBuildsStaff, member->tableService);
                member->tableService = nullptr;
                member->RandomKit();
            }
            // A member who has just finished a table also stops here and gets a new one on the
            // next call at the earliest.
            continue;
        }
        // Waiting staff look at every table each frame: one handle check each.
        for (auto& table : coinBuildsActive) {
            const CoinBuild* open = table.get();
            if (!open || !NeedsService(*open)) continue;
            if (std::any_of(coinBuildsStaff.begin(), coinBuildsStaff.end(),
                            [open](const engine::Ref<CoinBuild>& t) { return t.get() == open; }))
                continue;
            member->tableService = table;
            member->RandomKit();
            coinBuildsStaff.push_back(table);
            break;
        }
    }
}

// Writes just the values that change in play here; the record's staff numbers and unlock targets
// are left as they are.
void LevelManager::SaveDataTest(TestData& data) const {
    data.indexUnlockDone = indexUnlockDone;
    data.CoinEarnInLevel = CoinEarnInLevel;
    data.numberCusServed = numberCusService;
}

// Unlike MergeDataTest it carries no unlock step and no numberStaffAds, so both keep their present
// values.
void LevelManager::MergeData(const BuildData& data) {
    numberStaff = data.numberStaff;
    numberCusService = data.numberCusServed;
    cusToUnlock = data.numberCusToUnlock;
    CoinEarnInLevel = data.CoinEarnInLevel;
    CoinEarnToUnlock = data.CoinEarnToUnlock;
}

void LevelManager::SaveData(BuildData& data) const {
    data.CoinEarnInLevel = CoinEarnInLevel;
    data.numberCusServed = numberCusService;
}

// Needs at least two active tables. isOnUpgrade is set before the tutorial is enabled, so it
// already holds when EnableTutLevel runs.
void LevelManager::CheckTutHireStaff() {
    if (coinBuildsActive.size() > 1 && !Storage::TutorialUpgrade()) {
        if (TutorialManager* tutorials = TutorialManager::Find()) {
            tutorials->isOnUpgrade = true;
            tutorials->EnableTutLevel(TutorialManager::kUpgrade);
        }
    }
}

void LevelManager::CheckTableToStaff(const std::vector<engine::Ref<CoinBuild>>& /*tables*/) {}
