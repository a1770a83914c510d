/*
 * Draws and steps the upgrade rows of two panels through a shared base that works on row
 * descriptions instead of on either panel's members. Each panel's Rows() ties an UpgradeRow to its
 * buttons, price text and index into max. OnCreated wires the clicks to StepRow, Start draws all
 * three rows, and StepRow redraws the one it changed.
 */
#include "ui/PadUpgradeMenus.h"

#include "builder/UpgradeManager.h"
#include "restaurant/characters/Player.h"
#include "restaurant/flow/GameManager.h"

namespace ui {

// Copies one row's state onto its widgets, so it has to run again after a step. A price of 50 in
// the state appears as 500; the state itself is not changed.
void PadUpgradePanel::ShowOne(UpgradeManager& m, const Row& r,
                              const std::array<engine::Ref<engine::GameObject>, 3>& max,
                              int store) {
    const RowState s = StateOf(m, r.row, store, MaxRule::AtMax);
    RowWidgets w;
    w.buttons[0] = (*r.buttons)[0];
    w.buttons[1] = (*r.buttons)[1];
    w.priceText = *r.text;
    w.maxMarker = max[static_cast<std::size_t>(r.marker)];
    // The coin buttons stay pressable: a paid step the balance does not
    // cover simply does nothing.
    ShowRow(w, s, kShownPriceFactor * s.price, false, 0.f);
}

void PadUpgradePanel::ShowRows(UpgradeManager& m, const std::array<Row, 3>& rows,
                               const std::array<engine::Ref<engine::GameObject>, 3>& max,
                               int store) {
    for (const Row& r : rows) ShowOne(m, r, max, store);
}

// False without a game manager or a player, so the panel then stays open, as it does at a speed
// equal to kMoveToClose.
bool PadUpgradePanel::PlayerMoves() {
    GameManager* gm = GameManager::Instance();
    return gm && gm->player && gm->player->animSpd > kMoveToClose;
}

}  // namespace ui

using ui::UpgradeRow;

// ---- the player room's panel ----

std::array<ui::PadUpgradePanel::Row, 3> UpgradePlayerMenu::Rows() {
    // The pointers lead into this panel's own members, so a row must not outlive it. The last
    // number picks the entry of max and does not follow the row order: the first row uses max[1].
    return {{{UpgradeRow::PlayerPizza, &pizza, &pizzaText, 1},
             {UpgradeRow::PlayerSpeed, &speed, &speedText, 0},
             {UpgradeRow::Production, &collectSpeed, &collectSpeedText, 2}}};
}

void UpgradePlayerMenu::OnCreated() {
    PanelBase::OnCreated();
    // Wired once per instance (the stack repeats OnPanelShown on every return).
    Wire(*this, Rows(), &UpgradePlayerMenu::StepRow);
}

void UpgradePlayerMenu::Start() {
    _manager = UpgradeManager::Instance();
    // Store 0 is passed whatever level holds, here and in StepRow.
    if (_manager) ShowRows(*_manager, Rows(), max, 0);
}

void UpgradePlayerMenu::Update() {
    if (PlayerMoves()) Close();
}

void UpgradePlayerMenu::StepRow(UpgradeRow row, bool ads) {
    // Start may have found no manager, so a click looks for it again before giving up.
    if (!_manager) _manager = UpgradeManager::Instance();
    if (!_manager) return;
    ui::Step(*_manager, row, 0, ads);
    for (const Row& r : Rows())
        if (r.row == row) ShowOne(*_manager, r, max, 0);
}

// ---- the staff room's panel ----

std::array<ui::PadUpgradePanel::Row, 3> UpgradeStaffMenu::Rows() {
    return {{{UpgradeRow::Hire, &hire, &hireText, 0},
             {UpgradeRow::StaffPizza, &staffPizza, &staffPizzaText, 1},
             {UpgradeRow::StaffSpeed, &staffSpeed, &staffSpeedText, 2}}};
}

void UpgradeStaffMenu::OnCreated() {
    PanelBase::OnCreated();
    // The listeners keep a Ref to the panel and the row id, not the pointers from Rows(), so the
    // temporary array may go.
    Wire(*this, Rows(), &UpgradeStaffMenu::StepRow);
}

void UpgradeStaffMenu::Start() {
    _manager = UpgradeManager::Instance();
    // The room has to have written level by now: the rows are drawn for that store and change
    // afterwards only through StepRow.
    if (_manager) ShowRows(*_manager, Rows(), max, level);
}

void UpgradeStaffMenu::Update() {
    if (PlayerMoves()) Close();
}

void UpgradeStaffMenu::StepRow(UpgradeRow row, bool ads) {
    if (!_manager) _manager = UpgradeManager::Instance();
    if (!_manager) return;
    // The free hire skips the hire gate, as the room's panel always has.
    ui::Step(*_manager, row, level, ads);
    for (const Row& r : Rows())
        if (r.row == row) ShowOne(*_manager, r, max, level);
}
