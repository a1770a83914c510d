/*
 * Supplies the restaurant floor as templates built in code: items, coins, stations, characters,
 * the camera, gates and pads. RegisterFloorTemplates stores factories under names; a factory, when
 * run, assembles its object tree from small helpers such as Child, Look, Box and Spots and wires
 * the children into component fields. Factories reach other templates by name through AssetOf, so
 * the coin, the items and the pop-ups have to be registered before a station or character that
 * refers to them is built. The table, food, drinks and upgrade stations combine an unlock pad with
 * trigger zones that point back at the station.
 */
#include "content/FloorTemplates.h"

#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/NavAgent.h"
#include "engine/Physics.h"
#include "engine/UI.h"
#include "engine/World.h"
#include "restaurant/characters/AnimCharacter.h"
#include "platform/BezierPath.h"
#include "restaurant/characters/CameraFollow.h"
#include "restaurant/characters/CarOrder.h"
#include "restaurant/characters/HireAbleStaffPizzaUpgrade.h"
#include "restaurant/characters/Player.h"
#include "restaurant/flow/NextLevel.h"
#include "restaurant/flow/PreviousLevel.h"
#include "restaurant/characters/Staff.h"
#include "restaurant/characters/StaffPizzaUpgrade.h"
#include "restaurant/items/Coin.h"
#include "restaurant/items/MaxUI.h"
#include "restaurant/items/MoneySpawnThief.h"
#include "restaurant/items/ObjectSpawn.h"
#include "restaurant/items/UICollectCoin.h"
#include "restaurant/stations/AttentionTween.h"
#include "restaurant/stations/BuildNone.h"
#include "restaurant/stations/CarCollectPizza.h"
#include "restaurant/stations/CheckCollect.h"
#include "restaurant/stations/CheckUnlock.h"
#include "restaurant/stations/CoinBuild.h"
#include "restaurant/stations/CoinSpawn.h"
#include "restaurant/stations/CollectCoins.h"
#include "restaurant/stations/MoneyBuild.h"
#include "restaurant/stations/NormalBuild.h"
#include "restaurant/stations/PizzaChangeBuild.h"
#include "restaurant/stations/PlaceToEat.h"
#include "restaurant/stations/SpawnPizzaUpgrade.h"
#include "restaurant/stations/UIPlaceToEat.h"
#include "restaurant/stations/UnlockNextLevel.h"
#include "restaurant/stations/UpgradeBuid.h"
#include "restaurant/stations/UpgradePizzaChange.h"
#include "restaurant/stations/WaterBuild.h"
#include "services/ItemPrice.h"

using engine::GameObject;
using engine::Ref;
using engine::Vector3;
using engine::World;
namespace names = FloorTemplates;

