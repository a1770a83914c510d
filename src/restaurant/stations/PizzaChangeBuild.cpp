#include "restaurant/stations/PizzaChangeBuild.h"

#include "data/Storage.h"
#include "framework/AllPoolContainer.h"
#include "restaurant/characters/Player.h"
#include "restaurant/flow/LevelManager.h"
#include "restaurant/items/Feedback.h"
#include "restaurant/items/ObjectSpawn.h"
#include "restaurant/stations/CheckUnlock.h"
#include "restaurant/stations/CollectCoins.h"

namespace {
constexpr int kDefaultMaxLevel = 5;  // 2.5 s per product at the top
}

int PizzaChangeBuild::MaxLevelUpgrade() {
    return kDefaultMaxLevel;
}

void PizzaChangeBuild::UpgradeBuild(int lv) {
    timeDelay = 5.f - 0.5f * static_cast<float>(lv);
}

void PizzaChangeBuild::ShowWorker() {
    // The hired worker itself is shown by its own start; the standing figure
    // fills in while nobody is hired.
    Show(fakeStaff, !isHaveStaff);
    Show(UIHire, !isHaveStaff);
}

void PizzaChangeBuild::ShowLevelMarker() {
    Show(Upgrade, levelUpgrade < MaxLevelUpgrade());
}

void PizzaChangeBuild::StartInGame() {
    isHavePizza = false;
    t = false;
    indexMoneyHire = 2.f * defaultCoin;
    UpgradeBuild(levelUpgrade);
    if (pBar) pBar->fillAmount(0.f);
    timeDelaySpawn = timeDelay;
    listPizza.ReturnAll();
    listPizzaUpgrade.clear();
    indexMoney = 0.f;
    coins.clear();

    if (isLock) {
        Show(fakeStaff, false);
        Show(closeModel, true);
        Show(model, false);
        Show(placeMoney, false);
        if (checkUnlock) {
            checkUnlock->gameObject().SetActive(true);
            checkUnlock->UpdateUI();
        }
        EnableBox(false);
        Show(UIOrder, false);
        if (Storage::CurrentTut() != 0 && coinUnlock <= 0.f && !unlockAds) UnLock();
        return;
    }
    ShowWorker();
    Show(model, true);
    Show(placeMoney, true);
    Show(closeModel, false);
    if (checkUnlock) checkUnlock->gameObject().SetActive(false);
    EnableBox(true);
    if (LevelManager* lm = levelManager.get()) lm->CheckUnlockBuildStartID(IDUnlock, this);
    if (CollectCoins* zone = gameObject().GetComponentInChildren<CollectCoins>(true))
        Show(zone->maxUIMoney, false);
    ShowLevelMarker();
}

void PizzaChangeBuild::UnLock() {
    BaseBuild::UnLock();
    ShowWorker();
    Feedback::Sound(4);
    std::function<void()> release = HoldPlayer();
    isLock = false;
    Show(model, true);
    Show(placeMoney, true);
    Show(closeModel, false);
    PlayUnlockShow(
        model, false, 0.f, 0.f, [] { Feedback::Vibrate(15); }, release);
    if (checkUnlock) checkUnlock->gameObject().SetActive(false);
    EnableBox(true);
    if (LevelManager* lm = levelManager.get()) lm->CheckUnlockBuildID(IDUnlock, this);
    ShowLevelMarker();
}

void PizzaChangeBuild::Update() {
    if (!isLock) Effect();
}
