#include "restaurant/stations/CheckCollect.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Physics.h"
#include "restaurant/characters/BaseActor.h"
#include "restaurant/characters/Player.h"
#include "restaurant/characters/Staff.h"
#include "restaurant/characters/StaffPizzaUpgrade.h"
#include "restaurant/items/ObjectSpawn.h"
#include "restaurant/stations/BuildObject.h"
#include "restaurant/stations/WaterBuild.h"

void CheckCollect::Start() {
    Station();
}

BuildObject* CheckCollect::Station() {
    if (!builds) builds = GetComponentInParent<BaseBuild>();
    // Asked by every carrier in the zone each physics step: the cast is kept
    // while the station it came from is alive.
    if (builds.get() != castFrom_ || (castFrom_ && !castTo_)) {
        castFrom_ = builds.get();
        castTo_ = dynamic_cast<BuildObject*>(builds.get());
    }
    BuildObject* station = castTo_.get();
    if (!station && !warnedNoStation_) {
        warnedNoStation_ = true;
        engine::Log::Warning("CheckCollect '" + name() +
                             "': no producing station on it or its parents; it hands out nothing");
    }
    return station;
}

void CheckCollect::OnTriggerEnter(engine::Collider& other) {
    BuildObject* station = Station();
    if (!station || station->isLock) return;
    if (auto* player = other.GetComponent<Player>()) {
        player->CheckMax();
        player->canCatch = true;
    } else if (auto* waiter = other.GetComponent<Staff>()) {
        // A waiter picks its first item a second after arriving.
        waiter->canCatch = false;
        waiter->DelayCatch(kWaiterFirstCatch);
    }
}

void CheckCollect::OnTriggerExit(engine::Collider& other) {
    if (auto* waiter = other.GetComponent<Staff>()) waiter->canCatch = false;
}

void CheckCollect::OnTriggerStay(engine::Collider& other) {
    BuildObject* station = Station();
    if (!station || station->isLock || station->valueObject <= 0) return;
    auto* carrier = other.GetComponent<BaseActor>();
    if (!carrier || !carrier->CanPickUp() || !carrier->canCatch) return;
    // Pizza-upgrade workers take only pizzas.
    if (dynamic_cast<WaterBuild*>(station) && dynamic_cast<StaffPizzaUpgrade*>(carrier)) return;
    auto* stack = station->Stack();
    if (!stack || stack->empty()) return;
    // The top item; should the count and the stack ever disagree, the lower of the two.
    const std::size_t top = std::min(static_cast<std::size_t>(station->valueObject), stack->size());
    ObjectSpawn* item = (*stack)[top - 1].get();

    auto* player = dynamic_cast<Player*>(carrier);
    carrier->canCatch = false;
    carrier->objHave += 1;
    if (player) player->CheckMax();
    stack->erase(stack->begin() + static_cast<std::ptrdiff_t>(top - 1));
    station->valueObject -= 1;
    if (item) {
        carrier->carried.File(item);
        item->MoveToPlayerJump(carrier);
    }
    carrier->DelayCatch(carrier->timeDelayCatch);
}
