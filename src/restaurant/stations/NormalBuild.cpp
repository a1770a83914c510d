#include "restaurant/stations/NormalBuild.h"

#include "data/Storage.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/UI.h"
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
    ResetStation();
    StartByLock();
}

BaseBuild::UnlockLook NormalBuild::Look() const {
    UnlockLook look;
    look.model = model;
    look.lockedModel = fakeModel;
    look.pad = checkUnlock;
    look.drop = true;
    look.dropHeight = kUnlockDropHeight;
    look.restHeight = kModelHeight;
    look.box = true;
    look.vibrateMs = 15;
    return look;
}

void NormalBuild::Update() {
    if (!isLock) Effect();
}

void NormalBuild::Effect() {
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
    if (pBar && timeDelay > 0.f) pBar->fillAmount(pBar->fillAmount() + dt / timeDelay);
    timeDelaySpawn -= dt;
    if (animator) animator->Play("Cook");
    if (timeDelaySpawn < 0.f) {
        t = true;
        timeDelaySpawn = timeDelay;
        if (pBar) pBar->fillAmount(0.f);
    }
}

void NormalBuild::SpawnObject() {
    ObjectSpawn* item = MakeStackItem(objectPrefabs, SpawnObjectOnComplete(valueObject));
    if (!item) return;
    listSpawn.emplace_back(item);
    valueObject += 1;
    if (valueObject == maxObjectOnList) Show(maxUI, true);
}

engine::Vector3 NormalBuild::SpawnObjectOnComplete(int index) {
    const float h = objectPrefabs ? objectPrefabs->posToShort : 0.f;
    current = StackSpot(listTrans, index, PileLayout{kStackSpots, h, kStackJitter});
    return current;
}

void NormalBuild::UpgradeTimeSpawn(int /*level*/) {
    timeDelay = kProductionTime;
}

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
        if (mesh) mesh->material().color(mesh->material().color().WithAlpha(0.f));
    });
}
