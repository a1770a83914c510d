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
    gm->buildUnlock += 1;
    gm->CheckShowInter();
    AnalyticsManager::unlock_new_build(gameObject().name(), gm->buildUnlock);
}

Player* BaseBuild::CurrentPlayer() {
    GameManager* gm = GameManager::Instance();
    return gm ? gm->player.get() : nullptr;
}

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

void BaseBuild::PlayUnlockShow(const engine::Ref<engine::GameObject>& model, bool drop, float from,
                               float to, std::function<void()> end, std::function<void()> release) {
    std::function<void()> finish = ForThisUse(
        [end, release] {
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

void BaseBuild::StartLockedPad(const engine::Ref<CheckUnlock>& pad) {
    if (pad) {
        pad->gameObject().SetActive(true);
        pad->UpdateUI();
    }
    if (Storage::CurrentTut() != 0 && coinUnlock <= 0.f && !unlockAds) UnLock();
}

void BaseBuild::CountUnlockedStart() {
    LevelManager* lm = levelManager.get();
    if (lm && IDUnlock >= 0 && IDUnlock < static_cast<int>(lm->realityUnlock.size()))
        lm->realityUnlock[static_cast<std::size_t>(IDUnlock)] += 1;
}

void BaseBuild::EndUnlockedStart(const engine::Ref<CheckUnlock>& pad) {
    if (pad) pad->gameObject().SetActive(false);
    if (LevelManager* lm = levelManager.get()) lm->CheckUnlockBuildStartID(IDUnlock, this);
}
