#include "restaurant/characters/BaseCustomer.h"

#include <memory>

#include "framework/FsmState.h"

void BaseCustomer::UpdateState(const std::string& state) {
    fsm.setState(state);
    STATE_CUSTOMER = state;
    static const std::string* const kNames[] = {&IDLE_STATE,        &CHECK_IN_STATE, &EXIT_STATE,
                                                &MOVE_TO_EAT_STATE, &EAT_STATE,      &WAIT_TO_EAT,
                                                &THIEF_STATE};
    requested_ = Requested::Other;
    for (int i = 0; i < kStateCount; ++i)
        if (state == *kNames[i]) requested_ = static_cast<Requested>(i);
}

void BaseCustomer::SetUpMachine() {
    fsm.init(kStateCount);
    // Each step calls its operation once and ends, so a customer runs one step a frame.
    auto step = [this](void (BaseCustomer::*op)()) {
        return [this, op](FsmSystem&) {
            (this->*op)();
            return FsmSystem::END;
        };
    };
    // Registration order is the machine's index order.
    fsm.add(std::make_shared<FsmState>(IDLE_STATE, nullptr, step(&BaseCustomer::Idle)));
    fsm.add(
        std::make_shared<FsmState>(CHECK_IN_STATE, nullptr, step(&BaseCustomer::MoveToCheckIn)));
    fsm.add(std::make_shared<FsmState>(EXIT_STATE, nullptr, step(&BaseCustomer::MoveToExit)));
    fsm.add(std::make_shared<FsmState>(MOVE_TO_EAT_STATE, nullptr, step(&BaseCustomer::MoveToEat)));
    fsm.add(std::make_shared<FsmState>(EAT_STATE, nullptr, step(&BaseCustomer::Eat)));
    fsm.add(std::make_shared<FsmState>(WAIT_TO_EAT, nullptr, step(&BaseCustomer::Eat)));
    fsm.add(std::make_shared<FsmState>(THIEF_STATE, nullptr, step(&BaseCustomer::Thief)));
    UpdateState(IDLE_STATE);
    fsm.execute();
}

void BaseCustomer::Start() {
    SetUpMachine();
}

void BaseCustomer::Update() {
    fsm.execute();
}
