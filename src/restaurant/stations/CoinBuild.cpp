#include "restaurant/stations/CoinBuild.h"

#include <algorithm>
#include <string>

#include "data/Storage.h"
#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/Random.h"
#include "engine/Saturate.h"
#include "framework/AllPoolContainer.h"
#include "platform/Tween.h"
#include "restaurant/characters/Player.h"
#include "restaurant/flow/LevelManager.h"
#include "restaurant/items/Coin.h"
#include "restaurant/items/Feedback.h"
#include "restaurant/items/ObjectSpawn.h"
#include "restaurant/stations/CheckUnlock.h"
#include "restaurant/stations/CollectCoins.h"
#include "restaurant/stations/NormalBuild.h"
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
        StartLockedPad(checkUnlock);
        return;
    }
    CountUnlockedStart();
    LevelManager* lm = levelManager.get();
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
    EndUnlockedStart(checkUnlock);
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

void CoinBuild::Effect() {
    CheckPos();
}

template <class Item>
void CoinBuild::Serve(PlaceToEat& seat, std::vector<engine::Ref<Item>>& stock) {
    Item* item = stock.back().get();
    if (item) seat.AddFood(item);
    stock.pop_back();
    std::erase_if(objectSpawns,
                  [item](const engine::Ref<ObjectSpawn>& r) { return r.get() == item; });
    valueObj -= 1;
}

void CoinBuild::CheckPos() {
    if (valueObj <= 0) return;
    for (auto& ref : listPlace) {
        PlaceToEat* seat = ref.get();
        if (!seat || !seat->haveCus || seat->haveFood) continue;
        // A can before food.
        if (seat->orderWater > 0 && !cans.empty()) return Serve(*seat, cans);
        const int kinds = std::min(level + 1, static_cast<int>(seat->listOrder.size()));
        for (int i = 0; i < kinds; ++i) {
            if (seat->listOrder[static_cast<std::size_t>(i)] <= 0) continue;
            // Only pizzas and sandwiches are ever stocked.
            if (i == PIZZA && !pizza.empty()) return Serve(*seat, pizza);
            if (i == SANDWICH && !sandwich.empty()) return Serve(*seat, sandwich);
        }
    }
}

engine::Vector3 CoinBuild::SpawnObjectOnComplete(int index) {
    if (index >= 28) index %= kPileSpots;
    engine::Vector3 spot = placeMoney ? placeMoney->transform().position() : transform().position();
    if (!listTrans.empty()) {
        const auto& t = listTrans[static_cast<std::size_t>(index % kPileSpots) % listTrans.size()];
        if (t) spot = t->transform().position();
    }
    const float r1 = engine::Random::Range(-kPileJitter, kPileJitter);
    const float r2 = engine::Random::Range(-kPileJitter, kPileJitter);
    current = spot + engine::vec3::up * (static_cast<float>(index / kPileSpots) * kPileLayer) +
              engine::vec3::right * r1 + engine::vec3::forward * r2;
    return current;
}

void CoinBuild::UpgradeTimeToEat(int lv) {
    if (templateEatTime_ < 0.f) templateEatTime_ = timeDelay;
    float eat = templateEatTime_ - kEatStep * static_cast<float>(engine::SatSub(lv, 1));
    if (eat < 0.f) {
        engine::Log::Warning("CoinBuild '" + name() + "': eating level " + std::to_string(lv) +
                             " leaves no eating time; items are eaten at once");
        eat = 0.f;
    }
    timeDelay = eat;
}

bool CoinBuild::CheckTimeCusExit(float time) const {
    for (const auto& seat : listPlace)
        if (seat && seat->t > timeToExit - time) return true;
    return false;
}

bool CoinBuild::CheckTut() const {
    for (const auto& seat : listPlace)
        if (seat && seat->haveFood) return true;
    return false;
}
