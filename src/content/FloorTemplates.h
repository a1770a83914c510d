#pragma once
// The templates of the store floor: one station per BuildType, the player,
// the camera, the coin, one item per food kind, the pop-ups and the money
// bag. Looks are placeholders; sizes and timings are chosen to play well.
#include <array>
#include <string_view>

#include "data/GameSave.h"

namespace engine {
class World;
}

namespace FloorTemplates {

// Stations, indexed by BuildType.
inline constexpr std::array<std::string_view, BuildTypeCount> kStations{
    "PizzaStation",         // BUILD_PIZZA
    "Table1",               // BUILD_TABLE_1
    "Table2",               // BUILD_TABLE_2
    "Table4",               // BUILD_TABLE_4
    "CoinGenerator",        // BUILD_MONEY
    "UpgradeRoom",          // UPGRADE_BUILD
    "SandwichStation",      // SANWICH_BUILD
    "DrinksStation",        // BUILD_WATER
    "PizzaUpgradeStation",  // BUILD_PIZZA_UPGRADE
    "DonutStation",         // BUILD_DONUT
    "Table2Store2",         // BUILD_TABLE_LV2_1
    "Table4Store2",         // BUILD_TABLE_LV2_2
    "DrinksStation2",       // BUILD_WATER_2
    "DonutUpgradeStation",  // BUILD_DONUT_UPGRADE
    "EmptyPlace",           // BUILD_NONE
};
inline std::string_view StationTemplate(BuildType type) {
    return IsValidBuildType(type) ? kStations[static_cast<int>(type)] : std::string_view{};
}

inline constexpr std::string_view kPlayer = "Player";
inline constexpr std::string_view kCamera = "Main Camera";
inline constexpr std::string_view kStaff = "Staff";
inline constexpr std::string_view kCoin = "Coin";
inline constexpr std::string_view kPizza = "ItemPizza";
inline constexpr std::string_view kSandwich = "ItemSandwich";
inline constexpr std::string_view kCan = "ItemCan";
inline constexpr std::string_view kPizzaUpgrade = "ItemPizzaBox";
inline constexpr std::string_view kDonut = "ItemDonut";
inline constexpr std::string_view kHamburger = "ItemHamburger";
// The items whose base price the remote configuration sets: the two foods
// that share the base price of 10; the other kinds keep their own.
inline constexpr std::array<std::string_view, 2> kRemotePricedItems{kPizza, kHamburger};
inline constexpr std::string_view kMaxUI = "MaxUI";
inline constexpr std::string_view kCollectCoinUI = "UICollectCoin";
inline constexpr std::string_view kMoneyBag = "MoneyBag";
inline constexpr std::string_view kCar = "CarOrder";

// The store gates and the pay-in pad for the next store. No store places
// them; a store scene that wants them instantiates these.
inline constexpr std::string_view kNextLevelGate = "NextLevelGate";
inline constexpr std::string_view kPreviousLevelGate = "PreviousLevelGate";
inline constexpr std::string_view kUnlockNextLevelPad = "UnlockNextLevelPad";

// Names of the pieces inside a station template.
inline constexpr std::string_view kModel = "Model";
inline constexpr std::string_view kPad = "Pad";
inline constexpr std::string_view kBackPosition = "BackPosition";

}  // namespace FloorTemplates

// Registers every floor template in the world (a template already registered
// under a name is left as it is).
void RegisterFloorTemplates(engine::World& world);
