#include "restaurant/stations/CollectCoins.h"

#include "engine/Physics.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "framework/AllPoolContainer.h"
#include "restaurant/characters/Player.h"
#include "restaurant/characters/Wallet.h"
#include "restaurant/items/Coin.h"
#include "restaurant/items/Feedback.h"
#include "restaurant/items/UICollectCoin.h"
#include "restaurant/stations/BuildMoney.h"

// Thieves loot here too; their side comes with the thieves.

float CollectCoins::CollectedAmount(float money, bool doubleCoins) {
    return money * kCollectRate * (doubleCoins ? kBoostRate : 1.f);
}

BuildMoney* CollectCoins::Station() {
    if (!build) build = GetComponentInParent<BuildMoney>();
    return build.get();
}

void CollectCoins::OnTriggerEnter(engine::Collider& other) {
    t = 0.f;
    if (auto* player = other.GetComponent<Player>()) player->canCatch = true;
}

void CollectCoins::OnTriggerStay(engine::Collider& other) {
    auto* player = other.GetComponent<Player>();
    if (!player || !player->canCatch) return;
    BuildMoney* station = Station();
    // Money without a coin object waits on the table.
    if (!station || station->coins.empty()) return;
    Collect(*player, *station);
}

void CollectCoins::Collect(Player& player, BuildMoney& station) {
    const float amount = CollectedAmount(station.indexMoney, player.X2Coin);
    // A balance the store refused leaves the money on the table.
    if (!Wallet::Earn(amount)) return;
    player.canCatch = false;
    for (auto& coin : station.coins)
        if (coin) coin->MoveToPlayerSpeed(&player);
    station.coins.clear();
    if (maxUIMoney) maxUIMoney->SetActive(false);

    UICollectCoin* popUp = nullptr;
    if (AllPoolContainer* pools = AllPoolContainer::Instance(); pools && UIprefab) {
        const engine::Vector3 at =
            player.transform().position() + engine::vec3::up * kPopUpHeight +
            engine::vec3::right * engine::Random::Range(-kPopUpSpread, kPopUpSpread);
        popUp = pools->Spawn(UIprefab.get(), at);
        if (popUp) popUp->Spawn(popUp->time);
    }
    if (popUp) popUp->SetText(amount);
    station.indexMoney = 0.f;
    Feedback::Vibrate(kVibrateMs);
    player.DelayCatch(kRearm);
}
