/*
 * Moves plain pizzas from a carrier in the zone to the station's input: entering sets canCatch,
 * and a contact step that finds it set takes one pizza, provided the station is unlocked and has
 * room.
 */
#include "restaurant/stations/SpawnPizzaUpgrade.h"

#include "engine/Physics.h"
#include "restaurant/characters/BaseActor.h"
#include "restaurant/characters/Player.h"
#include "restaurant/items/ObjectSpawn.h"
#include "restaurant/stations/PizzaChangeBuild.h"

PizzaChangeBuild* SpawnPizzaUpgrade::Station() {
    // Contacts can come before Start.
    if (!build) build = GetComponentInParent<PizzaChangeBuild>();
    return build.get();
}

void SpawnPizzaUpgrade::Start() {
    Station();
}

void SpawnPizzaUpgrade::OnTriggerEnter(engine::Collider& other) {
    if (auto* carrier = other.GetComponent<BaseActor>()) carrier->canCatch = true;
}

void SpawnPizzaUpgrade::OnTriggerStay(engine::Collider& other) {
    auto* carrier = other.GetComponent<BaseActor>();
    PizzaChangeBuild* station = Station();
    if (!carrier || !station || station->isLock) return;
    if (!carrier->canCatch || carrier->carried.Count(ItemKind::Pizza) < 1) return;
    // maxObjectOnList limits the input as well as the output: with six filed at the default of 6,
    // the next pizza stays with the carrier.
    if (station->listPizza.Count() >= station->maxObjectOnList) return;
    // Cleared with each hand-over, so further contact steps take nothing until canCatch is set
    // again.
    carrier->canCatch = false;
    ObjectSpawn* pizza = carrier->carried.TakeTop(ItemKind::Pizza);
    carrier->objHave -= 1;
    carrier->ShortFood();
    carrier->DelayCatch(carrier->timeDelayCatch);
    if (pizza) pizza->MoveToBuildUpgrade(station, dynamic_cast<Player*>(carrier) != nullptr);
}
