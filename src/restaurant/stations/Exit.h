#pragma once
// The store's exit zone: a customer that walks into it goes back to the pool.
// A thief that reaches it will escape with its loot once thieves exist.
#include "engine/Component.h"

namespace engine {
class Collider;
}

class Exit : public engine::Component {
  public:
    void OnTriggerEnter(engine::Collider& other) override;
};
