/*
 * Builds the thief and customer templates in code: a root with agent, collider and behaviour, and
 * child objects for looks, icons and attachment points. The templates depend on each other in one
 * direction: the customer refers to the thief, and the thief to the money bag from the floor
 * templates. RegisterCustomerTemplates therefore registers the thief before the customer.
 */
#include "content/CustomerTemplates.h"

#include <array>
#include <string>

#include "content/FloorTemplates.h"
#include "engine/Animator.h"
#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/NavAgent.h"
#include "engine/Physics.h"
#include "engine/UI.h"
#include "engine/World.h"
#include "restaurant/characters/Customer.h"
#include "restaurant/characters/Thief.h"
#include "restaurant/items/MoneySpawnThief.h"

using engine::GameObject;
using engine::Vector3;
using engine::World;

namespace {

// Makes a coloured child at an offset from its parent; callers add an Animator or hide it as they
// need.
GameObject* Look(World& w, GameObject& parent, const std::string& name, engine::Color color,
                 const Vector3& local) {
    GameObject* go = w.CreateGameObject(name, &parent.transform());
    go->transform().localPosition(local);
    go->AddComponent<engine::Renderer>(engine::Material(name, color));
    return go;
}

// Gives the component on the template's asset, which serves as a prefab reference. A missing asset
// or component is logged and gives null, so the template is still built, with that reference
// empty.
template <class T>
T* AssetOf(World& w, std::string_view name) {
    GameObject* asset = w.TemplateAsset(name);
    T* found = asset ? asset->GetComponent<T>() : nullptr;
    if (!found)
        engine::Log::Error("customer templates: '" + std::string(name) +
                           "' has no expected component");
    return found;
}

GameObject* ThiefTemplate(World& w) {
    GameObject* root = w.CreateGameObject(std::string(CustomerTemplates::kThief));
    auto* agent = root->AddComponent<engine::NavAgent>();
    agent->speed = Thief::kWalkSpeed;
    agent->acceleration = CustomerTemplates::kAcceleration;
    // A trigger, so that the player's solid body touching it is a contact.
    auto* body = root->AddComponent<engine::CapsuleCollider>();
    body->isTrigger = true;
    body->radius = 0.4f;
    body->height = 1.8f;
    // The centre is half the height of 1.8 above the root, which puts the root's origin at floor
    // level. The customer's capsule follows the same rule.
    body->center = Vector3(0.f, 0.9f, 0.f);
    auto* thief = root->AddComponent<Thief>();
    thief->agent = agent;
    thief->timeToThieve = CustomerTemplates::kTimeToThieve;
    thief->moneyThiefPrefabs = AssetOf<MoneySpawnThief>(w, FloorTemplates::kMoneyBag);
    GameObject* model = Look(w, *root, "Body", engine::Color(0.2f, 0.2f, 0.2f, 1.f), Vector3(0.f));
    thief->animator = model->AddComponent<engine::Animator>();
    GameObject* back = w.CreateGameObject("BackPos", &root->transform());
    // Behind the body at about chest height: negative z is the back, as the name of the point
    // says.
    back->transform().localPosition(Vector3(0.f, 1.1f, -0.45f));
    thief->backPos = back;
    GameObject* line = w.CreateGameObject("Line", &root->transform());
    auto* drawn = line->AddComponent<Line>();
    drawn->line = line->AddComponent<engine::LineRenderer>();
    // The link goes both ways: the line component knows its thief, and the thief holds the line's
    // object.
    drawn->thief = thief;
    thief->line = line;
    return root;
}

GameObject* CustomerTemplate(World& w) {
    GameObject* root = w.CreateGameObject(std::string(CustomerTemplates::kCustomer));
    auto* agent = root->AddComponent<engine::NavAgent>();
    agent->speed = CustomerTemplates::kWalkSpeed;
    agent->acceleration = CustomerTemplates::kAcceleration;
    // A solid body, so that the exit zone (a trigger) sees the customer arrive.
    auto* body = root->AddComponent<engine::CapsuleCollider>();
    body->radius = 0.35f;
    body->height = 1.8f;
    body->center = Vector3(0.f, 0.9f, 0.f);
    auto* customer = root->AddComponent<Customer>();
    customer->agent = agent;
    // Needs the thief template to be known by now, or the customer is left without a thief prefab.
    customer->thiefPrefabs = AssetOf<Thief>(w, CustomerTemplates::kThief);

    const std::array<engine::Color, 3> shirts{engine::Color(0.9f, 0.3f, 0.3f, 1.f),
                                              engine::Color(0.3f, 0.7f, 0.4f, 1.f),
                                              engine::Color(0.3f, 0.4f, 0.9f, 1.f)};
    for (std::size_t i = 0; i < shirts.size(); ++i) {
        GameObject* model = Look(w, *root, "Look" + std::to_string(i), shirts[i], Vector3(0.f));
        // Added in loop order, so entry i of animators belongs to the child "Look" plus i and to
        // shirt colour i.
        customer->animators.emplace_back(model->AddComponent<engine::Animator>());
    }

    // Entry 0 is the one mood a happy exit never shows.
    GameObject* icons = w.CreateGameObject("Emojis", &root->transform());
    icons->transform().localPosition(Vector3(0.f, 2.4f, 0.f));
    // The order sets the index in UIEmoji: Angry is 0, Happy 1, Love 2 and Star 3. Reordering the
    // names changes which icon an index shows.
    for (const char* mood : {"Angry", "Happy", "Love", "Star"}) {
        GameObject* icon = Look(w, *icons, mood, engine::Color::Yellow(), Vector3(0.f));
        // The four icons share one position, so they start hidden rather than drawn over each
        // other.
        icon->SetActive(false);
        customer->UIEmoji.emplace_back(icon);
    }
    return root;
}

}  // namespace

// Can be called once per store: each template is registered only if its name is not yet taken, so
// later calls change nothing.
void RegisterCustomerTemplates(World& world) {
    if (!world.HasTemplate(CustomerTemplates::kThief))
        world.RegisterTemplate(std::string(CustomerTemplates::kThief), ThiefTemplate);
    if (world.HasTemplate(CustomerTemplates::kCustomer)) return;
    world.RegisterTemplate(std::string(CustomerTemplates::kCustomer), CustomerTemplate);
}
