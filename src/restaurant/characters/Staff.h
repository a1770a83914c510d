#pragma once
// A hired waiter: serves the one table its store controller gives it,
// fetching pizzas or cans from the stations, bringing them to the table's
// drop zone and throwing away what the table no longer needs.
#include "engine/Object.h"
#include "restaurant/characters/StaffActor.h"

class CoinBuild;

class Staff : public StaffActor {
  public:
    static constexpr float kBaseSpeed = 2.f;
    static constexpr float kTableStopping = 0.2f;
    static constexpr float kWaitStopping = 0.5f;
    static constexpr float kExitWarning = 2.f;  // a seat about to leave within this
    static constexpr int kBinTurnBack = 5;      // back to the stations at capacity - this

    int ID = 0;     // editor: stand point and waiting spot
    int level = 0;  // editor; not read
    engine::Ref<CoinBuild> tableService;

    // Agent speed 0 when `check`, back to `speed` otherwise.
    void StopStaff(bool check);
    // Holds still for `time` seconds, then walks on at the speed it had.
    void TutStaff(float time);
    // Drops everything and forgets the station and the table.
    void StartInGame();

    bool CheckToMoveGarbage() const;
    void CheckBuild();
    // Waiting spot: ID units behind the store's staff point.
    engine::Vector3 WaitingSpot() const;

    void RandomKit() override;
    void MoveToKit() override;
    void MoveToGarbage() override;
    void MoveToCus() override;
    const engine::GameObject* Target() const override;

    void SwitchState() override;

  protected:
    float BaseSpeed() const override { return kBaseSpeed; }
};
