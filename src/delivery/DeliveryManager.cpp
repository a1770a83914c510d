/*
 * Runs one ride from entry to payout and freezes the store around it. Enter queues StartInGame,
 * which sets the scene, draws a route and starts a countdown whose end sets isStart. From there
 * Update calls Win near the end of the path, or a car calls Lose; both stop the ride and open a
 * panel. The panel's answer leads to BonusWin, Revieve or LoseMingame. The flags isStart, isLose
 * and won_ decide which of these calls has an effect, so a repeated or late call does nothing.
 */
#include "delivery/DeliveryManager.h"

#include <string>

#include "delivery/BikeMovement.h"
#include "delivery/BonusDelivery.h"
#include "delivery/PathManager.h"
#include "delivery/ReviveDelivery.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "framework/AllPoolContainer.h"
#include "framework/CounterHelper.h"
#include "framework/TweenEx.h"
#include "platform/Vibration.h"
#include "restaurant/characters/CameraFollow.h"
#include "restaurant/characters/Player.h"
#include "restaurant/characters/Wallet.h"
#include "restaurant/flow/GameManager.h"
#include "restaurant/flow/LevelManager.h"
#include "restaurant/items/UICollectCoin.h"
#include "ui/LoadingUI.h"
#include "ui/MainMenu.h"

using engine::Log;

namespace {

Player* ThePlayer() {
    GameManager* gm = GameManager::Instance();
    return gm ? gm->player.get() : nullptr;
}

// The store the player stands in: its staff freeze, its point takes the
// player back.
LevelManager* PlayerStore() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return nullptr;
    // The player's own store comes first; the current level's store serves only when there is no
    // player or the player has none.
    if (Player* p = gm->player.get())
        if (LevelManager* lm = p->levelManager.get()) return lm;
    return gm->CurrentLevelManager();
}

void SetJoystick(bool shown) {
    if (GameManager* gm = GameManager::Instance()) gm->EnableJoystick(shown);
}

// The HUD's objects: hidden for the run, shown after it.
void ShowHud(bool shown) {
    if (MainMenu* hud = MainMenu::Instance()) hud->DisableButton(shown);
}

// The loading overlay covers the entry.
void ShowLoading() {
    LoadingUI::Show();
}

}  // namespace

void DeliveryManager::ShowCountdown(bool shown) {
    if (textCountTime) textCountTime->gameObject().SetActive(shown);
}

void DeliveryManager::Update() {
    if (!isStart || !bike || !route_ || !route_->path) return;
    if (route_->path->GetClosestTimeOnPath(bike->transform().position()) >= kWinTime) Win();
}

void DeliveryManager::Enter() {
    // Clearing this first makes the entry zone ignore the player until EndRun sets it again, which
    // also covers the delay before StartInGame.
    isDone = false;
    inRun_ = true;
    ShowLoading();
    CounterHelper::Instance()->QueueAction(
        kStartDelay,
        [self = engine::Ref<DeliveryManager>(this)] {
            if (self) self->StartInGame();
        },
        1);
}

void DeliveryManager::StartInGame() {
    if (pathManagers.empty() || !bike) {
        Log::Error("DeliveryManager: no route or no bike; the run ends at once");
        // EndRun is needed even though nothing has started, because Enter has already disarmed the
        // entry zone.
        EndRun();
        return;
    }
    // Set here as well as in Enter, so a direct call to StartInGame also lets the countdown start
    // the ride.
    inRun_ = true;
    ShowCountdown(true);
    ShowHud(false);
    GameManager::isFight(true);
    SetJoystick(false);
    if (LevelManager* store = PlayerStore()) store->StopAllStaff(true);
    if (cameraExtra) cameraExtra->enabled(true);
    isStart = false;
    isLose = false;
    won_ = false;
    indexMoney = 0.f;

    const int drawn = engine::Random::Range(0, static_cast<int>(pathManagers.size()));
    // Every route is hidden first, so the one from the last run does not stay visible beside the
    // new one.
    for (auto& route : pathManagers)
        if (route) route->gameObject().SetActive(false);
    route_ = pathManagers[static_cast<std::size_t>(drawn)];
    if (!route_) {
        Log::Error("DeliveryManager: route " + std::to_string(drawn) + " is gone");
        EndRun();
        return;
    }
    route_->gameObject().SetActive(true);
    route_->StartInGame();
    bike->StartInGame(route_->path, route_->indexPizzaSpawn);

    // Runs when the countdown ends. The run may be over or the manager gone by then, and in either
    // case the bike must not start.
    auto go = [self = engine::Ref<DeliveryManager>(this)] {
        if (!self || !self->inRun_) return;
        self->isStart = true;
        if (self->bike) self->bike->isStart = true;
        self->ShowCountdown(false);
    };
    if (textCountTime) {
        // Counts 3 to 0 over 3 seconds. Without a text, the queued action below waits the same 3
        // seconds.
        TweenEx::DOTextInt(textCountTime.get(), kCountFrom, 0, static_cast<float>(kCountFrom))
            .OnComplete(go);
    } else {
        CounterHelper::Instance()->QueueAction(static_cast<float>(kCountFrom), go, 1);
    }
}

