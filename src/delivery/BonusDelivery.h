#pragma once
// The payout panel of a delivery ride that arrived: both buttons pay the
// run's money and a bonus, the bonus button the larger one.
#include "engine/Object.h"
#include "engine/UI.h"
#include "platform/PanelStack.h"

class BonusDelivery : public platform::PanelBase<BonusDelivery> {
  public:
    engine::Ref<engine::Button> bonusBtn;
    engine::Ref<engine::Button> noBtn;

    void OnCreated() override;
};
