#pragma once
// Base of every carrier (the player and the staff): the carried stacks, the
// carrying capacity, the pick-up gate and a five-state machine whose states
// call six overridable operations.
//
// Carrying convention: a hand-over zone lets a carrier pick up while
// objHave <= maxCollectObj, so a carrier holds at most maxCollectObj + 1.
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "framework/AllPool.h"
#include "framework/FsmSystem.h"
#include "restaurant/characters/Registered.h"
#include "restaurant/items/ItemStock.h"

class MaxUI;

class BaseActor : public AllPool, public Registered<BaseActor> {
  public:
    static inline const std::string IDLE_STATE = "idle_state";
    static inline const std::string RUN_STATE = "run_state";
    static inline const std::string RUN_TO_CUSTOMER = "run_to_customer";
    static inline const std::string RUN_TO_KIT = "run_to_kit";
    static inline const std::string RUN_TO_GARBAGE = "run_to_garbage";
    static constexpr int kStateCount = 5;
    static constexpr float kPizzaStep = 0.08f;  // stack height per pizza
    static constexpr float kCanStep = 0.2f;     // stack height per can
    static constexpr float kMaxMarkerPause = 1.f;
    static constexpr float kMaxMarkerHeight = 3.f;

    bool isDoneUI = true;
    engine::Ref<MaxUI> maxUI;
    engine::Ref<engine::GameObject> BackPosition;
    ItemStock carried;  // what is on the back, bottom first
    int maxCollectObj = 0;
    int objHave = 0;
    float timeDelayCatch = 0.2f;
    bool canCatch = true;
    FsmSystem fsm;
    std::string STATE_PLAYER;
    float speed = 0.f;

    // The carrier on `go` as a T, or null; hand-over zones ask this of every
    // collider that stays in them, mostly customers.
    template <class T = BaseActor>
    static T* On(const engine::GameObject& go) {
        return dynamic_cast<T*>(Registered<BaseActor>::On(go));
    }

    // Requests a state and records its name.
    void UpdateState(const std::string& state);
    // Re-arms the catch flag after `time` seconds of game time.
    void DelayCatch(float time);
    // Shows the max marker, at most once a second, when over capacity.
    void CheckMax();
    // Re-lays the carried stack: pizzas, then cans on top of them.
    void ShortFood();
    // The zones' capacity test.
    bool CanPickUp() const { return objHave <= maxCollectObj; }

    virtual void Idle() {}
    virtual void RandomKit() {}
    virtual void UpdateMove(float /*speed*/) {}
    virtual void MoveToKit() {}
    virtual void MoveToGarbage() {}
    virtual void MoveToCus() {}

    void Start() override;
    void Update() override;

  protected:
    // Fills the machine with the five states and enters "idle_state".
    void SetUpMachine();
};
