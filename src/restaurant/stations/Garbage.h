#pragma once
// The bin: a carrier that stays in its zone for timeStay starts throwing its
// items in, top item first, one per catch. One count-down serves every
// carrier in the zone.
#include "engine/Component.h"

namespace engine {
class Collider;
}
class BaseActor;

class Garbage : public engine::Component {
  public:
    float timeStay = 1.f;  // editor
    float t = 0.f;         // the stay count-down
    bool throwFood = false;

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

  private:
    // The carriers the bin serves; others are ignored.
    static BaseActor* User(engine::Collider& other);
};
