#pragma once
// The prompt after a won thief fight: the ad button collects the big bonus
// once the rewarded ad "bonus_thief" pays; the decline button, held back for
// 2 s, collects the small one. Either way FightManager.ShowBonus ends the fight.
#include <array>

#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/UI.h"
#include "platform/PanelStack.h"

class BonusWin : public platform::PanelBase<BonusWin> {
  public:
    static constexpr float kDeclineDelay = 2.f;
    static constexpr int kClickSound = 7;
    static constexpr int kOpenSound = 8;

    std::array<engine::Ref<engine::Button>, 2> buttons;  // 0 ad, 1 decline

    void OnCreated() override;
    void OnPanelShown() override;
    engine::Routine DelayShowButton();

  private:
    void Wire();
    bool wired_ = false;
};
