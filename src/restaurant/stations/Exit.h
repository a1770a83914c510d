#pragma once
// The store's exit zone: a customer that walks into it goes back to the pool;
// a thief escapes through it with its loot, which is lost.
#include "engine/Component.h"

namespace engine {
class Collider;
}
class Thief;

class Exit : public engine::Component {
  public:
    void OnTriggerEnter(engine::Collider& other) override;

  private:
    static void Escape(Thief& thief);
};
