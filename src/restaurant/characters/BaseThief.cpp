/*
 * Sets up a thief's seven-state machine, in which idle, loot, exit and thieve act at each step
 * while fight, win and die act once on entry. The class has no Start or Update of its own, so a
 * derived class has to call SetUpMachine and keep executing the machine.
 */
#include "restaurant/characters/BaseThief.h"

#include <memory>

#include "framework/FsmState.h"

void BaseThief::UpdateState(const std::string& state) {
    fsm.setState(state);
    STATE_THIEF = state;
}

void BaseThief::SetUpMachine() {
    fsm.init(kStateCount);
    auto step = [this](void (BaseThief::*op)()) {
        return [this, op](FsmSystem&) {
            (this->*op)();
            return FsmSystem::END;
        };
    };
    // Returns nothing because it fills the entry slot; `step` fills the execute slot and must
    // return an action.
    auto once = [this](void (BaseThief::*op)()) {
        return [this, op](FsmSystem&) { (this->*op)(); };
    };
    // Registration order is the machine's index order.
    fsm.add(std::make_shared<FsmState>(IDLE_STATE, nullptr, step(&BaseThief::Idle)));
    fsm.add(std::make_shared<FsmState>(LOOT_STATE, nullptr, step(&BaseThief::Loot)));
    fsm.add(std::make_shared<FsmState>(EXIT_STATE, nullptr, step(&BaseThief::MoveToExit)));
    fsm.add(std::make_shared<FsmState>(THIEF_STATE, nullptr, step(&BaseThief::Thieve)));
    fsm.add(std::make_shared<FsmState>(FIGHT_STATE, once(&BaseThief::Fight), nullptr));
    fsm.add(std::make_shared<FsmState>(WIN_STATE, once(&BaseThief::Win), nullptr));
    fsm.add(std::make_shared<FsmState>(DIE_STATE, once(&BaseThief::Die), nullptr));
    // No state is requested by name here, so STATE_THIEF stays empty until the first UpdateState.
    fsm.execute();
}
