#pragma once
// The routes of the delivery run as an editor would author them: the bike's
// path, the checkpoints along it and the car sources that cross it, in world
// coordinates. Loaded from the data asset "DeliveryRoutes".
#include <vector>

#include "engine/Json.h"
#include "engine/Math.h"

struct CheckPointData {
    engine::Vector3 position{0.f};
    engine::Vector3 size{4.f, 2.f, 2.f};           // the trigger zone
    int indexPizzaCollect = 0;                     // boxes it takes
    engine::Vector3 collectOffset{3.f, 0.f, 0.f};  // where boxes fly, from position
    ENGINE_JSON_FIELDS(CheckPointData, position, size, indexPizzaCollect, collectOffset)
};

struct ObstacleSpawnData {
    std::vector<engine::Vector3> path;  // the cars' path; cars start at its first point
    float timeDelaySpawn = 3.f;
    ENGINE_JSON_FIELDS(ObstacleSpawnData, path, timeDelaySpawn)
};

struct RouteData {
    std::vector<engine::Vector3> path;  // anchors; the bike starts at the first
    std::vector<CheckPointData> checkPoints;
    std::vector<ObstacleSpawnData> obstacles;
    ENGINE_JSON_FIELDS(RouteData, path, checkPoints, obstacles)
};

struct DeliveryRoutes {
    float bikeSpeed = 6.f;
    float carSpeed = 6.f;
    // Where the entry zone stands, relative to each store's origin, and its size.
    engine::Vector3 triggerPosition{10.f, 0.f, -6.f};
    engine::Vector3 triggerSize{2.f, 2.f, 2.f};
    // The route camera's offset from the bike's start.
    engine::Vector3 cameraOffset{0.f, 12.f, -10.f};
    std::vector<RouteData> routes;
    ENGINE_JSON_FIELDS(DeliveryRoutes, bikeSpeed, carSpeed, triggerPosition, triggerSize,
                       cameraOffset, routes)
};
