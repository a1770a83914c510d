#include "restaurant/stations/WaterBuild.h"

#include "data/Storage.h"
#include "restaurant/flow/LevelManager.h"
#include "restaurant/items/Feedback.h"
#include "restaurant/stations/CheckUnlock.h"

void WaterBuild::ResetStation() {
    t = true;
    Show(maxUI, false);
    listSpawn.clear();
    if (wBar) wBar->fillAmount(0.f);
    valueObject = 0;
    timeDelaySpawn = 0.f;
}

void WaterBuild::StartInGame() {
    BeginUse();
    ResetStation();
    if (isLock) {
        Show(closeModel, true);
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
    Show(closeModel, false);
    EnableBox(true);
    if (lm) AddOnce(lm->waterBuildsActive, this);
    if (checkUnlock) checkUnlock->gameObject().SetActive(false);
    if (lm) lm->CheckUnlockBuildStartID(IDUnlock, this);
}

void WaterBuild::UnLock() {
    BaseBuild::UnLock();
    isLock = false;
    Feedback::Sound(4);
    if (LevelManager* lm = levelManager.get()) lm->CheckUnlockBuildID(IDUnlock, this);
    std::function<void()> release = HoldPlayer();
    Show(model, true);
    Show(closeModel, false);
    engine::Ref<WaterBuild> self(this);
    PlayUnlockShow(
        model, false, 0.f, 0.f,
        [self] {
            if (self->checkUnlock) self->checkUnlock->gameObject().SetActive(false);
            if (LevelManager* store = self->levelManager.get())
                AddOnce(store->waterBuildsActive, self.get());
            self->EnableBox(true);
        },
        release);
}

void WaterBuild::Update() {
    if (!isLock) Effect();
}
