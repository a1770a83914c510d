#pragma once
// The input zone of a pizza-upgrade station: a carrier standing in it hands
// over its plain pizzas, one per catch, while the input stack has room.
#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Collider;
}
class PizzaChangeBuild;

class SpawnPizzaUpgrade : public engine::Component {
  public:
    engine::Ref<PizzaChangeBuild> build;  // found among the parents

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;

  private:
    PizzaChangeBuild* Station();
};
