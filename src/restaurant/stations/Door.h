#pragma once
// A door of the store floor: its leaf swings open when the player walks into
// the zone and closes when the player leaves. Nobody else moves it.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class Collider;
}

class Door : public engine::Component {
  public:
    static constexpr engine::Vector3 kOpen{0.f, 170.f, 0.f};
    static constexpr engine::Vector3 kClosed{0.f, -90.f, 0.f};
    static constexpr float kOpenTime = 0.75f;
    static constexpr float kCloseTime = 0.5f;

    engine::Ref<engine::GameObject> door;  // the swinging leaf
    bool isOpen = false;                   // the opening swing has finished

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};
