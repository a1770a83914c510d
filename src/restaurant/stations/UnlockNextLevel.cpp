/*
 * Charges the player for the next store while they stand in the trigger. OnTriggerStay drives it:
 * t measures the stay and decides between waiting, PayOneCoin and unlockQuick, which take coins
 * from Wallet, raise CoinEarnInLevel and let Fill draw the result. paidThisStay_ marks single
 * coins that still need saving, which OnTriggerExit does. Without a LevelManager found in Start,
 * nothing is charged.
 */
#include "restaurant/stations/UnlockNextLevel.h"

#include <cmath>

#include "data/StoreKeeper.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Time.h"
#include "framework/AllPoolContainer.h"
#include "platform/Tween.h"
#include "restaurant/characters/Player.h"
#include "restaurant/characters/Wallet.h"
#include "restaurant/flow/LevelManager.h"
#include "restaurant/items/Coin.h"

namespace {
// Physics steps add up in float: a stay of exactly 0.5 s must not read as
// a hair more.
constexpr float kTimeEpsilon = 1e-4f;
}  // namespace

void UnlockNextLevel::Start() {
    levelManager = gameObject().GetComponentInParent<LevelManager>();
    if (!levelManager)
        engine::Log::Warning("UnlockNextLevel on '" + gameObject().name() +
                             "': no store controller above it; the pad takes nothing");
}

bool UnlockNextLevel::PaidUp() const {
    // A missing manager counts as paid up. The paying methods dereference levelManager without a
    // check of their own and rely on this answer.
    return !levelManager || levelManager->CoinEarnInLevel >= levelManager->CoinEarnToUnlock;
}

void UnlockNextLevel::OnTriggerEnter(engine::Collider& other) {
    if (auto* player = other.gameObject().GetComponent<Player>()) player->canCatch = true;
}

void UnlockNextLevel::OnTriggerStay(engine::Collider& other) {
    Player* player = other.gameObject().GetComponent<Player>();
    if (!player || !(player->CoinValue() > 0.f)) return;
    if (PaidUp()) {
        // Restarting the clock here means that a target raised during the stay begins with the
        // full wait again.
        t = 0.f;
        return;
    }
    t += engine::Time::deltaTime();
    // With steps of 0.02 s, step 25 brings t to about 0.5 and still waits; step 26 is the first
    // that can pay.
    if (!(t > kCoinStart + kTimeEpsilon)) return;
    if (t >= kQuickStart - kTimeEpsilon) {
        if (player->canCatch)
            unlockQuick(player);
        else
            player->DelayCatch(kRearm);
        return;
    }
    if (player->canCatch) PayOneCoin(*player);
}

void UnlockNextLevel::PayOneCoin(Player& player) {
    player.canCatch = false;
    // A coin the balance does not cover, or that was not stored, is not paid.
    if (!Wallet::TrySpend(1.f)) {
        player.DelayCatch(0.f);
        return;
    }
    if (AllPoolContainer* pools = AllPoolContainer::Instance(); pools && coinPrefab) {
        const engine::Vector3 from = player.transform().position() + engine::vec3::up * kCoinLift;
        if (Coin* coin = pools->Spawn(coinPrefab.get(), from))
            coin->MoveToBuildLock(transform().position(), 0.f);
    }
    // Raise the count before CheckNextLevel, so that the check sees this coin.
    levelManager->CoinEarnInLevel += 1;
    paidThisStay_ = true;
    levelManager->CheckNextLevel();
    player.DelayCatch(0.f);
    Fill(1.f, false);
}

void UnlockNextLevel::unlockQuick(Player* player) {
    if (!player || PaidUp() || !(player->CoinValue() > 0.f)) return;
    LevelManager& store = *levelManager;
    // With a target of 100 and 40 paid, rest is 60: a player holding 75 pays 60 and completes the
    // pad, while one holding 25 pays 25 and leaves it at 65.
    const int rest = store.CoinEarnToUnlock - store.CoinEarnInLevel;
    const float coins = player->CoinValue();
    if (coins >= static_cast<float>(rest)) {
        // Booked now, in one step: the fill that follows only shows it, so
        // the steps while it runs find the pad paid up.
        if (!Wallet::TrySpend(static_cast<float>(rest))) return;
        store.CoinEarnInLevel = store.CoinEarnToUnlock;
        store.CheckNextLevel();
        Fill(static_cast<float>(rest), true);
    } else {
        const float taken = Wallet::SpendUpTo(coins);
        if (!(taken > 0.f)) return;
        store.CoinEarnInLevel += static_cast<int>(std::floor(taken));
        Fill(taken, true);
    }
    // The save below also covers single coins paid earlier in this stay, so leaving the pad need
    // not save again.
    paidThisStay_ = false;
    SaveProgress();
}

void UnlockNextLevel::Fill(float coins, bool tween) {
    engine::Image* fill = bound.get();
    const int target = levelManager ? levelManager->CoinEarnToUnlock : 0;
    if (!fill || target <= 0) return;
    // End the running tween before reading fillAmount; otherwise it could go on writing over the
    // new value.
    platform::KillTweensOf(fill, true);
    const float to = fill->fillAmount() + coins / static_cast<float>(target);
    if (tween)
        platform::DOFillAmount(fill, to, kFillTime);
    else
        fill->fillAmount(to);
}

void UnlockNextLevel::OnTriggerExit(engine::Collider& other) {
    if (!other.gameObject().GetComponent<Player>()) return;
    t = 0.f;
    if (paidThisStay_) {
        paidThisStay_ = false;
        SaveProgress();
    }
}

void UnlockNextLevel::OnDisable() {
    // Every load that hides a pad saves the store itself.
    t = 0.f;
    paidThisStay_ = false;
}

void UnlockNextLevel::SaveProgress() {
    StoreKeeper::SavePayment("UnlockNextLevel");
}
