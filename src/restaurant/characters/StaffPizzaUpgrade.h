#pragma once
// The pizza-upgrade station's worker: fills up with pizzas at the pizza
// station with most output and unloads everything at its own station.
#include "engine/Object.h"
#include "restaurant/characters/StaffActor.h"

class PizzaChangeBuild;

class StaffPizzaUpgrade : public StaffActor {
  public:
    static constexpr float kBaseSpeed = 4.f;
    static constexpr int kStandOffset = 4;  // stand point ID + this at a food station
    static constexpr int kWaitOffset = 5;   // waiting spot ID + this behind the staff point

    int ID = 0;                           // its station's, copied at the first frame
    engine::Ref<PizzaChangeBuild> build;  // editor: its station

    // Drops everything and forgets the station chosen.
    void StartInGame();

    void RandomKit() override;
    void MoveToKit() override;
    void MoveToCus() override;
    const engine::GameObject* Target() const override;

    void Start() override;
    void SwitchState() override;

  protected:
    float BaseSpeed() const override { return kBaseSpeed; }

  private:
    // The station's input is over its limit: wait instead.
    bool StationFull() const;
    // Its station's number and store.
    void FollowStation();
};
