#pragma once
// The controller of one store: its stations by unlock group, the lists of
// open stations that staff, customers, thieves and upgrades work with, the
// staff dispatch to tables, the hire-visitor counters and the store's points.
// It lives for the app's run; its object is shown only while its store is
// loaded.
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "restaurant/flow/StoreRoom.h"

struct BuildData;
struct TestData;
class BaseBuild;
class CoinBuild;
class CustomerManager;
class NextLevel;
class NormalBuild;
class PizzaChangeBuild;
class PlaceManager;
class Staff;
class TakeAwayManager;
class WaterBuild;

class LevelManager : public engine::Component {
  public:
    static constexpr int kThiefCountAtStart = 9;
    static constexpr int kTablesForFirstHire = 3;
    static constexpr int kServedForDrinks = 10;

    bool isReadyToCallStaff = false;
    int indexToCallStaff = 0;
    bool isCallStaff = false;
    int indexToCallThief = 0;
    int indexThief = 0;
    int indexUnlock = 0;  // editor: number of unlock groups
    int indexUnlockDone = 0;
    std::vector<int> indexToUnlock;  // editor
    std::vector<int> realityUnlock;
    engine::Vector3 posStart{0.f};                            // editor
    bool nextlevel = false;                                   // editor
    std::vector<std::vector<engine::Ref<BaseBuild>>> builds;  // by unlock group
    engine::Ref<LevelManager> nextLevel;                      // editor
    engine::Ref<PlaceManager> placeManager;                   // editor
    engine::Ref<CustomerManager> customManager;               // editor
    std::vector<engine::Ref<NormalBuild>> pizzaBuildsActive;
    std::vector<engine::Ref<NormalBuild>> sanwichBuildActive;
    std::vector<engine::Ref<NormalBuild>> hamburgerBuildActive;
    std::vector<engine::Ref<NormalBuild>> donutBuildActive;
    std::vector<engine::Ref<CoinBuild>> coinBuildsActive;      // in opening order
    std::vector<engine::Ref<CoinBuild>> coinBuildsStaff;       // given to a staff member
    std::vector<engine::Ref<PizzaChangeBuild>> pizzaUpgrades;  // index = station ID
    bool isHaveTakeAway = false;                               // editor
    std::vector<engine::Ref<WaterBuild>> waterBuildsActive;
    int numberStaff = 0;
    int numberStaffAds = 0;
    std::vector<engine::Ref<Staff>> staffInLevel;  // editor
    std::vector<engine::Ref<Staff>> staffAds;      // editor
    int numberCusService = 0;
    int cusToUnlock = 0;
    int CoinEarnInLevel = 0;
    int CoinEarnToUnlock = 0;
    bool isOrderWater = false;
    engine::Ref<NextLevel> unlock;                           // editor
    std::vector<engine::Ref<TakeAwayManager>> awayManagers;  // editor
    // Points (editor); the object's transform is the point.
    engine::Ref<engine::GameObject> staffTrans;
    engine::Ref<engine::GameObject> staffPizzaChangeTrans;
    engine::Ref<engine::GameObject> garbageTrans;
    engine::Ref<engine::GameObject> exitPos;
    engine::Ref<engine::GameObject> transMinigame;
    // What the store can have out at once, measured at each build.
    store_room::Bounds room;

    // The stored flag "have_thief".
    static bool haveThief();
    static void haveThief(bool value);

    void OnCreated() override;
    void Update() override;

    // Empties the run-time state; keeps every saved value.
    void ResetLevel();
    // Starts the store after a load.
    void StartInGame();
    // Room for what the store can have out at once (its build does this;
    // a carrier's larger capacity asks again).
    void MakeRoom() { store_room::Make(*this, room); }
    // Opens the groups when the opening tutorial ends.
    void StartTut();
    // The unlock chain when a pad unlocked `build` of group ID.
    void CheckUnlockBuildID(int ID, BaseBuild* build);
    // A restored key station raises the step to at least ID + 1.
    void CheckUnlockBuildStartID(int ID, BaseBuild* build);
    // Station a staff member should fetch from; null for an empty list.
    NormalBuild* CheckBuildFood(const std::vector<engine::Ref<NormalBuild>>& list);
    WaterBuild* CheckBuildWater();
    void CheckHireStaffAdsFirst();
    void CheckHireStaffAds();
    void CheckNextLevel();
    void StopAllStaff(bool check);
    void MergeDataTest(const TestData& data);
    void AddTableToStaff();
    void AddTableToStaffAds();

    // ---- present, called by nothing ----
    void SaveDataTest(TestData& data) const;
    void MergeData(const BuildData& data);
    void SaveData(BuildData& data) const;
    void CheckTutHireStaff();
    void CheckTableToStaff(const std::vector<engine::Ref<CoinBuild>>& tables);

    // Group g, or null when the store has no such group.
    std::vector<engine::Ref<BaseBuild>>* Group(int g);
    // Shows every station of `group`; hides drinks stations again as asked.
    void ShowGroup(int g, bool holdAllDrinks, BaseBuild* holdStation);
    void ShowKeys(int g, BaseBuild* holdStation);

  private:
    void MakeGroups();
    // Unserved tables to the first `active` members of `staff`, one per frame each.
    void GiveTables(std::vector<engine::Ref<Staff>>& staff, int active);
    // Forgets given tables that are gone or served.
    void PruneStaffTables();
    // GiveTables after the pruning.
    void AssignTables(std::vector<engine::Ref<Staff>>& staff, int active);
    void CallHireVisitor(bool markReady);
    void RunCarTour();
};
