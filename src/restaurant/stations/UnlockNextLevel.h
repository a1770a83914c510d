#pragma once
// The pay-in pad of a store: collects, from the player standing on it, the
// coins the store asks for its successor (the store controller's
// CoinEarnToUnlock; paid so far: CoinEarnInLevel, kept in the store's record).
//
// Per physics step on the pad, while the player has coins and the pad is not
// paid up: nothing up to 0.5 s; then one coin per catch; from 1.5 s the rest
// at once (or the whole balance when it is smaller). A payment is booked the
// moment it is made and the fill only shows it, so a stay pays once; the
// store's record is written when a payment ends.
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/UI.h"

namespace engine {
class Collider;
}
class Coin;
class LevelManager;
class Player;

class UnlockNextLevel : public engine::Component {
  public:
    static constexpr float kCoinStart = 0.5f;   // first single coin after this
    static constexpr float kQuickStart = 1.5f;  // the rest from here
    static constexpr float kFillTime = 0.75f;   // the fill's tween of the rest
    static constexpr float kCoinLift = 1.f;     // a coin leaves this far above the player
    static constexpr float kRearm = 1.f;        // catch re-armed after a missed quick step

    // ---- editor ----
    engine::Ref<Coin> coinPrefab;
    engine::Ref<engine::Image> bound;
    float t = 0.f;
    // ---- found at the first frame: the store controller above the pad ----
    engine::Ref<LevelManager> levelManager;

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void OnDisable() override;

    // Pays the rest of the target, or all the player's coins when they fall
    // short, at once.
    void unlockQuick(Player* player);

  private:
    bool PaidUp() const;
    void PayOneCoin(Player& player);
    // The fill grows by `coins` parts of the target (to full with `full`).
    void Fill(float coins, bool tween);
    static void SaveProgress();

    bool paidThisStay_ = false;  // coins went in that the save has not seen
};
