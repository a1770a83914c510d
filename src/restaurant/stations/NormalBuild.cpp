#include "restaurant/stations/NormalBuild.h"

#include "data/Storage.h"
#include "framework/AllPoolContainer.h"
#include "platform/Tween.h"
#include "restaurant/flow/LevelManager.h"
#include "restaurant/items/Feedback.h"
#include "restaurant/items/ObjectSpawn.h"
#include "restaurant/stations/CheckUnlock.h"

void NormalBuild::ResetStation() {
    if (pBar) pBar->fillAmount(0.f);
    valueObject = 0;
    timeDelaySpawn = 0.f;
    // Items of the last stack went back to the pool with the store reset.
    listSpawn.clear();
}

void NormalBuild::JoinActiveList() {
    LevelManager* lm = levelManager.get();
    if (!lm) return;
    switch (type) {
        case PIZZA:
            AddOnce(lm->pizzaBuildsActive, this);
            break;
        case SANDWICH:
            AddOnce(lm->sanwichBuildActive, this);
            break;
        case HAMBURGER:
            AddOnce(lm->hamburgerBuildActive, this);
            break;
        case DONUT:
            AddOnce(lm->donutBuildActive, this);
            break;
        case WATER:
            break;  // a food station of the drinks type joins no list
    }
}

void NormalBuild::StartInGame() {
    BeginUse();
    ResetStation();
    if (isLock) {
        Show(fakeModel, true);
        Show(model, false);
        EnableBox(false);
        if (checkUnlock) {
            checkUnlock->gameObject().SetActive(true);
            checkUnlock->UpdateUI();
        }
        if (Storage::CurrentTut() != 0 && coinUnlock <= 0.f && !unlockAds) UnLock();
        return;
    }
    LevelManager* lm = levelManager.get();
    if (lm && IDUnlock >= 0 && IDUnlock < static_cast<int>(lm->realityUnlock.size()))
        lm->realityUnlock[static_cast<std::size_t>(IDUnlock)] += 1;
    Show(model, true);
    Show(fakeModel, false);
    EnableBox(true);
    if (model) {
        SetWorldY(model, -kUnlockDropHeight);
        platform::DOMoveY(&model->transform(), kModelHeight, 0.1f);
    }
    JoinActiveList();
    if (checkUnlock) checkUnlock->gameObject().SetActive(false);
    if (lm) lm->CheckUnlockBuildStartID(IDUnlock, this);
}

void NormalBuild::UnLock() {
    BaseBuild::UnLock();
    isLock = false;
    Feedback::Sound(4);
    if (LevelManager* lm = levelManager.get()) lm->CheckUnlockBuildID(IDUnlock, this);
    std::function<void()> release = HoldPlayer();
    Show(model, true);
    Show(fakeModel, false);
    engine::Ref<NormalBuild> self(this);
    PlayUnlockShow(
        model, true, kUnlockDropHeight, kModelHeight,
        [self] {
            Feedback::Vibrate(15);
            if (self->checkUnlock) self->checkUnlock->gameObject().SetActive(false);
            self->JoinActiveList();
            self->EnableBox(true);
        },
        release);
}

void NormalBuild::Update() {
    if (!isLock) Effect();
}
