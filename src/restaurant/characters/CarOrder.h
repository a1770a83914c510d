#pragma once
// A take-away car: follows its lane's path, stops in the window of its
// pizza-upgrade station, takes its order one boxed pizza at a time and drives
// on; it gives up after waiting too long without a hand-over. Per-visit state
// is set in AddCarToPath and cleared in ResetCar.
#include <memory>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "framework/AllPool.h"
#include "restaurant/characters/Registered.h"

namespace platform {
class BezierPath;
class PathFollower;
}  // namespace platform
namespace engine {
class BoxCollider;
}
class TakeAwayManager;

class CarOrder : public AllPool, public Registered<CarOrder> {
  public:
    // A recycled car is one this far along its lane's path.
    static constexpr float kRecycleAt = 0.95f;

    int IDCar = 0;
    engine::Ref<TakeAwayManager> takeAwayManager;
    engine::Ref<platform::PathFollower> pathFollower;
    float speed = 6.f;                                    // editor
    float timeToExit = 15.f;                              // editor
    std::vector<engine::Ref<engine::GameObject>> models;  // editor
    int indexOrder = 0;
    bool isWait = false;
    float t = 0.f;
    bool isDone = false;
    bool isDelayCatchPizza = false;

    void OnEnable() override;
    void Update() override;

    // Binds a freshly spawned car to `lane` and starts it along the path.
    void AddCarToPath(TakeAwayManager* lane);
    // Unbinds the car before it goes back to its pool.
    void ResetCar();
    // Clears isDelayCatchPizza after `seconds`, for this use only.
    void DelayCatch(float seconds);
    // Rolls an order of 2 to 4 as the window does.
    void OrderPizza();
    void AddPizza() { t = 0.f; }

    // The follower's speed: 0 stands, speed drives on.
    void Drive(bool on);
    // The order is filled: the car and its queue drive on.
    void Served();

  private:
    engine::BoxCollider* Box();
    // The closest time of `at` on `road`; a car standing in a queue or a
    // window asks the same question frame after frame.
    float TimeOnRoad(const std::shared_ptr<const platform::BezierPath>& road,
                     const engine::Vector3& at);
    // Leaves the lane's queue and lets the lane go.
    void LeaveQueue();

    // Held, not just pointed at, so an answer is never reused for another path.
    std::shared_ptr<const platform::BezierPath> askedRoad_;
    engine::Vector3 askedAt_{0.f};
    float answer_ = 0.f;
};
