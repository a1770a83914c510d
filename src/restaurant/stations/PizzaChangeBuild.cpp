/*
 * Runs a production loop that takes the oldest pizza from the input list and puts a box on the
 * output list, and sells the station's worker and machine levels. While the station is unlocked,
 * Update() calls Effect(), which carries the loop in isHavePizza (stamping begun), timeDelaySpawn
 * (seconds left) and t (product due). The tweens mostly just show the work, but the end of the
 * box's flight is also what files it on the output list. ResetUse() has to load the level table
 * before it sets the speed, because loading may clamp the stored level.
 */
#include "restaurant/stations/PizzaChangeBuild.h"

#include <algorithm>
#include <string>
#include <utility>

#include "data/StoreKeeper.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "framework/AllPoolContainer.h"
#include "platform/TransformTweens.h"
#include "platform/Tween.h"
#include "platform/UITweens.h"
#include "restaurant/characters/StaffPizzaUpgrade.h"
#include "restaurant/characters/Wallet.h"
#include "restaurant/flow/LevelManager.h"
#include "restaurant/items/ObjectSpawn.h"
#include "restaurant/items/PileLayout.h"
#include "restaurant/stations/CollectCoins.h"
#include "services/AdsManager.h"


float PizzaChangeBuild::ProductionTime(int lv) {
    // Linear with no lower bound: level 0 takes 5 s, level 4 takes 3 s and level 10 gives 0, so
    // StartStamping() clamps the durations it derives from this.
    return kBaseTime - kLevelStep * static_cast<float>(lv);
}

void PizzaChangeBuild::UpgradeBuild(int lv) {
    timeDelay = ProductionTime(lv);
}

void PizzaChangeBuild::UpdateUI(int count) {
    if (textFood) textFood->text(std::to_string(count));
}

int PizzaChangeBuild::LevelCost(int lv) const {
    const auto& table = levels_.coinUpPizzaUpgrade;
    // Entry lv is the price of going from lv to lv + 1, so a machine at level 0 pays entry 0; -1
    // tells BuyLevel() that the step has no price.
    if (lv < 0 || lv >= static_cast<int>(table.size())) return -1;
    return table[static_cast<std::size_t>(lv)];
}

void PizzaChangeBuild::LoadLevels() {
    // The machine's own table; the upgrade system reads the same asset.
    UpgradeData loaded;
    // Only a successful read sets levelsLoaded_, so after a failed one the next ResetUse() tries
    // again.
    if (levelsLoaded_) {
        // Read by an earlier build of this machine.
    } else if (engine::Resources::Load(UpgradeData::kAsset, loaded)) {
        levels_ = std::move(loaded.data);
        levelsLoaded_ = true;
    } else {
        // No table: the stored level stands and nothing can be bought.
        engine::Log::Error("PizzaChangeBuild '" + name() + "': no level table; level " +
                           std::to_string(levelUpgrade) + " kept, no level can be bought");
        levels_ = {};
        // With the top equal to the current level CanLevelUp() is false, which hides the marker
        // and makes BuyLevel() refuse.
        levels_.maxLevelPizzaUpgrade = std::max(levelUpgrade, 0);
    }
    // std::clamp needs an upper bound no lower than its lower one, so a negative top becomes 0
    // first. A stored level 7 with a top of 5 then becomes 5.
    if (levels_.maxLevelPizzaUpgrade < 0) levels_.maxLevelPizzaUpgrade = 0;
    if (levelUpgrade > levels_.maxLevelPizzaUpgrade || levelUpgrade < 0) {
        const int clamped = std::clamp(levelUpgrade, 0, levels_.maxLevelPizzaUpgrade);
        engine::Log::Error("PizzaChangeBuild '" + name() + "': stored level " +
                           std::to_string(levelUpgrade) + " is outside 0 to " +
                           std::to_string(levels_.maxLevelPizzaUpgrade) + "; clamped to " +
                           std::to_string(clamped));
        levelUpgrade = clamped;
    }
}

