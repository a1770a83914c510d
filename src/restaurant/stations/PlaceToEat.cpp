/*
 * Takes one customer through a visit: Update() notices the arrival and rolls the order, AddFood()
 * takes each served item, and the Eat() routine ends in EatingDone(), which pays for the item and
 * calls OrderDone() once nothing is left to serve. Open counts are held twice, here and as totals
 * on the table (indexFood, orderWater, listOrder), so a change on one side must be made on the
 * other. OrderDone() also raises the store's served count, which sets the range later orders are
 * drawn from, and may put a thief in the customer's place.
 */
#include "restaurant/stations/PlaceToEat.h"

#include <algorithm>
#include <string>
#include <utility>

#include "data/StoreKeeper.h"
#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/Random.h"
#include "engine/Saturate.h"
#include "engine/Transform.h"
#include "framework/AllPoolContainer.h"
#include "platform/Tween.h"
#include "restaurant/characters/Customer.h"
#include "restaurant/characters/Thief.h"
#include "restaurant/flow/GameManager.h"
#include "restaurant/flow/LevelManager.h"
#include "restaurant/flow/PlaceManager.h"
#include "restaurant/items/Coin.h"
#include "restaurant/items/Feedback.h"
#include "restaurant/items/ObjectSpawn.h"
#include "restaurant/stations/CoinBuild.h"
#include "restaurant/stations/CollectCoins.h"
#include "restaurant/stations/NormalBuild.h"
#include "restaurant/stations/UIPlaceToEat.h"

namespace {

// Range of order-table entries a roll draws from, by the store's served count.
struct DrawRange {
    int first;
    int last;  // inclusive
};
// The limits are inclusive: a served count of 10 still draws from entries 0 to 5, and 11 opens
// entries 0 to 8. At 21 the first three entries drop out, at 31 the first eight.
DrawRange RangeFor(int served) {
    if (served <= 10) return {0, 5};
    if (served <= 20) return {0, 8};
    if (served <= 30) return {3, 13};
    return {8, 13};
}

void Hide(const engine::Ref<engine::GameObject>& go) {
    if (go) go->SetActive(false);
}

}  // namespace

void PlaceToEat::StartInGame() {
    build = GetComponentInParent<CoinBuild>();
    t = 0.f;
    Hide(arrow);
    Hide(angryUI);
    if (aBar) aBar->fillAmount(0.f);
    // A visit cut short (a store reset mid-order) leaves nothing behind.
    StopAllRoutines();
    indexFood = 0;
    orderWater = 0;
    obj = nullptr;
    const int kinds = build ? engine::SatAdd(std::max(build->level, 0), 1) : 1;
    listOrder.assign(static_cast<std::size_t>(kinds), 0);
    cus = nullptr;
    isHaveCus = false;
    haveCus = false;
    haveFood = false;
    if (!build) {
        engine::Log::Warning("PlaceToEat '" + name() + "': no table above it; nobody sits here");
        return;
    }
    LevelManager* lm = build->levelManager.get();
    PlaceManager* places = lm ? lm->placeManager.get() : nullptr;
    if (!places) {
        engine::Log::Warning("PlaceToEat '" + name() + "': its store has no seat registry");
        return;
    }
    // The seat is looked up first because it can start more than once, and a second entry would
    // list it twice.
    if (std::find(places->places.begin(), places->places.end(), this) == places->places.end())
        places->places.emplace_back(this);
}

void PlaceToEat::AddCus(Customer* customer) {
    cus = customer;
    if (customer) customer->placeEat = this;
    isHaveCus = true;
}

void PlaceToEat::Update() {
    if (!build || build->isLock) return;
    if (cus && isHaveCus && !haveCus) {
        const engine::Vector3 a = cus->transform().position();
        const engine::Vector3 b = transform().position();
        if (engine::Magnitude(engine::Vector3(a.x - b.x, 0.f, a.z - b.z)) < kArrival) {
            // haveCus keeps later frames out of this block; without it the order would be rolled
            // and added to the table's totals again each frame.
            haveCus = true;
            RadomFood(build->level);
            cus->UpdateState(Customer::WAIT_TO_EAT);
        }
    }
    if (BaseBuild::isFight()) {
        Hide(arrow);
        Hide(angryUI);
    }
}

