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
    // When a step of the unlock happens: as the station unlocks, when its
    // unlock show ends, or not at all.
    enum class UnlockAt { Unlock, ShowEnd, Never };
    // What sets one lockable kind's start and unlock apart; the steps
    // themselves (StartByLock, RunUnlock) are the same for every kind.
    struct UnlockLook {
        engine::Ref<engine::GameObject> model{};        // shown once unlocked
        engine::Ref<engine::GameObject> lockedModel{};  // shown while locked
        engine::Ref<engine::GameObject> moneySpot{};    // shown once unlocked
        engine::Ref<CheckUnlock> pad{};
        // The model drops into place: at an unlock from dropHeight above,
        // at an unlocked start from dropHeight below; it rests at restHeight.
        bool drop = false;
        float dropHeight = 0.f;
        float restHeight = 0.f;
        bool box = false;                     // the station's solid box is off while locked
        int vibrateMs = 0;                    // at the end of the unlock show (0: none)
        UnlockAt joinAt = UnlockAt::ShowEnd;  // joins its store's active list
        UnlockAt openAt = UnlockAt::ShowEnd;  // pad hidden, box on
        bool countsStart = true;              // an unlocked start counts toward its group
    };
    static constexpr float kStartDropTime = 0.1f;

    // The kind's data; stations that are never locked need none.
    virtual UnlockLook Look() const { return {}; }
    // The kind's own steps within the shared ones.
    virtual void ResetUse() {}  // working state back to empty, first at every start
    virtual void JoinActiveList() {}
    virtual void OnStartLocked() {}
    virtual void OnStartUnlocked() {}
    virtual void OnUnlocking() {}    // before the show, models already shown
    virtual void OnUnlockShown() {}  // at the end of the show, while this use lasts
    // The start of a lockable station (its StartInGame).
    void StartByLock();
    // The unlock of a lockable station: the steps common to every unlock
    // (UnLock above), then the look, the show and the store's unlock step.
    void RunUnlock();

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
    // Adds `item` to an active list unless it is there.
    template <class T>
    static void AddOnce(std::vector<engine::Ref<T>>& list, T* item) {
        if (item && std::find(list.begin(), list.end(), item) == list.end())
            list.emplace_back(item);
    }
};
