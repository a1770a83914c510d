#pragma once
// Lists the colliders inside its trigger zone (one entry per entry); nothing
// reads the list.
#include <vector>

#include "engine/Object.h"
#include "engine/Physics.h"

class OnExitTrigger : public engine::Component {
  public:
    std::vector<engine::Ref<engine::Collider>> enterColliders;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};
