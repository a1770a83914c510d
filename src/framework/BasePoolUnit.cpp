#include "framework/BasePoolUnit.h"

#include <utility>

#include "engine/GameObject.h"

std::function<void()> BasePoolUnit::ForThisUse(std::function<void()> step,
                                               std::function<void()> stale) {
    engine::Ref<BasePoolUnit> self(this);
    const std::uint32_t use = poolUse_;
    return [self, use, step = std::move(step), stale = std::move(stale)] {
        if (self && self->IsCurrentUse(use)) {
            if (step) step();
        } else if (stale) {
            stale();
        }
    };
}

void BasePoolUnit::ReturnToPool() {
    if (UnitPool* pool = handedOutBy_.get(); pool && pool->TakeBackUnit(*this)) return;
    // Not out of a pool (placed by hand, or no pool at all): hidden, and its
    // use ends just the same.
    ++poolUse_;
    gameObject().SetActive(false);
}
