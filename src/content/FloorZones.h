#pragma once
// The trigger zones of a store floor that belong to no station: the bin, the
// exit and the street door.
#include <string_view>

#include "engine/Math.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine
class LevelManager;

namespace FloorZones {

// The exit zone reaches this far from the exit point on each axis, past the
// 3 units at which a leaving customer stops.
inline constexpr float kExitReach = 3.5f;
inline constexpr engine::Vector3 kBinSize{2.f, 2.f, 2.f};
inline constexpr float kBinStay = 1.f;  // seconds before the bin takes items
inline constexpr std::string_view kDoorName = "Door";
inline constexpr engine::Vector3 kDoorPosition{5.f, 0.f, -12.f};  // from the store's origin
inline constexpr engine::Vector3 kDoorZone{3.f, 2.f, 3.f};

}  // namespace FloorZones

// Adds the bin to the store's bin point, the exit zone to its exit point and
// a door under `storeRoot` (the store's origin is its position).
void BuildFloorZones(engine::World& world, LevelManager& levelManager,
                     engine::GameObject& storeRoot);
