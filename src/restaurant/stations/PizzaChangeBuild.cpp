#include "restaurant/stations/PizzaChangeBuild.h"

#include <string>

#include "engine/Log.h"
#include "restaurant/characters/StaffPizzaUpgrade.h"
#include "restaurant/characters/Wallet.h"
#include "restaurant/flow/LevelManager.h"
#include "restaurant/items/ObjectSpawn.h"
#include "restaurant/stations/CollectCoins.h"
#include "services/AdsManager.h"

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
    // The standing figure fills in while nobody is hired.
    if (staff) staff->gameObject().SetActive(isHaveStaff);
    Show(fakeStaff, !isHaveStaff);
    Show(UIHire, !isHaveStaff);
}

void PizzaChangeBuild::HireStaff(bool ads) {
    if (isHaveStaff) return;
    engine::Ref<PizzaChangeBuild> self(this);
    auto hire = [self] {
        if (!self) return;
        self->isHaveStaff = true;
        self->ShowWorker();
    };
    if (!ads) {
        // A hire that was not paid for does not happen.
        if (Wallet::TrySpend(indexMoneyHire)) hire();
        return;
    }
    AdsManager* manager = AdsManager::Ins.get();
    if (!manager) {
        engine::Log::Warning(std::string("PizzaChangeBuild: no ads manager; \"") + kHireAd +
                             "\" not asked for");
        return;
    }
    // A reward after the station went back to its pool hires nobody.
    manager->ShowRewardedAd(kHireAd, ForThisUse(hire), nullptr);
}

void PizzaChangeBuild::ShowLevelMarker() {
    Show(Upgrade, levelUpgrade < MaxLevelUpgrade());
}

void PizzaChangeBuild::ResetUse() {
    isHavePizza = false;
    t = false;
    indexMoneyHire = 2.f * defaultCoin;
    UpgradeBuild(levelUpgrade);
    if (pBar) pBar->fillAmount(0.f);
    timeDelaySpawn = timeDelay;
    if (staff) staff->StartInGame();
    listPizza.ReturnAll();
    listPizzaUpgrade.clear();
    indexMoney = 0.f;
    coins.clear();
}

BaseBuild::UnlockLook PizzaChangeBuild::Look() const {
    // No store list holds these stations, and their start is not counted.
    return {.model = model,
            .lockedModel = closeModel,
            .moneySpot = placeMoney,
            .pad = checkUnlock,
            .box = true,
            .vibrateMs = 15,
            .joinAt = UnlockAt::Never,
            .openAt = UnlockAt::Unlock,
            .countsStart = false};
}

void PizzaChangeBuild::OnStartLocked() {
    Show(fakeStaff, false);
    Show(UIOrder, false);
}

void PizzaChangeBuild::OnStartUnlocked() {
    ShowWorker();
    if (CollectCoins* zone = gameObject().GetComponentInChildren<CollectCoins>(true))
        Show(zone->maxUIMoney, false);
    ShowLevelMarker();
}

void PizzaChangeBuild::OnUnlocking() {
    ShowWorker();
    ShowLevelMarker();
}

void PizzaChangeBuild::Update() {
    if (!isLock) Effect();
}
