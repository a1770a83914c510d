#pragma once
// One delivery route: its path, its checkpoints and its car sources. Hidden
// unless it is the route of the run.
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "platform/BezierPath.h"

class CheckPointPizza;
class ObstaclesSpawn;

class PathManager : public engine::Component {
  public:
    std::shared_ptr<const platform::BezierPath> path;
    std::vector<engine::Ref<CheckPointPizza>> checkPoints;
    std::vector<engine::Ref<ObstaclesSpawn>> obstacles;
    int indexPizzaSpawn = 0;

    // Re-arms the checkpoints, restarts the car sources and counts the boxes
    // to load: the sum of the checkpoints' quotas.
    void StartInGame();
};