void DeliveryManager::StopRide(std::string_view bikeState) {
    // Clearing isStart stops Update from winning again and makes later Win and Lose calls return
    // early.
    isStart = false;
    if (bike) {
        bike->Play(bikeState);
        bike->isStart = false;
    }
    StopAllRoutines();
}

void DeliveryManager::Win() {
    if (!isStart) return;
    BonusDelivery::Show();
    Log::Info("Win");
    won_ = true;
    StopRide("Win");
}

void DeliveryManager::Lose() {
    if (!isStart) return;
    ReviveDelivery::Show();
    Log::Info("Lose");
    isLose = true;
    StopRide("Fall");
}

void DeliveryManager::Revieve() {
    if (!isLose) return;
    isLose = false;
    isStart = true;
    if (bike) {
        bike->Play("Idle");
        bike->isStart = true;
        // A crash at distance 20 resumes at 17. The run's money and the remaining boxes are kept.
        if (bike->pathFollow) bike->pathFollow->distanceTravelled -= kReviveBack;
    }
}

// Ends a crashed run with no payout: won_ was never set, and the next StartInGame resets
// indexMoney.
void DeliveryManager::LoseMingame() {
    if (!isLose) return;
    isLose = false;
    EndRun();
}

void DeliveryManager::BonusWin(bool win) {
    if (!won_) return;
    // Cleared before paying, so a second press of either button finds nothing to pay.
    won_ = false;
    // Seven boxes earn 70, which becomes 820 with the bonus button and 220 with the other.
    indexMoney += win ? kBonusWin : kBonusNo;
    SpawnMoney(indexMoney);
    EndRun();
}

void DeliveryManager::SpawnMoney(float index) {
    indexMoney = index;
    // The amount is fixed now: what the ride earned is paid whatever starts
    // before the payment runs.
    CounterHelper::Instance()->QueueAction(
        kPayDelay,
        [self = engine::Ref<DeliveryManager>(this), amount = index] {
            if (!self) return;
            Player* player = ThePlayer();
            // The doubling covers the bonus too, so 820 pays 1640. X2Coin is read when the payment
            // runs, not when the button is pressed.
            const float paid = player && player->X2Coin ? 2.f * amount : amount;
            if (!Wallet::Earn(paid))
                Log::Error("DeliveryManager: the payout of " + UICollectCoin::AmountText(paid) +
                           " was not stored");
            // A small sideways shift of up to 0.3 either way keeps pop-ups from always appearing
            // at the same spot.
            const float r = engine::Random::Range(-kPopUpSpread, kPopUpSpread);
            AllPoolContainer* pools = AllPoolContainer::Instance();
            if (player && pools && self->UIprefab) {
                const engine::Vector3 at = player->transform().position() +
                                           engine::vec3::up * kPopUpHeight +
                                           engine::vec3::right * r;
                if (UICollectCoin* popUp =
                        pools->Spawn(self->UIprefab.get(), at, engine::IdentityRotation())) {
                    popUp->SetText(paid);
                    popUp->Spawn(popUp->time);
                }
            }
            self->indexMoney = 0.f;
            platform::Vibration::Vibrate(kPayVibrateMs);
        },
        1);
}

// Undoes what StartInGame changed and arms the entry zone again. Failed starts come here too, so
// no route or bike is assumed, and the game manager, player and store may each be null.
void DeliveryManager::EndRun() {
    GameManager* gm = GameManager::Instance();
    Player* player = ThePlayer();
    LevelManager* store = PlayerStore();
    if (player && store && store->transMinigame)
        player->transform().position(store->transMinigame->transform().position());
    GameManager::isFight(false);
    if (cameraExtra) cameraExtra->enabled(false);
    if (gm && gm->camMain) gm->camMain->DelayFollow = false;
    if (player) player->isFight = false;
    if (store) store->StopAllStaff(false);
    isStart = false;
    isDone = true;
    inRun_ = false;
    ShowHud(true);
    // The joystick returns to the player's setting, not simply to shown.
    SetJoystick(GameManager::settingJoystick());
}