int PlaceToEat::OrderCount(int k) {
    GameManager* gm = GameManager::Instance();
    const std::vector<int>* table = gm ? &gm->dataOrder.Data.indexPizza : nullptr;
    if (table && k >= 0 && k < static_cast<int>(table->size()))
        return (*table)[static_cast<std::size_t>(k)];
    if (!warnedTable_)
        engine::Log::Warning("PlaceToEat '" + name() + "': the order table has no entry " +
                             std::to_string(k) + "; its last entry is used");
    warnedTable_ = true;
    return table && !table->empty() ? table->back() : 0;
}

// Scans the whole table and not just the range in use, so the result holds as an upper bound
// whatever the served count is.
int PlaceToEat::MostOrdered() {
    GameManager* gm = GameManager::Instance();
    const std::vector<int>* table = gm ? &gm->dataOrder.Data.indexPizza : nullptr;
    int most = 1;  // an empty order is made one pizza
    if (table)
        for (int count : *table) most = std::max(most, count);
    return most;
}

void PlaceToEat::RadomFood(int lv) {
    if (!build) return;
    LevelManager* lm = build->levelManager.get();
    const int served = lm ? lm->numberCusService : 0;
    const std::size_t kinds = static_cast<std::size_t>(std::max(lv, 0)) + 1;
    if (listOrder.size() < kinds) listOrder.resize(kinds, 0);
    if (build->listOrder.size() < kinds) build->listOrder.resize(kinds, 0);

    if (lm && lm->isOrderWater) {
        const int d = engine::Random::Range(kCansMin, kCansMax + 1);
        orderWater = d;
        indexFood += d;
        build->orderWater += d;
    }
    const DrawRange range = RangeFor(served);
    for (std::size_t i = 0; i < kinds; ++i) {
        const int count = OrderCount(engine::Random::Range(range.first, range.last + 1));
        // The seat's slot is replaced while the table's is added to, as the table sums over its
        // seats. Two cans, three pizzas and one sandwich give indexFood 6, and the table's total
        // rises by that 6 after the loop.
        listOrder[i] = count;
        indexFood += count;
        build->listOrder[i] += count;
    }
    // An empty order would hold the seat and its customer for good.
    if (indexFood <= 0) {
        engine::Log::Warning("PlaceToEat '" + name() +
                             "': the order table gave an empty order; one pizza is ordered");
        listOrder[PIZZA] += 1;
        build->listOrder[PIZZA] += 1;
        indexFood = 1;
    }
    build->indexFood += indexFood;
    if (build->UI) build->UI->UpdateUI();
}

void PlaceToEat::AddFood(ObjectSpawn* item) {
    if (!item || !build) return;
    haveFood = true;
    // Counts fall when an item is served, not when it is eaten, so while the last item is being
    // eaten indexFood is already 0 and EatingDone() can tell that the order is complete.
    indexFood -= 1;
    build->indexFood -= 1;
    auto lower = [](std::vector<int>& order, int slot) {
        if (slot >= 0 && static_cast<std::size_t>(slot) < order.size())
            order[static_cast<std::size_t>(slot)] -= 1;
    };
    if (item->kind == ItemKind::Can) {
        orderWater -= 1;
        build->orderWater -= 1;
    } else {
        lower(listOrder, OrderSlot(item->kind));
        lower(build->listOrder, OrderSlot(item->kind));
    }
    obj = item;
    item->MovetoPlace(this);
    if (cus) cus->UpdateState(Customer::EAT_STATE);
    const float time = build->timeDelay;
    if (eBar) {
        engine::Ref<engine::Image> bar = eBar;
        platform::DOFillAmount(bar, 1.f, time).OnComplete([bar] {
            if (bar) bar->fillAmount(0.f);
        });
    }
    StartRoutine(Eat(time, [this] { EatingDone(); }));
}

// The parameters are taken by value so that the coroutine frame holds its own copies; AddFood()
// passes a temporary as `action`, which is gone by the time the wait ends.
engine::Routine PlaceToEat::Eat(float time, std::function<void()> action) {
    co_await engine::WaitForSeconds{time};
    if (action) action();
}

void PlaceToEat::EatingDone() {
    if (cus) cus->UpdateState(Customer::WAIT_TO_EAT);
    haveFood = false;
    // Payment comes before OrderDone() so that the last item's money is handled before progress is
    // saved and the next level is checked.
    if (obj) SpawnObject(obj.get());
    if (indexFood <= 0) OrderDone();
    obj = nullptr;
}

