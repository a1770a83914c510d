#pragma once
// The walking hire visitor of the game scene and its points in each store
// (content/README.md).
#include "engine/Math.h"

namespace engine {
class World;
}
class HideAbleStaff;

namespace HireVisitor {
// From each store's origin.
inline constexpr engine::Vector3 kEntry{6.f, 0.f, -16.f};
inline constexpr engine::Vector3 kWait{5.f, 0.f, -4.f};
inline constexpr engine::Vector3 kExit{6.f, 0.f, -16.f};
inline constexpr float kWalkSpeed = 3.f;
}  // namespace HireVisitor

// Made hidden: the stores send it in.
HideAbleStaff* BuildHireVisitor(engine::World& world);
