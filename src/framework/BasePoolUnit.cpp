#include "framework/BasePoolUnit.h"

#include "engine/GameObject.h"

void BasePoolUnit::ReturnToPool() {
    if (UnitPool* pool = handedOutBy_.get(); pool && pool->TakeBackUnit(*this)) return;
    // Not out of a pool (placed by hand, or no pool at all): hidden, and its
    // use ends just the same.
    ++poolUse_;
    gameObject().SetActive(false);
}
