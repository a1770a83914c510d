/*
 * Turns a store's bin and exit points into trigger zones and adds a street door of its own under
 * the store. The two points come from the LevelManager, so garbageTrans and exitPos have to be set
 * before the call. A missing point is logged and its zone left out, while the door is built either
 * way.
 */
#include "content/FloorZones.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/UI.h"
#include "engine/World.h"
#include "restaurant/flow/LevelManager.h"
#include "restaurant/stations/Door.h"
#include "restaurant/stations/Exit.h"
#include "restaurant/stations/Garbage.h"

using engine::GameObject;
using engine::Vector3;

namespace {

void Trigger(GameObject& go, const Vector3& size) {
    auto* box = go.AddComponent<engine::BoxCollider>();
    box->size = size;
    // Half the height as centre puts the bottom of the box at the object's origin: a height of 2
    // spans y 0 to 2.
    box->center = Vector3(0.f, size.y * 0.5f, 0.f);
    box->isTrigger = true;
}

}  // namespace

void BuildFloorZones(engine::World& world, LevelManager& lm, GameObject& storeRoot) {
    if (GameObject* bin = lm.garbageTrans.get()) {
        Trigger(*bin, FloorZones::kBinSize);
        bin->AddComponent<Garbage>()->timeStay = FloorZones::kBinStay;
    } else {
        engine::Log::Error("Floor zones: store '" + storeRoot.name() + "' has no bin point");
    }
    if (GameObject* exit = lm.exitPos.get()) {
        // The size is a full width, so the reach counts twice: 3.5 to each side gives a zone 7
        // units wide.
        const float reach = 2.f * FloorZones::kExitReach;
        Trigger(*exit, Vector3(reach, 2.f, reach));
        exit->AddComponent<Exit>();
    } else {
        engine::Log::Error("Floor zones: store '" + storeRoot.name() + "' has no exit point");
    }
    GameObject* door =
        world.CreateGameObject(std::string(FloorZones::kDoorName), &storeRoot.transform());
    // Set in world space: the store at x 300 gets its door at x 305.
    door->transform().position(storeRoot.transform().position() + FloorZones::kDoorPosition);
    Trigger(*door, FloorZones::kDoorZone);
    GameObject* leaf = world.CreateGameObject("Leaf", &door->transform());
    leaf->transform().localPosition(Vector3(0.f, 1.f, 0.f));
    leaf->transform().localRotation(engine::Euler(0.f, -90.f, 0.f));
    leaf->AddComponent<engine::Renderer>(
        engine::Material("Door", engine::Color(0.5f, 0.35f, 0.2f, 1.f)));
    door->AddComponent<Door>()->door = leaf;
}
