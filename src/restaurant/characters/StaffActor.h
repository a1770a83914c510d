#pragma once
// What the two kinds of hired staff share: the walking agent, the speed and
// capacity formulas of the store's staff levels, the walk helpers and the
// animation step. Staff are scene objects of their store, shown when hired;
// they never pay and never touch money.
#include <cstdint>
#include <string_view>

#include "engine/Math.h"
#include "engine/NavAgent.h"
#include "engine/Object.h"
#include "restaurant/characters/BaseActor.h"

namespace engine {
class Animator;
}
class BuildObject;
class LevelManager;

class StaffActor : public BaseActor {
  public:
    static constexpr float kStandingSpeed = 0.1f;

    engine::Ref<BuildObject> buildSpawn;  // station chosen to fetch from
    float tmpspeed = 0.f;                 // base speed of the kind; not read
    engine::Ref<LevelManager> levelManager;
    engine::Ref<engine::NavAgent> nav;
    engine::Ref<engine::Animator> anim;

    // base x (1 + 0.1 x (level - 1)).
    static float SpeedFor(float base, int level);
    // 2 x level + 1.
    static int CapacityFor(int level);

    // The stored flag "is_fight".
    static bool isFight();
    static void isFight(bool value);

    // Speed from the staff speed level (kept for a level of 0 or less); the
    // agent takes it either way.
    void UpgradeSpeed(int level);
    void UpgradePizza(int level);
    // Both levels at once, as a store build gives them.
    void ApplyLevels(int speedLevel, int pizzaLevel);

    // The name of the current state, what is carried and where the staff
    // member is heading: for tools (the snapshot).
    const std::string& StateName() const { return STATE_PLAYER; }
    // The station or table the current errand is for; null when waiting.
    virtual const engine::GameObject* Target() const = 0;

    void OnCreated() override;
    void Update() override;

  protected:
    virtual float BaseSpeed() const = 0;
    // One decision after the machine's step (requests take effect next frame).
    virtual void SwitchState() = 0;
    // Returns every carried item to its pool and empties the stock.
    void DropAll();
    // Where a point object stands; the origin when it is gone.
    static engine::Vector3 PositionOf(const engine::Ref<engine::GameObject>& point);
    // Walks to `target` with the given stopping distance.
    void WalkTo(const engine::Vector3& target, float stopping);
    // Faces world forward once standing still.
    void FaceForwardWhenStill();
    void FaceForward();
    float AgentSpeed() const;
    engine::NavAgent* Agent();
    void CheckAnim();
    // Requests `state` unless it is the current one.
    void Request(const std::string& state);

  private:
    // Plays `clip` (a literal) unless it is what this actor last played there
    // and the animator has not switched since.
    void PlayClip(engine::Animator& animator, const char* clip);

    // The "Speed" last given to the animator, and which animator it went to.
    const engine::Animator* speedSetOn_ = nullptr;
    float speedSet_ = 0.f;
    // The clip last played, on which animator, and the animator's state
    // serial just after.
    int playedOn_ = 0;  // instance id: never reused, unlike an address
    const char* played_ = nullptr;
    std::uint64_t playedSerial_ = 0;
};
