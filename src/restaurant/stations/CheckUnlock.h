#pragma once
// The unlock pad of a station: takes the player's coins while the player
// stands on it (or asks for a rewarded ad) and unlocks the station once paid.
//
// Coin pad timing, per physics step on the pad: nothing up to 0.75 s; then
// one coin per catch; from 1.5 s the rest at once (or the whole balance when
// it is smaller, the pad then staying) while the label counts down 0.75 s.
// An ad pad asks for "unlock_build" after 2.5 s and again every 2.5 s.
#include <array>
#include <cstdint>
#include <string>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/UI.h"
#include "platform/Tween.h"

namespace engine {
class Collider;
}
class AttentionTween;
class BaseActor;
class BaseBuild;
class Coin;
class ILock;
class IUnlock;

class CheckUnlock : public engine::Component {
  public:
    static constexpr float kCoinStart = 0.75f;  // first single coin after this
    static constexpr float kQuickStart = 1.5f;  // the rest from here
    static constexpr float kCountDown = 0.75f;  // label and fill tweens
    static constexpr float kAdWait = 2.5f;      // ad pad count-down
    static constexpr float kAdBar = 1.5f;       // ad bar fill time

    engine::Ref<AttentionTween> effect;
    float t = 0.f;
    float tmp = 0.f;
    engine::Ref<Coin> coinPrefab;
    engine::Ref<engine::Text> text;
    std::array<engine::Ref<engine::Image>, 2> bound;    // 0 coin fill, 1 ad bar
    std::array<engine::Ref<engine::GameObject>, 2> bg;  // 0 ad look, 1 coin look
    bool isUnlockAds = false;

    // The station, as bound by UpdateUI; null before or when the pad has none.
    ILock* normal() const;
    BaseBuild* station() const { return station_.get(); }

    // Binds the pad to its station and redraws it.
    void UpdateUI();
    // One single-coin payment; `coins` is the player's balance.
    void unlockBuild(float coins);
    // The quick payment of the rest.
    void unlockQuick(IUnlock* player);

    // "$1000", "$1.00K", "$2.50K", "$3K", "$92.5".
    static std::string PriceText(float c);

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void OnDisable() override;

  private:
    void StayCoinPad(IUnlock& payer, BaseActor& actor);
    void StayAdPad();
    void AskForAd();
    // Unlocks the station (still locked) and saves.
    void Unlock();
    // The single-coin flight from the player to the pad.
    void SendCoin();
    // Writes the save document: a payment has ended.
    static void SaveProgress();
    engine::Image* CoinFill() const { return bound[0].get(); }
    engine::Image* AdBar() const { return bound[1].get(); }

    engine::Ref<BaseBuild> station_;
    engine::Ref<engine::GameObject> payerObject_;  // who stands on the pad (for coin flights)
    bool paidThisStay_ = false;                    // coins went in that the save has not seen
};
