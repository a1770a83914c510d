#pragma once
// The tutorial manager and its three tutorials as an editor would lay them
// out: the opening tutorial's hints over store 0's first pizza station and
// table, its coin counter, the drinks hint and the upgrade panel hints.
// Object names are what the snapshot reports.
#include <array>
#include <string_view>

#include "engine/Math.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine
class TutorialManager;

namespace Tutorials {
inline constexpr int kOpeningSteps = 6;
inline constexpr int kTutorialsInGame = 2;  // the upgrade tutorial is never enabled
inline constexpr std::string_view kCoinCounter = "CoinCounter";
// What each opening hint points at, in store 0 (the tutorial stations of the
// default records): the oven, its pickup zone, the table, its drop zone, its
// money zone.
inline constexpr std::array<engine::Vector3, 5> kHintTargets{
    engine::Vector3{-4.f, 0.f, 2.f}, engine::Vector3{-4.f, 0.f, 0.2f},
    engine::Vector3{3.f, 0.f, 1.f}, engine::Vector3{3.f, 0.f, 2.2f},
    engine::Vector3{3.f, 0.f, -1.f}};
inline constexpr engine::Vector3 kDrinksHintTarget{-9.f, 0.f, 2.f};
}  // namespace Tutorials

TutorialManager* BuildTutorials(engine::World& world, engine::GameObject& canvas);
