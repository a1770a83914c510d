#pragma once
// The customer template: a walking body with three look variants, each with
// its own animator, and the mood icons over its head; and the thief that
// takes a customer's place, with its back point and ground line.
#include <string_view>

namespace engine {
class World;
}

namespace CustomerTemplates {

inline constexpr std::string_view kCustomer = "Customer";
inline constexpr float kWalkSpeed = 3.5f;
inline constexpr float kAcceleration = 20.f;
inline constexpr std::string_view kThief = "Thief";
inline constexpr float kTimeToThieve = 20.f;

}  // namespace CustomerTemplates

// Registers the customer template (one already registered under its name is
// left as it is).
void RegisterCustomerTemplates(engine::World& world);
