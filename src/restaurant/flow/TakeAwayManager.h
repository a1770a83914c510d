#pragma once
// One take-away lane of a store: spawns pooled cars along its path once the
// first-time tour has been shown, keeps them in queue order, holds the queue
// while a car stands in the window and runs the tour itself.
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class Transform;
}
namespace platform {
class BezierPath;
}
class CameraFollow;
class CarOrder;

class TakeAwayManager : public engine::Component {
  public:
    static constexpr float kQueueGap = 3.5f;
    static constexpr float kTourTime = 3.f;
    static constexpr float kTourStay = 2.5f;
    static constexpr float kRoadDrop = 2.f;
    static constexpr float kRoadRise = 0.15f;
    // Where the tour's camera stands, from the store's origin.
    static constexpr engine::Vector3 kTourCamera{24.35f, 12.8f, -18.f};

    int ID = 0;  // editor
    std::shared_ptr<const platform::BezierPath> path;
    engine::Ref<engine::GameObject> pathModel;
    engine::Ref<engine::GameObject> posStart;
    engine::Ref<CarOrder> carOrderPrefab;
    float timeDelaySpawn = 6.f;  // editor
    int maxCarSpawn = 4;         // editor
    int indexCarSpawm = 0;
    float t = -0.1f;
    std::vector<engine::Ref<CarOrder>> carOrders;  // front first
    bool isStop = false;

    // The stored flag "car_tutorial".
    static bool carTut();
    static void carTut(bool value);

    void Start() override;
    void Update() override;

    // The lane back to empty; the store controller calls it at each store reset.
    void StartInGame();
    // The first-time tour of the lane with the follow camera; nothing once shown.
    void TutorialCar(engine::Transform* camera);
    bool touring() const { return touring_; }

    // Every car of the queue drives on at its own speed; the lane is let go.
    void DriveOn();
    // Takes `car` out of the queue (if it is in it).
    void Remove(const CarOrder* car);

  private:
    void SpawnCar();
    void ResetLane();
    void EndTour(const engine::Ref<engine::GameObject>& camera, const engine::Vector3& back);

    void Tour(engine::GameObject& camera, const engine::Vector3& back);

    bool touring_ = false;
    engine::Ref<CameraFollow> waitingCamera_;
};
