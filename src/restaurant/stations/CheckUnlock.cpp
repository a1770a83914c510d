/*
 * Turns time spent on the pad into payment and then into the station's unlock. UpdateUI binds the
 * pad to the station above it, and the other steps reach the price and lock state through that
 * binding. Each contact goes to either the ad count-down or the coin path, where the stay time t
 * chooses between single coins and the quick payment. Both ways end in Unlock, which checks the
 * lock again before it unlocks and saves. Callbacks that finish later are tied to the station's
 * current use and to a live pad.
 */
#include "restaurant/stations/CheckUnlock.h"

#include <cmath>

#include "data/StoreKeeper.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "framework/AllPoolContainer.h"
#include "framework/TweenEx.h"
#include "restaurant/characters/BaseActor.h"
#include "restaurant/characters/IUnlock.h"
#include "restaurant/items/Coin.h"
#include "restaurant/stations/AttentionTween.h"
#include "restaurant/stations/BaseBuild.h"
#include "restaurant/stations/ILock.h"
#include "services/AdsManager.h"

namespace {
// Physics steps add up in float: a stay of exactly 0.75 s must not read as
// a hair more.
constexpr float kTimeEpsilon = 1e-4f;
// Raises the start of the coin's flight above the payer's position.
constexpr float kCoinLift = 0.5f;
}  // namespace

// Null while the pad is unbound, and also when the bound station does not implement ILock, so
// callers test it before use.
ILock* CheckUnlock::normal() const {
    return dynamic_cast<ILock*>(station_.get());
}

std::string CheckUnlock::PriceText(float c) {
    // The test is strict, so exactly 1000 stays in plain form. 3000 leaves no remainder and is
    // written without decimals, while 2500 is written with two.
    if (c > 1000.f) {
        float k = c / 1000.f;
        if (std::fmod(c, 1000.f) == 0.f) return "$" + engine::FormatFloat(k) + "K";
        return "$" + engine::FormatF2(k) + "K";
    }
    return "$" + engine::FormatFloat(c);
}

void CheckUnlock::UpdateUI() {
    BaseBuild* build = gameObject().GetComponentInParent<BaseBuild>();
    // Bound again on every redraw, before normal() is asked, since normal() reads station_.
    station_ = build;
    ILock* lock = normal();
    if (!lock) {
        engine::Log::Warning("CheckUnlock on '" + gameObject().name() +
                             "': no lockable station above it");
        return;
    }
    if (effect) {
        if (build->isKey)
            effect->Play();
        else
            effect->Pause();
    }
    // An ad station has no price to draw, so the fill and the label are left alone.
    if (build->unlockAds) {
        BaseBuild::Show(bg[0], true);
        BaseBuild::Show(bg[1], false);
        return;
    }
    BaseBuild::Show(bg[0], false);
    BaseBuild::Show(bg[1], true);
    if (engine::Image* fill = CoinFill()) {
        float full = lock->DefaultCoin();
        // The fill shows the part already paid: a price of 200 with 50 left gives 0.75. A price of
        // zero counts as fully paid and avoids dividing by zero.
        fill->fillAmount(full > 0.f ? (full - lock->CurrentCoin()) / full : 1.f);
    }
    if (text) text->text(PriceText(lock->CurrentCoin()));
}

void CheckUnlock::unlockBuild(float coins) {
    ILock* lock = normal();
    if (!lock) return;
    // A station with nothing left to pay but still locked opens without taking a coin.
    if (lock->CurrentCoin() <= 0.f && lock->IsLock()) {
        Unlock();
        return;
    }
    if (!(coins > 0.f && lock->CurrentCoin() > 0.f)) return;
    // One coin is booked per call whatever `coins` holds; the balance only decides whether a
    // payment may happen. The caller has already taken that coin from the player.
    lock->CurrentCoin(lock->CurrentCoin() - 1.f);
    paidThisStay_ = true;
    if (engine::Image* fill = CoinFill()) {
        float full = lock->DefaultCoin();
        if (full > 0.f) fill->fillAmount(fill->fillAmount() + 1.f / full);
    }
    SendCoin();
    UpdateUI();
    if (lock->CurrentCoin() <= 0.f) Unlock();
}

