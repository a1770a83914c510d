/*
 * Reads the live delivery objects into one JSON object for the snapshot and changes none of them.
 * Everything hangs off the delivery manager: its flags and money, the current route, the countdown
 * label and the bike, with the cars counted by a separate world search. Parts that are absent
 * become null, so a reader still finds the same top-level keys.
 */
#include "app/DeliverySection.h"

#include "delivery/BikeMovement.h"
#include "delivery/DeliveryManager.h"
#include "delivery/Obstacle.h"
#include "delivery/PathManager.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Json.h"

using nlohmann::ordered_json;

ordered_json DeliverySection(engine::World& world) {
    // Never makes one: the section reads what the scene built.
    DeliveryManager* dm = world.FindObjectOfType<DeliveryManager>(true);
    // With no manager the whole section is JSON null, not an empty object.
    if (!dm) return nullptr;
    ordered_json out;
    out["isDone"] = dm->isDone;
    out["isStart"] = dm->isStart;
    out["isLose"] = dm->isLose;
    out["indexMoney"] = engine::JsonFloat(dm->indexMoney);
    ordered_json route = nullptr;
    // The route is given as its index in pathManagers, and stays null when no entry is the current
    // one.
    for (std::size_t i = 0; i < dm->pathManagers.size(); ++i)
        if (dm->pathManagers[i].get() == dm->CurrentRoute()) route = i;
    out["route"] = std::move(route);
    out["camera"] = dm->cameraExtra && dm->cameraExtra->isActiveAndEnabled();
    const engine::Text* label = dm->textCountTime.get();
    // A hidden label may still hold text, so it is reported only while active in the hierarchy.
    out["countdown"] = label && label->gameObject().activeInHierarchy()
                           ? ordered_json(label->text())
                           : ordered_json(nullptr);
    ordered_json bike = nullptr;
    if (const BikeMovement* b = dm->bike.get()) {
        const engine::Vector3 p = b->transform().position();
        bike = {
            {"position", ordered_json::array({engine::JsonFloat(p.x), engine::JsonFloat(p.y),
                                              engine::JsonFloat(p.z)})},
            {"distance", b->pathFollow
                             ? ordered_json(engine::JsonFloat(b->pathFollow->distanceTravelled))
                             : ordered_json(nullptr)},
            {"isStart", b->isStart},
            {"animator", b->anim ? ordered_json(b->anim->CurrentState()) : ordered_json(nullptr)},
            {"boxes", b->pizzaUpgrade.size()},
            {"coins", b->coins.size()}};
    }
    out["bike"] = std::move(bike);
    int cars = 0;
    // Obstacles without obstaclesSpawn set are left out of the count.
    for (Obstacle* car : world.FindObjectsOfType<Obstacle>())
        if (car->obstaclesSpawn) ++cars;
    out["cars"] = cars;
    return out;
}
