#include "restaurant/stations/MoneyBuild.h"

#include <algorithm>

#include "data/StoreKeeper.h"
#include "engine/Physics.h"
#include "engine/Time.h"
#include "framework/AllPoolContainer.h"
#include "restaurant/characters/Player.h"
#include "restaurant/characters/Wallet.h"
#include "restaurant/items/Coin.h"
#include "restaurant/items/PileLayout.h"

void MoneyBuild::StartInGame() {
    BaseBuild::StartInGame();
    // The pile's coin objects went back to the pool with the store reset; a
    // list still holding them would send coins that now lie elsewhere.
    coins.clear();
    indexMoney = 0;
    Show(maxUI, false);
}

void MoneyBuild::Start() {
    t = timeToSpawn;
}

void MoneyBuild::Update() {
    if (static_cast<float>(indexMoney) > maxMoney) return;
    if (t > 0.f) {
        t -= engine::Time::deltaTime();
        return;
    }
    t = timeToSpawn;
    AllPoolContainer* pools = AllPoolContainer::Instance();
    Coin* coin = pools && coinPrefabs
                     ? pools->Spawn(coinPrefabs.get(), SpawnObjectOnComplete(indexMoney),
                                    engine::IdentityRotation())
                     : nullptr;
    if (!coin) return;
    coins.emplace_back(coin);
    indexMoney += 1;
    StoreKeeper::SavePile();
    ShowFullMarkerIfFull();
}

void MoneyBuild::ShowFullMarkerIfFull() {
    if (static_cast<float>(indexMoney) > maxMoney) Show(maxUI, true);
}

engine::Vector3 MoneyBuild::SpawnObjectOnComplete(int i) {
    current = PileSpot(kGeneratorPile, listTrans, i, transform().position());
    return current;
}

void MoneyBuild::OnTriggerStay(engine::Collider& other) {
    auto* player = other.GetComponent<Player>();
    if (!player || coins.empty() || indexMoney < 1 || !player->canCatch) return;
    // A balance the store refused leaves the coin on the pile.
    if (!Wallet::Earn(1.f)) return;
    player->canCatch = false;
    // The newest coin; the count and the list agree unless a coin went missing.
    const std::size_t top = std::min(static_cast<std::size_t>(indexMoney), coins.size()) - 1;
    Coin* coin = coins[top].get();
    coins.erase(coins.begin() + static_cast<std::ptrdiff_t>(top));
    indexMoney -= 1;
    StoreKeeper::SavePile();
    if (coin) coin->MoveToPlayer(player, player->timeDelayMoney);
    Show(maxUI, false);
    player->DelayCatch(player->timeDelayMoney);
}
