#pragma once
// The gate back to the previous store: walking into it switches to the store
// before the current one.
#include "engine/Component.h"

namespace engine {
class Collider;
}

class PreviousLevel : public engine::Component {
  public:
    // "current_level".
    static int level();
    static void level(int value);

    void OnTriggerEnter(engine::Collider& other) override;
};
