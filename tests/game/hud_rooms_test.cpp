// The HUD and the upgrade rooms on the real floor: which panel a room opens
// (from its record, or by its place for an older record), the door swing,
// the staff pad panel, the HUD buttons and boosts, an upgrade-panel staff row.
#include <gtest/gtest.h>

#include "FloorGame.h"
#include "builder/UpgradeManager.h"
#include "engine/Time.h"
#include "restaurant/stations/UpgradeBuid.h"
#include "ui/MainMenu.h"
#include "ui/PadUpgradeMenus.h"
#include "ui/UpgradeMenu.h"

namespace {

using floor_test::Entry;
using floor_test::Record;

// Room A and room B share x 12 and lie six apart along z. kAway is 16 units back in x, clear of
// both, so moving there ends a visit to either room.
constexpr engine::Vector3 kRoomA{12.f, 0.f, 0.f};
constexpr engine::Vector3 kRoomB{12.f, 0.f, 6.f};
constexpr engine::Vector3 kAway{-4.f, 0.f, -1.f};

// Only the panel type is added to a plain station entry. With kNoUpgradeType the entry stands for
// an older record, which names no panel.
BaseBuildData Room(engine::Vector3 at, int type) {
    BaseBuildData e = Entry(0, UPGRADE_BUILD, false, false, 200.f, at);
    e.upgradeType = type;
    return e;
}

class UpgradeRoomTest : public floor_test::FloorGame {
  protected:
    // The table takes index 0, so room A is StationAt(1) and room B is StationAt(2). The tests
    // count on this order, as does the choice of panel by place.
    void LaunchRooms(int typeA, int typeB) {
        Launch(Document(Record(0, 1,
                               {Entry(0, BUILD_TABLE_1, true, false, 100.f, {3.f, 0.f, 1.f}),
                                Room(kRoomA, typeA), Room(kRoomB, typeB)})));
        // Past the camera's opening move, which hides the HUD.
        ASSERT_TRUE(StepUntil([this] { return gm()->camMain->openingDone(); }, 3.f));
    }
    // Walks in (put there) and gives the door its swing.
    void Visit(const engine::Vector3& at) {
        // The player is taken out first, so arriving at `at` is a new entry even straight after a
        // visit to the other room. Visit returns 0.2 s after the entry, while the door is still
        // turning.
        PutPlayer(kAway);
        StepSeconds(0.2f);
        PutPlayer(at);
        StepSeconds(0.2f);
    }
};

TEST_F(UpgradeRoomTest, RecordsSayWhichPanelEachRoomOpensAndTheSaveKeepsIt) {
    LaunchRooms(STAFF_UPGRADE, PLAYER_UPGRADE);
    ASSERT_NE(StationAt<UpgradeBuid>(1), nullptr);
    EXPECT_EQ(StationAt<UpgradeBuid>(1)->types, STAFF_UPGRADE);
    EXPECT_EQ(StationAt<UpgradeBuid>(2)->types, PLAYER_UPGRADE);
    // StoredEntry reads the saved document, not the live station, so the type has to survive the
    // writing as well.
    data()->SaveData();
    EXPECT_EQ(StoredEntry(0, 1).upgradeType, STAFF_UPGRADE);
    EXPECT_EQ(StoredEntry(0, 2).upgradeType, PLAYER_UPGRADE);
}

TEST_F(UpgradeRoomTest, AnOlderRecordGivesTheFirstRoomThePlayerPanelAndTheSecondTheStaffPanel) {
    LaunchRooms(BaseBuildData::kNoUpgradeType, BaseBuildData::kNoUpgradeType);
    ASSERT_NE(StationAt<UpgradeBuid>(1), nullptr);
    EXPECT_EQ(StationAt<UpgradeBuid>(1)->types, PLAYER_UPGRADE);
    EXPECT_EQ(StationAt<UpgradeBuid>(2)->types, STAFF_UPGRADE);
    // The type worked out from the room's place goes into the record on saving, so the saved entry
    // names its panel from then on.
    data()->SaveData();
    EXPECT_EQ(StoredEntry(0, 2).upgradeType, STAFF_UPGRADE);
}

TEST_F(UpgradeRoomTest, TheStaffRoomOpensItsPanelForItsStoreAfterTheDoorSwing) {
    LaunchRooms(PLAYER_UPGRADE, STAFF_UPGRADE);
    Visit(kRoomB);
    EXPECT_EQ(UpgradeStaffMenu::Instance(), nullptr);  // the door is still turning
    // Together with the 0.2 s in Visit this makes 0.9 s since the entry. The panel has to open
    // somewhere between those two moments.
    StepSeconds(0.7f);
    ASSERT_NE(UpgradeStaffMenu::Instance(), nullptr);
    EXPECT_EQ(UpgradeStaffMenu::Instance()->level, 0);
    EXPECT_TRUE(StationAt<UpgradeBuid>(2)->isOpen);
}

TEST_F(UpgradeRoomTest, ATableRoomSwingsItsDoorAndOpensNothing) {
    LaunchRooms(TABLE_UPGRADE, MACHINE_UPGRADE);
    // Each room gets 1.2 s, longer than the 0.9 s in which the staff panel opens, so a missing
    // panel is not just a late one.
    for (const auto& at : {kRoomA, kRoomB}) {
        Visit(at);
        StepSeconds(1.f);
    }
    EXPECT_EQ(UpgradePlayerMenu::Instance(), nullptr);
    EXPECT_EQ(UpgradeStaffMenu::Instance(), nullptr);
    // The player still stands in room B, the last one visited, so its door is looked at while
    // open. The angle is read in the range 0 to 360, where -80 becomes 280.
    auto* room = StationAt<UpgradeBuid>(2);
    ASSERT_TRUE(room && room->door);
    EXPECT_NEAR(room->door->transform().localEulerAngles().y, 280.f, 0.5f);  // -80
}

TEST_F(UpgradeRoomTest, TheStaffPanelsFreeButtonStepsAtOnceAndItsCoinButtonPaysTheEntry) {
    LaunchRooms(PLAYER_UPGRADE, STAFF_UPGRADE);
    Player::coinValue(1000.f);
    Visit(kRoomB);
    StepSeconds(0.7f);
    UpgradeStaffMenu* menu = UpgradeStaffMenu::Instance();
    ASSERT_NE(menu, nullptr);
    UpgradeManager* m = UpgradeManager::Instance();
    EXPECT_EQ(menu->staffSpeedText->text(), "2000");  // 10 x 200
    // Button 0 of a row is the free step and button 1 the paid one. The free step raises the level
    // from 1 to 2 and leaves the 1000 coins alone.
    ASSERT_TRUE(menu->staffSpeed[0]->Click());
    EXPECT_EQ(m->StaffSpeedLevel(0), 2);
    EXPECT_FLOAT_EQ(Player::coinValue(), 1000.f);
    EXPECT_EQ(menu->staffSpeedText->text(), "4500");
    // The label shows ten times the coins taken: 4500 stands for 450, and 1000 - 450 leaves 550.
    ASSERT_TRUE(menu->staffSpeed[1]->Click());
    EXPECT_EQ(m->StaffSpeedLevel(0), 3);
    EXPECT_FLOAT_EQ(Player::coinValue(), 550.f);
    // 250 paid, then 300 left do not cover 500: the later taps change nothing.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(menu->staffPizza[1]->Click());
    // Click() returns true even when the coins fall short, so the refusal shows only in the level
    // and the balance: one step from 1 to 2, and 550 - 250 = 300.
    EXPECT_EQ(m->StaffPizzaLevel(0), 2);
    EXPECT_FLOAT_EQ(Player::coinValue(), 300.f);
    EXPECT_EQ(menu->staffPizzaText->text(), "5000");
    // The player moves: the panel closes in that frame.
    gm()->joystick->SetScripted({1.f, 0.f});
    // No frame runs between the end of this wait and the check below, so a panel that closed later
    // than the movement would still be found.
    ASSERT_TRUE(StepUntil([this] { return player()->animSpd > 0.2f; }, 1.f));
    EXPECT_EQ(UpgradeStaffMenu::Instance(), nullptr);
}

}  // namespace

