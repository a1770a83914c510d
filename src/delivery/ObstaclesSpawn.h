#pragma once
// A car source of a delivery route: while the ride runs, a car every
// timeDelaySpawn seconds, driving along its own path.
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "platform/BezierPath.h"

class Obstacle;

class ObstaclesSpawn : public engine::Component {
  public:
    std::shared_ptr<const platform::BezierPath> path;
    engine::Ref<engine::GameObject> transStart;
    float timeDelaySpawn = 3.f;
    float t = 0.f;
    engine::Ref<Obstacle> obstaclePrefabs;
    std::vector<engine::Ref<Obstacle>> obstacles;

    void Start() override;
    void Update() override;
    // At every run start: the cars go back to the pool and the interval restarts.
    void StartInGame();
};
