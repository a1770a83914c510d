#pragma once
// The delivery run: entered from the store floor, a countdown, a bike ride
// along one of the routes while the screen is held, checkpoints that turn
// boxes into money, cars that end the ride, a revive, and the payout. While a
// run is on the store is frozen for play ("is_fight" set, staff still, HUD and
// joystick hidden) and the route camera shows the ride.
//
// A ride pays out at most once: only a ride that arrived can be paid
// (BonusWin), and only once; a revive only continues a crashed ride.
#include <string_view>
#include <vector>

#include "engine/Object.h"
#include "engine/UI.h"
#include "framework/SceneSingleton.h"

namespace engine {
class Camera;
}
class BikeMovement;
class PathManager;
class UICollectCoin;

class DeliveryManager : public SceneSingleton<DeliveryManager> {
  public:
    static constexpr float kStartDelay = 1.f;  // from entry to StartInGame
    static constexpr int kCountFrom = 3;       // the countdown, one a second
    static constexpr float kWinTime = 0.99f;   // closest path time that wins
    static constexpr float kReviveBack = 3.f;  // units the bike goes back
    static constexpr float kMoneyPerBox = 10.f;
    static constexpr float kBonusWin = 750.f;  // the bonus button
    static constexpr float kBonusNo = 150.f;   // the other button
    static constexpr float kPayDelay = 0.75f;
    static constexpr float kPopUpHeight = 2.f;
    static constexpr float kPopUpSpread = 0.3f;
    static constexpr int kPayVibrateMs = 15;

    // ---- editor ----
    engine::Ref<BikeMovement> bike;
    std::vector<engine::Ref<PathManager>> pathManagers;
    engine::Ref<engine::Camera> cameraExtra;
    engine::Ref<engine::Text> textCountTime;
    engine::Ref<UICollectCoin> UIprefab;

    // ---- run state ----
    float indexMoney = 0.f;
    bool isStart = false;
    bool isLose = false;
    bool isDone = false;

    void Update() override;

    // Called by the entry zone: arms nothing more until the run ends.
    void Enter();
    void StartInGame();
    void Win();
    void Lose();
    void Revieve();
    void LoseMingame();
    void BonusWin(bool win);
    void SpawnMoney(float index);

    // The route of the run (or of the last one), or null before the first.
    PathManager* CurrentRoute() const { return route_.get(); }
    // A run has been entered and not ended yet.
    bool InRun() const { return inRun_; }

  private:
    // The ride stops (arrived or crashed) with the bike in that state.
    void StopRide(std::string_view bikeState);
    void EndRun();
    void ShowCountdown(bool shown);

    engine::Ref<PathManager> route_;
    bool inRun_ = false;
    bool won_ = false;  // arrived and not paid yet
};
