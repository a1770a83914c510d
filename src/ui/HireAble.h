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
    // After the hire: the walking character back to its start and hidden;
    // set by the scene once the walking character exists.
    std::function<void()> onHired;

    void OnCreated() override;

  private:
    void Reward();
};
