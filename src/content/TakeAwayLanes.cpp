/*
 * Builds the take-away lanes of one store: each gets its own object, start point and hidden road
 * model, and is appended to the level manager's list. The lanes of a store share one immutable
 * path and the same car asset.
 */
#include "content/TakeAwayLanes.h"

#include <memory>
#include <string>

#include "content/FloorTemplates.h"
#include "engine/GameObject.h"
#include "engine/UI.h"
#include "engine/World.h"
#include "platform/BezierPath.h"
#include "restaurant/characters/CarOrder.h"
#include "restaurant/flow/LevelManager.h"
#include "restaurant/flow/TakeAwayManager.h"

void BuildTakeAwayLanes(engine::World& world, LevelManager& lm, engine::GameObject& store,
                        int index) {
    // An index outside the table gives 0 lanes instead of reading past its end; index 1 gives two.
    const int count =
        index >= 0 && index < static_cast<int>(TakeAwayLanes::kLaneCount.size())
            ? TakeAwayLanes::kLaneCount[static_cast<std::size_t>(index)]
            : 0;
    // The road is worked out in world positions from where the store stands now, so the store must
    // be in place first. A store at x = 100 gets a road from x = 120 to x = 70.
    const engine::Vector3 origin = store.transform().position();
    engine::GameObject* carAsset = world.TemplateAsset(FloorTemplates::kCar);
    auto road = std::make_shared<const platform::BezierPath>(platform::BezierPath::FromPoints(
        {origin + TakeAwayLanes::kRoadStart, origin + TakeAwayLanes::kRoadEnd}));
    for (int i = 0; i < count; ++i) {
        engine::GameObject* go =
            world.CreateGameObject("TakeAway" + std::to_string(i), &store.transform());
        auto* lane = go->AddComponent<TakeAwayManager>();
        lane->ID = i;
        lane->path = road;
        lane->timeDelaySpawn = TakeAwayLanes::kSpawnEvery;
        lane->maxCarSpawn = TakeAwayLanes::kMaxCars;
        // If the car template is not found, the lane is still built, with a null prefab.
        lane->carOrderPrefab = carAsset ? carAsset->GetComponent<CarOrder>() : nullptr;
        engine::GameObject* start = world.CreateGameObject("CarStart", &go->transform());
        start->transform().position(origin + TakeAwayLanes::kRoadStart);
        lane->posStart = start;
        engine::GameObject* model = world.CreateGameObject("Road", &go->transform());
        model->AddComponent<engine::Renderer>(
            engine::Material("Road", engine::Color(0.3f, 0.3f, 0.3f, 1.f)));
        model->SetActive(false);
        lane->pathModel = model;
        lm.awayManagers.emplace_back(lane);
    }
}
