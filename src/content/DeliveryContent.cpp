/*
 * Turns the route data asset into a ready delivery run: one root object with the manager, the
 * routes, the bike, a second camera and a countdown label, and an entry trigger under each store
 * that is still there. BuildDelivery checks the data before it touches the world, then registers
 * the car template and both panel factories, then looks up the shared templates and passes the
 * pointers on to MakeRoute and MakeBike. The coin, pizza box and pop-up templates come from
 * FloorTemplates and must be registered earlier; a failed lookup is logged and leaves a null
 * pointer in the field.
 */
#include "content/DeliveryContent.h"

#include <memory>
#include <string>

#include "content/FloorTemplates.h"
#include "delivery/BikeMovement.h"
#include "delivery/BonusDelivery.h"
#include "delivery/CameraExtraFollow.h"
#include "delivery/CheckPointPizza.h"
#include "delivery/DeliveryManager.h"
#include "delivery/DeliveryRoutes.h"
#include "delivery/DeliveryTrigger.h"
#include "delivery/Obstacle.h"
#include "delivery/ObstaclesSpawn.h"
#include "delivery/PathManager.h"
#include "delivery/ReviveDelivery.h"
#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Resources.h"
#include "engine/UI.h"
#include "engine/World.h"
#include "platform/BezierPath.h"
#include "platform/PanelStack.h"
#include "restaurant/flow/LevelManager.h"
#include "restaurant/items/Coin.h"
#include "restaurant/items/ObjectSpawn.h"
#include "restaurant/items/UICollectCoin.h"

using engine::GameObject;
using engine::Vector3;
using engine::World;

