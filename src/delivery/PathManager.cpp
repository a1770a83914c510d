/*
 * Readies a route for a run, leaving in indexPizzaSpawn the number of boxes to load.
 */
#include "delivery/PathManager.h"

#include <algorithm>

#include "delivery/CheckPointPizza.h"
#include "delivery/ObstaclesSpawn.h"

void PathManager::StartInGame() {
    indexPizzaSpawn = 0;
    for (auto& point : checkPoints) {
        if (!point) continue;
        // A negative quota counts as 0: quotas 2, -1 and 3 give 5.
        indexPizzaSpawn += std::max(0, point->indexPizzaCollect);
        point->isDone = false;
    }
    for (auto& spawn : obstacles)
        if (spawn) spawn->StartInGame();
}
