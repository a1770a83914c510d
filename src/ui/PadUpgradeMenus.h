#pragma once
// The small panels an upgrade room opens: the player room's (speed,
// capacity, food production) and the staff room's (hire, staff capacity and
// speed of the room's store). Button 0 steps at once, free; button 1 pays.
// Prices are shown at ten times the charge, as the tables of these panels
// have always been read. No per-frame refresh beyond closing when the player
// moves.
#include <array>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/UI.h"
#include "platform/PanelStack.h"
#include "ui/UpgradeRows.h"

class UpgradeManager;

namespace ui {

// The shared body of both pad panels: three rows of two buttons.
class PadUpgradePanel {
  public:
    static constexpr int kShownPriceFactor = 10;
    static constexpr float kMoveToClose = 0.2f;
    using Buttons = std::array<engine::Ref<engine::Button>, 2>;

  protected:
    struct Row {
        UpgradeRow row;
        Buttons* buttons;
        engine::Ref<engine::Text>* text;
        int marker;
    };
    // Wires each row's buttons to `step`.
    template <class P, class Step>
    static void Wire(P& panel, const std::array<Row, 3>& rows, Step step) {
        engine::Ref<P> self(&panel);
        for (const Row& r : rows) {
            const UpgradeRow row = r.row;
            for (int i = 0; i < 2; ++i)
                if ((*r.buttons)[static_cast<std::size_t>(i)])
                    (*r.buttons)[static_cast<std::size_t>(i)]->onClick.AddListener(
                        [self, row, step, i] {
                            if (self) (self.get()->*step)(row, i == 0);
                        });
        }
    }
    static void ShowRows(UpgradeManager& m, const std::array<Row, 3>& rows,
                         const std::array<engine::Ref<engine::GameObject>, 3>& max, int store);
    static void ShowOne(UpgradeManager& m, const Row& r,
                        const std::array<engine::Ref<engine::GameObject>, 3>& max, int store);
    static bool PlayerMoves();
};

}  // namespace ui

class UpgradePlayerMenu : public platform::PanelBase<UpgradePlayerMenu>,
                          public ui::PadUpgradePanel {
  public:
    int level = 0;  // written by the room; not read
    Buttons speed, pizza, collectSpeed;
    engine::Ref<engine::Text> speedText, pizzaText, collectSpeedText;
    std::array<engine::Ref<engine::GameObject>, 3> max;
    engine::Ref<UpgradeManager> _manager;

    void UpgradePlayerSpeed(bool ads) { StepRow(ui::UpgradeRow::PlayerSpeed, ads); }
    void UpgradePlayerPizza(bool ads) { StepRow(ui::UpgradeRow::PlayerPizza, ads); }
    void UpgradePlayerCollectSpeed(bool ads) { StepRow(ui::UpgradeRow::Production, ads); }

    void OnCreated() override;
    void Start() override;
    void Update() override;

  private:
    std::array<Row, 3> Rows();
    void StepRow(ui::UpgradeRow row, bool ads);
};

class UpgradeStaffMenu : public platform::PanelBase<UpgradeStaffMenu>, public ui::PadUpgradePanel {
  public:
    int level = 0;  // the store the panel works on, written by the room
    Buttons hire, staffPizza, staffSpeed;
    engine::Ref<engine::Text> hireText, staffPizzaText, staffSpeedText;
    std::array<engine::Ref<engine::GameObject>, 3> max;
    engine::Ref<UpgradeManager> _manager;

    void UpgradeStaffSpeed(bool ads) { StepRow(ui::UpgradeRow::StaffSpeed, ads); }
    void UpgradeStaffPizza(bool ads) { StepRow(ui::UpgradeRow::StaffPizza, ads); }
    void HireStaff(bool ads) { StepRow(ui::UpgradeRow::Hire, ads); }

    void OnCreated() override;
    void Start() override;
    void Update() override;

  private:
    std::array<Row, 3> Rows();
    void StepRow(ui::UpgradeRow row, bool ads);
};
