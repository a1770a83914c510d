/*
 * Produces items on a timer until the stack holds maxObjectOnList. While the station is unlocked,
 * Update runs Effect, which counts timeDelaySpawn down and raises t at its end; the next call that
 * finds room makes the item. ResetStation and Tutorial set the same timer.
 */
#include "restaurant/stations/NormalBuild.h"

#include "engine/Time.h"
#include "engine/UI.h"
#include "platform/Tween.h"
#include "restaurant/flow/LevelManager.h"
#include "restaurant/items/ObjectSpawn.h"

void NormalBuild::ResetStation() {
    if (pBar) pBar->fillAmount(0.f);
    valueObject = 0;
    // From 0, the first Effect step ends a cycle at once, so production restarts without a full
    // timeDelay.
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

BaseBuild::UnlockLook NormalBuild::Look() const {
    return {.model = model,
            .lockedModel = fakeModel,
            .pad = checkUnlock,
            .drop = true,
            .dropHeight = kUnlockDropHeight,
            .restHeight = kModelHeight,
            .box = true,
            .vibrateMs = 15};
}

void NormalBuild::Update() {
    if (!isLock) Effect();
}

void NormalBuild::Effect() {
    // A full stack returns before the timer moves, so the countdown and a raised t keep their
    // values until there is room.
    if (valueObject >= maxObjectOnList) {
        if (animator) animator->Play("Idle");
        if (pBar) pBar->gameObject().SetActive(false);
        return;
    }
    Show(maxUI, false);
    if (pBar) pBar->gameObject().SetActive(true);
    if (t) {
        t = false;
        // No fade for the item that fills the stack: nothing follows it.
        if (valueObject < maxObjectOnList - 1) FadeIn(timeDelay);
        SpawnObject();
    }
    const float dt = engine::Time::deltaTime();
    // Adds this frame's share of the cycle: 0.5 s of a 2 s timeDelay adds 0.25. The test prevents
    // a division by zero.
    if (pBar && timeDelay > 0.f) pBar->fillAmount(pBar->fillAmount() + dt / timeDelay);
    timeDelaySpawn -= dt;
    if (animator) animator->Play("Cook");
    if (timeDelaySpawn < 0.f) {
        t = true;
        timeDelaySpawn = timeDelay;
        if (pBar) pBar->fillAmount(0.f);
    }
}

// The level makes no difference. A countdown already running keeps its length; the next cycle
// loads the new timeDelay.
void NormalBuild::UpgradeTimeSpawn(int /*level*/) {
    timeDelay = kProductionTime;
}

// Sets the current cycle to `time` seconds. Clearing t cancels an item already due; later cycles
// use timeDelay again.
void NormalBuild::Tutorial(float time) {
    timeDelaySpawn = time;
    t = false;
    if (pBar) {
        engine::Ref<engine::Image> bar = pBar;
        platform::DOFillAmount(bar, 1.f, time).OnComplete([bar] {
            if (bar) bar->fillAmount(0.f);
        });
    }
    FadeIn(time);
}

void NormalBuild::FadeIn(float time) {
    if (!pFade) return;
    engine::Ref<engine::Renderer> mesh(pFade->GetComponent<engine::Renderer>());
    if (!mesh) return;
    platform::DOFade(mesh, 1.f, time).OnComplete([mesh] {
        // Back to transparent, so the next fade starts from alpha 0.
        if (mesh) mesh->material().color(mesh->material().color().WithAlpha(0.f));
    });
}
