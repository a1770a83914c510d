/*
 * Runs a visitor's seven-state machine, one operation per frame. SetUpMachine binds each state
 * name to a member function, and outside code then steers the visitor through UpdateState, which
 * passes the name to the machine and records it both as text and as an enum value. The name table,
 * the enum and the registration calls share one order.
 */
#include "restaurant/characters/BaseCustomer.h"

#include <algorithm>
#include <memory>

#include "framework/FsmState.h"

namespace {

// Must keep the order of Requested and hold kStateCount names, since UpdateState casts the index:
// EAT_STATE is at 4, which is Requested::Eat.
const std::string* const kNames[] = {&BaseCustomer::IDLE_STATE, &BaseCustomer::CHECK_IN_STATE,
                                     &BaseCustomer::EXIT_STATE, &BaseCustomer::MOVE_TO_EAT_STATE,
                                     &BaseCustomer::EAT_STATE,  &BaseCustomer::WAIT_TO_EAT,
                                     &BaseCustomer::THIEF_STATE};

}  // namespace

void BaseCustomer::UpdateState(const std::string& state) {
    fsm.setState(state);
    STATE_CUSTOMER = state;
    // Reset first, so a name that is not in the table leaves Other rather than the previous state.
    requested_ = Requested::Other;
    for (int i = 0; i < kStateCount; ++i)
        if (state == *kNames[i]) requested_ = static_cast<Requested>(i);
}

void BaseCustomer::SetUpMachine() {
    fsm.init(kStateCount);
    // Room for the longest state name, so that no later state change allocates.
    std::size_t longest = 0;
    for (const std::string* name : kNames) longest = std::max(longest, name->size());
    STATE_CUSTOMER.reserve(longest);
    // Each step calls its operation once and ends, so a customer runs one step a frame.
    auto step = [this](void (BaseCustomer::*op)()) {
        // Calling through the member pointer still dispatches virtually, so a derived class's
        // override runs.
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
    // Waiting runs the same Eat operation as eating; requested() tells the two apart.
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
