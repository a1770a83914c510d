/*
 * Runs a customer table: it takes in delivered items, hands them to the seats that ordered them,
 * and supplies the table's own steps for the shared start and unlock. Stock files an item and
 * raises valueObj; the per-frame CheckPos looks for a seat that can use one, and Serve moves it
 * there and lowers the count. The remaining methods place the money pile, set the eating time and
 * answer questions about the seats.
 */
#include "restaurant/stations/CoinBuild.h"

#include <algorithm>
#include <string>

#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/Saturate.h"
#include "platform/Tween.h"
#include "restaurant/characters/Player.h"
#include "restaurant/flow/LevelManager.h"
#include "restaurant/items/Coin.h"
#include "restaurant/items/ObjectSpawn.h"
#include "restaurant/items/PileLayout.h"
#include "restaurant/stations/CheckUnlock.h"
#include "restaurant/stations/CollectCoins.h"
#include "restaurant/stations/NormalBuild.h"
#include "restaurant/stations/PlaceToEat.h"
#include "restaurant/stations/UIPlaceToEat.h"

void CoinBuild::ResetTable() {
    orderWater = 0;
    indexMoney = 0.f;
    coins.clear();
    stock.ReturnAll();
    // One slot per food level, counting from zero: level 2 gives three slots, and a negative level
    // still gives one.
    listOrder.assign(static_cast<std::size_t>(level < 0 ? 0 : level) + 1, 0);
    indexFood = 0;
    valueObj = 0;
}

void CoinBuild::ShowSeats(bool show) {
    for (auto& seat : listPlace) {
        if (!seat) continue;
        // A seat is started before its object is switched on, so it becomes active with its start
        // already done.
        if (show) seat->StartInGame();
        seat->gameObject().SetActive(show);
    }
}

void CoinBuild::ResetBubble() {
    if (UI) UI->ResetUI();
}

BaseBuild::UnlockLook CoinBuild::Look() const {
    // A table counts for the customers at once, before its show is over.
    return {.model = model,
            .moneySpot = placeMoney,
            .pad = checkUnlock,
            .drop = true,
            .dropHeight = kUnlockDropHeight,
            .restHeight = kModelHeight,
            .vibrateMs = 25,
            .joinAt = UnlockAt::Unlock};
}

void CoinBuild::JoinActiveList() {
    if (LevelManager* lm = levelManager.get()) AddOnce(lm->coinBuildsActive, this);
}

void CoinBuild::OnStartLocked() {
    ShowSeats(false);
    ResetBubble();
}

void CoinBuild::OnStartUnlocked() {
    ShowSeats(true);
    ResetBubble();
    ShowFullMarkerIfFull();
}

void CoinBuild::OnUnlocking() {
    ShowSeats(true);
    // The model drops where the player may stand: the player is put in front of the pad.
    if (Player* player = CurrentPlayer(); player && model) {
        engine::Vector3 p = player->transform().position();
        engine::Vector3 m = model->transform().position();
        engine::Vector2 d(p.x - m.x, p.z - m.z);
        // The distance is measured on the ground plane only, since the model may be high above at
        // the start of its drop.
        if (glm::length(d) < kPlayerClearance && checkUnlock)
            player->transform().position(checkUnlock->transform().position() -
                                         engine::vec3::forward * kPlayerClearance);
    }
}

void CoinBuild::OnUnlockShown() {
    if (LevelManager* store = levelManager.get()) store->CheckHireStaffAdsFirst();
}

void CoinBuild::Update() {
    // A locked table serves nobody, and serving also pauses while the stored fight flag is set.
    if (!isLock && !isFight()) Effect();
}

void CoinBuild::Effect() {
    CheckPos();
}

void CoinBuild::Stock(ObjectSpawn* item, bool isPlayer) {
    if (!item) return;
    // The item is filed and counted before its move begins, so CheckPos can already see it.
    stock.File(item);
    valueObj += 1;
    // The order bubble is redrawn by the table's drop zone, which owns it.
    item->MoveToBuildCoin(this, isPlayer);
}

void CoinBuild::Serve(PlaceToEat& seat, ItemKind kind) {
    // Callers check that the stock holds this kind first, because valueObj falls by one even if
    // TakeTop yields nothing.
    if (ObjectSpawn* item = stock.TakeTop(kind)) seat.AddFood(item);
    valueObj -= 1;
}

void CoinBuild::CheckPos() {
    if (valueObj <= 0) return;
    for (auto& ref : listPlace) {
        PlaceToEat* seat = ref.get();
        // Only a seat with a customer and no food yet is considered. Seats are tried in list order
        // and the search ends at the first match, so at most one item is served per call.
        if (!seat || !seat->haveCus || seat->haveFood) continue;
        // A can before food.
        if (seat->orderWater > 0 && stock.Count(ItemKind::Can) > 0)
            return Serve(*seat, ItemKind::Can);
        // Slots are bounded by both the table's level and the seat's own list: level 3 with a list
        // of two checks two.
        const int slots = std::min(level + 1, static_cast<int>(seat->listOrder.size()));
        for (int i = 0; i < slots; ++i) {
            if (seat->listOrder[static_cast<std::size_t>(i)] <= 0) continue;
            const ItemKind food = FoodOfSlot(i);
            // ItemKind::Count is no real food here, so such a slot is passed over before the stock
            // is asked.
            if (food != ItemKind::Count && stock.Count(food) > 0) return Serve(*seat, food);
        }
    }
}

engine::Vector3 CoinBuild::SpawnObjectOnComplete(int index) {
    // Used when the pile has no spots of its own: the money place if there is one, otherwise the
    // table.
    const engine::Vector3 fallback =
        placeMoney ? placeMoney->transform().position() : transform().position();
    current = PileSpot(kMoneyPile, listTrans, index, fallback);
    return current;
}

void CoinBuild::UpgradeTimeToEat(int lv) {
    // A negative value means the base time has not been kept yet. Keeping it once makes each
    // upgrade count from the same base, so repeated calls do not add up: level 1 takes off
    // nothing, level 3 two steps.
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
