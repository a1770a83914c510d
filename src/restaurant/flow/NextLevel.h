#pragma once
// The gate to the next store: walking into it switches to the store after
// the current one. It also carries the gate's door and its one-time camera
// tour, which show the store's pay-in pad.
#include <array>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class Collider;
class Transform;
}  // namespace engine
class UnlockNextLevel;

class NextLevel : public engine::Component {
  public:
    static constexpr float kDoorTime = 2.f;
    static constexpr float kDoorDepth = 2.f;
    static constexpr float kDoorTurn = 170.f;
    static constexpr float kTourMove = 1.5f;
    static constexpr float kTourPause = 2.f;
    static inline const engine::Vector3 kTourPoint{21.13562f, 12.65f, -7.806985f};

    // ---- editor ----
    engine::Ref<UnlockNextLevel> checkUnlock;
    engine::Ref<engine::GameObject> tutWin;
    std::array<engine::Ref<engine::GameObject>, 4> door;

    // "current_level" and "tutorial_win".
    static int level();
    static void level(int value);
    static bool isTut();
    static void isTut(bool value);

    void OnTriggerEnter(engine::Collider& other) override;

    void OpenDoor();
    // Shows the pay-in pad and, the first time, takes `camera` to look at it
    // and back while the player waits.
    void TutorialWin(engine::Transform& camera);

  private:
    void EndTour();
};
