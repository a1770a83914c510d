/*
 * Decides where a station's worker walks, shuttling pizzas from a chosen pizza station to its own.
 * SwitchState picks the errand from the stock: empty means fetch, over capacity means unload, and
 * in between the current state stays. The move methods turn the errand into a walk, or into a
 * waiting spot while the worker's own station is full. ID and the store are copied from that
 * station, and the spots are worked out from them.
 */
#include "restaurant/characters/StaffPizzaUpgrade.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "restaurant/flow/LevelManager.h"
#include "restaurant/stations/BuildObject.h"
#include "restaurant/stations/NormalBuild.h"
#include "restaurant/stations/PizzaChangeBuild.h"

void StaffPizzaUpgrade::Start() {
    StaffActor::Start();
    FollowStation();
}

void StaffPizzaUpgrade::FollowStation() {
    if (PizzaChangeBuild* station = build.get()) {
        ID = station->ID;
        levelManager = station->levelManager.get();
    }
}

void StaffPizzaUpgrade::StartInGame() {
    DropAll();
    buildSpawn = nullptr;
    // A station taken back by its pool may serve another store now.
    FollowStation();
}

bool StaffPizzaUpgrade::StationFull() const {
    const PizzaChangeBuild* station = build.get();
    return station && station->listPizza.Count() > station->maxObjectOnList;
}

// SwitchState calls this every frame while the stock is empty, so the choice can still change on
// the way and settles with the first pizza. With no active pizza station the old choice stays.
void StaffPizzaUpgrade::RandomKit() {
    LevelManager* lm = levelManager.get();
    if (lm && !lm->pizzaBuildsActive.empty())
        buildSpawn = lm->CheckBuildFood(lm->pizzaBuildsActive);
}

void StaffPizzaUpgrade::MoveToKit() {
    LevelManager* lm = levelManager.get();
    if (StationFull()) {
        if (lm)
            WalkTo(PositionOf(lm->staffPizzaChangeTrans) -
                       static_cast<float>(ID) * engine::vec3::forward,
                   0.f);
        return;
    }
    BuildObject* station = buildSpawn.get();
    // ID 0 uses stand point 4, so the station needs at least five points; with fewer, no walk is
    // ordered.
    const int stand = ID + kStandOffset;
    if (station && stand >= 0 && stand < static_cast<int>(station->posAI.size()))
        WalkTo(PositionOf(station->posAI[stand]), 0.f);
}

void StaffPizzaUpgrade::MoveToCus() {
    LevelManager* lm = levelManager.get();
    // While waiting, ID 1 stands 6 units behind the staff point.
    if (StationFull()) {
        if (lm)
            WalkTo(PositionOf(lm->staffTrans) -
                       static_cast<float>(ID + kWaitOffset) * engine::vec3::forward,
                   0.f);
        return;
    }
    if (PizzaChangeBuild* station = build.get()) WalkTo(PositionOf(station->posAI), 0.f);
}

void StaffPizzaUpgrade::SwitchState() {
    if (objHave <= 0) {
        RandomKit();
        Request(RUN_TO_KIT);
    } else if (objHave > maxCollectObj) {
        Request(RUN_TO_CUSTOMER);
    }
}

const engine::GameObject* StaffPizzaUpgrade::Target() const {
    if (STATE_PLAYER == RUN_TO_KIT) return buildSpawn ? &buildSpawn->gameObject() : nullptr;
    if (STATE_PLAYER == RUN_TO_CUSTOMER) return build ? &build->gameObject() : nullptr;
    return nullptr;
}
