#pragma once
// The prompt of the walking hire character: one extra waiter of the current
// store for the rewarded ad "staff_hire_on_restaurent". The character opens
// and closes it; a hire closes it too.
#include <functional>

#include "engine/Object.h"
#include "engine/UI.h"
#include "platform/PanelStack.h"

class HireAble : public platform::PanelBase<HireAble> {
  public:
    engine::Ref<engine::Button> button;
    // The hire itself for the store given (the next ad waiter comes in, the
    // walking character goes home); set by the scene once ad hires exist.
    std::function<void(int store)> hire;

    void OnCreated() override;

  private:
    void Reward();
};
