/*
 * Produces cans on a timer while the station is unlocked. Update calls Effect, where t says that a
 * can is due and timeDelaySpawn counts down to the next one; ResetStation puts both back for a new
 * use.
 */
#include "restaurant/stations/WaterBuild.h"

#include <algorithm>

#include "engine/Time.h"
#include "platform/Tween.h"
#include "restaurant/flow/LevelManager.h"
#include "restaurant/items/ObjectSpawn.h"

void WaterBuild::ResetStation() {
    t = true;
    Show(maxUI, false);
    listSpawn.clear();
    if (wBar) wBar->fillAmount(0.f);
    // Clear the count together with listSpawn, since Effect judges a full stack by valueObject
    // alone.
    valueObject = 0;
    timeDelaySpawn = 0.f;
}

BaseBuild::UnlockLook WaterBuild::Look() const {
    return {.model = model, .lockedModel = closeModel, .pad = checkUnlock, .box = true};
}

void WaterBuild::JoinActiveList() {
    if (LevelManager* lm = levelManager.get()) AddOnce(lm->waterBuildsActive, this);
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

void WaterBuild::UpgradeTimeSpawn(int level) {
    // Levels past 10 would leave no production time at all.
    timeDelay = std::max(kLevelOneTime - static_cast<float>(level - 1), 1.f);
}
