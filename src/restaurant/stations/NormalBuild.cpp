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
    if (isLock) {
        Show(fakeModel, true);
        Show(model, false);
        EnableBox(false);
        StartLockedPad(checkUnlock);
        return;
    }
    CountUnlockedStart();
    Show(model, true);
    Show(fakeModel, false);
    EnableBox(true);
    if (model) {
        SetWorldY(model, -kUnlockDropHeight);
        platform::DOMoveY(&model->transform(), kModelHeight, 0.1f);
    }
    JoinActiveList();
    EndUnlockedStart(checkUnlock);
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
    const engine::Vector3 spot = StackSpot(listTrans, index, kStackSpots, h);
    const float r1 = engine::Random::Range(-kStackJitter, kStackJitter);
    const float r2 = engine::Random::Range(-kStackJitter, kStackJitter);
    current = spot + engine::vec3::right * r1 + engine::vec3::forward * r2;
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
