#include "restaurant/stations/CoinBuild.h"

#include "data/Storage.h"
#include "engine/Log.h"
#include "engine/Math.h"
#include "framework/AllPoolContainer.h"
#include "platform/Tween.h"
#include "restaurant/characters/Player.h"
#include "restaurant/flow/LevelManager.h"
#include "restaurant/items/Coin.h"
#include "restaurant/items/Feedback.h"
#include "restaurant/items/ObjectSpawn.h"
#include "restaurant/stations/CheckUnlock.h"
#include "restaurant/stations/CollectCoins.h"
#include "restaurant/stations/PlaceToEat.h"
#include "restaurant/stations/UIPlaceToEat.h"

void CoinBuild::ResetTable() {
    orderWater = 0;
    indexMoney = 0.f;
    coins.clear();
    AllPoolContainer* pools = AllPoolContainer::Instance();
    for (auto& item : objectSpawns) {
        if (!item) continue;
        item->transform().SetParent(nullptr, true);
        if (pools) pools->Release(item.get());
    }
    objectSpawns.clear();
    pizza.clear();
    sandwich.clear();
    cans.clear();
    listOrder.assign(static_cast<std::size_t>(level < 0 ? 0 : level) + 1, 0);
    indexFood = 0;
    valueObj = 0;
}

void CoinBuild::ShowSeats(bool show) {
    for (auto& seat : listPlace) {
        if (!seat) continue;
        if (show) seat->StartInGame();
        seat->gameObject().SetActive(show);
    }
}

void CoinBuild::ResetBubble() {
    if (UI) UI->ResetUI();
}

CollectCoins* CoinBuild::MoneyZone() const {
    return gameObject().GetComponentInChildren<CollectCoins>(true);
}

void CoinBuild::StartInGame() {
    BeginUse();
    ResetTable();
    if (isLock) {
        ShowSeats(false);
        ResetBubble();
        Show(model, false);
        Show(placeMoney, false);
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
    ShowSeats(true);
    ResetBubble();
    Show(model, true);
    Show(placeMoney, true);
    if (CollectCoins* zone = MoneyZone(); zone && indexMoney >= static_cast<float>(maxMoneyPrefabs))
        Show(zone->maxUIMoney, true);
    if (model) {
        SetWorldY(model, -kUnlockDropHeight);
        platform::DOMoveY(&model->transform(), kModelHeight, 0.1f);
    }
    if (lm) AddOnce(lm->coinBuildsActive, this);
    if (checkUnlock) checkUnlock->gameObject().SetActive(false);
    if (lm) lm->CheckUnlockBuildStartID(IDUnlock, this);
}

void CoinBuild::UnLock() {
    BaseBuild::UnLock();
    isLock = false;
    Feedback::Sound(4);
    LevelManager* lm = levelManager.get();
    if (lm) AddOnce(lm->coinBuildsActive, this);
    if (lm) lm->CheckUnlockBuildID(IDUnlock, this);
    std::function<void()> release = HoldPlayer();

    ShowSeats(true);
    if (Player* player = CurrentPlayer(); player && model) {
        engine::Vector3 p = player->transform().position();
        engine::Vector3 m = model->transform().position();
        engine::Vector2 d(p.x - m.x, p.z - m.z);
        if (glm::length(d) < kPlayerClearance && checkUnlock)
            player->transform().position(checkUnlock->transform().position() -
                                         engine::vec3::forward * kPlayerClearance);
    }
    Show(placeMoney, true);
    Show(model, true);

    engine::Ref<CoinBuild> self(this);
    PlayUnlockShow(
        model, true, kUnlockDropHeight, kModelHeight,
        [self] {
            Feedback::Vibrate(25);
            if (self->checkUnlock) self->checkUnlock->gameObject().SetActive(false);
            if (LevelManager* store = self->levelManager.get()) store->CheckHireStaffAdsFirst();
        },
        release);
}

void CoinBuild::Update() {
    if (!isLock && !isFight()) Effect();
}
