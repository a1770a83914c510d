// Staff in a running store: the pizza-upgrade worker at work, hires and staff
// levels kept across a relaunch and a store switch, and stored staff counts
// that do not fit the store.
#include "restaurant/characters/Staff.h"

#include <string>

#include "FloorGame.h"
#include "builder/UpgradeManager.h"
#include "engine/Animator.h"
#include "engine/NavAgent.h"
#include "restaurant/characters/StaffPizzaUpgrade.h"
#include "restaurant/characters/Wallet.h"
#include "restaurant/stations/NormalBuild.h"
#include "restaurant/stations/PizzaChangeBuild.h"

namespace {

using engine::Vector3;
using floor_test::Entry;
using floor_test::Record;

class StaffGame : public floor_test::FloorGame {
  protected:
    // Store 0 open: an oven and a table; with `upgrade`, a pizza-upgrade
    // station whose worker is hired.
    TestData Store0(bool upgrade = false) {
        std::vector<BaseBuildData> stations{
            Entry(0, BUILD_PIZZA, true, false, 50.f, {-4.f, 0.f, 2.f}),
            Entry(0, BUILD_TABLE_4, false, false, 100.f, {8.f, 0.f, 3.f})};
        if (upgrade) {
            stations.push_back(
                Entry(0, BUILD_PIZZA_UPGRADE, false, false, 400.f, {-4.f, 0.f, 9.f}));
            stations.back().isHaveStaffPizzaUpgrade = true;
        }
        return Record(0, 1, std::move(stations));
    }
    // The next launch on the document stored by this one.
    void Relaunch() {
        GameSave saved;
        ASSERT_TRUE(
            engine::FromJson(engine::Prefs::GetString(DataManager::kSaveKey), saved, "test"));
        world_.reset();
        // Launch copies the shipped content from where it was first read.
        engine::Resources::SetContentDir(shipped_);
        Launch(saved);
    }
    void SetUp() override {
        FloorGame::SetUp();
        shipped_ = engine::Resources::ContentDir();
    }
    // Store 0 with its pizza-upgrade station, whose worker is hired and shown.
    void LaunchWithWorker() {
        Launch(Document(Store0(true)));
        station = StationAt<PizzaChangeBuild>(2);
        ASSERT_NE(station, nullptr);
        worker = station->staff.get();
        ASSERT_TRUE(Shown(worker));
    }
    UpgradeManager* um() { return engine::FindObjectOfType<UpgradeManager>(); }
    Staff* Waiter(int store, int i) { return this->store(store)->staffInLevel.at(i).get(); }
    Staff* AdWaiter(int store, int i) { return this->store(store)->staffAds.at(i).get(); }
    static float AgentSpeed(Staff* s) {
        return s->gameObject().GetComponent<engine::NavAgent>()->speed;
    }

    PizzaChangeBuild* station = nullptr;
    StaffPizzaUpgrade* worker = nullptr;

