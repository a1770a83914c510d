#pragma once
// The game scene "Game": the pool registries and managers, the save owner and
// store builder, both stores with their controllers and points, the player,
// the camera and the game controller with its joystick and thief warning.
//
// Creation order matters in one place: the player is created before the game
// controller, so the player's first frame (which binds it to the current
// store) runs before the game start, which starts the player's store.
#include <array>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class World;
}
class BaseBuild;
class BuildUnitPoolContainer;

namespace GameScene {

inline constexpr std::string_view kSceneName = "Game";
inline constexpr int kStoreCount = 2;
inline constexpr std::array<std::string_view, kStoreCount> kStoreNames{"Store0", "Store1"};
// Each store's origin; its points and stations are laid out around it.
inline constexpr std::array<engine::Vector3, kStoreCount> kStoreOrigins{
    engine::Vector3{0.f, 0.f, 0.f}, engine::Vector3{300.f, 0.f, 0.f}};
inline constexpr int kUnlockGroups = 5;
// Waiters per store: hired with coins (as many as the hire table allows),
// then through the hire visitor. Their numbers pick the stations' stand points.
inline constexpr int kCoinStaff = 3;
inline constexpr int kAdStaff = 1;

// Point objects under each store (positions relative to the store's origin).
struct Point {
    std::string_view name;
    engine::Vector3 position;
};
inline constexpr Point kPlayerStart{"PlayerStart", {-4.f, 0.f, -1.f}};
inline constexpr Point kDesk{"Desk", {0.f, 0.f, -5.f}};
inline constexpr Point kQueueFront{"QueueFront", {0.f, 0.f, -6.f}};
inline constexpr Point kLineLeft{"LineLeft", {-2.f, 0.f, -9.f}};
inline constexpr Point kLineRight{"LineRight", {2.f, 0.f, -9.f}};
inline constexpr Point kCustomerSpawn{"CustomerSpawn", {0.f, 0.f, -16.f}};
inline constexpr Point kExit{"Exit", {-7.f, 0.f, -13.f}};
inline constexpr Point kBin{"Bin", {-12.f, 0.f, -8.f}};
inline constexpr Point kStaffSpot{"StaffSpot", {7.f, 0.f, -8.f}};
inline constexpr Point kPizzaUpgradeStaffSpot{"PizzaUpgradeStaffSpot", {-13.f, 0.f, 12.f}};
inline constexpr Point kMinigameReturn{"MinigameReturn", {0.f, 0.f, -3.f}};
inline constexpr std::array<Point, 11> kPoints{
    kPlayerStart,   kDesk, kQueueFront, kLineLeft,  kLineRight,
    kCustomerSpawn, kExit, kBin,        kStaffSpot, kPizzaUpgradeStaffSpot,
    kMinigameReturn};

// Data assets read by the scene.
inline constexpr std::string_view kBaseGameSaveAsset = "baseGameSave";
inline constexpr std::string_view kDataOrderAsset = "DataOrder";

}  // namespace GameScene

// One station pool per template in the station registry, with recycling off:
// the builder hides every station it spawns until the store starts, and a
// recycling pool would hand a hidden station out again for the next entry of
// the same kind.
// The pools are children of the registry, so a registry not yet created
// collects them itself.
void AddStationPools(engine::World& world, BuildUnitPoolContainer& registry,
                     const std::vector<engine::Ref<BaseBuild>>& templates);

// Registers the scene "Game" (built by BuildGameScene).
void RegisterGameScene(engine::World& world);
// Builds the game scene into the world's active scene.
void BuildGameScene(engine::World& world);
// The floor and menu templates and the game scene.
void RegisterContent(engine::World& world);
