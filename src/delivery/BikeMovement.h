#pragma once
// The bike of the delivery run: it rides its route while the ride is on and
// the screen is held, carrying a stack of pizza boxes that checkpoints turn
// into coins.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/Animator.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "platform/BezierPath.h"

class AllPool;
class Coin;
class PizzaUpgrade;

class BikeMovement : public engine::Component {
  public:
    static constexpr float kBoxStep = 0.1f;  // height of one box in the stack

    // ---- editor ----
    engine::Ref<engine::Animator> anim;
    engine::Ref<platform::PathFollower> pathFollow;
    float speed = 6.f;
    engine::Ref<engine::GameObject> transPizza;  // the box holder
    engine::Ref<PizzaUpgrade> pizzaBoxPrefabs;

    // ---- run state ----
    bool isStart = false;
    std::vector<engine::Ref<PizzaUpgrade>> pizzaUpgrade;  // lowest first
    std::vector<engine::Ref<Coin>> coins;

    void Update() override;
    // Back to the start of `path` with `indexPizzaSpawn` boxes, standing still.
    void StartInGame(std::shared_ptr<const platform::BezierPath> path, int indexPizzaSpawn);
    void Play(std::string_view state);
    // A delivered box's coin joins the load.
    void AddCoin(Coin* coin);

  private:
    void ReleaseLoad();

    // What this bike was handed by the pools, with the use it was handed in:
    // an item a pool sweep took back (a store switch) may be out elsewhere by
    // the next run, and that use is not the bike's to end.
    std::vector<std::pair<engine::Ref<AllPool>, std::uint32_t>> load_;
};
