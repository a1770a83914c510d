#pragma once
// Base component of every pooled object, and the contract between it and its
// pool: the pool counts the object's uses (one more when it hands the object
// out, one more when it takes it back), so a delayed step wrapped by
// ForThisUse runs only while the use that queued it lasts.
#include <cstdint>
#include <type_traits>
#include <utility>

#include "engine/Component.h"
#include "engine/Object.h"

class BasePoolUnit;
template <class T>
class CustomPool;
template <class T, class V>
class PoolsContainer;

// What a pooled object knows of the pool that handed it out.
class UnitPool : public engine::Component {
  public:
    // Takes `unit` back if this pool handed it out (false otherwise).
    virtual bool TakeBackUnit(BasePoolUnit& unit) = 0;
};

class BasePoolUnit : public engine::Component {
  public:
    int unitID = 0;

    // The object's current use; any change means the use that read it is over.
    std::uint32_t poolUse() const { return poolUse_; }
    bool IsCurrentUse(std::uint32_t use) const { return IsAlive() && use == poolUse_; }
    // Wraps a delayed step (a tween's end, a queued action) so that it runs
    // only in the use that made it; `stale` (optional) runs instead once that
    // use is over. The wrapper is a plain callable: handing it to a tween or
    // a queue costs no more than the step itself.
    template <class Step>
    auto ForThisUse(Step step) {
        return ForThisUse(std::move(step), [] {});
    }
    template <class Step, class Stale>
    auto ForThisUse(Step step, Stale stale) {
        return [self = engine::Ref<BasePoolUnit>(this), use = poolUse_, step = std::move(step),
                stale = std::move(stale)]() mutable {
            if (self && self->IsCurrentUse(use))
                Run(step);
            else
                Run(stale);
        };
    }
    // Back to the pool that handed it out; without one, hidden where it is.
    // Either way the use is over.
    void ReturnToPool();

  private:
    // Runs a step that may be an empty std::function.
    template <class F>
    static void Run(F& f) {
        if constexpr (std::is_constructible_v<bool, F&>) {
            if (!f) return;
        }
        f();
    }

    template <class T>
    friend class CustomPool;
    template <class T, class V>
    friend class PoolsContainer;

    std::uint32_t poolUse_ = 0;
    // The pool that handed this instance out, while it is out.
    engine::Ref<UnitPool> handedOutBy_;
};
