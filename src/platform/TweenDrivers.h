#pragma once
// Building blocks for tween drivers: the factories' drivers are a getter and a
// setter around one value, kept inline so the driver is one (reused) block.
#include <memory>
#include <utility>

#include "platform/TweenCore.h"

namespace platform::detail {

// Unclamped blend that returns the exact ends at 0 and 1.
template <class V>
V LerpValue(const V& a, const V& b, float p) {
    if (p == 1.f) return b;
    if (p == 0.f) return a;
    return a + (b - a) * p;
}

template <class V, class Get, class Set>
class ValueDriver final : public TweenDriver {
  public:
    ValueDriver(Get get, Set set, V end) : get_(std::move(get)), set_(std::move(set)), to_(end) {}
    void Begin(bool relative) override {
        start_ = get_();
        end_ = relative ? start_ + to_ : to_;
    }
    void Apply(float p) override { set_(LerpValue(start_, end_, p)); }

  private:
    Get get_;
    Set set_;
    V to_;
    V start_{};
    V end_{};
};

template <class V, class Get, class Set>
std::unique_ptr<TweenDriver> MakeValueDriver(Get get, Set set, V end) {
    return std::make_unique<ValueDriver<V, Get, Set>>(std::move(get), std::move(set), end);
}

}  // namespace platform::detail
