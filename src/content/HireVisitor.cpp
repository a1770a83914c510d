/*
 * Builds the single hire visitor that serves both stores: a walking body with a trigger capsule,
 * callbacks that tie its prompt to the HireAble panel, and an entry, wait and exit point for each
 * store. The visitor is returned still inactive, and BuildGameScene hands it to the GameManager.
 */
#include "content/HireVisitor.h"

#include <string>

#include "content/GameScene.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/NavAgent.h"
#include "engine/Physics.h"
#include "engine/UI.h"
#include "engine/World.h"
#include "restaurant/characters/HideAbleStaff.h"
#include "ui/HireAble.h"

namespace {
engine::GameObject* Point(engine::World& w, engine::GameObject& parent, const char* name,
                          const engine::Vector3& at) {
    engine::GameObject* go = w.CreateGameObject(name, &parent.transform());
    go->transform().position(at);
    return go;
}
}  // namespace

HideAbleStaff* BuildHireVisitor(engine::World& world) {
    engine::GameObject* go = world.CreateGameObject("HireVisitor");
    go->SetActive(false);
    auto* capsule = go->AddComponent<engine::CapsuleCollider>();
    capsule->radius = 0.6f;
    capsule->height = 2.f;
    // Half the height, so the capsule spans y 0 to 2 and stands on the object's origin.
    capsule->center = engine::Vector3(0.f, 1.f, 0.f);
    capsule->isTrigger = true;
    auto* agent = go->AddComponent<engine::NavAgent>();
    agent->speed = HireVisitor::kWalkSpeed;
    world.CreateGameObject("Body", &go->transform())
        ->AddComponent<engine::Renderer>(
            engine::Material("HireVisitor", engine::Color(0.3f, 0.8f, 0.4f, 1.f)));
    world.CreateGameObject("Anim", &go->transform())->AddComponent<engine::Animator>();
    auto* visitor = go->AddComponent<HideAbleStaff>();
    visitor->nav = agent;
    // Its prompt: a hire through it sends the visitor away and lets its store
    // call it again.
    visitor->prompt.show = [self = engine::Ref<HideAbleStaff>(visitor)] {
        // If no panel comes up, no hire callback is set.
        if (HireAble* p = HireAble::Show())
            p->onHired = [self] {
                // Tested when the hire happens, not when the panel opens, because the visitor may
                // be gone by then.
                if (self) self->Hired();
            };
    };
    visitor->prompt.hide = [] { HireAble::Close(); };
    visitor->prompt.isOpen = [] { return HireAble::Instance() != nullptr; };
    engine::GameObject* bubble = world.CreateGameObject("Bubble", &go->transform());
    bubble->transform().localPosition(engine::Vector3(0.f, 2.5f, 0.f));
    visitor->hideUI = bubble;
    // The points get a parent of their own; under the visitor they would move along as it walks.
    engine::GameObject* points = world.CreateGameObject("HireVisitorPoints");
    // Store 0 fills the fields ending in 1, store 1 those ending in 2. A third store would need
    // fields of its own as well as a higher bound.
    for (int store = 0; store < 2; ++store) {
        const engine::Vector3 o = GameScene::kStoreOrigins[static_cast<std::size_t>(store)];
        auto& start = store == 0 ? visitor->startPos1 : visitor->startPos2;
        auto& wait = store == 0 ? visitor->firstPos1 : visitor->firstPos2;
        auto& exit = store == 0 ? visitor->exitPos1 : visitor->exitPos2;
        const std::string n = std::to_string(store);
        start = Point(world, *points, ("Entry" + n).c_str(), o + HireVisitor::kEntry);
        wait = Point(world, *points, ("Wait" + n).c_str(), o + HireVisitor::kWait);
        exit = Point(world, *points, ("Exit" + n).c_str(), o + HireVisitor::kExit);
    }
    return visitor;
}
