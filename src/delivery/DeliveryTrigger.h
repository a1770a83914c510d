#pragma once
// The entry zone of the delivery run on the store floor: the player walking
// in while the run is armed starts it.
#include "engine/Component.h"

class DeliveryTrigger : public engine::Component {
  public:
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
};