void PlaceToEat::SpawnObject(ObjectSpawn* item) {
    if (!item) return;
    // The price is read first, while the item still belongs to this seat and not to the pool.
    const int price = item->UpgradePrice(ObjectSpawn::level_price());
    item->ReturnToPool();
    if (!build) return;
    CoinBuild& table = *build;
    const float before = table.indexMoney;
    table.AddToPile(static_cast<float>(price));
    // A pile at its cap stays as stored: no document write for it.
    if (table.indexMoney != before) StoreKeeper::SavePile();
    // Coin objects only picture the pile; indexMoney holds the amount. A price of 23 shows as 23 /
    // 5 = 4 coins, and a price below 5 adds none.
    if (table.coins.size() > kPileShown || price < kCoinValue) return;
    AllPoolContainer* pools = AllPoolContainer::Instance();
    if (!pools || !table.coinPrefab) return;
    // One payment never adds more coin objects than the pile shows.
    const int count = std::min(price / kCoinValue, static_cast<int>(kPileShown));
    for (int n = 0; n < count; ++n) {
        const engine::Vector3 at =
            table.SpawnObjectOnComplete(static_cast<int>(table.coins.size()));
        Coin* coin = pools->Spawn(table.coinPrefab.get(), at);
        if (!coin) return;
        const float angle = static_cast<float>(engine::Random::Range(-5, 5));
        coin->transform().rotation(engine::Euler(0.f, angle, 0.f));
        table.coins.emplace_back(coin);
    }
}

bool PlaceToEat::ThiefTurn(LevelManager& store) {
    const int tables = static_cast<int>(store.coinBuildsActive.size());
    if (tables < 3 || store.waterBuildsActive.empty()) return false;
    // With three tables a thief is due at the fifth counted order in level 0 and at the eighth in
    // level 1. The tests use >= and CallThief() sets the count back, so a turn that comes while
    // another thief is out stays due.
    store.indexToCallThief += 1;
    bool due = false;
    switch (GameManager::currentLevel()) {
        case 0:
            due = store.indexToCallThief >= tables + 2;
            break;
        case 1:
            due = store.indexToCallThief >= (tables + 1) * 2;
            break;
        default:
            break;  // later stores have no thief turn
    }
    return due && !LevelManager::haveThief();
}

// On false the count and the customer are untouched, so OrderDone() sends the customer off and a
// later order can try again.
bool PlaceToEat::CallThief(LevelManager& store) {
    AllPoolContainer* pools = AllPoolContainer::Instance();
    if (!cus || !pools || !cus->thiefPrefabs) {
        engine::Log::Error("PlaceToEat '" + name() +
                           "': a thief is due but there is no thief template; the customer leaves");
        return false;
    }
    Thief* thief = pools->Spawn(cus->thiefPrefabs.get(), cus->transform().position(),
                                cus->transform().rotation());
    if (!thief) return false;
    store.indexToCallThief = 0;
    LevelManager::haveThief(true);
    thief->incidentOpen = true;
    thief->UpdateState(Thief::THIEF_STATE);
    cus->ReturnToPool();
    store.indexThief += 1;
    if (GameManager* gm = GameManager::Instance()) gm->CheckWarningThief();
    return true;
}

void PlaceToEat::LeaveHappy() {
    if (!cus) return;
    const int moods = static_cast<int>(cus->UIEmoji.size());
    // Entry 0 is never shown on a happy exit.
    if (moods > 1)
        if (auto& icon = cus->UIEmoji[static_cast<std::size_t>(engine::Random::Range(1, moods))])
            icon->SetActive(true);
    Feedback::Sound(0);
    cus->UpdateState(Customer::EXIT_STATE);
}

void PlaceToEat::OrderDone() {
    LevelManager* lm = build ? build->levelManager.get() : nullptr;
    const bool thief = lm && ThiefTurn(*lm);
    // `thief` is true only when there is a store, so *lm is valid here; LeaveHappy() runs when no
    // turn is due or no thief could be made.
    if (!thief || !CallThief(*lm)) LeaveHappy();
    if (lm) {
        // Raised before the save and the two checks, so this customer is already counted when they
        // run.
        lm->numberCusService += 1;
        // Stored even when the payment left a full pile as it was.
        StoreKeeper::SaveProgress();
        lm->CheckNextLevel();
        lm->CheckHireStaffAds();
    }
    haveCus = false;
    isHaveCus = false;
    // The link AddCus() made is cut on both sides last, since the steps above still use cus.
    if (cus) cus->placeEat = nullptr;
    cus = nullptr;
}
