/*
 * Serves cars at a take-away window through trigger contacts. Entering places the order and stops
 * the lane; each later contact holds the car still and, while the order is open, may start one box
 * on its jump. The landing books that box through Pay, and once indexOrder is down to zero the
 * next contact hides the order display and marks the car served. The station's listPizzaUpgrade
 * and the car's indexOrder carry the state between these steps.
 */
#include "restaurant/stations/CarCollectPizza.h"

#include <string>

#include "data/StoreKeeper.h"
#include "engine/Math.h"
#include "engine/Physics.h"
#include "engine/Random.h"
#include "framework/AllPoolContainer.h"
#include "platform/TransformTweens.h"
#include "platform/Tween.h"
#include "restaurant/characters/CarOrder.h"
#include "restaurant/flow/TakeAwayManager.h"
#include "restaurant/items/Coin.h"
#include "restaurant/items/ObjectSpawn.h"
#include "restaurant/stations/CollectCoins.h"
#include "restaurant/stations/PizzaChangeBuild.h"

CarOrder* CarCollectPizza::Served(engine::Collider& other) const {
    PizzaChangeBuild* station = build.get();
    if (!station || station->isLock) return nullptr;
    CarOrder* car = CarOrder::On(other.gameObject());
    // The ID match keeps a car of another station's lane from being served here, and isDone shuts
    // out a car that is already finished.
    if (!car || car->isDone || car->IDCar != station->ID) return nullptr;
    return car;
}

void CarCollectPizza::OnTriggerEnter(engine::Collider& other) {
    CarOrder* car = Served(other);
    if (!car) return;
    car->OrderPizza();
    car->isWait = true;
    if (TakeAwayManager* lane = car->takeAwayManager.get()) lane->isStop = true;
    PizzaChangeBuild::Show(build->UIOrder, true);
    build->UpdateUI(car->indexOrder);
}

void CarCollectPizza::OnTriggerStay(engine::Collider& other) {
    CarOrder* car = Served(other);
    if (!car) return;
    car->Drive(false);
    PizzaChangeBuild& station = *build;
    if (car->indexOrder > 0) {
        // HandOver raises isDelayCatchPizza, so no second box leaves the stack while the flag
        // stands.
        if (!station.listPizzaUpgrade.empty() && !car->isDelayCatchPizza) HandOver(station, *car);
        return;
    }
    PizzaChangeBuild::Show(station.UIOrder, false);
    car->Served();
}

void CarCollectPizza::HandOver(PizzaChangeBuild& station, CarOrder& car) {
    engine::Ref<ObjectSpawn> box = station.listPizzaUpgrade.back();
    // A dead reference on top is dropped without a flight; the next contact tries the one beneath
    // it.
    if (!box) {
        station.listPizzaUpgrade.pop_back();
        return;
    }
    car.isDelayCatchPizza = true;
    car.t = 0.f;
    // The jump outlives this call, so the landing step holds references and tests the station and
    // the car again.
    engine::Ref<PizzaChangeBuild> stationRef(&station);
    engine::Ref<CarOrder> carRef(&car);
    // Until it lands the box stays on the stack; a box or station whose use
    // ended meanwhile pays nothing, and the car may take the next one.
    auto landed = box->ForThisUse(
        [stationRef, carRef, box] {
            if (stationRef) {
                Pay(*stationRef, carRef.get(), *box);
            } else {
                box->ReturnToPool();
            }
            if (carRef) carRef->DelayCatch(0.f);
        },
        [carRef] {
            if (carRef) carRef->DelayCatch(0.f);
        });
    platform::DOJump(&box->transform(), car.transform().position(), kJumpPower, 1, kHandOverTime)
        .OnComplete(std::move(landed));
}

void CarCollectPizza::Pay(PizzaChangeBuild& station, CarOrder* car, ObjectSpawn& box) {
    // The box is found by identity, not taken from the end, because other boxes may have been
    // stacked on it during the flight.
    std::erase_if(station.listPizzaUpgrade,
                  [&box](const engine::Ref<ObjectSpawn>& b) { return b.get() == &box; });
    if (car) {
        car->indexOrder -= 1;
        station.UpdateUI(car->indexOrder);
    }
    // The price is read while the box is still in use, before it goes back to the pool.
    const int price = box.UpgradePrice(ObjectSpawn::level_price());
    box.ReturnToPool();
    station.AddToPile(static_cast<float>(price));
    StoreKeeper::SavePile();
    AllPoolContainer* pools = AllPoolContainer::Instance();
    if (!pools || !station.coinPrefab) return;
    // Coin objects are only the look of the pile: the whole price is already in indexMoney. A
    // price of 12 makes 12 / 5 = 2 objects, and one below 5 makes none.
    if (static_cast<int>(station.coins.size()) >= station.maxMoneyPrefabs || price < kCoinValue)
        return;
    for (int i = 0; i < price / kCoinValue; ++i) {
        // The current size is the next free index, so a failed spawn leaves no gap in the pile.
        const engine::Vector3 at =
            station.SpawnObjectOnCompleteMoney(static_cast<int>(station.coins.size()));
        Coin* coin = pools->Spawn(station.coinPrefab.get(), at, engine::IdentityRotation());
        if (!coin) continue;
        const int yaw = engine::Random::Range(-5, 5);
        coin->transform().rotation(engine::Euler(0.f, static_cast<float>(yaw), 0.f));
        station.coins.emplace_back(coin);
    }
}
