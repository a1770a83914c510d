#include "restaurant/stations/CheckCollect.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Physics.h"
#include "restaurant/characters/BaseActor.h"
#include "restaurant/characters/Player.h"
#include "restaurant/items/ObjectSpawn.h"
#include "restaurant/stations/BuildObject.h"

void CheckCollect::Start() {
    Station();
}

BuildObject* CheckCollect::Station() {
    if (!builds) builds = GetComponentInParent<BaseBuild>();
    auto* station = dynamic_cast<BuildObject*>(builds.get());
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
    auto* player = other.GetComponent<Player>();
    if (!player) return;  // waiters and workers come with their own rules
    player->CheckMax();
    player->canCatch = true;
}

void CheckCollect::OnTriggerStay(engine::Collider& other) {
    BuildObject* station = Station();
    if (!station || station->isLock || station->valueObject <= 0) return;
    auto* carrier = other.GetComponent<BaseActor>();
    if (!carrier || !carrier->CanPickUp() || !carrier->canCatch) return;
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
