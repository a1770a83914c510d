/*
 * Times the cars of one route. StartInGame empties the road and restarts the countdown; Update
 * counts t down while the ride runs and, on a later frame than the one that used it up, spawns a
 * car, sets it on path and lists it in obstacles.
 */
#include "delivery/ObstaclesSpawn.h"

#include "delivery/DeliveryManager.h"
#include "delivery/Obstacle.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "framework/AllPoolContainer.h"

void ObstaclesSpawn::Start() {
    t = timeDelaySpawn;
}

void ObstaclesSpawn::StartInGame() {
    t = timeDelaySpawn;
    // Each leaves the list as it goes back to the pool.
    while (!obstacles.empty()) {
        // The loop ends only because Leave takes the car out of this list; an empty reference is
        // popped here instead.
        Obstacle* car = obstacles.back().get();
        if (car)
            car->Leave();
        else
            obstacles.pop_back();
    }
}

void ObstaclesSpawn::Update() {
    DeliveryManager* dm = DeliveryManager::Instance();
    if (!dm || !dm->isStart) return;
    if (t > 0.f) {
        t -= engine::Time::deltaTime();
        return;
    }
    // Restarted before the checks below, so a failed spawn also waits a full interval.
    t = timeDelaySpawn;
    AllPoolContainer* pools = AllPoolContainer::Instance();
    if (!pools || !obstaclePrefabs) return;
    const engine::Vector3 at =
        transStart ? transStart->transform().position() : transform().position();
    Obstacle* car = pools->Spawn(obstaclePrefabs.get(), at, engine::IdentityRotation());
    if (!car) return;
    car->AddcarToThePath(path, this);
    obstacles.emplace_back(car);
}
