#pragma once
// The delivery run as authored content: the manager, the bike, the route
// camera, the countdown label, the routes with their checkpoints and car
// sources (from the data asset "DeliveryRoutes"), the car template, the two
// panels and, in every store, the entry zone.
#include <string_view>
#include <vector>

#include "engine/Object.h"

namespace engine {
class World;
}
class LevelManager;

namespace DeliveryContent {
inline constexpr std::string_view kRoutesAsset = "DeliveryRoutes";
inline constexpr std::string_view kCar = "DeliveryCar";
inline constexpr std::string_view kTriggerName = "DeliveryTrigger";
}  // namespace DeliveryContent

// Builds the run into the world's active scene; `stores` get the entry zone.
// A missing or damaged routes asset is logged and the run is left out (no
// entry zone), so the store plays on.
void BuildDelivery(engine::World& world, const std::vector<engine::Ref<LevelManager>>& stores);
