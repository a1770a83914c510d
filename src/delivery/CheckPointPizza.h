#pragma once
// A checkpoint of a delivery route: the bike passing through hands it up to
// its quota of boxes, each turned into a coin on the bike and 10 of the run's
// money.
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Transform.h"

class Coin;

class CheckPointPizza : public engine::Component {
  public:
    static constexpr float kCoinDrop = 1.f;  // a coin settles from this high
    static constexpr float kCoinTime = 0.25f;

    int indexPizzaCollect = 0;
    engine::Ref<engine::GameObject> pizzaCollectPos;
    engine::Ref<Coin> coinPrefabs;
    bool isDone = false;

    void OnTriggerEnter(engine::Collider& other) override;
};
