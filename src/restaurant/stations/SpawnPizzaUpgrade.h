#pragma once
// The pizza-upgrade station's input zone: any carrier standing in it hands
// over its plain pizzas one per catch, while the station's input stack has
// room (only landed pizzas count).
#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Collider;
}
class PizzaChangeBuild;

class SpawnPizzaUpgrade : public engine::Component {
  public:
    engine::Ref<PizzaChangeBuild> build;  // the station among the parents

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
};