namespace {

constexpr Vector3 kBikeSize{1.f, 2.f, 2.f};
constexpr Vector3 kCarSize{2.f, 2.f, 2.f};
constexpr Vector3 kBoxHolder{0.f, 1.f, -0.6f};

// Takes a world position: callers add the parent's own position when they want an offset, as
// MakeBike does. The helper of the same name in the floor templates takes a local offset instead,
// so calls can't be copied between the two unchanged.
GameObject* Child(World& w, GameObject& parent, const std::string& name, const Vector3& at) {
    GameObject* go = w.CreateGameObject(name, &parent.transform());
    go->transform().position(at);
    return go;
}

// A box standing on the ground at its object.
void Zone(GameObject& go, const Vector3& size, bool trigger) {
    auto* box = go.AddComponent<engine::BoxCollider>();
    box->size = size;
    // Lifts the box by half its height so its underside is level with the object: a height of 2
    // gives a centre at y 1 and a span from 0 to 2.
    box->center = Vector3(0.f, size.y * 0.5f, 0.f);
    box->isTrigger = trigger;
}

// A missing template and a template without a T end the same way: one logged error and a null
// result, which the callers store as it is.
template <class T>
T* Asset(World& w, std::string_view name) {
    GameObject* asset = w.TemplateAsset(name);
    T* found = asset ? asset->GetComponent<T>() : nullptr;
    if (!found) engine::Log::Error("delivery content: no template '" + std::string(name) + "'");
    return found;
}

std::shared_ptr<const platform::BezierPath> PathOf(const std::vector<Vector3>& points) {
    return std::make_shared<const platform::BezierPath>(platform::BezierPath::FromPoints(points));
}

GameObject* CarTemplate(World& w, float speed) {
    GameObject* root = w.CreateGameObject(std::string(DeliveryContent::kCar));
    root->AddComponent<engine::Renderer>(
        engine::Material("Car", engine::Color(0.8f, 0.1f, 0.1f, 1.f)));
    Zone(*root, kCarSize, true);
    auto* car = root->AddComponent<Obstacle>();
    car->speed = speed;
    car->follow = root->AddComponent<platform::PathFollower>();
    return root;
}

// A panel with its title and two buttons.
template <class P>
GameObject* PanelTemplate(World& w, const char* title, const char* yes, const char* no) {
    GameObject* root = w.CreateGameObject(platform::PanelTypeOf<P>().name);
    root->AddComponent<engine::RectTransform>();
    Child(w, *root, "Title", Vector3(0.f))->AddComponent<engine::Text>()->text(title);
    auto* panel = root->AddComponent<P>();
    auto button = [&](const char* name, const char* label) {
        GameObject* go = Child(w, *root, name, Vector3(0.f));
        go->AddComponent<engine::RectTransform>();
        go->AddComponent<engine::Image>();
        go->AddComponent<engine::Text>()->text(label);
        return go->AddComponent<engine::Button>();
    };
    // Both panel classes must offer bonusBtn and noBtn; on the revive panel the Revive button
    // therefore sits in bonusBtn.
    panel->bonusBtn = button(yes, yes);
    panel->noBtn = button(no, no);
    return root;
}

PathManager* MakeRoute(World& w, GameObject& parent, int index, const RouteData& data, Coin* coin,
                       Obstacle* car) {
    GameObject* go = w.CreateGameObject("Route" + std::to_string(index), &parent.transform());
    // Routes are switched off by their own flag, so activating the delivery root later doesn't
    // start them.
    go->SetActive(false);
    auto* route = go->AddComponent<PathManager>();
    route->path = PathOf(data.path);
    for (std::size_t i = 0; i < data.checkPoints.size(); ++i) {
        const CheckPointData& c = data.checkPoints[i];
        GameObject* zone = Child(w, *go, "CheckPoint" + std::to_string(i), c.position);
        Zone(*zone, c.size, true);
        auto* point = zone->AddComponent<CheckPointPizza>();
        point->indexPizzaCollect = c.indexPizzaCollect;
        // A world position, so the offset is added to the checkpoint's: a zone at x 10 with an x
        // offset of 2 puts the collect point at x 12.
        point->pizzaCollectPos = Child(w, *zone, "CollectPoint", c.position + c.collectOffset);
        point->coinPrefabs = coin;
        route->checkPoints.emplace_back(point);
    }
    for (std::size_t i = 0; i < data.obstacles.size(); ++i) {
        const ObstacleSpawnData& o = data.obstacles[i];
        // A car path too short to drive drops just this source; the route keeps the rest. Names
        // keep the data index, so after a dropped entry 1 the list holds Cars0 and Cars2 at
        // positions 0 and 1.
        if (o.path.size() < 2) {
            engine::Log::Error("delivery content: car source " + std::to_string(i) + " of route " +
                               std::to_string(index) + " has no path; left out");
            continue;
        }
        GameObject* source = Child(w, *go, "Cars" + std::to_string(i), o.path.front());
        auto* spawn = source->AddComponent<ObstaclesSpawn>();
        spawn->path = PathOf(o.path);
        spawn->transStart = Child(w, *source, "CarStart", o.path.front());
        spawn->timeDelaySpawn = o.timeDelaySpawn;
        spawn->obstaclePrefabs = car;
        route->obstacles.emplace_back(spawn);
    }
    return route;
}

BikeMovement* MakeBike(World& w, GameObject& parent, const DeliveryRoutes& routes) {
    GameObject* go = w.CreateGameObject("Bike", &parent.transform());
    // Calling front() on both lists relies on ValidRoutes having rejected an empty set and paths
    // under two points.
    go->transform().position(routes.routes.front().path.front());
    Zone(*go, kBikeSize, false);
    // Before the follower: the speed for this frame is set first.
    auto* bike = go->AddComponent<BikeMovement>();
    bike->speed = routes.bikeSpeed;
    bike->pathFollow = go->AddComponent<platform::PathFollower>();
    bike->pathFollow->speed = 0.f;
    bike->anim =
        Child(w, *go, "Model", go->transform().position())->AddComponent<engine::Animator>();
    bike->transPizza = Child(w, *go, "PizzaHolder", go->transform().position() + kBoxHolder);
    bike->pizzaBoxPrefabs = Asset<PizzaUpgrade>(w, FloorTemplates::kPizzaUpgrade);
    return bike;
}

// All or nothing: one unusable route rejects the whole set. The size test comes first, so a curve
// is built here from two or more points.
bool ValidRoutes(const DeliveryRoutes& routes) {
    if (routes.routes.empty()) return false;
    // A path of one point, or of points that all coincide, has nowhere to go.
    for (const RouteData& r : routes.routes)
        if (r.path.size() < 2 || platform::BezierPath::FromPoints(r.path).length() <= 0.f)
            return false;
    return true;
}

}  // namespace

