#pragma once
// A pooled coin scaffold with a three-state machine whose steps do nothing.
// Nothing creates it; it is kept for templates that carry it.
#include <string>

#include "framework/AllPool.h"
#include "framework/FsmSystem.h"

class CoinBase : public AllPool {
  public:
    static inline const std::string INIT_STATE = "init_state";
    static inline const std::string MOVE_STATE = "move_state";
    static inline const std::string DESTROY_STATE = "destroy_state";

    FsmSystem fsm;

    CoinBase();
    virtual void Init() {}
    virtual void Move() {}
    virtual void DestroyCoin() {}
    void Update() override { fsm.execute(); }
};
