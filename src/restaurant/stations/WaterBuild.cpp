#include "restaurant/stations/WaterBuild.h"

#include <algorithm>

#include "data/Storage.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "framework/AllPoolContainer.h"
#include "platform/Tween.h"
#include "restaurant/flow/LevelManager.h"
#include "restaurant/items/Feedback.h"
#include "restaurant/items/ObjectSpawn.h"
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
    ResetStation();
    if (isLock) {
        Show(closeModel, true);
        Show(model, false);
        EnableBox(false);
        StartLockedPad(checkUnlock);
        return;
    }
    CountUnlockedStart();
    LevelManager* lm = levelManager.get();
    Show(model, true);
    Show(closeModel, false);
    EnableBox(true);
    if (lm) AddOnce(lm->waterBuildsActive, this);
    EndUnlockedStart(checkUnlock);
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

void WaterBuild::Effect() {
    if (valueObject >= maxObjectOnList) return;
    Show(maxUI, false);
    if (t) {
        t = false;
        if (wBar) {
            engine::Ref<engine::Image> bar = wBar;
            platform::DOFillAmount(bar, 1.f, timeDelay).OnComplete([bar] {
                if (bar) bar->fillAmount(0.f);
            });
        }
        SpawnObject();
    }
    timeDelaySpawn -= engine::Time::deltaTime();
    if (timeDelaySpawn < 0.f) {
        t = true;
        timeDelaySpawn = timeDelay;
    }
}

void WaterBuild::SpawnObject() {
    ObjectSpawn* item = MakeStackItem(objectPrefabs, SpawnObjectOnComplete(valueObject));
    if (!item) return;
    listSpawn.emplace_back(item);
    valueObject += 1;
    if (valueObject == maxObjectOnList) Show(maxUI, true);
}

engine::Vector3 WaterBuild::SpawnObjectOnComplete(int index) {
    const float h = objectPrefabs ? objectPrefabs->posToShort : 0.f;
    current = StackSpot(listTrans, index, kStackSpots, h);
    return current;
}

void WaterBuild::UpgradeTimeSpawn(int level) {
    // Levels past 10 would leave no production time at all.
    timeDelay = std::max(kLevelOneTime - static_cast<float>(level - 1), 1.f);
}