void BuildDelivery(World& world, const std::vector<engine::Ref<LevelManager>>& stores) {
    DeliveryRoutes routes;
    if (!engine::Resources::Load(DeliveryContent::kRoutesAsset, routes) || !ValidRoutes(routes)) {
        engine::Log::Error("delivery content: no usable routes in '" +
                           std::string(DeliveryContent::kRoutesAsset) +
                           "'; the delivery run is left out");
        return;
    }
    // The speed is copied into the factory at the first registration; a later build with another
    // carSpeed keeps the template that is already there.
    if (!world.HasTemplate(DeliveryContent::kCar))
        world.RegisterTemplate(
            std::string(DeliveryContent::kCar),
            [speed = routes.carSpeed](World& w) { return CarTemplate(w, speed); });
    platform::PanelRegistry::Register<BonusDelivery>(
        [](World& w) { return PanelTemplate<BonusDelivery>(w, "Delivered!", "Bonus", "No"); });
    platform::PanelRegistry::Register<ReviveDelivery>(
        [](World& w) { return PanelTemplate<ReviveDelivery>(w, "Crashed!", "Revive", "No"); });

    GameObject* root = world.CreateGameObject("Delivery");
    // Held inactive until the tree is complete, so components are not live while their fields are
    // still unset.
    root->SetActive(false);
    auto* dm = root->AddComponent<DeliveryManager>();
    // Looked up once and shared by all routes. The car lookup has to come after the registration
    // above.
    Coin* coin = Asset<Coin>(world, FloorTemplates::kCoin);
    Obstacle* car = Asset<Obstacle>(world, DeliveryContent::kCar);
    for (std::size_t i = 0; i < routes.routes.size(); ++i)
        dm->pathManagers.emplace_back(
            MakeRoute(world, *root, static_cast<int>(i), routes.routes[i], coin, car));
    BikeMovement* bike = MakeBike(world, *root, routes);
    dm->bike = bike;

    GameObject* camera =
        Child(world, *root, "RouteCamera", bike->transform().position() + routes.cameraOffset);
    camera->transform().eulerAngles(Vector3(45.f, 0.f, 0.f));
    auto* cam = camera->AddComponent<engine::Camera>();
    cam->enabled(false);
    camera->AddComponent<CameraExtraFollow>()->bike = bike;
    dm->cameraExtra = cam;

    GameObject* label = Child(world, *root, "CountTime", Vector3(0.f));
    label->AddComponent<engine::RectTransform>();
    dm->textCountTime = label->AddComponent<engine::Text>();
    // Hidden by its own flag, so it stays out of sight when the root is switched on below.
    label->SetActive(false);
    dm->UIprefab = Asset<UICollectCoin>(world, FloorTemplates::kCollectCoinUI);
    root->SetActive(true);

    for (const auto& store : stores) {
        if (!store) continue;
        GameObject& storeRoot = store->gameObject();
        // Parented to the store, not to the delivery root, and measured from the store's position:
        // a store at x 50 with a trigger x of 4 gets its zone at x 54.
        GameObject* zone = Child(world, storeRoot, std::string(DeliveryContent::kTriggerName),
                                 storeRoot.transform().position() + routes.triggerPosition);
        Zone(*zone, routes.triggerSize, true);
        zone->AddComponent<DeliveryTrigger>();
    }
}