namespace {

// Adds nothing to FloorGame. It gives the HUD tests their own suite name and is the base of
// HudBoostTest.
class HudTest : public floor_test::FloorGame {};

TEST_F(HudTest, DisableButtonHidesTheButtonsUntilShownAgainDespiteTheButtonRule) {
    Launch(Document(Record(0, 1, {Entry(0, BUILD_TABLE_1, true, false, 100.f, {3.f, 0.f, 1.f})})));
    // Past the camera's opening move, which hides the HUD.
    ASSERT_TRUE(StepUntil([this] { return gm()->camMain->openingDone(); }, 3.f));
    MainMenu* hud = MainMenu::Instance();
    ASSERT_NE(hud, nullptr);
    ASSERT_TRUE(Shown(hud->upgrade.get()));
    // The argument is the state wanted: false hides the buttons and true lets them show again.
    hud->DisableButton(false);
    // Three frames give the HUD's own button rule time to run. The hiding has to outlast it, not
    // just hold in the frame of the call.
    Step(3);
    for (const auto& b : {hud->settings, hud->upgrade, hud->nextLv, hud->x2Coin, hud->bonusSpeed})
        EXPECT_FALSE(Shown(b.get())) << b->gameObject().name();
    hud->DisableButton(true);
    Step();
    EXPECT_TRUE(Shown(hud->upgrade.get()));
    EXPECT_TRUE(Shown(hud->nextLv.get()));
}

}  // namespace

