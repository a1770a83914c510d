#include "delivery/Obstacle.h"

#include <algorithm>

#include "delivery/BikeMovement.h"
#include "delivery/DeliveryManager.h"
#include "delivery/ObstaclesSpawn.h"
#include "engine/Physics.h"

void Obstacle::AddcarToThePath(std::shared_ptr<const platform::BezierPath> path,
                               ObstaclesSpawn* spawn) {
    obstaclesSpawn = spawn;
    if (!follow) return;
    follow->distanceTravelled = 0.f;
    follow->path = std::move(path);
    follow->speed = speed;
    follow->Snap();
}

void Obstacle::Update() {
    if (!obstaclesSpawn || !follow || !follow->path) return;
    if (follow->path->GetClosestTimeOnPath(transform().position()) > kLeaveTime) Leave();
}

void Obstacle::OnTriggerEnter(engine::Collider& other) {
    if (!other.GetComponent<BikeMovement>()) return;
    // Only a running ride can be lost: a car reaching the bike parked at the
    // end, or crashed already, changes nothing.
    DeliveryManager* dm = DeliveryManager::Instance();
    if (!dm || !dm->isStart) return;
    dm->Lose();
    Leave();
}

void Obstacle::OnDisable() {
    if (ObstaclesSpawn* spawn = obstaclesSpawn.get())
        std::erase_if(spawn->obstacles,
                      [this](const engine::Ref<Obstacle>& car) { return car.get() == this; });
    obstaclesSpawn = {};
    if (follow) follow->path.reset();
}

void Obstacle::Leave() {
    // A release hides the car; OnDisable takes it off the road.
    ReturnToPool();
    OnDisable();
}
