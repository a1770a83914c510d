#pragma once
// Base of the characters that visit a store (customers and the walking hire
// character): a seven-state machine whose states each call one overridable
// operation once per frame.
//
// A customer never switches its own state: managers, seats and spawning code
// ask for one by name with UpdateState, which the next frame's step takes.
#include <string>

#include "framework/AllPool.h"
#include "framework/FsmSystem.h"

class BaseCustomer : public AllPool {
  public:
    static inline const std::string IDLE_STATE = "idle_state";
    static inline const std::string EAT_STATE = "eat_state";
    static inline const std::string CHECK_IN_STATE = "check_in_state";
    static inline const std::string WAIT_TO_EAT = "wait_to_eat";
    static inline const std::string MOVE_TO_EAT_STATE = "move_to_eat_state";
    static inline const std::string EXIT_STATE = "exit_state";
    static inline const std::string THIEF_STATE = "thief_state";
    static constexpr int kStateCount = 7;

    FsmSystem fsm;
    // The name last asked for; the animation choice reads it. Written only
    // through UpdateState, which keeps `requested()` in step with it.
    std::string STATE_CUSTOMER;
    // STATE_CUSTOMER as one of the seven states, in table order, or Other.
    enum class Requested { Idle, CheckIn, Exit, MoveToEat, Eat, WaitToEat, Thief, Other };
    Requested requested() const { return requested_; }

    // Asks for a state (taken at the next step; unknown names are ignored by
    // the machine) and records its name.
    void UpdateState(const std::string& state);

    virtual void MoveToCheckIn() {}
    virtual void Eat() {}
    virtual void MoveToExit() {}
    virtual void MoveToEat() {}
    virtual void Idle() {}
    virtual void Thief() {}

    // First frame of a new instance; a pooled instance taken again keeps its
    // machine, so spawning code asks for "idle_state" itself.
    void Start() override;
    void Update() override;

  protected:
    // Fills the machine with the seven states and enters "idle_state".
    void SetUpMachine();

  private:
    // Read every frame by the clip choice, so it is not a string compare.
    Requested requested_ = Requested::Other;
};