void CheckUnlock::unlockQuick(IUnlock* player) {
    ILock* lock = normal();
    if (!lock || !player) return;
    if (lock->CurrentCoin() <= 0.f && lock->IsLock()) {
        Unlock();
        return;
    }
    float balance = player->CoinValue();
    float left = lock->CurrentCoin();
    if (!(balance > 0.f && left > 0.f)) return;
    BaseBuild* build = station();
    engine::Image* fill = CoinFill();
    float full = lock->DefaultCoin();
    // With 30 in hand, 100 left and a full price of 200, all 30 go in: 70 remain and the fill
    // moves up by 0.15, from 0.5 to 0.65.
    if (balance < left) {
        // Partial: everything the player has goes in; the pad stays.
        const float taken = player->UnlockMap(balance);
        if (!(taken > 0.f)) return;  // not stored: the pad takes nothing
        if (text)
            TweenEx::DOTextInt(text.get(), static_cast<int>(left), static_cast<int>(left - taken),
                               kCountDown);
        // The remainder drops at once, by the amount UnlockMap reports as taken; the running label
        // and fill are only show.
        lock->CurrentCoin(left - taken);
        balance = taken;
        if (fill) {
            float to = fill->fillAmount() + (full > 0.f ? balance / full : 0.f);
            engine::Ref<CheckUnlock> self(this);
            platform::DOFillAmount(fill, to, kCountDown).OnComplete(build->ForThisUse([self] {
                if (self) self->UpdateUI();
            }));
        } else {
            UpdateUI();
        }
    } else {
        if (!(player->UnlockMap(left) > 0.f)) return;  // not stored: the pad takes nothing
        if (text) TweenEx::DOTextInt(text.get(), static_cast<int>(left), 0, kCountDown);
        // Zero is set before the fill starts, so StayCoinPad returns early during the wait and the
        // same price is not paid twice.
        lock->CurrentCoin(0.f);
        // The unlock waits for the fill, whether or not the player stays.
        engine::Ref<CheckUnlock> self(this);
        std::function<void()> unlock = build->ForThisUse([self] {
            if (self) self->Unlock();
        });
        platform::Tween tw =
            fill ? platform::DOFillAmount(fill, 1.f, kCountDown) : platform::Tween{};
        // Without a fill there is no tween whose end could run the unlock, so it runs directly;
        // otherwise a paid station would stay locked.
        if (tw) {
            tw.OnComplete(unlock);
        } else {
            engine::Log::Warning("CheckUnlock on '" + gameObject().name() +
                                 "': no fill; unlocking now");
            unlock();
        }
    }
    paidThisStay_ = false;
    SaveProgress();
}

void CheckUnlock::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().GetComponent<IUnlock>()) return;
    // Lets the first coin go as soon as the opening wait is over.
    if (auto* actor = other.gameObject().GetComponent<BaseActor>()) actor->canCatch = true;
}

void CheckUnlock::OnTriggerStay(engine::Collider& other) {
    IUnlock* payer = other.gameObject().GetComponent<IUnlock>();
    if (!payer) return;
    // A contact can come before the pad was bound; binding here lets the same step go on.
    if (!normal()) UpdateUI();
    ILock* lock = normal();
    if (!lock || !lock->IsLock()) return;
    BaseBuild* build = station();
    // Kept for SendCoin, which needs the place the coin flies from.
    payerObject_ = &other.gameObject();
    if (build->unlockAds) {
        StayAdPad();
        return;
    }
    BaseActor* actor = other.gameObject().GetComponent<BaseActor>();
    if (!actor) return;
    StayCoinPad(*payer, *actor);
}

