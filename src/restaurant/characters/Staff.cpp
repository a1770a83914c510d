/*
 * Decides what a waiter does next by comparing the table's order with the table's stock and with
 * what the waiter carries. SwitchState requests a state, RandomKit stores the station to fetch
 * from in buildSpawn, and the MoveTo methods walk to the goal of their state. RandomKit goes
 * before a request for RUN_TO_KIT, because CheckBuild walks only to what buildSpawn holds.
 * tableService is the table being served; without one the waiter goes to its waiting spot.
 */
#include "restaurant/characters/Staff.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "framework/CounterHelper.h"
#include "restaurant/flow/LevelManager.h"
#include "restaurant/stations/BuildObject.h"
#include "restaurant/stations/CoinBuild.h"
#include "restaurant/stations/NormalBuild.h"
#include "restaurant/stations/WaterBuild.h"

namespace {

constexpr int kPizzaSlot = OrderSlot(ItemKind::Pizza);

// An order list too short to reach the pizza slot counts as no pizza ordered.
int PizzaOrder(const CoinBuild& table) {
    return table.listOrder.size() > kPizzaSlot ? table.listOrder[kPizzaSlot] : 0;
}

}  // namespace

void Staff::StopStaff(bool check) {
    if (engine::NavAgent* agent = Agent()) agent->speed = check ? 0.f : speed;
}

void Staff::TutStaff(float time) {
    const float before = speed;
    if (engine::NavAgent* agent = Agent()) agent->speed = 0.f;
    // The action runs later, so it keeps a Ref and tests both it and nav at that time.
    engine::Ref<Staff> self(this);
    if (CounterHelper* queue = CounterHelper::Instance())
        queue->QueueAction(
            time,
            [self, before] {
                if (self && self->nav) self->nav->speed = before;
            },
            1);
}

void Staff::StartInGame() {
    DropAll();
    buildSpawn = nullptr;
    tableService = nullptr;
}

engine::Vector3 Staff::WaitingSpot() const {
    const engine::Vector3 base =
        levelManager ? PositionOf(levelManager->staffTrans) : engine::Vector3(0.f);
    // Spreads the staff one unit apart: ID 2 waits two units behind the base point.
    return base - static_cast<float>(ID) * engine::vec3::forward;
}

void Staff::RandomKit() {
    CoinBuild* table = tableService.get();
    LevelManager* lm = levelManager.get();
    if (!table || !lm) {
        buildSpawn = nullptr;
        return;
    }
    const int pizzas = PizzaOrder(*table);
    // Pizza is settled before water: with 3 ordered and 1 on the table a pizza station is picked,
    // and cans are considered only once the stock reaches 3.
    if (pizzas >= 1) {
        if (lm->pizzaBuildsActive.empty()) return;
        if (table->stock.Count(ItemKind::Pizza) < pizzas) {
            buildSpawn = lm->CheckBuildFood(lm->pizzaBuildsActive);
            return;
        }
    }
    if (table->stock.Count(ItemKind::Can) < table->orderWater) {
        if (lm->waterBuildsActive.empty()) return;
        buildSpawn = lm->CheckBuildWater();
        return;
    }
    // Nothing is lacking; a null station makes CheckBuild walk to the waiting spot.
    buildSpawn = nullptr;
}

void Staff::CheckBuild() {
    BuildObject* station = buildSpawn.get();
    if (!station) {
        WalkTo(WaitingSpot(), 0.f);
        return;
    }
    // The ID picks this waiter's own stand at the station; an ID without a stand gets no new
    // destination.
    if (ID >= 0 && ID < static_cast<int>(station->posAI.size()))
        WalkTo(PositionOf(station->posAI[ID]), 0.f);
}

void Staff::MoveToKit() {
    CheckBuild();
}

void Staff::MoveToCus() {
    if (CoinBuild* table = tableService.get()) {
        WalkTo(PositionOf(table->posAI), kTableStopping);
        return;
    }
    WalkTo(WaitingSpot(), kWaitStopping);
    FaceForwardWhenStill();
}

void Staff::MoveToGarbage() {
    if (levelManager) WalkTo(PositionOf(levelManager->garbageTrans), 0.f);
    FaceForwardWhenStill();
    // Leaves the bin once at least kBinTurnBack places are free, and picks a station before asking
    // for the kit run.
    if (objHave <= maxCollectObj - kBinTurnBack) {
        RandomKit();
        UpdateState(RUN_TO_KIT);
    }
}

// True when nothing carried helps the table. With 2 pizzas ordered, 1 on the table and 1 in hand
// it is false; with only cans in hand and the water order already covered it is true.
bool Staff::CheckToMoveGarbage() const {
    const CoinBuild* table = tableService.get();
    if (!table) return true;
    const int pizzas = PizzaOrder(*table);
    if (pizzas >= 1 && pizzas - table->stock.Count(ItemKind::Pizza) >= 1 &&
        carried.Count(ItemKind::Pizza) >= 1)
        return false;
    return table->orderWater <= 0 || table->stock.Count(ItemKind::Can) >= table->orderWater ||
           carried.Count(ItemKind::Can) == 0;
}

void Staff::SwitchState() {
    if (objHave <= 0) {
        RandomKit();
        Request(RUN_TO_KIT);
        return;
    }
    CoinBuild* table = tableService.get();
    if (objHave >= maxCollectObj) {
        // CheckToMoveGarbage is also true without a table, so the table is tested first: full
        // hands with nobody to serve go to MoveToCus, which waits, and not to the bin.
        Request(table && CheckToMoveGarbage() ? RUN_TO_GARBAGE : RUN_TO_CUSTOMER);
        return;
    }
    // A partly loaded waiter on its way to the bin is left alone; MoveToGarbage ends that trip.
    if (!table || carried.empty() || STATE_PLAYER == RUN_TO_GARBAGE) return;

    const bool leaving = table->CheckTimeCusExit(kExitWarning);
    const int pizzas = PizzaOrder(*table);
    const int need = pizzas - table->stock.Count(ItemKind::Pizza);
    if (pizzas >= 1 && need >= 1) {
        const int have = carried.Count(ItemKind::Pizza);
        // With 3 needed and 2 in hand no request is made and the current state goes on, unless the
        // customer is about to leave; then the 2 are brought at once.
        if (have >= 1 && (leaving || have >= need)) {
            Request(RUN_TO_CUSTOMER);
        } else if (have == 0) {
            RandomKit();
            Request(RUN_TO_KIT);
        }
        return;
    }
    // Water counts only from here on, when the table lacks no pizza.
    if (table->orderWater < 1) return;
    const int needW = table->orderWater - table->stock.Count(ItemKind::Can);
    const int cans = carried.Count(ItemKind::Can);
    if (cans >= 1 && (leaving || cans >= needW)) {
        // The same rule as for pizza, but empty hands fetch cans only while the table still lacks
        // some.
        Request(RUN_TO_CUSTOMER);
    } else if (cans == 0 && needW > 0) {
        RandomKit();
        Request(RUN_TO_KIT);
    }
}

const engine::GameObject* Staff::Target() const {
    // Follows STATE_PLAYER; a state without a goal object, or a goal not yet picked, gives null.
    if (STATE_PLAYER == RUN_TO_KIT) return buildSpawn ? &buildSpawn->gameObject() : nullptr;
    if (STATE_PLAYER == RUN_TO_CUSTOMER)
        return tableService ? &tableService->gameObject() : nullptr;
    if (STATE_PLAYER == RUN_TO_GARBAGE && levelManager) return levelManager->garbageTrans.get();
    return nullptr;
}
