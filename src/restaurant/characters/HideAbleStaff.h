#pragma once
// The walking hire visitor: sent in by its store now and then, it walks to
// its waiting point, waits 20 s facing the player with a bubble, and walks
// out. A player touching it while it waits opens the hire prompt.
#include <functional>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/NavAgent.h"
#include "engine/Object.h"
#include "restaurant/characters/BaseCustomer.h"

namespace engine {
class Animator;
class Collider;
}  // namespace engine

// The hire prompt as the visitor sees it. The prompt panel fills it in when
// it exists; until then an empty seam opens nothing.
struct HirePromptSeam {
    std::function<void()> show;
    std::function<void()> hide;
    std::function<bool()> isOpen;
};

class HideAbleStaff : public BaseCustomer {
  public:
    static constexpr float kWaitTime = 20.f;
    static constexpr float kArrived = 0.01f;  // squared distance
    static constexpr float kStill = 0.1f;

    engine::Vector3 startPos{0.f};
    engine::Vector3 firstPos{0.f};
    engine::Vector3 exitPos{0.f};
    engine::Ref<engine::GameObject> startPos1, firstPos1, exitPos1;  // store 0
    engine::Ref<engine::GameObject> startPos2, firstPos2, exitPos2;  // store 1
    engine::Ref<engine::NavAgent> nav;
    engine::Ref<engine::Animator> anim;
    float t = kWaitTime;
    bool isMove = false;
    bool isExit = false;
    bool isWait = false;
    engine::Ref<engine::GameObject> hideUI;
    engine::Ref<engine::GameObject> hidePopup;  // editor, not used
    HirePromptSeam prompt;

    // The stored "have_thief" and "current_level".
    static bool haveThief();
    static void haveThief(bool value);
    static int currentLevel();
    static void currentLevel(int value);

    // Reset for a new visit: no phase, a full wait, at the entry point.
    void StartInGame();
    void MoveToPos(const engine::Vector3& tarPos);
    // The prompt hired through this visitor: it is reset and hidden, and its
    // store may call it again.
    void Hired();

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;

  private:
    void TakePoints();
    void Leave();
    void ClearCall();
    float clock_ = 0.f;  // game time toward the next second of the wait
};
