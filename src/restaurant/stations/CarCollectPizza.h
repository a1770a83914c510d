#pragma once
// The take-away window of a pizza-upgrade station: a car of the station's
// lane stops in it, orders 2 to 4 boxed pizzas and gets them one at a time
// from the output stack; each is paid into the station's money pile.
#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Collider;
}
class CarOrder;
class ObjectSpawn;
class PizzaChangeBuild;

class CarCollectPizza : public engine::Component {
  public:
    static constexpr float kHandOverTime = 0.75f;
    static constexpr float kJumpPower = 0.5f;
    static constexpr int kCoinValue = 5;  // coins worth one coin object

    engine::Ref<PizzaChangeBuild> build;  // editor

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;

    // Books one boxed pizza for `car`: order, money, coin objects.
    static void Pay(PizzaChangeBuild& station, CarOrder* car, ObjectSpawn& box);

  private:
    // A car this window serves now, or null.
    CarOrder* Served(engine::Collider& other) const;
    void HandOver(PizzaChangeBuild& station, CarOrder& car);
};
