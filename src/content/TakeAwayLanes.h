#pragma once
// The take-away lanes of a store: one per pizza-upgrade station of its
// layout, on the road behind the stations (content/README.md).
#include <array>

#include "engine/Math.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine
class LevelManager;

namespace TakeAwayLanes {
// Lanes of each store: store 0 has one upgrade station, store 1 two.
inline constexpr std::array<int, 2> kLaneCount{1, 2};
// The road, from the store's origin: cars come in at the +x end and are
// recycled near the -x end.
inline constexpr engine::Vector3 kRoadStart{20.f, 0.f, 15.f};
inline constexpr engine::Vector3 kRoadEnd{-30.f, 0.f, 15.f};
inline constexpr float kSpawnEvery = 6.f;
inline constexpr int kMaxCars = 4;
}  // namespace TakeAwayLanes

// Makes store `index`'s lanes under `store` and lists them in `lm`.
void BuildTakeAwayLanes(engine::World& world, LevelManager& lm, engine::GameObject& store,
                        int index);