namespace {

// The game start clears "have_thief", so a script cannot set it beforehand.
TEST_F(HudTest, TheStoreMapButtonIsNotPressableWhileAThiefIsInTheStore) {
    Launch(Document(Record(0, 1, {Entry(0, BUILD_TABLE_1, true, false, 100.f, {3.f, 0.f, 1.f})})));
    // Past the camera's opening move, which hides the HUD.
    ASSERT_TRUE(StepUntil([this] { return gm()->camMain->openingDone(); }, 3.f));
    MainMenu* hud = MainMenu::Instance();
    ASSERT_NE(hud, nullptr);
    LevelManager::haveThief(true);
    Step();
    // The thief blocks the map button without hiding it, and the upgrade button stays pressable,
    // so the block does not cover the whole HUD.
    EXPECT_TRUE(Shown(hud->nextLv.get()));
    EXPECT_FALSE(hud->nextLv->IsInteractable());
    EXPECT_TRUE(hud->upgrade->IsInteractable());
    LevelManager::haveThief(false);
    Step();
    EXPECT_TRUE(hud->nextLv->IsInteractable());
}

}  // namespace

namespace {

class HudBoostTest : public HudTest {
  protected:
    // A fatal ASSERT needs a function returning void, so the wait is an EXPECT here and the
    // callers check the returned pointer.
    MainMenu* Start() {
        Launch(
            Document(Record(0, 1, {Entry(0, BUILD_TABLE_1, true, false, 100.f, {3.f, 0.f, 1.f})})));
        // Past the camera's opening move, which hides the HUD.
        EXPECT_TRUE(StepUntil([this] { return gm()->camMain->openingDone(); }, 3.f));
        return MainMenu::Instance();
    }
};

TEST_F(HudBoostTest, StandsStillWhileGameTimeIsStopped) {
    MainMenu* hud = Start();
    ASSERT_NE(hud, nullptr);
    hud->X2Coin();
    Step();
    EXPECT_EQ(hud->x2Coint_text->text(), "29");
    // Scale 0 stops game time, so the five seconds stepped next must take nothing off the count.
    // It goes on from 29 to 28 once the scale is back at 1.
    engine::Time::timeScale(0.f);
    StepSeconds(5.f);
    EXPECT_EQ(hud->x2Coint_text->text(), "29");
    EXPECT_TRUE(player()->X2Coin);
    engine::Time::timeScale(1.f);
    StepSeconds(1.f);
    EXPECT_EQ(hud->x2Coint_text->text(), "28");
}

TEST_F(HudBoostTest, EndsOnItsDurationWhileAnotherPanelCoversTheHud) {
    MainMenu* hud = Start();
    ASSERT_NE(hud, nullptr);
    hud->BonusSpeed();
    Step();
    EXPECT_TRUE(player()->bonusSpeed);
    ASSERT_NE(UpgradeMenu::Show(), nullptr);
    // The boost has to run out by 30.5 s although the HUD is covered, so its countdown cannot
    // depend on the HUD being on top.
    StepSeconds(30.5f);
    EXPECT_FALSE(player()->bonusSpeed);
    UpgradeMenu::Close();
    // One frame after the panel closes, the HUD must show the finished boost: the button pressable
    // and the countdown text gone.
    Step();
    EXPECT_TRUE(hud->bonusSpeed->IsInteractable());
    EXPECT_FALSE(Shown(hud->bonusSpeed_text.get()));
}

TEST_F(HudBoostTest, AStaffRowOneBelowItsMaximumOffersOneStepThenShowsMax) {
    Start();
    UpgradeManager* m = UpgradeManager::Instance();
    // Levels start at 1 and the loop makes maximum - 2 free steps, which ends one below the
    // maximum. With a maximum of 5, i runs over 1, 2 and 3 and the level reaches 4.
    for (int i = 1; i < m->upgradeData.data.maxLevelSpeedStaff - 1; ++i)
        m->UpgradeStaffSpeed(0, true);
    ASSERT_EQ(m->StaffSpeedLevel(0), m->upgradeData.data.maxLevelSpeedStaff - 1);
    // Far more than a step costs in these tests, so the click is not refused for want of coins.
    Player::coinValue(100000.f);
    UpgradeMenu* menu = UpgradeMenu::Show();
    ASSERT_NE(menu, nullptr);
    Step();
    // Entry 3 of `max` is the mark of the staff speed row. At the maximum it takes the place of
    // both the free and the paid button.
    EXPECT_FALSE(Shown(menu->max[3].get()));
    ASSERT_TRUE(menu->staffSpeed[1]->Click());
    EXPECT_TRUE(Shown(menu->max[3].get()));
    EXPECT_FALSE(Shown(menu->staffSpeed[0].get()));
    EXPECT_FALSE(Shown(menu->staffSpeed[1].get()));
    EXPECT_EQ(m->StaffSpeedLevel(0), m->upgradeData.data.maxLevelSpeedStaff);
}

}  // namespace
