#pragma once
// Base of every station on the store floor: the record values the store
// builder fills in, the start and unlock operations. Delayed steps of one use
// of a pooled station are kept off its next use by the pool's use counter
// (BasePoolUnit::ForThisUse).
#include <algorithm>
#include <functional>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "framework/BasePoolUnit.h"
#include "platform/Tween.h"

class GameManager;
class CheckUnlock;
class LevelManager;
class Player;

class BaseBuild : public BasePoolUnit {
  public:
    engine::Ref<LevelManager> levelManager;
    engine::Ref<GameManager> gameManager;
    int level = 0;
    int IDUnlock = 0;
    bool isLock = false;
    bool unlockAds = false;
    bool isKey = false;
    float coinUnlock = 0.f;
    float timeDelay = 0.f;
    float defaultCoin = 0.f;

    // The stored flag "is_fight".
    static bool isFight();
    static void isFight(bool value);

    // The kind's per-frame work.
    virtual void Effect() {}
    // Called once per spawn by the store builder after it filled the fields.
    // The base binds the controllers; lockable kinds replace it.
    virtual void StartInGame();
    // The steps common to every unlock: count, inter check, analytics.
    virtual void UnLock();

  protected:
    // The player of the game controller, if any.
    static Player* CurrentPlayer();
    // Holds the player still for an unlock show; the returned step releases it.
    static std::function<void()> HoldPlayer();

  public:
    // ---- looks ----
    static void Show(const engine::Ref<engine::GameObject>& obj, bool value);
    static void SetWorldY(const engine::Ref<engine::GameObject>& obj, float y);
    // The unlock shake: 0.5 s, 0.5 up only, 10 swings, no randomness, fading.
    static platform::Tween ShakeUp(const engine::Ref<engine::GameObject>& obj);

  protected:
    // The unlock show of a model: with `drop`, placed at world height `from`
    // and moved to `to` in 0.5 s first; then the shake. `release` runs at the
    // end whatever happened to the station meanwhile; `end` only while this
    // use lasts. A missing model ends the show at once.
    void PlayUnlockShow(const engine::Ref<engine::GameObject>& model, bool drop, float from,
                        float to, std::function<void()> end, std::function<void()> release);
    // The station's own solid box collider (not the pad's or a zone's).
    void EnableBox(bool value);
    // The start of a locked station: its pad shown and redrawn; once the opening
    // tutorial is over, a coin pad with nothing left to pay unlocks at once.
    void StartLockedPad(const engine::Ref<CheckUnlock>& pad);
    // The start of an unlocked station: the group's start counter, and at the
    // end the pad hidden and the store's unlock step brought up to this group.
    void CountUnlockedStart();
    void EndUnlockedStart(const engine::Ref<CheckUnlock>& pad);
    // Adds `item` to an active list unless it is there.
    template <class T>
    static void AddOnce(std::vector<engine::Ref<T>>& list, T* item) {
        if (item && std::find(list.begin(), list.end(), item) == list.end())
            list.emplace_back(item);
    }
};
