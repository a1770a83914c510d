#include "restaurant/stations/CollectCoins.h"

#include "data/StoreKeeper.h"
#include "engine/Physics.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "framework/AllPoolContainer.h"
#include "restaurant/characters/Player.h"
#include "restaurant/characters/Thief.h"
#include "restaurant/characters/Wallet.h"
#include "restaurant/items/Coin.h"
#include "restaurant/items/Feedback.h"
#include "restaurant/items/UICollectCoin.h"
#include "restaurant/stations/BuildMoney.h"

float CollectCoins::CollectedAmount(float money, bool doubleCoins) {
    // Money below 0 would take coins from the player.
    if (!(money > 0.f)) return 0.f;
    return money * kCollectRate * (doubleCoins ? kBoostRate : 1.f);
}

float CollectCoins::LootTaken(float money) {
    if (!(money > 0.f)) return 0.f;
    return money < kLootPerCoin ? money : kLootPerCoin;
}

BuildMoney* CollectCoins::Station() {
    if (!build) build = GetComponentInParent<BuildMoney>();
    return build.get();
}

void CollectCoins::OnTriggerEnter(engine::Collider& other) {
    t = 0.f;
    if (auto* player = other.GetComponent<Player>()) player->canCatch = true;
    if (auto* thief = other.GetComponent<Thief>()) {
        tmp = true;
        thief->canCatch = true;
    }
}

void CollectCoins::OnTriggerStay(engine::Collider& other) {
    if (auto* thief = other.GetComponent<Thief>()) return Loot(*thief);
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
    // The balance and the emptied pile reach the disk in one commit.
    StoreKeeper::SavePile();
    Feedback::Vibrate(kVibrateMs);
    player.DelayCatch(kRearm);
}

void CollectCoins::Loot(Thief& thief) {
    BuildMoney* station = Station();
    if (!station || !thief.CheckThiefState()) return;
    t += engine::Time::fixedDeltaTime();
    if (station->coins.empty()) {
        if (tmp) thief.UpdateState(Thief::THIEF_STATE);
        tmp = false;
        return;
    }
    if (!thief.canCatch) return;
    thief.canCatch = false;
    engine::Transform* back = thief.backPos ? &thief.backPos->transform() : &thief.transform();
    if (t < kLootRush) {
        thief.UpdateState(Thief::LOOT_STATE);
        thief.DelayCatch(kLootEvery);
        engine::Ref<Coin> coin = station->coins.back();
        station->coins.pop_back();
        if (coin) coin->MoveToThief(*back, thief.coinList);
        // Never more than the pile holds: the table does not go below 0.
        const float taken = LootTaken(station->indexMoney);
        station->indexMoney -= taken;
        thief.indexMoney += taken;
        // Not stored coin by coin: until the loot ends, or the thief falls
        // with it, a kill gives the table its coins back rather than losing them.
        return;
    }
    for (auto& coin : station->coins)
        if (coin) coin->MoveToThief(*back, thief.coinList);
    station->coins.clear();
    if (maxUIMoney) maxUIMoney->SetActive(false);
    if (station->indexMoney > 0.f) thief.indexMoney += station->indexMoney;
    station->indexMoney = 0.f;
    StoreKeeper::SavePile();
    thief.DelayCatch(kRearm);
    thief.UpdateState(Thief::THIEF_STATE);
}
