#include "restaurant/flow/StoreRoom.h"

#include <array>
#include <cstddef>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "framework/AllPoolContainer.h"
#include "platform/Tween.h"
#include "restaurant/characters/Customer.h"
#include "restaurant/characters/Player.h"
#include "restaurant/characters/Staff.h"
#include "restaurant/characters/StaffPizzaUpgrade.h"
#include "restaurant/characters/Thief.h"
#include "restaurant/flow/CustomerManager.h"
#include "restaurant/flow/GameManager.h"
#include "restaurant/flow/LevelManager.h"
#include "restaurant/items/Coin.h"
#include "restaurant/items/MoneySpawnThief.h"
#include "restaurant/items/ObjectSpawn.h"
#include "restaurant/stations/BuildObject.h"
#include "restaurant/stations/CoinBuild.h"
#include "restaurant/stations/MoneyBuild.h"
#include "restaurant/stations/PizzaChangeBuild.h"
#include "restaurant/stations/PlaceToEat.h"

namespace store_room {
namespace {

constexpr std::size_t kKinds = static_cast<std::size_t>(ItemKind::Count);
constexpr float kMostPile = 1000.f;

// Items of `kind` one seat's order can put on its table.
int PerSeat(ItemKind kind) {
    if (kind == ItemKind::Can) return PlaceToEat::kCansMax;
    return OrderSlot(kind) >= 0 ? PlaceToEat::MostOrdered() : 0;
}

// The most one carrier holds: a hand-over zone gives while it holds no more
// than its capacity.
int Carries(const BaseActor* actor) {
    return actor ? actor->maxCollectObj + 1 : 0;
}

int Seats(const CoinBuild& table) {
    return static_cast<int>(table.listPlace.size());
}

// Room on a table for what its seats can order: the stock, and each kind's
// pile anchor, which also holds the items being eaten; and its coin pile.
void MakeTableRoom(CoinBuild& table) {
    const int seats = Seats(table);
    int stocked = 0;
    for (std::size_t k = 0; k < kKinds; ++k) {
        const int perKind = seats * PerSeat(static_cast<ItemKind>(k));
        stocked += perKind;
        if (k < table.posObj.size() && table.posObj[k] && perKind > 0)
            table.posObj[k]->transform().ReserveChildren(perKind + seats);
    }
    table.stock.Reserve(stocked);
    table.coins.reserve(2 * PlaceToEat::kPileShown);
}

}  // namespace

int CoinsPerTable() {
    return 2 * 2 * static_cast<int>(PlaceToEat::kPileShown);
}

int& Bounds::Of(AllPool* prefab) {
    for (auto& [p, n] : pooled)
        if (p == prefab) return n;
    return pooled.emplace_back(prefab, 0).second;
}

void Measure(const LevelManager& store, Bounds& b) {
    b.pooled.clear();
    std::array<int, kKinds> byKind{};  // on tables, being eaten, in input stacks
    int seats = 0, stations = 0;
    int carried = 0;
    for (const auto& group : store.builds)
        for (const auto& ref : group) {
            BaseBuild* station = ref.get();
            if (!station) continue;
            ++stations;
            if (auto* table = dynamic_cast<CoinBuild*>(station)) {
                const int n = Seats(*table);
                seats += n;
                for (std::size_t k = 0; k < kKinds; ++k)
                    if (const int per = PerSeat(static_cast<ItemKind>(k)); per > 0)
                        byKind[k] += n * per + n;
                if (table->coinPrefab) b.Of(table->coinPrefab.get()) += CoinsPerTable();
            } else if (auto* maker = dynamic_cast<BuildObject*>(station)) {
                if (maker->objectPrefabs)
                    b.Of(maker->objectPrefabs.get()) += maker->maxObjectOnList;
            } else if (auto* upgrade = dynamic_cast<PizzaChangeBuild*>(station)) {
                // Boxes in its output stack and on their way to a car, pizzas
                // in its input stack; its pile and a pile in flight.
                if (upgrade->objectPrefabs)
                    b.Of(upgrade->objectPrefabs.get()) += 2 * upgrade->maxObjectOnList;
                byKind[static_cast<std::size_t>(ItemKind::Pizza)] += upgrade->maxObjectOnList;
                carried += Carries(upgrade->staff.get());
                if (upgrade->coinPrefab)
                    b.Of(upgrade->coinPrefab.get()) += 2 * upgrade->maxMoneyPrefabs;
            } else if (auto* generator = dynamic_cast<MoneyBuild*>(station)) {
                // Its cap is content data: a value out of range leaves the
                // pile to grow as it goes.
                const float cap = generator->maxMoney;
                if (generator->coinPrefabs && cap >= 0.f && cap <= kMostPile)
                    b.Of(generator->coinPrefabs.get()) += 2 * (static_cast<int>(cap) + 1);
            }
        }
    for (const auto* list : {&store.staffInLevel, &store.staffAds})
        for (const auto& staff : *list) carried += Carries(staff.get());
    if (GameManager* gm = GameManager::Instance()) carried += Carries(gm->player.get());
    // Every template an item of a carried kind can be: the carriers' bags and
    // what they are throwing in the bin come on top of the stacks.
    for (auto& [prefab, count] : b.pooled)
        if (const auto* item = dynamic_cast<const ObjectSpawn*>(prefab))
            count += byKind[static_cast<std::size_t>(item->kind)] + 2 * carried;
    // A thief's loot: one thief is out at a time.
    const Customer* customer =
        store.customManager ? store.customManager->customerPrefab.get() : nullptr;
    const Thief* thief = customer ? customer->thiefPrefabs.get() : nullptr;
    const MoneySpawnThief* loot = thief ? thief->moneyThiefPrefabs.get() : nullptr;
    if (loot && loot->coinPrefab) b.Of(loot->coinPrefab.get()) += MoneySpawnThief::kMaxCoins;

    // A tween per pooled object at once (a coin's jump, an item's move) and
    // the seats' eating bars; a routine per seat (eating), carrier (the
    // pick-up gate) and station.
    int objects = 0;
    for (const auto& [prefab, count] : b.pooled) objects += count;
    b.tweens = objects + seats;
    b.routines =
        seats + stations + static_cast<int>(store.staffInLevel.size() + store.staffAds.size()) + 1;
}

void Make(LevelManager& store, Bounds& b) {
    Measure(store, b);
    if (AllPoolContainer* pools = AllPoolContainer::Instance()) {
        // Made in advance, the copies leave the game's draws as they were.
        engine::Random::Kept draws;
        for (const auto& [prefab, count] : b.pooled) pools->Reserve(prefab, count);
    }
    for (const auto& group : store.builds)
        for (const auto& ref : group)
            if (auto* table = dynamic_cast<CoinBuild*>(ref.get())) MakeTableRoom(*table);
    if (platform::Tweens* tweens = platform::Tweens::Current()) tweens->Reserve(b.tweens);
    store.world().ReserveRoutines(static_cast<std::size_t>(b.routines));
}

}  // namespace store_room
