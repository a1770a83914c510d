// The store map and the loading overlay on the real game scene.
#include <gtest/gtest.h>

#include <ostream>

#include <cstdint>
#include <string>
#include <variant>

#include "content/MenuTemplates.h"
#include "game/FloorGame.h"
#include "ui/LoadingUI.h"
#include "ui/NextLevelUI.h"

using engine::LogCapture;
using engine::LogLevel;

namespace {

class StoreMap : public floor_test::FloorGame {
  protected:
    // The balance is written before the launch, and only when it is above zero, so Play() leaves
    // the stored coins as they are.
    void Play(float coins = 0.f) {
        GameSave shipped;
        ASSERT_TRUE(engine::Resources::Load("baseGameSave", shipped));
        if (coins > 0.f) Storage::PlayerCoins(coins);
        Launch(shipped);
        RegisterMenuTemplates(world());
        // An easily recognised value: the switching test looks for 42 in both ad timers to see
        // that they were set again.
        ads()->Capping_Inter_Start_In_Game = 42;  // as "inter_open_time" gives it
    }
    // Opens the map and lets it set itself up at its first frame.
    NextLevelUI* Open() {
        NextLevelUI* map = NextLevelUI::Show();
        Step();
        return map;
    }
    // LoadMap is indexed by store number, so 0 is the first store.
    engine::Button* Load(NextLevelUI* map, int s) { return map->LoadMap[s].get(); }
    // The purchase lists start at the first store that has to be bought: index 0 here, in
    // textMoneyUnlock and in buyable means store 1. The lists `cur` and `wellDone` go by store
    // number.
    engine::Button* Buy(NextLevelUI* map) { return map->unlockNewLevel[0].get(); }
    static bool Interactable(engine::Button* b) { return b && b->IsInteractable(); }
    // Gives -1 when the parameter is missing or is not an integer, so a comparison with an
    // expected level fails instead of crashing.
    static std::int64_t Int(const platform::AnalyticsEvent& e, const char* param) {
        const platform::AnalyticsValue* v = e.Find(param);
        const auto* n = v ? std::get_if<std::int64_t>(v) : nullptr;
        return n ? *n : -1;
    }
};

struct AffordCase {
    const char* name;
    float coins;
    bool buyable;
};
void PrintTo(const AffordCase& row, std::ostream* os) { *os << row.name; }
class FreshMap : public StoreMap, public testing::WithParamInterface<AffordCase> {};

// The price is 3000. The rows stand on both sides of it: 2999 coins are not enough, and exactly
// 3000 are.
TEST_P(FreshMap, OffersStoreOneForItsPriceAndNoSwitch) {
    Play();
    Storage::PlayerCoins(GetParam().coins);
    NextLevelUI* map = Open();
    ASSERT_NE(map, nullptr);
    // Neither store can be switched to: store 0 is the current one and store 1 is not bought yet.
    EXPECT_FALSE(Interactable(Load(map, 0)));
    EXPECT_FALSE(Interactable(Load(map, 1)));
    EXPECT_TRUE(Shown(Buy(map)));
    EXPECT_EQ(map->textMoneyUnlock[0]->text(), "3K");
    EXPECT_EQ(Interactable(Buy(map)), GetParam().buyable);
    EXPECT_TRUE(Shown(map->cur[0].get()));
    EXPECT_FALSE(Shown(map->cur[1].get()));

    // Clicked in every row, whether or not the button is enabled. With 2999 coins the click must
    // leave the unlock count at 0.
    Buy(map)->Click();
    EXPECT_EQ(Storage::LevelUnlockDone(), GetParam().buyable ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Balances, FreshMap,
                         testing::Values(AffordCase{"ShortByOne", 2999.f, false},
                                         AffordCase{"Exact", 3000.f, true},
                                         AffordCase{"Plenty", 10000.f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The purchase takes 3000 of the 5000 coins and leaves 2000. The second click at the end must not
// take more.
TEST_F(StoreMap, BuyingStoreOnePaysOnceAndOpensItsSwitch) {
    Play(5000.f);
    NextLevelUI* map = Open();
    ASSERT_TRUE(Buy(map)->Click());

    EXPECT_FLOAT_EQ(Storage::PlayerCoins(), 2000.f);
    EXPECT_EQ(Storage::LevelUnlockDone(), 1);
    const auto bought = Events("buy_new_level");
    ASSERT_EQ(bought.size(), 1u);
    EXPECT_EQ(Int(bought[0], "total_level"), 1);
    const platform::AnalyticsValue* placement = bought[0].Find("placement");
    ASSERT_NE(placement, nullptr);
    // The value is a variant, so this compares its type as well as its text.
    EXPECT_EQ(*placement, platform::AnalyticsValue(std::string("buy_new_level")));
    EXPECT_FALSE(Interactable(Load(map, 0))) << "the current store";
    EXPECT_TRUE(Interactable(Load(map, 1)));
    EXPECT_TRUE(Shown(map->wellDone[0].get()));
    EXPECT_TRUE(Shown(map->wellDone[1].get()));
    EXPECT_FALSE(Shown(map->buyable[0].get()));
    EXPECT_FALSE(Shown(Buy(map)));
    EXPECT_FALSE(Buy(map)->Click()) << "no second purchase";
    EXPECT_FLOAT_EQ(Storage::PlayerCoins(), 2000.f);
    EXPECT_EQ(Storage::CurrentLevel(), 0) << "buying does not switch";
}

// Goes from store 0 to store 1 and back with different figures in each. Stations, customers
// served, earnings and staff belong to a store and must come back with it. Coins, pizza and speed
// belong to the player and must not change on the way.
TEST_F(StoreMap, SwitchingAndBackKeepsEachStoreWhileCoinsAndUpgradesFollowThePlayer) {
    Play(5000.f);
    Storage::PlayerPizza(3);
    Storage::PlayerSpeed(2);
    ASSERT_TRUE(Buy(Open())->Click());
    BaseBuild* oven = StationAt(0);
    ASSERT_NE(oven, nullptr);
    // Puts the oven in the state of a station that is open and fully paid.
    oven->isLock = false;
    oven->coinUnlock = 0.f;
    store(0)->numberCusService = 6;
    store(0)->CoinEarnInLevel = 90;
    // Two staff hired in store 0, as a hire records them.
    store(0)->numberStaff = 2;
    data()->staffNumber[0] = 2;

    // The checks that follow come without a step, so the click itself must save the old store,
    // move the player and close the map.
    ASSERT_TRUE(Load(NextLevelUI::Instance(), 1)->Click());
    EXPECT_EQ(Storage::CurrentLevel(), 1);
    EXPECT_EQ(NextLevelUI::Instance(), nullptr) << "closed: the next opening is fresh";
    EXPECT_NE(LoadingUI::Instance(), nullptr);
    EXPECT_FLOAT_EQ(ads()->timeWatchAds, 42.f);
    EXPECT_FLOAT_EQ(ads()->timeWatchAdsInter, 42.f);
    EXPECT_EQ(player()->levelManager.get(), store(1));
    // The store left was saved before "current_level" moved on.
    GameSave doc;
    // Reads the text that was really stored and not the live objects, which would look right even
    // if nothing had been saved.
    ASSERT_TRUE(engine::FromJson(engine::Prefs::GetString(DataManager::kSaveKey), doc, "t"));
    EXPECT_FALSE(doc.dataSave[0].buildDatas[0].isLock);
    EXPECT_EQ(doc.dataSave[0].numberCusServed, 6);
    EXPECT_EQ(doc.dataSave[0].CoinEarnInLevel, 90);
    EXPECT_EQ(doc.dataSave[0].numberStaff, 2);
    EXPECT_TRUE(doc.dataSave[1].buildDatas[0].isLock) << "store 1 keeps its own stations";
    EXPECT_EQ(store(1)->numberStaff, 0) << "and its own staff";

    // A little longer than the overlay lasts. Afterwards it may be gone or merely hidden, and the
    // next check accepts both.
    StepSeconds(MenuTemplates::kOverlayTime + 0.1f);
    EXPECT_EQ(LoadingUI::Instance() ? LoadingUI::Instance()->isShown() : false, false);
    // Gives store 1 a figure of its own. The 2 is looked for in the save after the way back,
    // beside store 0's 6.
    store(1)->numberCusService = 2;

    // The switch closed the earlier map, so a new one is opened, now with store 1 as the current
    // store.
    NextLevelUI* map = Open();
    EXPECT_TRUE(Interactable(Load(map, 0)));
    EXPECT_FALSE(Interactable(Load(map, 1)));
    EXPECT_TRUE(Shown(map->cur[1].get()));
    ASSERT_TRUE(Load(map, 0)->Click());
    Step();

    EXPECT_EQ(Storage::CurrentLevel(), 0);
    EXPECT_EQ(Storage::LevelUnlockDone(), 1);
    EXPECT_FALSE(StationAt(0)->isLock) << "store 0's oven is open again";
    EXPECT_EQ(store(0)->numberCusService, 6);
    EXPECT_EQ(store(0)->CoinEarnInLevel, 90);
    EXPECT_EQ(store(0)->numberStaff, 2);
    ASSERT_TRUE(engine::FromJson(engine::Prefs::GetString(DataManager::kSaveKey), doc, "t"));
    EXPECT_EQ(doc.dataSave[1].numberCusServed, 2);
    // Still the 2000 left after the purchase, as switching costs nothing in either direction.
    EXPECT_FLOAT_EQ(Storage::PlayerCoins(), 2000.f);
    EXPECT_EQ(Storage::PlayerPizza(), 3);
    EXPECT_EQ(Storage::PlayerSpeed(), 2);
    const auto swaps = Events("level_swap");
    ASSERT_EQ(swaps.size(), 2u);
    // Each switch sends one event that names the store entered and not the one left.
    EXPECT_EQ(Int(swaps[0], "level"), 1);
    EXPECT_EQ(Int(swaps[1], "level"), 0);
}

// Store 1 is marked as bought before the launch. The button is seen enabled first, so that the
// thief is what disables it later.
TEST_F(StoreMap, NoSwitchWhileAThiefIsAbout) {
    Storage::LevelUnlockDone(1);
    Play();
    NextLevelUI* map = Open();
    ASSERT_TRUE(Interactable(Load(map, 1)));

    Storage::HaveThief(true);  // a thief arrives while the map is open
    // The map is already open and needs a step to notice the change.
    Step();
    EXPECT_FALSE(Interactable(Load(map, 0)));
    EXPECT_FALSE(Interactable(Load(map, 1)));
    EXPECT_FALSE(Load(map, 1)->Click());
    Step();
    EXPECT_EQ(Storage::CurrentLevel(), 0);
    EXPECT_TRUE(Shown(store(0)));
    EXPECT_TRUE(Events("level_swap").empty());
    EXPECT_EQ(LoadingUI::Instance(), nullptr);
}

struct PriceCase {
    const char* name;
    float price;
    const char* text;
};
void PrintTo(const PriceCase& row, std::ostream* os) { *os << row.name; }
class PriceLabel : public testing::TestWithParam<PriceCase> {};

// The price is divided by 1000 and written without trailing zeros: 50000 gives 50K, 2500 gives
// 2.5K and 750 gives 0.75K.
TEST_P(PriceLabel, ShowsThousandsInPlainForm) {
    EXPECT_EQ(NextLevelUI::PriceText(GetParam().price), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Prices, PriceLabel,
                         testing::Values(PriceCase{"Whole", 50000.f, "50K"},
                                         PriceCase{"Half", 2500.f, "2.5K"},
                                         PriceCase{"BelowAThousand", 750.f, "0.75K"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The settings as found at the start and as they must be afterwards. Store 1 is the last one, so
// the unlock count has to end within 0 to 1, and the current store may not lie above that count.
struct StoredCase {
    const char* name;
    int unlockDone;
    int currentLevel;
    int unlockAfter;
    int levelAfter;
    const char* error;  // empty: none
};
void PrintTo(const StoredCase& row, std::ostream* os) { *os << row.name; }
class StoredStores : public StoreMap, public testing::WithParamInterface<StoredCase> {};

// An unlock count of 5 comes down to 1 and one of -3 goes up to 0. Current store 1 with nothing
// bought falls back to store 0, and the player must really stand in the store chosen.
TEST_P(StoredStores, AreBroughtWithinTheStoresBought) {
    const StoredCase& c = GetParam();
    Storage::LevelUnlockDone(c.unlockDone);
    Storage::CurrentLevel(c.currentLevel);
    // Starts before the launch, because the settings are checked and the errors logged during it.
    LogCapture log;
    Play();
    EXPECT_EQ(Storage::LevelUnlockDone(), c.unlockAfter);
    EXPECT_EQ(Storage::CurrentLevel(), c.levelAfter);
    EXPECT_TRUE(Shown(store(c.levelAfter)));
    EXPECT_EQ(player()->levelManager.get(), store(c.levelAfter));
    // A valid pair must log no error at all, and a corrected one exactly one error that has the
    // row's text in it.
    if (std::string(c.error).empty())
        EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    else
        EXPECT_EQ(log.Count(LogLevel::Error, c.error), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, StoredStores,
    testing::Values(StoredCase{"BoughtAndCurrent", 1, 1, 1, 1, ""},
                    StoredCase{"UnlockBeyondTheStores", 5, 1, 1, 1, "\"level_unlock_done\" 5"},
                    StoredCase{"UnlockBelowZero", -3, 0, 0, 0, "\"level_unlock_done\" -3"},
                    StoredCase{"CurrentNotBought", 0, 1, 0, 0, "a store not bought"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
