#pragma once
// A store's customer flow: its waiting lines, seat registry and check-in desk,
// with their points. The points are the store's named point objects, made
// here when the scene has not made them.
namespace engine {
class GameObject;
class World;
}  // namespace engine
class LevelManager;

namespace CustomerFlow {

// Customers waiting in the two lines together, and seconds at the desk, per store.
inline constexpr int kCustomersInLines[] = {6, 8};
inline constexpr float kCheckInTime[] = {1.f, 0.8f};
inline constexpr int kQueueBound = 2;

}  // namespace CustomerFlow

// Adds the CustomerManager, PlaceManager and CheckInManager of store `store`
// to `storeRoot` and hands the first two to `levelManager`. Registers the
// customer template if needed.
void BuildCustomerFlow(engine::World& world, LevelManager& levelManager,
                       engine::GameObject& storeRoot, int store);
