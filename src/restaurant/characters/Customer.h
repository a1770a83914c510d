#pragma once
// A restaurant customer: walks on its navigation agent from a waiting line to
// the desk, from the desk to its seat, eats there and leaves by the exit.
// Each frame it steps its machine, picks its clip from its speed and the state
// last asked for, and keeps its mood icons tilted toward the camera.
#include <string_view>
#include <vector>

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/NavAgent.h"
#include "engine/Object.h"
#include "restaurant/characters/BaseCustomer.h"

class PlaceToEat;
class Thief;

class Customer : public BaseCustomer {
  public:
    // Below this speed a customer counts as standing; above it, it runs.
    static constexpr float kStandingSpeed = 0.1f;
    // A leaving customer stops this far short of the exit point, inside the exit zone.
    static constexpr float kExitStoppingDistance = 3.f;
    static constexpr int kLookVariants = 3;
    static constexpr engine::Vector3 kIconTilt{50.f, 0.f, 0.f};  // world Euler angles

    // ---- editor ----
    engine::Ref<::Thief> thiefPrefabs;                     // replaces this customer on a thief turn
    std::vector<engine::Ref<engine::Animator>> animators;  // one per look model
    std::vector<engine::Ref<engine::GameObject>> UIEmoji;  // mood icons over the head
    engine::Ref<engine::NavAgent> agent;                   // taken from the object when unset

    // ---- visit ----
    engine::Ref<engine::Animator> animator;  // the look chosen at the last enable
    engine::Ref<PlaceToEat> placeEat;        // set and cleared by the seat
    engine::Vector3 transExit{0.f};
    engine::Vector3 transCheckIn{0.f};

    // No seat, icons hidden, "idle_state" asked for.
    void ResetCus();
    // Walks to a line or queue spot, facing it; the state is not changed.
    void StartUnlock(const engine::Vector3& pos);
    // Magnitude of the agent's velocity (0 without an agent).
    float speed() const;
    // The clip the customer shows for its speed and its last asked-for state.
    std::string_view ChooseClip() const;

    void Idle() override;
    void MoveToCheckIn() override;
    void MoveToExit() override;
    void MoveToEat() override;
    void Eat() override;

    void OnCreated() override;
    void OnEnable() override;
    void Update() override;

  private:
    void HideIcons();
    void FaceStore();
    bool HasSeat();
    // LookAt(target) from `from` (the customer's own position), skipped when
    // neither point nor the rotation it left has changed since the last one:
    // a seated customer faces its table every frame.
    void Face(const engine::Vector3& from, const engine::Vector3& target);

    bool warnedNoSeat_ = false;
    struct Facing {
        bool valid = false;
        engine::Vector3 from{0.f};
        engine::Vector3 target{0.f};
        engine::Quaternion rotation{1.f, 0.f, 0.f, 0.f};
    };
    Facing facing_;
};
