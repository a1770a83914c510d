#pragma once
// Navigation agents: an object walks towards a destination in a straight line
// on the floor plane, on game time, in the navigation phase of the frame.
//
// - The agent keeps its own height: destinations are reached in x and z, and
//   distances (remainingDistance, stopping) are measured in x and z.
// - Its position is read from the transform every step, so setting the
//   transform's position moves the agent there ("at once").
// - Speed ramps up by `acceleration` per second towards `speed`; with
//   acceleration <= 0 it moves at `speed` at once. It does not brake before
//   the goal: the last step lands exactly on the stopping circle.
// - Once within stoppingDistance (plus 0.1 mm of float slack) it stops; the
//   path stays (hasPath() stays true) until ResetPath, Warp or a new
//   destination.
// - velocity() is zero when arrived, stopped, at speed 0, without a path or
//   hidden; otherwise the velocity of the last step (so at time scale 0 it
//   keeps the value it had: time stands still, nothing changes).
// - While moving it turns at once to face its motion (updateRotation; the
//   angular speed is kept but not used).
// - Hidden or disabled agents do not move; their fields can still be set.
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/World.h"

namespace engine {

class NavAgent final : public Component {
  public:
    float speed = 3.5f;
    float acceleration = 8.f;
    float angularSpeed = 120.f;  // kept for content; turning is immediate
    float stoppingDistance = 0.f;
    bool isStopped = false;
    bool updateRotation = true;

    // Sets the goal (also on a hidden agent, which walks there once shown).
    // A non-finite point is refused with a warning and gives false.
    bool SetDestination(const Vector3& target);
    const Vector3& destination() const { return destination_; }
    bool hasPath() const { return hasPath_; }
    void ResetPath();
    // Horizontal distance to the destination; 0 without a path.
    float remainingDistance() const;
    Vector3 velocity() const;
    // Within stoppingDistance of the destination (false without a path).
    bool arrived() const;
    // Puts the agent at `position` at once and drops its path and speed.
    bool Warp(const Vector3& position);

    void OnEnable() override;
    void OnDisable() override;

    // One navigation step (called by Navigation).
    void Advance(float dt);

  private:
    Vector3 destination_{0.f};
    Vector3 velocity_{0.f};
    float currentSpeed_ = 0.f;
    bool hasPath_ = false;
    // The last direction turned to and its rotation.
    Vector3 facingDir_{0.f};
    Quaternion facing_{1.f, 0.f, 0.f, 0.f};
    bool facingValid_ = false;

    // What the arrival tests found for the pose of transform version
    // `version`: standing agents keep their pose frame after frame, and
    // velocity() is asked of every agent, some several times a frame. Any
    // move, a new goal or another stopping distance means testing again.
    struct Reach {
        std::uint32_t version = 0;
        float stopping = 0.f;
        float distance = 0.f;  // horizontal, to the goal
        bool arrived = false;  // arrived()'s test
        bool atGoal = false;   // the step's: nothing left to walk
        bool valid = false;
    };
    // The tests for the pose of `version`, from what is kept or measured now.
    const Reach& ReachFor(const Transform& t, std::uint32_t version) const {
        if (reach_.valid && reach_.version == version &&
            SameBits(stoppingDistance, reach_.stopping))
            return reach_;
        return Measure(t, version);
    }
    // Both tests for the current pose, by the expressions of remainingDistance().
    const Reach& Measure(const Transform& t, std::uint32_t version) const;
    mutable Reach reach_;
};

// Moves every live agent of the world in the navigation phase.
class Navigation : public WorldService {
  public:
    explicit Navigation(World& world);
    void Add(NavAgent* agent);
    void Remove(NavAgent* agent);
    std::size_t AgentCount() const { return agents_.size(); }

  private:
    void Step(float dt);
    std::vector<NavAgent*> agents_;
};

}  // namespace engine
