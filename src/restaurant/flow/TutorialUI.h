#pragma once
// A hint marker on the screen: hovers a tenth of the screen height above the
// world object it follows.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"

class TutorialUI : public engine::Component {
  public:
    engine::Ref<engine::GameObject> cus;  // the object followed
    engine::Vector3 offset{0.f};

    void Start() override;
    void Update() override;
};