namespace {

// ---- building blocks ----

GameObject* Child(World& w, GameObject& parent, const std::string& name,
                  const Vector3& local = Vector3(0.f)) {
    // Places the child by an offset from its parent, so a whole station can be moved by its root.
    GameObject* go = w.CreateGameObject(name, &parent.transform());
    go->transform().localPosition(local);
    return go;
}

// Where staff stand to fetch, inside the pickup zone: waiters use entries 0
// to 3, pizza-upgrade workers 4 to 7.
void StandPoints(World& w, GameObject& root, std::vector<engine::Ref<GameObject>>& points) {
    // Runs along x from -0.7 in steps of 0.2 to 0.7, so entry 4 stands at x 0.1. The z of -1.8
    // repeats the centre of the PickupZone in FoodStation and DrinksStation; move one and the
    // other has to follow, or staff wait outside the trigger.
    for (int i = 0; i < 8; ++i)
        points.emplace_back(Child(w, root, "StaffPoint" + std::to_string(i),
                                  Vector3(-0.7f + 0.2f * static_cast<float>(i), 0.f, -1.8f)));
}

// A placeholder look: an object with a coloured renderer.
GameObject* Look(World& w, GameObject& parent, const std::string& name, engine::Color color,
                 const Vector3& local = Vector3(0.f)) {
    GameObject* go = Child(w, parent, name, local);
    go->AddComponent<engine::Renderer>(engine::Material(name, color));
    return go;
}

// By default the box is centred on the object, so half of it lies below: a height of 2 spans y -1
// to 1. Callers that want it to stand on the ground pass a centre of half the height.
engine::BoxCollider* Box(GameObject& go, const Vector3& size, bool trigger,
                         const Vector3& center = Vector3(0.f)) {
    auto* box = go.AddComponent<engine::BoxCollider>();
    box->size = size;
    box->center = center;
    box->isTrigger = trigger;
    return box;
}

engine::Image* Bar(World& w, GameObject& parent, const std::string& name, const Vector3& local) {
    auto* image = Child(w, parent, name, local)->AddComponent<engine::Image>();
    image->fillAmount(0.f);
    return image;
}

// Lays out a grid that fills along x first, then steps along z; y stays that of the origin. With 3
// per row, step 0.3 and origin (-0.3, 0.05, -0.3), spot 5 is column 2 of row 1 and lands at (0.3,
// 0.05, 0). perRow must not be zero, as it divides the index.
std::vector<Ref<GameObject>> Spots(World& w, GameObject& parent, const std::string& prefix,
                                   int count, int perRow, float step, const Vector3& origin) {
    std::vector<Ref<GameObject>> spots;
    for (int i = 0; i < count; ++i) {
        Vector3 at = origin + Vector3(static_cast<float>(i % perRow) * step, 0.f,
                                      static_cast<float>(i / perRow) * step);
        spots.emplace_back(Child(w, parent, prefix + std::to_string(i), at));
    }
    return spots;
}

// Resolves a template by name and takes the T on its object. The result is null when there is no
// such template or it has no T; the error is logged and building goes on, so the field that
// receives it is null.
template <class T>
T* AssetOf(World& w, std::string_view name) {
    GameObject* asset = w.TemplateAsset(name);
    T* found = asset ? asset->GetComponent<T>() : nullptr;
    if (!found)
        engine::Log::Error("floor templates: '" + std::string(name) +
                           "' has no expected component");
    return found;
}

// A walking carrier's body: agent, solid capsule (the zones see it) and back.
template <class T>
T* Walker(World& w, GameObject& root, float acceleration) {
    // T has to provide nav, timeDelayCatch, maxUI, anim and BackPosition; Staff and
    // StaffPizzaUpgrade are the two built this way. The player is not, since it has a rigid body
    // in place of an agent.
    auto* agent = root.AddComponent<engine::NavAgent>();
    agent->acceleration = acceleration;
    auto* capsule = root.AddComponent<engine::CapsuleCollider>();
    capsule->radius = 0.35f;
    capsule->height = 1.8f;
    capsule->center = Vector3(0.f, 0.9f, 0.f);
    auto* actor = root.AddComponent<T>();
    actor->nav = agent;
    actor->timeDelayCatch = 0.2f;
    actor->maxUI = AssetOf<MaxUI>(w, names::kMaxUI);
    GameObject* model = Look(w, root, "Body", engine::Color(0.95f, 0.95f, 0.6f, 1.f));
    actor->anim = model->AddComponent<engine::Animator>();
    actor->BackPosition =
        Child(w, root, std::string(names::kBackPosition), Vector3(0.f, 1.1f, -0.45f));
    return actor;
}

// The money spot of a money-earning station: its 9 pile spots and the money
// zone with its max marker and pop-up template.
GameObject* MoneySpot(World& w, GameObject& root, BuildMoney* owner,
                      std::vector<Ref<GameObject>>& pile) {
    GameObject* money = Child(w, root, "PlaceMoney", Vector3(0.f, 0.f, -2.f));
    // Overwrites the caller's list. Table passes its listTrans, while UpgradeStation passes
    // listTransMoney because its listTrans already holds the product stack.
    pile = Spots(w, *money, "Pile", 9, 3, 0.3f, Vector3(-0.3f, 0.05f, -0.3f));
    GameObject* zone = Child(w, *money, "MoneyZone");
    // Reaches 0.8 to either side of the pile's centre. Table puts its ThiefPoint at x 0.7, so a
    // zone narrower than 1.4 would leave that point outside.
    Box(*zone, Vector3(1.6f, 2.f, 1.6f), true);
    auto* collect = zone->AddComponent<CollectCoins>();
    collect->build = owner;
    collect->maxUIMoney =
        Look(w, *zone, "MaxMoney", engine::Color(1.f, 0.2f, 0.2f, 1.f), Vector3(0.f, 1.5f, 0.f));
    collect->maxUIMoney->SetActive(false);
    collect->UIprefab = AssetOf<UICollectCoin>(w, names::kCollectCoinUI);
    return money;
}

// The unlock pad: a trigger child at the station's centre.
CheckUnlock* Pad(World& w, GameObject& station) {
    GameObject* pad = Child(w, station, std::string(names::kPad));
    Box(*pad, Vector3(2.5f, 2.f, 2.5f), true);
    auto* unlock = pad->AddComponent<CheckUnlock>();
    GameObject* look = Child(w, *pad, "Look", Vector3(0.f, 0.02f, 0.f));
    // The tween sits on the parent of the two looks, so they share it, while the price and the
    // bars are siblings that it does not carry.
    unlock->effect = look->AddComponent<AttentionTween>();
    // The two arrays run in opposite order: bg holds the ad look at 0 and the coin look at 1,
    // bound holds the coin fill at 0 and the ad bar at 1. Code that picks from both by one index
    // would mix them up.
    unlock->bg[0] = Look(w, *look, "AdLook", engine::Color(0.3f, 0.7f, 1.f, 1.f));
    unlock->bg[1] = Look(w, *look, "CoinLook", engine::Color(1.f, 0.85f, 0.2f, 1.f));
    unlock->text = Child(w, *pad, "Price", Vector3(0.f, 0.05f, 0.f))->AddComponent<engine::Text>();
    unlock->bound[0] = Bar(w, *pad, "CoinFill", Vector3(0.f, 0.03f, 0.f));
    unlock->bound[1] = Bar(w, *pad, "AdBar", Vector3(0.f, 0.03f, 0.f));
    unlock->coinPrefab = AssetOf<Coin>(w, names::kCoin);
    return unlock;
}

// ---- stations ----

GameObject* Table(World& w, std::string_view name, int seats, float eatTime, int moneyCap) {
    GameObject* root = w.CreateGameObject(std::string(name));
    auto* table = root->AddComponent<CoinBuild>();
    table->timeDelay = eatTime;
    table->timeToExit = 25.f;
    table->maxMoneyPrefabs = moneyCap;
    table->coinPrefab = AssetOf<Coin>(w, names::kCoin);
    table->model = Look(w, *root, std::string(names::kModel), engine::Color(0.6f, 0.4f, 0.2f, 1.f),
                        Vector3(0.f, 0.2f, 0.f));
    for (int i = 0; i < seats; ++i) {
        // Even seats go left, odd seats right, and each pair moves 1.2 further along z: seats 0
        // and 1 at z -0.6, 2 and 3 at 0.6. A one-seat table thus has a left seat alone.
        float side = (i % 2 == 0) ? -1.2f : 1.2f;
        GameObject* seat = Look(w, *root, "Seat" + std::to_string(i), engine::Color::White(),
                                Vector3(side, 0.f, static_cast<float>(i / 2) * 1.2f - 0.6f));
        auto* place = seat->AddComponent<PlaceToEat>();
        // Local to the seat and pointing back to the middle: a seat at x -1.2 gets +0.6, which
        // puts the food at x -0.6 of the table.
        place->trans = Child(w, *seat, "FoodPoint", Vector3(-side * 0.5f, 0.8f, 0.f));
        place->arrow = Look(w, *seat, "Arrow", engine::Color::Yellow(), Vector3(0.f, 2.f, 0.f));
        place->angryUI =
            Look(w, *seat, "Angry", engine::Color(1.f, 0.2f, 0.2f, 1.f), Vector3(0.f, 2.4f, 0.f));
        place->arrow->SetActive(false);
        place->angryUI->SetActive(false);
        place->eBar = Bar(w, *seat, "EatBar", Vector3(0.f, 2.2f, 0.f));
        place->aBar = Bar(w, *seat, "PatienceBar", Vector3(0.f, 2.3f, 0.f));
        table->listPlace.emplace_back(place);
    }
    // Three stock points at x -0.4, 0 and 0.4, one more than the food icons in the bubble below;
    // the drink has its own icon there.
    for (int kind = 0; kind < 3; ++kind)
        table->posObj.emplace_back(
            Child(w, *root, "Stock" + std::to_string(kind),
                  Vector3(-0.4f + 0.4f * static_cast<float>(kind), 0.8f, 0.f)));
    table->placeMoney = MoneySpot(w, *root, table, table->listTrans);
    // Stands inside the DropZone, which covers z 0.6 to 1.8, so staff who arrive at z 1.6 are
    // already in the trigger. Moving or thinning the zone has to keep that overlap.
    table->posAI = Child(w, *root, "StaffPoint", Vector3(0.f, 0.f, 1.6f));
    // Inside the money zone, at its edge: a thief there loots the pile.
    table->placeToThief = Child(w, *root, "ThiefPoint", Vector3(0.7f, 0.f, -2.f));
    GameObject* drop = Child(w, *root, "DropZone", Vector3(0.f, 0.f, 1.2f));
    Box(*drop, Vector3(2.f, 2.f, 1.2f), true);
    drop->AddComponent<CoinSpawn>()->build = table;
    GameObject* bubble = Child(w, *root, "OrderBubble", Vector3(0.f, 2.5f, 0.f));
    auto* ui = bubble->AddComponent<UIPlaceToEat>();
    ui->bg = Look(w, *bubble, "Background", engine::Color::White());
    // Each count hangs under its icon, so hiding the icon hides its number too.
    for (int kind = 0; kind < 2; ++kind) {
        GameObject* icon = Look(w, *bubble, "Food" + std::to_string(kind), engine::Color::White());
        ui->foodUI.emplace_back(icon);
        ui->textFood.emplace_back(Child(w, *icon, "Count")->AddComponent<engine::Text>());
    }
    ui->waterUI = Look(w, *bubble, "Drink", engine::Color::White());
    ui->textWater = Child(w, *ui->waterUI, "Count")->AddComponent<engine::Text>();
    ui->build = table;
    table->UI = ui;
    table->checkUnlock = Pad(w, *root);
    return root;
}

// The parameters type and item describe the same product twice and have to agree, for example
// PIZZA with kPizza: one is stored as the station's kind, the other picks the prefab it makes.
GameObject* FoodStation(World& w, std::string_view name, BuildFood type, std::string_view item) {
    GameObject* root = w.CreateGameObject(std::string(name));
    // The solid body covers z -0.75 to 0.75. The pickup trigger begins at z -1.2, so a carrier can
    // stand in it without touching the station.
    Box(*root, Vector3(2.f, 1.5f, 1.5f), false);
    auto* station = root->AddComponent<NormalBuild>();
    station->type = type;
    station->timeDelay = 2.5f;
    station->maxObjectOnList = 9;
    // Asks for the base component, which works as long as the item's own class, such as Pizza or
    // Donut, derives from ObjectSpawn.
    station->objectPrefabs = AssetOf<ObjectSpawn>(w, item);
    station->model = Look(w, *root, std::string(names::kModel),
                          engine::Color(0.8f, 0.3f, 0.2f, 1.f), Vector3(0.f, -0.1f, 0.f));
    station->animator = Child(w, *station->model, "Cook")->AddComponent<engine::Animator>();
    station->fakeModel = Look(w, *root, "FakeModel", engine::Color(0.5f, 0.5f, 0.5f, 0.5f));
    station->listTrans = Spots(w, *root, "Stack", 3, 3, 0.35f, Vector3(-0.35f, 1.f, -1.f));
    station->maxUI =
        Look(w, *root, "Max", engine::Color(1.f, 0.2f, 0.2f, 1.f), Vector3(0.f, 2.5f, 0.f));
    station->maxUI->SetActive(false);
    station->pBar = Bar(w, *root, "Progress", Vector3(0.f, 2.2f, 0.f));
    station->pFade =
        Look(w, *root, "Fade", engine::Color(1.f, 1.f, 1.f, 0.f), Vector3(0.f, 1.f, 0.f));
    StandPoints(w, *root, station->posAI);
    GameObject* pickup = Child(w, *root, "PickupZone", Vector3(0.f, 0.f, -1.8f));
    Box(*pickup, Vector3(2.f, 2.f, 1.2f), true);
    pickup->AddComponent<CheckCollect>()->builds = station;
    station->checkUnlock = Pad(w, *root);
    return root;
}

// Follows the layout of FoodStation with its solid body, pickup trigger and stand points, but
// takes the production time as a parameter, since the two drinks stations differ in it: 4 and 3.
GameObject* DrinksStation(World& w, std::string_view name, float productionTime) {
    GameObject* root = w.CreateGameObject(std::string(name));
    Box(*root, Vector3(2.f, 1.5f, 1.5f), false);
    auto* station = root->AddComponent<WaterBuild>();
    station->timeDelay = productionTime;
    station->maxObjectOnList = 6;
    station->objectPrefabs = AssetOf<ObjectSpawn>(w, names::kCan);
    station->model =
        Look(w, *root, std::string(names::kModel), engine::Color(0.2f, 0.5f, 0.9f, 1.f));
    station->closeModel = Look(w, *root, "CloseModel", engine::Color(0.5f, 0.5f, 0.5f, 0.5f));
    // Six spots for a cap of 6, in two rows: spots 0 to 2 at z -1, spots 3 to 5 at z -0.7. A
    // change to one number calls for a look at the other.
    station->listTrans = Spots(w, *root, "Stack", 6, 3, 0.3f, Vector3(-0.3f, 1.f, -1.f));
    station->maxUI =
        Look(w, *root, "Max", engine::Color(1.f, 0.2f, 0.2f, 1.f), Vector3(0.f, 2.5f, 0.f));
    station->maxUI->SetActive(false);
    station->wBar = Bar(w, *root, "Progress", Vector3(0.f, 2.2f, 0.f));
    StandPoints(w, *root, station->posAI);
    GameObject* pickup = Child(w, *root, "PickupZone", Vector3(0.f, 0.f, -1.8f));
    Box(*pickup, Vector3(2.f, 2.f, 1.2f), true);
    pickup->AddComponent<CheckCollect>()->builds = station;
    station->checkUnlock = Pad(w, *root);
    return root;
}

// The worker candidate: walks to its spot beside the station and offers the
// hire for coins or an ad.
GameObject* Candidate(World& w, GameObject& root, PizzaChangeBuild* station) {
    GameObject* go = Child(w, root, "Candidate", Vector3(3.f, 0.f, 1.5f));
    Box(*go, Vector3(1.2f, 2.f, 1.2f), true, Vector3(0.f, 1.f, 0.f));
    auto* agent = go->AddComponent<engine::NavAgent>();
    agent->speed = 2.f;
    Look(w, *go, "Body", engine::Color(0.9f, 0.9f, 0.3f, 1.f));
    auto* offer = go->AddComponent<HireAbleStaffPizzaUpgrade>();
    offer->nav = agent;
    offer->build = station;
    offer->animator = Child(w, *go, "Anim")->AddComponent<engine::Animator>();
    // Parented to the root, not to the candidate: a target under the walker would move along with
    // it and never be reached.
    offer->posToHire = Child(w, root, "HireSpot", Vector3(1.5f, 0.f, 1.5f));
    offer->hireUI = Look(w, *go, "HireBubble", engine::Color::White(), Vector3(0.f, 2.5f, 0.f));
    offer->hireUI->SetActive(false);
    GameObject* panel = Child(w, *go, "HirePanel", Vector3(0.f, 3.f, 0.f));
    offer->UIHire = panel;
    offer->hireMoney = Child(w, *panel, "HirePrice")->AddComponent<engine::Text>();
    offer->buttonHireMoney = Child(w, *panel, "HireCoins")->AddComponent<engine::Button>();
    auto* ad = Child(w, *panel, "HireAd")->AddComponent<engine::Button>();
    // The listeners copy a Ref instead of the raw pointer and test it at the click, so a click
    // after the station has gone does nothing.
    Ref<PizzaChangeBuild> owner(station);
    // The argument tells the two ways to pay apart: false for coins, true for an ad.
    offer->buttonHireMoney->onClick.AddListener([owner] {
        if (owner) owner->HireStaff(false);
    });
    ad->onClick.AddListener([owner] {
        if (owner) owner->HireStaff(true);
    });
    panel->SetActive(false);
    return go;
}

// The machine's level trigger beside the station and its in-world panel.
void LevelZone(World& w, GameObject& root, PizzaChangeBuild* station) {
    // Covers x 1.2 to 2.4, on the opposite side from the input zone at x -2.4 to -1.2, so standing
    // in one does not touch the other.
    GameObject* zone = Child(w, root, "LevelZone", Vector3(1.8f, 0.f, 0.f));
    Box(*zone, Vector3(1.2f, 2.f, 2.f), true);
    auto* level = zone->AddComponent<UpgradePizzaChange>();
    level->build = station;
    GameObject* panel = Child(w, *zone, "LevelPanel", Vector3(0.f, 2.f, 0.f));
    level->UIUpgrade = panel;
    level->level = Child(w, *panel, "Level")->AddComponent<engine::Text>();
    // Cost and buy button share this group, so both can be switched with one call while the level
    // text and the close button stay.
    level->UpgradeUI = Child(w, *panel, "BuyGroup");
    level->indexmoney = Child(w, *level->UpgradeUI, "Cost")->AddComponent<engine::Text>();
    level->upgradeButton =
        Child(w, *level->UpgradeUI, "BuyLevel")->AddComponent<engine::Button>();
    level->Close = Child(w, *panel, "CloseLevel")->AddComponent<engine::Button>();
    level->maxUI = Look(w, *panel, "LevelMax", engine::Color(1.f, 0.2f, 0.2f, 1.f));
    panel->SetActive(false);
}

// Places its parts by side: input and worker at -x, finished boxes and level zone at +x, money at
// -z, the car window at +z. Both upgrade types use this factory, and both get the kPizzaUpgrade
// item as product.
GameObject* UpgradeStation(World& w, std::string_view name) {
    GameObject* root = w.CreateGameObject(std::string(name));
    Box(*root, Vector3(2.f, 1.5f, 1.5f), false);
    auto* station = root->AddComponent<PizzaChangeBuild>();
    station->maxObjectOnList = 6;
    station->maxMoneyPrefabs = 150;
    station->coinPrefab = AssetOf<Coin>(w, names::kCoin);
    station->objectPrefabs = AssetOf<ObjectSpawn>(w, names::kPizzaUpgrade);
    station->model =
        Look(w, *root, std::string(names::kModel), engine::Color(0.9f, 0.6f, 0.1f, 1.f));
    station->closeModel = Look(w, *root, "CloseModel", engine::Color(0.5f, 0.5f, 0.5f, 0.5f));
    // Inside the input zone: the worker unloads where it stands.
    station->posAI = Child(w, *root, "WorkerPoint", Vector3(-1.8f, 0.f, 0.f));
    station->fakeStaff =
        Look(w, *root, "FakeStaff", engine::Color::White(), Vector3(0.f, 0.f, 1.5f));
    // This UIHire is the whole candidate object; the field of the same name inside the candidate
    // is its panel.
    station->UIHire = Candidate(w, *root, station);
    station->Upgrade = Look(w, *root, "LevelUp", engine::Color::White(), Vector3(0.f, 2.5f, 0.f));
    // The stamp starts one unit above its StampPoint but has the model as parent, so the two local
    // positions stop being comparable if the model is moved or scaled.
    station->stampObj =
        Look(w, *station->model, "Stamp", engine::Color::White(), Vector3(0.f, 2.f, 0.f));
    station->posStamp = Child(w, *root, "StampPoint", Vector3(0.f, 1.f, 0.f));
    station->posPizzaUpgrade = Child(w, *root, "BoxPoint", Vector3(0.8f, 1.2f, 0.f));
    station->posPizzaNormal = Child(w, *root, "InputStack", Vector3(-1.f, 1.f, 0.f));
    station->listTrans.emplace_back(Child(w, *root, "OutputStack", Vector3(1.f, 1.f, 0.f)));
    station->placeMoney = MoneySpot(w, *root, station, station->listTransMoney);
    station->maxUI =
        Look(w, *root, "Max", engine::Color(1.f, 0.2f, 0.2f, 1.f), Vector3(1.f, 2.5f, 0.f));
    station->maxUI->SetActive(false);
    station->pBar = Bar(w, *root, "Progress", Vector3(0.f, 2.2f, 0.f));
    station->UIOrder = Look(w, *root, "OrderSign", engine::Color::White(), Vector3(2.f, 2.f, 0.f));
    station->textFood = Child(w, *station->UIOrder, "Count")->AddComponent<engine::Text>();
    // Shares its centre with the WorkerPoint and the worker's start, so all three have to move
    // together.
    GameObject* input = Child(w, *root, "InputZone", Vector3(-1.8f, 0.f, 0.f));
    Box(*input, Vector3(1.2f, 2.f, 2.f), true);
    input->AddComponent<SpawnPizzaUpgrade>()->build = station;
    // Walks the floor in world space; a child so that it comes and goes with
    // its station.
    GameObject* worker = Child(w, *root, "Worker", Vector3(-1.8f, 0.f, 0.f));
    // Switched off before the walker's parts are added, so that none of them comes alive during
    // the build.
    worker->SetActive(false);
    station->staff = Walker<StaffPizzaUpgrade>(w, *worker, 8.f);
    station->staff->build = station;
    // The window opens on the take-away road behind the station.
    GameObject* window = Child(w, *root, "Window", Vector3(0.f, 0.f, 3.f));
    Box(*window, Vector3(2.f, 2.f, 2.f), true);
    window->AddComponent<CarCollectPizza>()->build = station;
    LevelZone(w, *root, station);
    station->checkUnlock = Pad(w, *root);
    return root;
}

GameObject* UpgradeRoom(World& w, std::string_view name) {
    GameObject* root = w.CreateGameObject(std::string(name));
    // The room itself is the trigger; there is no solid body to stop someone from walking in.
    Box(*root, Vector3(2.f, 2.f, 2.f), true);
    auto* room = root->AddComponent<UpgradeBuid>();
    room->types = PLAYER_UPGRADE;
    room->model = Look(w, *root, std::string(names::kModel), engine::Color(0.4f, 0.8f, 0.4f, 1.f),
                       Vector3(0.f, -0.1f, 0.f));
    room->door = Look(w, *room->model, "Door", engine::Color::White(), Vector3(0.f, 0.f, -1.f));
    room->delay = Bar(w, *root, "Ring", Vector3(0.f, 0.05f, 0.f));
    // The pad's trigger is 2.5 wide and shares its centre with the room's, which is 2 wide, so a
    // body in the room is inside both while the pad is active.
    room->checkUnlock = Pad(w, *root);
    return root;
}

GameObject* CoinGenerator(World& w, std::string_view name) {
    GameObject* root = w.CreateGameObject(std::string(name));
    // The generator's own box is the trigger, and it gets no unlock pad, unlike the tables and the
    // food, drinks and upgrade stations.
    Box(*root, Vector3(2.f, 2.f, 2.f), true);
    auto* generator = root->AddComponent<MoneyBuild>();
    generator->coinPrefabs = AssetOf<Coin>(w, names::kCoin);
    generator->timeToSpawn = 1.f;
    generator->maxMoney = 20.f;
    Look(w, *root, std::string(names::kModel), engine::Color(1.f, 0.85f, 0.2f, 1.f));
    generator->listTrans = Spots(w, *root, "Pile", 3, 3, 0.3f, Vector3(-0.3f, 0.5f, 0.f));
    generator->maxUI =
        Look(w, *root, "Max", engine::Color(1.f, 0.2f, 0.2f, 1.f), Vector3(0.f, 2.5f, 0.f));
    generator->maxUI->SetActive(false);
    return root;
}

GameObject* EmptyPlace(World& w, std::string_view name) {
    GameObject* root = w.CreateGameObject(std::string(name));
    // No look, collider or pad: it gives BUILD_NONE a template of its own, so looking one up by
    // type works for an empty place as well.
    root->AddComponent<BuildNone>();
    return root;
}

// ---- characters, camera ----

GameObject* StaffTemplate(World& w) {
    GameObject* root = w.CreateGameObject(std::string(names::kStaff));
    Walker<Staff>(w, *root, 8.f);
    return root;
}

GameObject* PlayerTemplate(World& w) {
    GameObject* root = w.CreateGameObject(std::string(names::kPlayer));
    auto* body = root->AddComponent<engine::Rigidbody>();
    // Movement comes from code: a kinematic body isn't pushed by forces or contacts, gravity is
    // off, and y is locked so the player stays on the level of the floor.
    body->isKinematic = true;
    body->useGravity = false;
    body->freezePositionY = true;
    auto* capsule = root->AddComponent<engine::CapsuleCollider>();
    capsule->radius = 0.4f;
    capsule->height = 2.f;
    capsule->center = Vector3(0.f, 1.f, 0.f);
    auto* player = root->AddComponent<Player>();
    player->timeDelayCatch = 0.15f;
    player->timeDelayMoney = 0.2f;
    player->maxUI = AssetOf<MaxUI>(w, names::kMaxUI);
    GameObject* model = Look(w, *root, "Body", engine::Color(1.f, 1.f, 1.f, 1.f));
    model->AddComponent<engine::Animator>();
    player->BackPosition =
        Child(w, *root, std::string(names::kBackPosition), Vector3(0.f, 1.1f, -0.45f));
    // Both fight points are children of the player, so they keep their place relative to it
    // wherever it stands.
    player->posEnemyFight = Child(w, *root, "EnemyFightPoint", Vector3(2.f, 0.f, 0.f));
    player->posCameraFight = Child(w, *root, "CameraFightPoint", Vector3(1.f, 4.f, -6.f));
    root->AddComponent<AnimCharacter>();
    return root;
}

GameObject* CameraTemplate(World& w) {
    GameObject* root = w.CreateGameObject(std::string(names::kCamera));
    root->transform().eulerAngles(Vector3(48.f, 0.f, 0.f));
    root->AddComponent<engine::Camera>()->isMainCamera = true;
    root->AddComponent<CameraFollow>();
    return root;
}

// ---- pooled objects ----

GameObject* CoinTemplate(World& w) {
    GameObject* root = w.CreateGameObject(std::string(names::kCoin));
    root->AddComponent<engine::Renderer>(
        engine::Material("Coin", engine::Color(1.f, 0.85f, 0.2f, 1.f)));
    root->AddComponent<Coin>();
    return root;
}

// Kind is the item's own component and has to carry indexMoney and posToShort. The name should be
// the one the template is registered under, because the price lookup uses it too.
template <class Kind>
GameObject* ItemTemplate(World& w, std::string_view name, int price, float stackStep,
                         engine::Color color) {
    GameObject* root = w.CreateGameObject(std::string(name));
    root->AddComponent<engine::Renderer>(engine::Material(std::string(name), color));
    auto* item = root->AddComponent<Kind>();
    // Built now: the remote price if it has reached this template.
    item->indexMoney = ItemPrice::BasePrice(w, name, price);
    item->posToShort = stackStep;
    return root;
}

GameObject* MaxUITemplate(World& w) {
    GameObject* root = w.CreateGameObject(std::string(names::kMaxUI));
    root->AddComponent<engine::Text>()->text("MAX");
    root->AddComponent<MaxUI>()->time = 0.75f;
    return root;
}

GameObject* CollectCoinTemplate(World& w) {
    GameObject* root = w.CreateGameObject(std::string(names::kCollectCoinUI));
    auto* popUp = root->AddComponent<UICollectCoin>();
    popUp->time = 0.75f;
    popUp->text = Child(w, *root, "Amount")->AddComponent<engine::Text>();
    return root;
}

GameObject* MoneyBagTemplate(World& w) {
    GameObject* root = w.CreateGameObject(std::string(names::kMoneyBag));
    Look(w, *root, "Bag", engine::Color(0.6f, 0.5f, 0.2f, 1.f));
    auto* bag = root->AddComponent<MoneySpawnThief>();
    // Same 3 by 3 layout as a station's money pile but with 0.5 between spots, reaching from -0.5
    // to 0.5 on both axes.
    bag->listTrans = Spots(w, *root, "Pile", 9, 3, 0.5f, Vector3(-0.5f, 0.05f, -0.5f));
    bag->coinPrefab = AssetOf<Coin>(w, names::kCoin);
    bag->UIprefab = AssetOf<UICollectCoin>(w, names::kCollectCoinUI);
    return root;
}

// ---- store gates and the pay-in pad ----

GameObject* NextLevelGate(World& w) {
    GameObject* root = w.CreateGameObject(std::string(names::kNextLevelGate));
    Box(*root, Vector3(3.f, 2.f, 1.f), true);
    auto* gate = root->AddComponent<NextLevel>();
    const engine::Color wood(0.5f, 0.35f, 0.2f, 1.f);
    // The parts are told apart by index: 0 and 1 are the two halves, 1.5 apart, 2 the bar and 3
    // the sign above. Reordering changes which part NextLevel gets under an index.
    gate->door[0] = Look(w, *root, "DoorLeft", wood, Vector3(-0.75f, 1.f, 0.f));
    gate->door[1] = Look(w, *root, "DoorRight", wood, Vector3(0.75f, 1.f, 0.f));
    gate->door[2] = Look(w, *root, "DoorBar", wood, Vector3(0.f, 1.f, 0.f));
    gate->door[3] = Look(w, *root, "DoorSign", wood, Vector3(0.f, 2.2f, 0.f));
    gate->tutWin =
        Look(w, *root, "TutWin", engine::Color(1.f, 1.f, 0.3f, 1.f), Vector3(0.f, 3.f, 0.f));
    gate->tutWin->SetActive(false);
    return root;
}

GameObject* PreviousLevelGate(World& w) {
    GameObject* root = w.CreateGameObject(std::string(names::kPreviousLevelGate));
    Box(*root, Vector3(3.f, 2.f, 1.f), true);
    root->AddComponent<PreviousLevel>();
    Look(w, *root, "Gate", engine::Color(0.4f, 0.4f, 0.5f, 1.f), Vector3(0.f, 1.f, 0.f));
    return root;
}

GameObject* UnlockNextLevelPad(World& w) {
    GameObject* root = w.CreateGameObject(std::string(names::kUnlockNextLevelPad));
    Box(*root, Vector3(2.5f, 2.f, 2.5f), true);
    // Stands as a template of its own instead of using the Pad helper: it has one fill bar, and no
    // price text or ad parts.
    auto* pad = root->AddComponent<UnlockNextLevel>();
    Look(w, *root, "Look", engine::Color(1.f, 0.85f, 0.2f, 1.f), Vector3(0.f, 0.02f, 0.f));
    pad->bound = Bar(w, *root, "Fill", Vector3(0.f, 0.03f, 0.f));
    pad->coinPrefab = AssetOf<Coin>(w, names::kCoin);
    return root;
}

// A take-away car: two bodies, one shown per visit.
GameObject* CarTemplate(World& w) {
    // A separate template from the delivery run's car: that one is a trigger, this one is solid,
    // with its box raised by 0.75 to stand on the ground.
    GameObject* root = w.CreateGameObject(std::string(names::kCar));
    Box(*root, Vector3(1.5f, 1.5f, 1.5f), false, Vector3(0.f, 0.75f, 0.f));
    root->AddComponent<platform::PathFollower>();
    auto* car = root->AddComponent<CarOrder>();
    // Fetched from the same object, so the follower has to be added before this line.
    car->pathFollower = root->GetComponent<platform::PathFollower>();
    car->speed = 6.f;
    car->timeToExit = 15.f;
    // Both bodies are active as built; showing one of them is left to CarOrder.
    car->models.emplace_back(Look(w, *root, "BodyRed", engine::Color(0.9f, 0.2f, 0.2f, 1.f)));
    car->models.emplace_back(Look(w, *root, "BodyBlue", engine::Color(0.2f, 0.4f, 0.9f, 1.f)));
    return root;
}

// The first registration of a name wins, so a second call of RegisterFloorTemplates changes
// nothing, and a template put in earlier under the same name is used in place of the one from
// here.
void Register(World& w, std::string_view name, engine::TemplateFactory factory) {
    if (w.HasTemplate(name)) return;
    w.RegisterTemplate(std::string(name), std::move(factory));
}

}  // namespace

