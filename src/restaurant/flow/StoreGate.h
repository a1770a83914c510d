#pragma once
// What the floor's store gates share: the switch to another store through the
// game controller's full store switch (the player rebound, the store
// started), refused while a thief is about, and ignored (logged) when the
// target store does not exist or is not bought.
#include <string_view>

namespace engine {
class Collider;
}

class StoreGate {
  public:
    StoreGate() = delete;

    // Whether `other` is the player walking into a gate.
    static bool IsPlayer(const engine::Collider& other);
    // Switches to store `target`; false when refused or ignored.
    static bool SwitchTo(int target, std::string_view gate);
};
