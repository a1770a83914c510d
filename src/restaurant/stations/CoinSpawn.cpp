/*
 * Moves ordered items from a carrier in the trigger zone into the table's stock, at most one per
 * contact call. Entering sets canCatch; each stay call compares the table's orders with its stock
 * and, at the first shortfall the carrier can fill, runs the hand-over, which clears canCatch and
 * passes DelayCatch the pause.
 */
#include "restaurant/stations/CoinSpawn.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Physics.h"
#include "restaurant/characters/BaseActor.h"
#include "restaurant/characters/Player.h"
#include "restaurant/items/ObjectSpawn.h"
#include "restaurant/stations/CoinBuild.h"
#include "restaurant/stations/UIPlaceToEat.h"

void CoinSpawn::Start() {
    Table();
}

// The flag keeps a zone without a table from logging on every contact call; the lookup itself is
// tried again each time.
CoinBuild* CoinSpawn::Table() {
    if (!build) build = GetComponentInParent<CoinBuild>();
    if (!build && !warnedNoTable_) {
        warnedNoTable_ = true;
        engine::Log::Warning("CoinSpawn '" + name() +
                             "': no table on it or its parents; it takes nothing");
    }
    return build.get();
}

void CoinSpawn::OnTriggerEnter(engine::Collider& other) {
    if (auto* carrier = BaseActor::On(other.gameObject())) carrier->canCatch = true;
}

void CoinSpawn::OnTriggerStay(engine::Collider& other) {
    auto* carrier = BaseActor::On(other.gameObject());
    if (!carrier || carrier->objHave < 1) return;
    CoinBuild* table = Table();
    if (!table) return;

    const ItemStock& stocked = table->stock;
    const ItemStock& carried = carrier->carried;
    if (table->orderWater > 0 && stocked.Count(ItemKind::Can) < table->orderWater &&
        carried.Count(ItemKind::Can) > 0) {
        if (!carrier->canCatch) return;
        Drop(*carrier, *table, ItemKind::Can);
        return;
    }
    // Level + 1 food slots are open, and min keeps the index inside a shorter listOrder: at level
    // 2 with two entries, slots is 2, not 3.
    const int slots = std::min(table->level + 1, static_cast<int>(table->listOrder.size()));
    for (int i = 0; i < slots; ++i) {
        const int ordered = table->listOrder[static_cast<std::size_t>(i)];
        const ItemKind food = FoodOfSlot(i);
        if (ordered < 1 || food == ItemKind::Count) continue;
        // With 3 ordered, 2 in stock leaves room for one more, while 3 in stock moves on to the
        // next slot.
        if (stocked.Count(food) >= ordered || carried.Count(food) == 0) continue;
        if (!carrier->canCatch) return;
        Drop(*carrier, *table, food);
        return;
    }
}

void CoinSpawn::Drop(BaseActor& carrier, CoinBuild& table, ItemKind kind) {
    carrier.canCatch = false;
    ObjectSpawn* item = carrier.carried.TakeTop(kind);
    carrier.objHave -= 1;
    if (item) {
        table.Stock(item, dynamic_cast<Player*>(&carrier) != nullptr);
        if (table.UI) table.UI->UpdateUI();
    }
    carrier.DelayCatch(carrier.timeDelayCatch);
    carrier.ShortFood();
}
