/*
 * Trades boxes for coins and run money when the bike enters the trigger, at most once per arming
 * of isDone. Boxes leave from the front of pizzaUpgrade, the bottom of the stack, while each coin
 * joins the bike's load through AddCoin.
 */
#include "delivery/CheckPointPizza.h"

#include <algorithm>

#include "delivery/BikeMovement.h"
#include "delivery/DeliveryManager.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "framework/AllPoolContainer.h"
#include "platform/TransformTweens.h"
#include "restaurant/items/Coin.h"
#include "restaurant/items/ObjectSpawn.h"

void CheckPointPizza::OnTriggerEnter(engine::Collider& other) {
    BikeMovement* bike = other.GetComponent<BikeMovement>();
    if (!bike || indexPizzaCollect < 1 || bike->pizzaUpgrade.empty() || isDone) return;
    AllPoolContainer* pools = AllPoolContainer::Instance();
    DeliveryManager* dm = DeliveryManager::Instance();
    engine::Transform* holder = bike->transPizza ? &bike->transPizza->transform() : nullptr;
    engine::Transform* collect = pizzaCollectPos ? &pizzaCollectPos->transform() : nullptr;
    // The check above leaves a quota of at least 1, so the cast cannot wrap. A quota of 5 with 3
    // boxes takes 3.
    const auto n = std::min<std::size_t>(static_cast<std::size_t>(indexPizzaCollect),
                                         bike->pizzaUpgrade.size());
    for (std::size_t i = 0; i < n; ++i) {
        PizzaUpgrade* box = bike->pizzaUpgrade[i].get();
        if (!box) continue;
        Coin* coin = pools && coinPrefabs
                         ? pools->Spawn(coinPrefabs.get(),
                                        box->transform().position() + engine::vec3::up * kCoinDrop,
                                        engine::IdentityRotation())
                         : nullptr;
        if (coin) {
            if (holder) coin->transform().SetParent(holder, true);
            // The coin was spawned 1 unit above the box, so this relative move brings it down to
            // the box's old height.
            platform::DOLocalMoveY(&coin->transform(), -kCoinDrop, kCoinTime).SetRelative();
            bike->AddCoin(coin);
        }
        box->MoveToCheckPoint(collect);
        // Money counts for each box handed over, even when no coin could be spawned.
        if (dm) dm->indexMoney += DeliveryManager::kMoneyPerBox;
    }
    // Erased after the loop, since erasing inside it would shift the indexes still to be visited.
    bike->pizzaUpgrade.erase(bike->pizzaUpgrade.begin(),
                             bike->pizzaUpgrade.begin() + static_cast<std::ptrdiff_t>(n));
    isDone = true;
}