  private:
    std::filesystem::path shipped_;
};

TEST_F(StaffGame, TheWorkerFillsUpAtTheOvenThenKeepsItsStationFed) {
    ASSERT_NO_FATAL_FAILURE(LaunchWithWorker());
    EXPECT_EQ(worker->maxCollectObj, 3);
    EXPECT_FLOAT_EQ(worker->speed, 4.f);

    // It leaves the oven only with capacity + 1 pizzas.
    ASSERT_TRUE(
        StepUntil([&] { return worker->STATE_PLAYER == BaseActor::RUN_TO_CUSTOMER; }, 60.f));
    EXPECT_EQ(worker->carried.Count(ItemKind::Pizza), 4);
    EXPECT_EQ(worker->Target(), &station->gameObject());
    ASSERT_TRUE(StepUntil([&] { return station->listPizza.Count() >= 4; }, 30.f));
    EXPECT_TRUE(
        StepUntil([&] { return station->listPizza.Count() >= station->maxObjectOnList; }, 90.f));
    EXPECT_EQ(player()->objHave, 0);
}

TEST_F(StaffGame, HiresAndLevelsOutliveARelaunchAndAStoreSwitch) {
    Launch(Document(Store0()));
    Wallet::Set(10000.f);
    um()->AddStaff(0, false);
    um()->AddStaffAds(0);
    um()->UpgradeStaffSpeed(0, false);
    um()->UpgradeStaffPizza(0, true);
    um()->UpgradeStaffPizza(0, true);
    // Ad-hired staff get the levels at the next store build only.
    EXPECT_FLOAT_EQ(Waiter(0, 0)->speed, 2.2f);
    EXPECT_EQ(Waiter(0, 0)->maxCollectObj, 7);
    EXPECT_FLOAT_EQ(AdWaiter(0, 0)->speed, 2.f);

    gm()->LoadLevelInGame(1);
    Step();
    EXPECT_FALSE(Shown(Waiter(1, 0)));
    EXPECT_EQ(data()->staffNumber[1], 0);
    EXPECT_EQ(data()->speed_staff[1], 1);
    gm()->LoadLevelInGame(0);
    Step();
    EXPECT_FLOAT_EQ(AdWaiter(0, 0)->speed, 2.2f);
    EXPECT_FLOAT_EQ(AgentSpeed(AdWaiter(0, 0)), 2.2f);

    Relaunch();
    EXPECT_EQ(data()->staffNumber[0], 1);
    EXPECT_EQ(data()->staffNumberAds[0], 1);
    EXPECT_EQ(data()->speed_staff[0], 2);
    EXPECT_EQ(data()->pizza_staff[0], 3);
    EXPECT_TRUE(Shown(Waiter(0, 0)));
    EXPECT_FALSE(Shown(Waiter(0, 1)));
    EXPECT_TRUE(Shown(AdWaiter(0, 0)));
    EXPECT_FLOAT_EQ(AgentSpeed(Waiter(0, 0)), 2.2f);
    EXPECT_EQ(AdWaiter(0, 0)->maxCollectObj, 7);
    EXPECT_EQ(data()->staffNumber[1], 0);
}

TEST_F(StaffGame, AStoredCountAboveTheListsKeepsTheCountAndShowsWhatThereIs) {
    TestData record = Store0();
    record.numberStaff = 2;
    record.numberStaffAds = 3;  // the store has one ad-hired waiter
    record.level_staff_speed = -3;
    record.level_staff_pizza = 0;
    engine::LogCapture log;
    Launch(Document(record));
    EXPECT_GE(log.Count(engine::LogLevel::Warning, "numberStaffAds 3 exceeds"), 1u);
    EXPECT_TRUE(Shown(Waiter(0, 1)));
    EXPECT_FALSE(Shown(Waiter(0, 2)));
    for (auto* s : {Waiter(0, 0), Waiter(0, 1), AdWaiter(0, 0)}) {
        EXPECT_TRUE(Shown(s));
        EXPECT_FLOAT_EQ(s->speed, 2.f);  // level below 1 built as 1
        EXPECT_EQ(s->maxCollectObj, 3);
    }
    Step(50);  // the waiters share the tables without a fault
    data()->SaveData();
    GameSave saved;
    ASSERT_TRUE(engine::FromJson(engine::Prefs::GetString(DataManager::kSaveKey), saved, "test"));
    EXPECT_EQ(saved.dataSave[0].numberStaffAds, 3);
    EXPECT_EQ(saved.dataSave[0].numberStaff, 2);
}

// Staff play their clip only when it changes; a clip switched by anything
// else comes back at the next frame, and a recording animator sees every call.
TEST_F(StaffGame, TheWorkerPlaysItsClipAgainAfterAnotherSwitch) {
    ASSERT_NO_FATAL_FAILURE(LaunchWithWorker());
    engine::Animator* anim = worker->anim.get();
    ASSERT_NE(anim, nullptr);
    Step(5);
    const std::string clip = anim->CurrentState();
    ASSERT_FALSE(clip.empty());

    anim->Play("Dance");
    Step();
    EXPECT_NE(anim->CurrentState(), "Dance");

    anim->RecordCalls(true);
    anim->ClearRecord();
    Step(3);
    EXPECT_EQ(anim->CallCount(engine::AnimatorCallKind::Play), 3u);
}

}  // namespace
