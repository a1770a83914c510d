/*
 * Gives each of the three states a callback that runs one virtual step and returns END; the
 * virtual calls wait until the machine runs, so subclass overrides are reached.
 */
#include "restaurant/items/CoinBase.h"

#include <memory>

#include "framework/FsmState.h"

CoinBase::CoinBase() {
    fsm.init(3);
    auto end = [](FsmSystem&) { return FsmSystem::END; };
    fsm.add(std::make_shared<FsmState>(INIT_STATE, nullptr, [this, end](FsmSystem& f) {
        Init();
        return end(f);
    }));
    fsm.add(std::make_shared<FsmState>(MOVE_STATE, nullptr, [this, end](FsmSystem& f) {
        Move();
        return end(f);
    }));
    fsm.add(std::make_shared<FsmState>(DESTROY_STATE, nullptr, [this, end](FsmSystem& f) {
        DestroyCoin();
        return end(f);
    }));
}
