/*
 * Carries a building through its locked and unlocked states. StartInGame fetches the game and
 * level managers, StartByLock sets the scene to match isLock, and RunUnlock performs an unlock
 * during play. Both of the latter read what to show, and when, from Look(), and leave
 * building-specific work to hooks such as OnUnlocking and OnUnlockShown. Steps that need the level
 * are skipped when it is not there.
 */
#include "restaurant/stations/BaseBuild.h"

#include <algorithm>
#include <string>

#include "data/Storage.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "restaurant/characters/Player.h"
#include "restaurant/flow/GameManager.h"
#include "restaurant/flow/LevelManager.h"
#include "restaurant/items/Feedback.h"
#include "restaurant/stations/CheckUnlock.h"
#include "services/AnalyticsManager.h"

bool BaseBuild::isFight() {
    return Storage::IsMinigame();
}
void BaseBuild::isFight(bool value) {
    Storage::IsMinigame(value);
}

void BaseBuild::StartInGame() {
    GameManager* gm = GameManager::Instance();
    gameManager = gm;
    if (!gm) {
        engine::Log::Warning("BaseBuild '" + gameObject().name() +
                             "': no game controller at start");
        return;
    }
    levelManager = gm->LevelAt(GameManager::currentLevel());
}

void BaseBuild::UnLock() {
    GameManager* gm = GameManager::Instance();
    if (!gm) {
        engine::Log::Warning("BaseBuild '" + gameObject().name() +
                             "': unlocked without a game controller; not counted");
        return;
    }
    // Raised before the event is sent, so the reported total includes this building: the fourth
    // unlock reports 4.
    gm->buildUnlock += 1;
    gm->CheckShowInter();
    AnalyticsManager::unlock_new_build(gameObject().name(), gm->buildUnlock);
}

Player* BaseBuild::CurrentPlayer() {
    GameManager* gm = GameManager::Instance();
    return gm ? gm->player.get() : nullptr;
}

// Marks the player as busy with an unlock and returns the function that ends it. The reference is
// captured, so the flag is cleared on the same player that was marked, and nothing happens if that
// player is gone.
std::function<void()> BaseBuild::HoldPlayer() {
    engine::Ref<Player> player(CurrentPlayer());
    if (player) player->isUnlock = true;
    return [player] {
        if (player) player->isUnlock = false;
    };
}

void BaseBuild::Show(const engine::Ref<engine::GameObject>& obj, bool value) {
    if (obj) obj->SetActive(value);
}

void BaseBuild::SetWorldY(const engine::Ref<engine::GameObject>& obj, float y) {
    if (!obj) return;
    engine::Vector3 p = obj->transform().position();
    p.y = y;
    obj->transform().position(p);
}

platform::Tween BaseBuild::ShakeUp(const engine::Ref<engine::GameObject>& obj) {
    if (!obj) return {};
    return platform::DOShakePosition(&obj->transform(), 0.5f, engine::Vector3(0.f, 0.5f, 0.f), 10,
                                     0.f, true);
}

void BaseBuild::EnableBox(bool value) {
    if (auto* box = gameObject().GetComponent<engine::BoxCollider>()) box->enabled(value);
}

// Runs an optional 0.5 s move, then a 0.5 s shake, then finish. A missing model or a tween that
// could not be made goes straight to the next step, so the player is still released and the end
// callback still runs.
void BaseBuild::PlayUnlockShow(const engine::Ref<engine::GameObject>& model, bool drop, float from,
                               float to, std::function<void()> end, std::function<void()> release) {
    std::function<void()> finish = ForThisUse(
        [end, release] {
            // The player is freed before the end callback, so the closing steps run with the hold
            // already lifted.
            if (release) release();
            if (end) end();
        },
        release);
    if (!model) {
        engine::Log::Warning("BaseBuild '" + gameObject().name() +
                             "': no model to show the unlock");
        finish();
        return;
    }
    auto shake = [model, finish] {
        platform::Tween tw = ShakeUp(model);
        if (tw)
            tw.OnComplete(finish);
        else
            finish();
    };
    if (!drop) {
        shake();
        return;
    }
    SetWorldY(model, from);
    platform::Tween move = platform::DOMoveY(&model->transform(), to, 0.5f);
    if (move)
        move.OnComplete(shake);
    else
        shake();
}

void BaseBuild::StartByLock() {
    ResetUse();
    const UnlockLook look = Look();
    if (isLock) {
        OnStartLocked();
        Show(look.lockedModel, true);
        Show(look.model, false);
        Show(look.moneySpot, false);
        if (look.box) EnableBox(false);
        if (look.pad) {
            look.pad->gameObject().SetActive(true);
            look.pad->UpdateUI();
        }
        // Once the opening tutorial is over, a coin pad with nothing left to
        // pay unlocks at once.
        if (Storage::CurrentTut() != 0 && coinUnlock <= 0.f && !unlockAds) UnLock();
        return;
    }
    LevelManager* lm = levelManager.get();
    // The sign is tested before the cast, since a negative ID would turn into a huge index; IDs
    // outside the list are not counted.
    if (look.countsStart && lm && IDUnlock >= 0 &&
        IDUnlock < static_cast<int>(lm->realityUnlock.size()))
        lm->realityUnlock[static_cast<std::size_t>(IDUnlock)] += 1;
    OnStartUnlocked();
    Show(look.model, true);
    Show(look.lockedModel, false);
    Show(look.moneySpot, true);
    if (look.box) EnableBox(true);
    if (look.drop && look.model) {
        SetWorldY(look.model, -look.dropHeight);
        platform::DOMoveY(&look.model->transform(), look.restHeight, kStartDropTime);
    }
    // There is no unlock show to wait for here, so a building joins at once whether its look says
    // Unlock or ShowEnd.
    if (look.joinAt != UnlockAt::Never) JoinActiveList();
    if (look.pad) look.pad->gameObject().SetActive(false);
    if (lm) lm->CheckUnlockBuildStartID(IDUnlock, this);
}

void BaseBuild::RunUnlock() {
    const UnlockLook look = Look();
    // The qualified call runs the counting step of this class, whatever a subclass defines under
    // that name.
    BaseBuild::UnLock();
    // Cleared before the level is told of the unlock, so code reached from there already finds the
    // building unlocked.
    isLock = false;
    Feedback::Sound(4);
    if (look.joinAt == UnlockAt::Unlock) JoinActiveList();
    if (LevelManager* lm = levelManager.get()) lm->CheckUnlockBuildID(IDUnlock, this);
    std::function<void()> release = HoldPlayer();
    Show(look.moneySpot, true);
    Show(look.model, true);
    Show(look.lockedModel, false);
    OnUnlocking();
    // Hides the pad and enables the box together, at one of two moments: right away for
    // UnlockAt::Unlock, or after the show for ShowEnd. With any other value neither happens here.
    auto open = [this, look] {
        if (look.pad) look.pad->gameObject().SetActive(false);
        if (look.box) EnableBox(true);
    };
    if (look.openAt == UnlockAt::Unlock) open();
    PlayUnlockShow(
        look.model, look.drop, look.dropHeight, look.restHeight,
        [this, look, open] {
            if (look.vibrateMs > 0) Feedback::Vibrate(look.vibrateMs);
            if (look.openAt == UnlockAt::ShowEnd) open();
            if (look.joinAt == UnlockAt::ShowEnd) JoinActiveList();
            OnUnlockShown();
        },
        release);
}
