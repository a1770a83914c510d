#pragma once
// A thief: seeks the tables that hold coins, loots them through their money
// zones, walks out when its time is up or no table has coins, and is caught
// for the tap fight when the player touches it.
#include <string_view>

#include "engine/Animator.h"
#include "engine/Math.h"
#include "engine/NavAgent.h"
#include "engine/Object.h"
#include "restaurant/characters/BaseThief.h"

namespace engine {
class Collider;
class LineRenderer;
}  // namespace engine
class Player;

class Thief : public BaseThief {
  public:
    static constexpr float kSeekSpeed = 5.f;
    static constexpr float kWalkSpeed = 4.5f;
    static constexpr float kExitStoppingDistance = 3.f;
    static constexpr float kStandingSpeed = 0.1f;
    static constexpr float kTurnTime = 0.1f;
    static constexpr float kCameraMoveTime = 1.5f;
    static constexpr float kPoolDelay = 1.f;
    static constexpr float kMinBagWorth = 5.f;
    static constexpr float kBagMinX = -1.f;

    float t = 0.f;  // time spent seeking since the last reset
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::NavAgent> agent;
    engine::Vector3 transExit{0.f};
    // This thief's incident ("have_thief", the warning count) is still open.
    // The fight closes it, so an escaping loser leaves a later thief's alone.
    bool incidentOpen = false;

    // Back to a fresh run: no loot, no target, line shown, flags cleared.
    void StartToThieve();
    // Neither beaten, nor fighting, nor the winner of its fight.
    bool CheckThiefState() const;
    // canCatch set again `time` seconds from now.
    void DelayCatch(float time);
    void CheckTableToThieve();
    // Every carried coin back to its pool.
    void DropCoins();
    // The clip for the state last asked for and the speed.
    std::string_view ChooseClip() const;
    float speed() const;

    void Thieve() override;
    void MoveToExit() override;
    void Win() override;
    void Fight() override;
    void Die() override;

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;

  private:
    void SetSpeed(float value);
    void Catch();
    void CapsuleEnabled(bool enabled);
};

// The ground line from the player to its thief, redrawn each frame.
class Line : public engine::Component {
  public:
    engine::Ref<engine::LineRenderer> line;
    engine::Ref<Thief> thief;
    engine::Ref<Player> player;

    void Start() override;
    void Update() override;
};
