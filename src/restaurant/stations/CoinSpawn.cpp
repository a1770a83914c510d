#include "restaurant/stations/CoinSpawn.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Physics.h"
#include "restaurant/characters/BaseActor.h"
#include "restaurant/characters/Player.h"
#include "restaurant/items/ObjectSpawn.h"
#include "restaurant/stations/CoinBuild.h"
#include "restaurant/stations/HandOver.h"
#include "restaurant/stations/NormalBuild.h"
#include "restaurant/stations/UIPlaceToEat.h"

namespace {
constexpr int kCanKind = 2;
}

void CoinSpawn::Start() {
    Table();
}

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
    if (auto* carrier = other.GetComponent<BaseActor>()) carrier->canCatch = true;
}

void CoinSpawn::OnTriggerStay(engine::Collider& other) {
    auto* carrier = other.GetComponent<BaseActor>();
    if (!carrier || carrier->objHave < 1) return;
    CoinBuild* table = Table();
    if (!table) return;

    if (table->orderWater > 0 && static_cast<int>(table->cans.size()) < table->orderWater &&
        !carrier->cans.empty()) {
        if (!carrier->canCatch) return;
        Drop(*carrier, *table, carrier->cans.back().get(), kCanKind);
        return;
    }
    const int kinds = std::min(table->level + 1, static_cast<int>(table->listOrder.size()));
    for (int i = 0; i < kinds; ++i) {
        const int ordered = table->listOrder[static_cast<std::size_t>(i)];
        if (ordered < 1) continue;
        ObjectSpawn* item = nullptr;
        if (i == PIZZA) {
            if (static_cast<int>(table->pizza.size()) >= ordered || carrier->pizzas.empty())
                continue;
            item = carrier->pizzas.back().get();
        } else if (i == SANDWICH) {
            if (static_cast<int>(table->sandwich.size()) >= ordered || carrier->sandwiches.empty())
                continue;
            item = carrier->sandwiches.back().get();
        } else {
            continue;  // no other kind is stocked at a table
        }
        if (!carrier->canCatch) return;
        Drop(*carrier, *table, item, i);
        return;
    }
}

void CoinSpawn::Drop(BaseActor& carrier, CoinBuild& table, ObjectSpawn* item, int kind) {
    carrier.canCatch = false;
    HandOver::Unfile(carrier, item);
    carrier.objHave -= 1;
    if (item) {
        item->MoveToBuildCoin(&table, kind, dynamic_cast<Player*>(&carrier) != nullptr);
        if (table.UI) table.UI->UpdateUI();
    }
    carrier.DelayCatch(carrier.timeDelayCatch);
    carrier.ShortFood();
}