void CheckUnlock::StayCoinPad(IUnlock& payer, BaseActor& actor) {
    t += engine::Time::deltaTime();
    ILock* lock = normal();
    // The zero test also covers a price that is paid while its unlock still waits for the fill.
    if (!(t > kCoinStart + kTimeEpsilon) || lock->CurrentCoin() <= 0.f) return;
    if (t < kQuickStart - kTimeEpsilon) {
        // canCatch paces the single coins: it is lowered before the payment, and DelayCatch is
        // asked for the next catch.
        if (!actor.canCatch) return;
        actor.canCatch = false;
        const float balance = payer.CoinValue();
        // The coin leaves the balance first: one the store refused pays nothing.
        if (balance > 0.f && payer.UnlockMap(1.f) > 0.f) {
            unlockBuild(balance);
            // The pad's remainder is stored in the same frame as the balance.
            if (paidThisStay_) SaveProgress();
        }
        actor.DelayCatch(0.f);
        return;
    }
    if (actor.canCatch)
        unlockQuick(&payer);
    else
        actor.DelayCatch(1.f);
}

void CheckUnlock::StayAdPad() {
    if (!isUnlockAds) {
        isUnlockAds = true;
        // The count-down is loaded only when a new round begins, not on every contact.
        tmp = kAdWait;
    }
    tmp -= engine::Time::deltaTime();
    if (tmp < kAdBar) {
        if (engine::Image* bar = AdBar()) {
            engine::Ref<engine::Image> barRef(bar);
            platform::DOFillAmount(bar, 1.f, kAdBar).OnComplete([barRef] {
                if (barRef) barRef->fillAmount(0.f);
            });
        }
    }
    if (tmp < 0.f) {
        AskForAd();
        // Clearing the flag makes the next contact load a fresh 2.5 s, so a player who stays is
        // asked again.
        isUnlockAds = false;
    }
}

void CheckUnlock::AskForAd() {
    AdsManager* ads = AdsManager::Ins.get();
    if (!ads) {
        engine::Log::Warning("CheckUnlock: no ads manager; \"unlock_build\" not asked for");
        return;
    }
    // A reward request that is already waiting is not doubled; the pad tries again after its next
    // round.
    if (ads->isStartWaitting_Reward) return;
    engine::Ref<CheckUnlock> self(this);
    BaseBuild* build = station();
    ads->ShowRewardedAd("unlock_build", build->ForThisUse([self] {
        if (self) self->Unlock();
    }),
                        nullptr);
}

void CheckUnlock::OnTriggerExit(engine::Collider& other) {
    if (!other.gameObject().GetComponent<IUnlock>()) return;
    // Leaving forfeits the time stood, so the next stay waits the full 0.75 s again.
    t = 0.f;
    if (isUnlockAds) {
        if (engine::Image* bar = AdBar()) {
            platform::KillTweensOf(bar);
            bar->fillAmount(0.f);
        }
        // isUnlockAds stays set here, so StayAdPad will not reload the count; it has to be put
        // back now.
        tmp = kAdWait;
    }
    if (paidThisStay_) {
        paidThisStay_ = false;
        SaveProgress();
    }
}

void CheckUnlock::OnDisable() {
    // A hidden pad's payment is over: its station was unlocked, released or
    // its store hidden. Nothing of it may finish on the station's next use.
    for (const auto& image : bound)
        if (image) platform::KillTweensOf(image.get());
    if (text) platform::KillTweensOf(text.get());
    // Every load that hides a pad saves the store itself.
    t = 0.f;
    paidThisStay_ = false;
}

void CheckUnlock::Unlock() {
    ILock* lock = normal();
    // Several callbacks can arrive for one station; whichever comes after the unlock finds it open
    // and does nothing.
    if (!lock || !lock->IsLock()) return;
    paidThisStay_ = false;
    // The station unlocks before the save, so the stored state already has it open.
    lock->UnLock();
    SaveProgress();
}

void CheckUnlock::SendCoin() {
    // The flight is only show: the payment is booked before it, and a lacking prefab, payer or
    // pool costs no money.
    if (!coinPrefab || !payerObject_) return;
    AllPoolContainer* pools = AllPoolContainer::Instance();
    if (!pools) {
        engine::Log::Warning("CheckUnlock: no item pools; the pad's coin is not shown");
        return;
    }
    engine::Vector3 from = payerObject_->transform().position() + engine::vec3::up * kCoinLift;
    if (Coin* coin = pools->Spawn(coinPrefab.get(), from))
        coin->MoveToBuildLock(transform().position(), 0.f);
}

void CheckUnlock::SaveProgress() {
    StoreKeeper::SavePayment("CheckUnlock");
}