void PizzaChangeBuild::ShowWorker() {
    // The standing figure and the hire offer fill in while nobody is hired.
    if (staff) staff->gameObject().SetActive(isHaveStaff);
    Show(fakeStaff, !isHaveStaff);
    Show(UIHire, !isHaveStaff);
}

void PizzaChangeBuild::ShowLevelMarker() {
    Show(Upgrade, CanLevelUp());
}

void PizzaChangeBuild::ResetUse() {
    LoadLevels();
    isHavePizza = false;
    t = false;
    indexMoneyHire = 2.f * defaultCoin;
    UpgradeBuild(levelUpgrade);
    if (pBar) pBar->fillAmount(0.f);
    // UpgradeBuild() has just set timeDelay, so the first product of this use gets a full
    // countdown at the current level.
    timeDelaySpawn = timeDelay;
    if (staff) staff->StartInGame();
    listPizza.ReturnAll();
    // Boxes of the last use went back to the pool with the store reset.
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
    if (staff) staff->gameObject().SetActive(false);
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

void PizzaChangeBuild::TakeIn(ObjectSpawn* pizza) {
    listPizza.File(pizza);
    LayInput();
}

// Entry 0 is left out because StartStamping() moves it to the stamp; entry 1 gets height 0, entry
// 2 gets 0.08 and entry 3 gets 0.16.
void PizzaChangeBuild::LayInput() {
    const auto& entries = listPizza.entries();
    for (std::size_t i = 1; i < entries.size(); ++i) {
        ObjectSpawn* pizza = entries[i].item.get();
        if (!pizza) continue;
        engine::Vector3 local = pizza->transform().localPosition();
        local.y = static_cast<float>(i - 1) * kInputLayer;
        pizza->transform().localPosition(local);
    }
}

void PizzaChangeBuild::Effect() {
    // Returning here leaves timeDelaySpawn and t as they are, so a full output pauses the cycle,
    // which goes on from the same point once there is room.
    if (static_cast<int>(listPizzaUpgrade.size()) >= maxObjectOnList) {
        Show(maxUI, true);
        return;
    }
    Show(maxUI, false);
    if (listPizza.empty()) return;
    // The product is made one frame after the countdown ends and behind both checks above, so a
    // box that is due waits while the output is full.
    if (t) {
        t = false;
        if (ObjectSpawn* plain = listPizza.TakeFirst()) {
            plain->transform().SetParent(nullptr, true);
            plain->ReturnToPool();
        }
        MakeUpgrade();
        return;
    }
    if (!isHavePizza)
        StartStamping();
    else
        timeDelaySpawn -= engine::Time::deltaTime();
    if (timeDelaySpawn < 0.f) {
        // The full time is loaded now for the next product, but it does not run down until
        // StartStamping() has set isHavePizza again.
        t = true;
        timeDelaySpawn = timeDelay;
    }
}

void PizzaChangeBuild::StartStamping() {
    isHavePizza = true;
    // A production time below the pizza's move leaves the stamp no time: it
    // comes down at once rather than with a negative duration.
    const float cycle = std::max(timeDelay, 0.f);
    if (pBar) {
        engine::Ref<engine::Image> bar = pBar;
        platform::DOFillAmount(bar, 1.f, cycle).OnComplete(ForThisUse([bar] {
            if (bar) bar->fillAmount(0.f);
        }));
    }
    LayInput();
    ObjectSpawn* first = listPizza.entries().front().item.get();
    if (!first || !posStamp) return;
    engine::Ref<engine::GameObject> stamp = stampObj;
    // The stamp comes down in what the pizza's move leaves of the cycle: 5 - 0.75 = 4.25 s at
    // level 0, and 0 at level 9, where the cycle is 0.5 s.
    const float down = std::max(timeDelay - kMoveTime, 0.f);
    platform::DOMove(&first->transform(), posStamp->transform().position(), kMoveTime)
        .OnComplete(ForThisUse([stamp, down] {
            if (!stamp) return;
            platform::DOLocalMoveY(&stamp->transform(), kStampDown, down).OnComplete([stamp] {
                if (!stamp) return;
                engine::Vector3 p = stamp->transform().localPosition();
                p.y = kStampUp;
                stamp->transform().localPosition(p);
            });
        }));
}

void PizzaChangeBuild::MakeUpgrade() {
    isHavePizza = false;
    const float step = objectPrefabs ? objectPrefabs->posToShort : 0.f;
    engine::Vector3 base = !listTrans.empty() && listTrans[0] ? listTrans[0]->transform().position()
                                                               : transform().position();
    // The height comes from the boxes already landed: with three on the stack and a step of 0.2
    // the new slot is 0.6 above the base, shifted by up to 0.03 along each ground axis.
    const float k = static_cast<float>(listPizzaUpgrade.size());
    const float r1 = engine::Random::Range(-kOutputJitter, kOutputJitter);
    const float r2 = engine::Random::Range(-kOutputJitter, kOutputJitter);
    current = base + engine::vec3::up * (k * step) + transform().right() * r1 +
              transform().forward() * r2;
    AllPoolContainer* pools = AllPoolContainer::Instance();
    if (!pools || !objectPrefabs) return;
    const engine::Vector3 from = posStamp ? posStamp->transform().position() : base;
    ObjectSpawn* box = pools->Spawn(objectPrefabs.get(), from, transform().rotation());
    if (!box) return;
    const engine::Vector3 to = posPizzaUpgrade ? posPizzaUpgrade->transform().position() : from;
    // The slot is copied because `current` is shared with the money pile and can change while the
    // box is in flight.
    const engine::Vector3 slot = current;
    // The box's own use check keeps `box` valid inside; a small capture keeps
    // the callback in the tween's buffer.
    platform::DOMove(&box->transform(), to, kMoveTime)
        .OnComplete(box->ForThisUse(ForThisUse([this, box, slot] {
            box->transform().position(slot);
            // The box counts toward maxObjectOnList only from here, when its flight is over.
            listPizzaUpgrade.emplace_back(box);
            if (static_cast<int>(listPizzaUpgrade.size()) >= maxObjectOnList) Show(maxUI, true);
        })));
}

engine::Vector3 PizzaChangeBuild::SpawnObjectOnCompleteMoney(int v) {
    current = PileSpot(kMoneyPile, listTransMoney, v, transform().position());
    return current;
}

void PizzaChangeBuild::Hired() {
    isHaveStaff = true;
    ShowWorker();
    StoreKeeper::SavePayment("PizzaChangeBuild");
}

void PizzaChangeBuild::HireStaff(bool ads) {
    if (isHaveStaff) return;
    if (!ads) {
        // A stale button must not drive the balance below 0.
        if (!Wallet::TrySpend(indexMoneyHire)) {
            engine::Log::Warning("PizzaChangeBuild '" + name() + "': the coins do not cover the " +
                                 "worker's price " + std::to_string(indexMoneyHire) +
                                 "; not hired");
            return;
        }
        Hired();
        return;
    }
    AdsManager* adsManager = AdsManager::Ins.get();
    if (!adsManager) {
        engine::Log::Warning(std::string("PizzaChangeBuild: no ads manager; \"") + kHireAd +
                             "\" not asked for");
        return;
    }
    adsManager->ShowRewardedAd(kHireAd, ForThisUse([this] {
        // The worker may have been hired for coins while the ad ran, so this is checked again
        // before hiring and saving.
        if (!isHaveStaff) Hired();
    }),
                               nullptr);
}

bool PizzaChangeBuild::BuyLevel() {
    if (isLock || !CanLevelUp()) return false;
    const int cost = LevelCost(levelUpgrade);
    if (cost < 0) {
        engine::Log::Error("PizzaChangeBuild '" + name() + "': no cost for level " +
                           std::to_string(levelUpgrade) + " in the level table");
        return false;
    }
    // Spending is the last check, so a refusal leaves the level, the speed and the save as they
    // were.
    if (!Wallet::TrySpend(static_cast<float>(cost))) return false;
    ++levelUpgrade;
    // A stamping in progress keeps its countdown and its animation.
    UpgradeBuild(levelUpgrade);
    ShowLevelMarker();
    StoreKeeper::SavePayment("PizzaChangeBuild");
    return true;
}
