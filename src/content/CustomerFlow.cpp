/*
 * Equips one store with its customer handling: it finds or makes the points, adds three managers
 * to the store's root, fills in their tuning and links them. The customer template is registered
 * first, because the spawning manager is given its Customer component as prefab. The level manager
 * and the new managers share the same exit and desk objects, so moving one of those moves it for
 * all its users.
 */
#include "content/CustomerFlow.h"

#include <iterator>
#include <string>

#include "content/CustomerTemplates.h"
#include "content/GameScene.h"
#include "engine/Assert.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "restaurant/characters/Customer.h"
#include "restaurant/flow/CheckInManager.h"
#include "restaurant/flow/CustomerManager.h"
#include "restaurant/flow/LevelManager.h"
#include "restaurant/flow/PlaceManager.h"

using engine::GameObject;
using engine::World;

namespace {

// The store's point of that name, or a new one at its place in the store.
GameObject* Point(World& world, GameObject& storeRoot, const GameScene::Point& point) {
    // An existing point keeps its own position; point.position is used only for a new one.
    if (engine::Transform* found = storeRoot.transform().Find(point.name))
        return &found->gameObject();
    GameObject* go = world.CreateGameObject(std::string(point.name), &storeRoot.transform());
    go->transform().localPosition(point.position);
    return go;
}

}  // namespace

void BuildCustomerFlow(World& world, LevelManager& levelManager, GameObject& storeRoot, int store) {
    RegisterCustomerTemplates(world);
    // The count comes from kCustomersInLines, but the result also indexes kCheckInTime, so both
    // arrays need an entry for each store.
    constexpr int kStores = static_cast<int>(std::size(CustomerFlow::kCustomersInLines));
    if (store < 0 || store >= kStores) {
        engine::Log::Warning("Customer flow: no tuning for store " + std::to_string(store) +
                             "; store 0's is used");
        // Only the tuning changes: the managers still go on the given storeRoot. Store 5, for
        // example, gets 6 customers in its lines and 1 second at the desk.
        store = 0;
    }
    GameObject* asset = world.TemplateAsset(CustomerTemplates::kCustomer);
    Customer* prefab = asset ? asset->GetComponent<Customer>() : nullptr;
    ENGINE_ASSERT(prefab, "Customer flow: the customer template gives no Customer");

    // An exit already set on the level manager wins over the named point; otherwise the point is
    // stored back so both use one object.
    GameObject* exit = levelManager.exitPos ? levelManager.exitPos.get()
                                            : Point(world, storeRoot, GameScene::kExit);
    if (!levelManager.exitPos) levelManager.exitPos = exit;
    GameObject* desk = Point(world, storeRoot, GameScene::kDesk);

    auto* customers = storeRoot.AddComponent<CustomerManager>();
    auto* places = storeRoot.AddComponent<PlaceManager>();
    auto* checkIn = storeRoot.AddComponent<CheckInManager>();
    if (!customers || !places || !checkIn) {
        engine::Log::Error("Customer flow: could not add the managers to '" + storeRoot.name() +
                           "'");
        // Leaves before any linking, so the level manager's customManager and placeManager keep
        // their earlier values.
        return;
    }
    customers->exitPos = exit;
    customers->startPos = Point(world, storeRoot, GameScene::kCustomerSpawn);
    customers->checkInPos = desk;
    customers->customerPrefab = prefab;
    customers->indexCus = CustomerFlow::kCustomersInLines[store];
    customers->transformList = {Point(world, storeRoot, GameScene::kLineLeft),
                                Point(world, storeRoot, GameScene::kLineRight)};

    checkIn->transCheck = desk;
    checkIn->posQueue = Point(world, storeRoot, GameScene::kQueueFront);
    checkIn->maxCus = CustomerFlow::kQueueBound;
    checkIn->timeCheckIn = CustomerFlow::kCheckInTime[store];

    places->customerManager = customers;
    places->checkInManager = checkIn;

    // The check-in manager is not handed over here; it is linked through placeManager's
    // checkInManager.
    levelManager.customManager = customers;
    levelManager.placeManager = places;
}
