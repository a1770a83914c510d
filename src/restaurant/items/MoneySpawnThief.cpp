/*
 * Shows a heap of coins for an amount, then credits that amount once a delay has passed.
 * SpawnMoney stores the amount and throws the coins; PayOut credits the wallet first and only then
 * clears the heap, shows the pop-up and releases the bag. The coins are for show: the payment
 * comes from indexMoney, however many coins were spawned.
 */
#include "restaurant/items/MoneySpawnThief.h"

#include <cmath>

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "framework/AllPoolContainer.h"
#include "framework/CounterHelper.h"
#include "platform/Tween.h"
#include "restaurant/characters/Player.h"
#include "restaurant/characters/Wallet.h"
#include "restaurant/flow/GameManager.h"
#include "restaurant/items/Coin.h"
#include "restaurant/items/Feedback.h"
#include "restaurant/items/PileLayout.h"
#include "restaurant/items/UICollectCoin.h"

namespace {
constexpr float kSpread = 1.f;
constexpr float kJumpPower = 3.5f;
constexpr float kPopUpLift = 2.f;
constexpr float kPopUpSide = 0.3f;
}  // namespace

// An amount of 7.2 gives 8 coins, 55 gives 40, and zero or less gives none. Testing the upper
// limit first keeps a huge amount from reaching the cast to int.
int MoneySpawnThief::CoinCount(float index) {
    if (index > static_cast<float>(kMaxCoins)) return kMaxCoins;
    if (index > 0.f) return static_cast<int>(std::ceil(index));
    return 0;
}

engine::Vector3 MoneySpawnThief::SpawnObjectOnComplete(int value) {
    current = PileSpot(kMoneyPile, listTrans, value, transform().position());
    return current;
}

void MoneySpawnThief::SpawnMoney(float index) {
    indexMoney = index;
    int n = CoinCount(index);
    AllPoolContainer* pools = AllPoolContainer::Instance();
    if (n > 0 && (!pools || !coinPrefab))
        engine::Log::Warning("MoneySpawnThief: no coin pool or template; the heap is not shown");
    for (int i = 0; i < n && pools && coinPrefab; ++i) {
        Coin* coin =
            pools->Spawn(coinPrefab.get(), transform().position(), engine::IdentityRotation());
        if (!coin) break;
        // The list size before this coin is added serves as its pile index, so the first coin of
        // an empty list gets index 0.
        engine::Vector3 pile = SpawnObjectOnComplete(static_cast<int>(coinList.size()));
        float u = engine::Random::Range(-kSpread, kSpread);
        float w = engine::Random::Range(-kSpread, kSpread);
        // The jump lasts as long as the payment delay, so the coins land about when PayOut is due.
        platform::DOJump(&coin->transform(), engine::Vector3(pile.x + u, pile.y, pile.z + w),
                         kJumpPower, 1, kPayDelay);
        coin->transform().eulerAngles(
            engine::Vector3(0.f, static_cast<float>(engine::Random::Range(-5, 5)), 0.f));
        coinList.emplace_back(coin);
    }
    auto pay = ForThisUse([this] { PayOut(); });
    if (CounterHelper* queue = CounterHelper::Instance())
        queue->QueueAction(kPayDelay, pay, 1);
    else
        pay();
}

void MoneySpawnThief::PayOut() {
    GameManager* gm = GameManager::Instance();
    Player* player = gm ? gm->player.get() : nullptr;
    // Worked out afresh at each attempt, so a retry uses the player's doubling flag as it is then.
    // The stored amount stays undoubled.
    float credited = (player && player->X2Coin) ? 2.f * indexMoney : indexMoney;
    // A balance the store refused leaves the heap lying here; it is offered
    // again until the store takes it.
    if (!Wallet::Earn(credited)) {
        if (!payRefused_)
            engine::Log::Warning("MoneySpawnThief: the balance could not be stored; the bag waits");
        payRefused_ = true;
        auto again = ForThisUse([this] { PayOut(); });
        if (CounterHelper* queue = CounterHelper::Instance()) queue->QueueAction(kPayDelay, again, 1);
        return;
    }
    payRefused_ = false;
    for (auto& coin : coinList)
        if (coin) coin->MoveToPlayerSpeed(player);
    // Emptied before the release so that the bag's next heap starts again from index 0.
    coinList.clear();
    AllPoolContainer* pools = AllPoolContainer::Instance();
    UICollectCoin* popUp = nullptr;
    if (pools && UIprefab) {
        engine::Vector3 at = (player ? player->transform().position() : transform().position()) +
                             engine::vec3::up * kPopUpLift +
                             engine::vec3::right * engine::Random::Range(-kPopUpSide, kPopUpSide);
        popUp = pools->Spawn(UIprefab.get(), at, engine::IdentityRotation());
    }
    if (popUp) {
        // Shows the credited sum, doubling included: a bag of 12 with X2Coin set shows 24.
        popUp->SetText(credited);
        popUp->Spawn(popUp->time);
    }
    indexMoney = 0.f;
    Feedback::Vibrate(15);
    ReturnToPool();
}
