#include "restaurant/stations/SpawnPizzaUpgrade.h"

#include "engine/Physics.h"
#include "restaurant/characters/BaseActor.h"
#include "restaurant/characters/Player.h"
#include "restaurant/items/ObjectSpawn.h"
#include "restaurant/stations/PizzaChangeBuild.h"

void SpawnPizzaUpgrade::Start() {
    if (!build) build = GetComponentInParent<PizzaChangeBuild>();
}

void SpawnPizzaUpgrade::OnTriggerEnter(engine::Collider& other) {
    if (auto* carrier = other.GetComponent<BaseActor>()) carrier->canCatch = true;
}

void SpawnPizzaUpgrade::OnTriggerStay(engine::Collider& other) {
    PizzaChangeBuild* station = build.get();
    auto* carrier = other.GetComponent<BaseActor>();
    if (!station || !carrier || !carrier->canCatch) return;
    if (carrier->carried.Count(ItemKind::Pizza) < 1) return;
    if (station->listPizza.Count() >= station->maxObjectOnList) return;
    ObjectSpawn* pizza = carrier->carried.TakeTop(ItemKind::Pizza);
    if (!pizza) return;
    carrier->canCatch = false;
    carrier->objHave -= 1;
    carrier->ShortFood();
    carrier->DelayCatch(carrier->timeDelayCatch);
    pizza->MoveToBuildUpgrade(station, dynamic_cast<Player*>(carrier) != nullptr);
}
