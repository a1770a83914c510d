#pragma once
// A pooled car of a delivery route. Touching the bike while the ride runs
// ends the ride; past the end of its path it goes back to its pool.
#include <memory>

#include "engine/Object.h"
#include "framework/AllPool.h"
#include "platform/BezierPath.h"

class ObstaclesSpawn;

class Obstacle : public AllPool {
  public:
    static constexpr float kLeaveTime = 0.95f;

    engine::Ref<platform::PathFollower> follow;
    float speed = 6.f;
    engine::Ref<ObstaclesSpawn> obstaclesSpawn;

    void AddcarToThePath(std::shared_ptr<const platform::BezierPath> path, ObstaclesSpawn* spawn);
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    // Released (by its spawner, a pool sweep or itself): no longer on the road.
    void OnDisable() override;
    // Off the road: out of its spawner's list, unbound, back to the pool.
    void Leave();
};
