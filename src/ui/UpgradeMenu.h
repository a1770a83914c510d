#pragma once
// The upgrade panel the HUD opens: a player tab (speed, capacity, price) and
// a staff tab (staff speed, staff capacity, hire) of the current store. Each
// row offers a step for a rewarded ad (button 0) and a paid step (buttons 1
// and 2); UpgradeManager carries every step out. Refreshed each frame; closes
// in the first frame the player moves.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/UI.h"
#include "platform/PanelStack.h"
#include "ui/CoinText.h"
#include "ui/UpgradeRows.h"

class UpgradeManager;

class UpgradeMenu : public platform::PanelBase<UpgradeMenu> {
  public:
    static constexpr float kMoveToClose = 0.2f;
    static constexpr float kWarnTime = 4.f;
    using Buttons = std::array<engine::Ref<engine::Button>, 3>;

    // ---- editor ----
    std::array<engine::Ref<engine::Button>, 2> playerMenu,
        staffMenu;  // [0] chosen look, [1] chooser
    engine::Ref<engine::GameObject> upgradePlayerPanel, upgradeStaffPanel;
    engine::Ref<engine::GameObject> pStatPanel, sStatPanel;
    engine::Ref<engine::Text> moneyTxt;
    Buttons speed, pizza, price, staffSpeed, staffPizza, hire;
    engine::Ref<engine::Text> speedText, pizzaText, priceText, staffSpeedText, staffPizzaText,
        hireText;
    std::array<engine::Ref<engine::GameObject>, 6> max;
    engine::Ref<engine::Text> pSpeedStat, pCapaStat, pPriceStat, sSpeedStat, sCapaStat, sNumStat;
    engine::Ref<engine::GameObject> warnText;
    std::function<void()> warnAction;

    engine::Ref<UpgradeManager> _manager;

    void UpgradePlayerSpeed(bool ads) { StepRow(ui::UpgradeRow::PlayerSpeed, ads); }
    void UpgradePlayerPizza(bool ads) { StepRow(ui::UpgradeRow::PlayerPizza, ads); }
    void UpgradePrice(bool ads) { StepRow(ui::UpgradeRow::Price, ads); }
    void UpgradeStaffSpeed(bool ads) { StepRow(ui::UpgradeRow::StaffSpeed, ads); }
    void UpgradeStaffPizza(bool ads) { StepRow(ui::UpgradeRow::StaffPizza, ads); }
    void HireStaff(bool ads);
    void UpdateUI();
    void Warn();
    void OnClosed();

    void OnCreated() override;
    void OnPanelShown() override;
    void OnPanelHidden() override;
    void Start() override;
    void Update() override;

  private:
    struct Row {
        ui::UpgradeRow row;
        const char* placement;
        Buttons UpgradeMenu::*buttons;
        engine::Ref<engine::Text> UpgradeMenu::*text;
        int marker;
    };
    static const std::array<Row, 6> kRows;  // in the order the panel starts them

    ui::RowWidgets Widgets(const Row& r) const;
    const Row& RowOf(ui::UpgradeRow row) const;
    void StepRow(ui::UpgradeRow row, bool ads);
    void Refresh(const Row& r);
    void Layout(bool player);
    engine::Routine ShowWarn();

    ui::ValueText<float> money_;
    std::array<ui::ValueText<int>, 6> stats_;
};
