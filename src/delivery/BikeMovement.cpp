#include "delivery/BikeMovement.h"

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "framework/AllPoolContainer.h"
#include "restaurant/items/Coin.h"
#include "restaurant/items/ObjectSpawn.h"

void BikeMovement::Update() {
    if (!pathFollow) return;
    pathFollow->speed = isStart && engine::Input::GetMouseButton(0) ? speed : 0.f;
}

void BikeMovement::Play(std::string_view state) {
    if (anim) anim->Play(state);
}

void BikeMovement::ReleaseLoad() {
    AllPoolContainer* pools = AllPoolContainer::Instance();
    engine::Transform* holder = transPizza ? &transPizza->transform() : nullptr;
    // Only what still rides on the bike: a pool sweep (a store switch) may
    // have taken an item back and handed it out elsewhere since.
    auto release = [&](AllPool* unit) {
        if (pools && unit && unit->gameObject().activeSelf() && holder &&
            unit->transform().parent() == holder)
            pools->Release(unit);
    };
    for (auto& coin : coins) release(coin.get());
    for (auto& box : pizzaUpgrade) release(box.get());
    coins.clear();
    pizzaUpgrade.clear();
}

void BikeMovement::StartInGame(std::shared_ptr<const platform::BezierPath> path,
                               int indexPizzaSpawn) {
    Play("Idle");
    ReleaseLoad();
    isStart = false;
    if (pathFollow) {
        pathFollow->path = std::move(path);
        pathFollow->distanceTravelled = 0.f;
        pathFollow->Snap();
    }
    AllPoolContainer* pools = AllPoolContainer::Instance();
    if (transPizza && pizzaBoxPrefabs && pools) {
        engine::Transform& holder = transPizza->transform();
        for (int k = 0; k < indexPizzaSpawn; ++k) {
            PizzaUpgrade* box =
                pools->Spawn(pizzaBoxPrefabs.get(), holder.position(), engine::IdentityRotation());
            if (!box) break;
            box->transform().SetParent(&holder, true);
            box->transform().localPosition(engine::vec3::up * (kBoxStep * static_cast<float>(k)));
            pizzaUpgrade.emplace_back(box);
        }
    }
    if (pathFollow) {
        pathFollow->speed = 0.f;
        pathFollow->distanceTravelled = 0.f;
    }
}