void RegisterFloorTemplates(World& world) {
    // Pooled pieces first: the stations and characters refer to them.
    Register(world, names::kCoin, CoinTemplate);
    // The arguments after the name are base price, stack step and colour. The name appears twice,
    // once as the key and once for the object and its price lookup, and the two must match.
    Register(world, names::kPizza, [](World& w) {
        return ItemTemplate<Pizza>(w, names::kPizza, 10, 0.08f,
                                   engine::Color(1.f, 0.6f, 0.2f, 1.f));
    });
    Register(world, names::kSandwich, [](World& w) {
        return ItemTemplate<Sandwich>(w, names::kSandwich, 12, 0.1f,
                                      engine::Color(0.9f, 0.8f, 0.5f, 1.f));
    });
    Register(world, names::kCan, [](World& w) {
        return ItemTemplate<Can>(w, names::kCan, 6, 0.2f, engine::Color(0.2f, 0.6f, 1.f, 1.f));
    });
    // The delivery run also takes this template, for the boxes on the bike, so renaming or
    // removing it affects more than the upgrade stations.
    Register(world, names::kPizzaUpgrade, [](World& w) {
        return ItemTemplate<PizzaUpgrade>(w, names::kPizzaUpgrade, 20, 0.1f,
                                          engine::Color(0.8f, 0.5f, 0.3f, 1.f));
    });
    Register(world, names::kDonut, [](World& w) {
        return ItemTemplate<Donut>(w, names::kDonut, 8, 0.08f, engine::Color(1.f, 0.5f, 0.8f, 1.f));
    });
    Register(world, names::kHamburger, [](World& w) {
        return ItemTemplate<Hamburger>(w, names::kHamburger, 10, 0.1f,
                                       engine::Color(0.7f, 0.4f, 0.2f, 1.f));
    });
    Register(world, names::kMaxUI, MaxUITemplate);
    Register(world, names::kCollectCoinUI, CollectCoinTemplate);
    Register(world, names::kMoneyBag, MoneyBagTemplate);
    Register(world, names::kCar, CarTemplate);

    // The type becomes the template name here, and each factory below asks StationTemplate for the
    // same name to label its root; when a type is changed, both places change. The reference to
    // world is used during this call alone, since the factories get their own World argument and
    // capture nothing.
    auto station = [&world](BuildType type, engine::TemplateFactory factory) {
        Register(world, names::StationTemplate(type), std::move(factory));
    };
    station(BUILD_PIZZA, [](World& w) {
        return FoodStation(w, names::StationTemplate(BUILD_PIZZA), PIZZA, names::kPizza);
    });
    station(BUILD_TABLE_1,
            [](World& w) { return Table(w, names::StationTemplate(BUILD_TABLE_1), 1, 3.f, 100); });
    station(BUILD_TABLE_2,
            [](World& w) { return Table(w, names::StationTemplate(BUILD_TABLE_2), 2, 3.f, 100); });
    station(BUILD_TABLE_4,
            [](World& w) { return Table(w, names::StationTemplate(BUILD_TABLE_4), 4, 3.f, 150); });
    station(BUILD_MONEY,
            [](World& w) { return CoinGenerator(w, names::StationTemplate(BUILD_MONEY)); });
    station(UPGRADE_BUILD,
            [](World& w) { return UpgradeRoom(w, names::StationTemplate(UPGRADE_BUILD)); });
    station(SANWICH_BUILD, [](World& w) {
        return FoodStation(w, names::StationTemplate(SANWICH_BUILD), SANDWICH, names::kSandwich);
    });
    station(BUILD_WATER,
            [](World& w) { return DrinksStation(w, names::StationTemplate(BUILD_WATER), 4.f); });
    station(BUILD_PIZZA_UPGRADE, [](World& w) {
        return UpgradeStation(w, names::StationTemplate(BUILD_PIZZA_UPGRADE));
    });
    station(BUILD_DONUT, [](World& w) {
        return FoodStation(w, names::StationTemplate(BUILD_DONUT), DONUT, names::kDonut);
    });
    // Here the last digit is not the seat count: LV2_1 has 2 seats and LV2_2 has 4, the same as
    // BUILD_TABLE_2 and BUILD_TABLE_4, with the money cap raised by 50 in both cases (100 to 150,
    // 150 to 200).
    station(BUILD_TABLE_LV2_1, [](World& w) {
        return Table(w, names::StationTemplate(BUILD_TABLE_LV2_1), 2, 3.f, 150);
    });
    station(BUILD_TABLE_LV2_2, [](World& w) {
        return Table(w, names::StationTemplate(BUILD_TABLE_LV2_2), 4, 3.f, 200);
    });
    // Same station as BUILD_WATER with a production time of 3 in place of 4; look and cap are
    // equal.
    station(BUILD_WATER_2,
            [](World& w) { return DrinksStation(w, names::StationTemplate(BUILD_WATER_2), 3.f); });
    station(BUILD_DONUT_UPGRADE, [](World& w) {
        return UpgradeStation(w, names::StationTemplate(BUILD_DONUT_UPGRADE));
    });
    station(BUILD_NONE, [](World& w) { return EmptyPlace(w, names::StationTemplate(BUILD_NONE)); });

    Register(world, names::kPlayer, PlayerTemplate);
    Register(world, names::kStaff, StaffTemplate);
    Register(world, names::kCamera, CameraTemplate);

    // The two gates refer to no other template; the pad after them needs the coin.
    Register(world, names::kNextLevelGate, NextLevelGate);
    Register(world, names::kPreviousLevelGate, PreviousLevelGate);
    Register(world, names::kUnlockNextLevelPad, UnlockNextLevelPad);
}
