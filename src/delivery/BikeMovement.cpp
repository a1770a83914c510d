/*
 * Drives the bike by setting its follower's speed each frame, and keeps track of the boxes and
 * coins it carries. StartInGame and AddCoin record every pooled item in load_ with its use number.
 * A box handed over at a checkpoint leaves pizzaUpgrade but stays in load_, so the next
 * StartInGame still gives it back if that use has not ended.
 */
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

void BikeMovement::AddCoin(Coin* coin) {
    if (!coin) return;
    coins.emplace_back(coin);
    load_.emplace_back(coin, coin->poolUse());
}

void BikeMovement::ReleaseLoad() {
    AllPoolContainer* pools = AllPoolContainer::Instance();
    for (auto& [unit, use] : load_)
        if (pools && unit && unit->IsCurrentUse(use)) pools->Release(unit.get());
    load_.clear();
    coins.clear();
    pizzaUpgrade.clear();
}

void BikeMovement::StartInGame(std::shared_ptr<const platform::BezierPath> path,
                               int indexPizzaSpawn) {
    Play("Idle");
    // Must come before the new boxes are spawned, because it empties the same lists they are added
    // to.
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
            // Box k sits at k * 0.1 above the holder, so the third box is at 0.2.
            box->transform().localPosition(engine::vec3::up * (kBoxStep * static_cast<float>(k)));
            pizzaUpgrade.emplace_back(box);
            load_.emplace_back(box, box->poolUse());
        }
    }
    if (pathFollow) {
        pathFollow->speed = 0.f;
        pathFollow->distanceTravelled = 0.f;
    }
}
