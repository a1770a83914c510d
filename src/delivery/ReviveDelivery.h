#pragma once
// The revive panel of a crashed delivery ride: go on, or end without pay.
#include "engine/Object.h"
#include "engine/UI.h"
#include "platform/PanelStack.h"

class ReviveDelivery : public platform::PanelBase<ReviveDelivery> {
  public:
    engine::Ref<engine::Button> bonusBtn;
    engine::Ref<engine::Button> noBtn;

    void OnCreated() override;
};
