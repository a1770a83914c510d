#pragma once
// Base component of every pooled object.
#include "engine/Component.h"
#include "engine/Object.h"

template <class T>
class CustomPool;
template <class T, class V>
class PoolsContainer;

class BasePoolUnit : public engine::Component {
  public:
    int unitID = 0;

  private:
    template <class T>
    friend class CustomPool;
    template <class T, class V>
    friend class PoolsContainer;

    // The pool that handed this instance out, while it is out. Only a hint: a
    // registry offers a release to that pool first and walks all pools only
    // when the hint does not hold.
    engine::Ref<engine::Component> handedOutBy_;
};
