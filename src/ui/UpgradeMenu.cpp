/*
 * Shows six upgrade rows on a player tab and a staff tab and lets each be stepped by a rewarded ad
 * or by coins. The rows are described once in kRows, which Start walks for wiring and UpdateUI for
 * drawing. UpdateUI repeats every frame, so changes of coins or levels made elsewhere appear by
 * themselves; Refresh only saves the wait for the next frame. Hiring takes its own path through
 * HireStaff, since it has to pass a check before an ad or a payment.
 */
#include "ui/UpgradeMenu.h"

#include <string>

#include "builder/UpgradeManager.h"
#include "restaurant/characters/Player.h"
#include "restaurant/flow/GameManager.h"
#include "restaurant/flow/LevelManager.h"
#include "restaurant/items/Feedback.h"
#include "services/AdsManager.h"

namespace {

constexpr int kClickSound = 7;
constexpr int kOpenSound = 8;

std::string Whole(int v) {
    return std::to_string(v);
}

}  // namespace

using ui::UpgradeRow;

// Holds member pointers instead of addresses, so one constant table serves every instance. The
// last number is the index into max; the six rows use 0 to 5 once each, in an order of their own.
const std::array<UpgradeMenu::Row, 6> UpgradeMenu::kRows{{
    {UpgradeRow::PlayerPizza, "upgrade_pizza_player", &UpgradeMenu::pizza, &UpgradeMenu::pizzaText,
     1},
    {UpgradeRow::PlayerSpeed, "upgrade_pizza_player", &UpgradeMenu::speed, &UpgradeMenu::speedText,
     0},
    {UpgradeRow::Price, "upgrade_price", &UpgradeMenu::price, &UpgradeMenu::priceText, 2},
    {UpgradeRow::Hire, "hire_staff", &UpgradeMenu::hire, &UpgradeMenu::hireText, 5},
    {UpgradeRow::StaffPizza, "staff_pizza", &UpgradeMenu::staffPizza, &UpgradeMenu::staffPizzaText,
     4},
    {UpgradeRow::StaffSpeed, "staff_speed", &UpgradeMenu::staffSpeed, &UpgradeMenu::staffSpeedText,
     3},
}};

ui::RowWidgets UpgradeMenu::Widgets(const Row& r) const {
    return {this->*r.buttons, this->*r.text, max[static_cast<std::size_t>(r.marker)]};
}

// A row that is not in the table, such as Production, yields the first entry, PlayerPizza, instead
// of failing.
const UpgradeMenu::Row& UpgradeMenu::RowOf(UpgradeRow row) const {
    for (const Row& r : kRows)
        if (r.row == row) return r;
    return kRows[0];
}

void UpgradeMenu::OnCreated() {
    PanelBase::OnCreated();
    // The tabs are wired once per instance: the stack calls OnPanelShown
    // again each time the panel comes back on top.
    engine::Ref<UpgradeMenu> self(this);
    if (playerMenu[1])
        playerMenu[1]->onClick.AddListener([self] {
            Feedback::Sound(kClickSound);
            // The upgrade tutorial is told of the tab here once it exists.
            if (self) self->Layout(true);
        });
    if (staffMenu[1])
        staffMenu[1]->onClick.AddListener([self] {
            Feedback::Sound(kClickSound);
            if (self) self->Layout(false);
        });
}

void UpgradeMenu::OnPanelShown() {
    Feedback::Sound(kOpenSound);
    // The upgrade tutorial is told that the panel is open here once it exists.
}

void UpgradeMenu::OnPanelHidden() {
    // ... and that it closed.
}

void UpgradeMenu::OnClosed() {
    Feedback::Sound(kClickSound);
}

// In each pair entry 1 is the button to press and entry 0 takes its place while the tab is
// selected. Layout(true) shows playerMenu[0] and staffMenu[1], so only the other tab can be
// pressed.
void UpgradeMenu::Layout(bool player) {
    ui::ShowObject(playerMenu[0], player);
    ui::ShowObject(playerMenu[1], !player);
    ui::ShowObject(staffMenu[1], player);
    ui::ShowObject(staffMenu[0], !player);
    ui::ShowObject(upgradePlayerPanel, player);
    ui::ShowObject(pStatPanel, player);
    ui::ShowObject(upgradeStaffPanel, !player);
    ui::ShowObject(sStatPanel, !player);
}

void UpgradeMenu::Start() {
    _manager = UpgradeManager::Instance();
    UpdateUI();
    // The panel opens on the staff tab.
    Layout(false);
    engine::Ref<UpgradeMenu> self(this);
    // An action set before Start is kept: it runs first, then the menu's own warning.
    auto previous = std::move(warnAction);
    warnAction = [self, previous] {
        if (previous) previous();
        if (self) self->Warn();
    };
    if (!_manager) return;
    const int store = GameManager::currentLevel();
    for (const Row& r : kRows) {
        const ui::RowState s = ui::StateOf(*_manager, r.row, store, ui::MaxRule::AboveMax);
        ui::ShowRow(Widgets(r), s, s.price, true, Player::coinValue());
        // A row that is at its maximum on opening has nothing left to step and gets no listeners.
        if (s.atMax) continue;
        const Buttons& b = this->*r.buttons;
        const UpgradeRow row = r.row;
        const char* placement = r.placement;
        if (b[0])
            b[0]->onClick.AddListener([self, row, placement] {
                Feedback::Sound(kClickSound);
                if (!self) return;
                // HireStaff asks for its ad itself, once CheckStatusStaff has agreed.
                if (row == UpgradeRow::Hire) {
                    self->HireStaff(true);
                    return;
                }
                AdsManager* ads = AdsManager::Ins.get();
                if (!ads) return;
                // The step runs in the reward callback, which tests self again because the menu
                // can close while the ad plays.
                ads->ShowRewardedAd(
                    placement,
                    [self, row] {
                        if (self) self->StepRow(row, true);
                    },
                    nullptr);
            });
        // The buttons after the first pay in coins: their false travels as the ads flag down to
        // ui::Step or AddStaff.
        for (std::size_t i = 1; i < b.size(); ++i)
            if (b[i])
                b[i]->onClick.AddListener([self, row] {
                    Feedback::Sound(kClickSound);
                    if (!self) return;
                    if (row == UpgradeRow::Hire)
                        self->HireStaff(false);
                    else
                        self->StepRow(row, false);
                });
    }
}

void UpgradeMenu::Update() {
    UpdateUI();
    GameManager* gm = GameManager::Instance();
    if (gm && gm->player && gm->player->animSpd > kMoveToClose) Close();
}

void UpgradeMenu::StepRow(UpgradeRow row, bool ads) {
    if (!_manager) _manager = UpgradeManager::Instance();
    if (!_manager) return;
    // The store is read at each step instead of being captured when the buttons were wired.
    ui::Step(*_manager, row, GameManager::currentLevel(), ads);
    Refresh(RowOf(row));
}

void UpgradeMenu::Refresh(const Row& r) {
    if (!_manager) return;
    const ui::RowState s =
        ui::StateOf(*_manager, r.row, GameManager::currentLevel(), ui::MaxRule::AboveMax);
    // The coins are read again because the step may have spent some.
    ui::ShowRow(Widgets(r), s, s.price, true, Player::coinValue());
}

void UpgradeMenu::HireStaff(bool ads) {
    if (!_manager) _manager = UpgradeManager::Instance();
    if (!_manager) return;
    const int store = GameManager::currentLevel();
    // The check stands before both ways of hiring, so no ad is started for a hire that is refused.
    if (!_manager->CheckStatusStaff(store, warnAction)) return;
    if (ads) {
        // The pointer hides the bool of the same name inside this block. The reward callback
        // captures nothing and takes the manager and the store anew, so the hire does not depend
        // on this menu still being there.
        if (AdsManager* ads = AdsManager::Ins.get())
            ads->ShowRewardedAd(
                "hire_staff",
                [] {
                    if (UpgradeManager* m = UpgradeManager::Instance())
                        m->AddStaff(GameManager::currentLevel(), true);
                },
                nullptr);
    } else {
        _manager->AddStaff(store, false);
    }
    // On the ad path this may draw the row before the reward has come; UpdateUI catches up in a
    // later frame.
    Refresh(RowOf(UpgradeRow::Hire));
}

void UpgradeMenu::UpdateUI() {
    const float coins = Player::coinValue();
    // Comes ahead of the manager check, so the coin total is shown even without a manager.
    money_.Set(moneyTxt, coins, ui::PanelCoins);
    if (!_manager) return;
    const int store = GameManager::currentLevel();
    for (const Row& r : kRows) {
        const ui::RowState s = ui::StateOf(*_manager, r.row, store, ui::MaxRule::AboveMax);
        ui::ShowRow(Widgets(r), s, s.price, true, coins);
    }
    // Staff hired through ads are counted on the LevelManager, apart from StaffHired; without a
    // game manager or a level they count as 0.
    int adHired = 0;
    if (GameManager* gm = GameManager::Instance())
        if (LevelManager* lm = gm->LevelAt(store)) adHired = lm->numberStaffAds;
    // Levels are shown as steps taken: level 1 reads 0 and level 4 reads 3. The staff count has
    // nothing subtracted: 2 hired and 1 from an ad read 3.
    const std::array<std::pair<const engine::Ref<engine::Text>*, int>, 6> stats{{
        {&pSpeedStat, UpgradeManager::level_speed_player() - 1},
        {&pCapaStat, UpgradeManager::level_pizza_player() - 1},
        {&pPriceStat, UpgradeManager::level_price() - 1},
        {&sSpeedStat, _manager->StaffSpeedLevel(store) - 1},
        {&sCapaStat, _manager->StaffPizzaLevel(store) - 1},
        {&sNumStat, _manager->StaffHired(store) + adHired},
    }};
    // Entries are matched to stats_ by position, so a stat added to the list needs a slot of its
    // own there.
    for (std::size_t i = 0; i < stats.size(); ++i)
        stats_[i].Set(*stats[i].first, stats[i].second, Whole);
}

void UpgradeMenu::Warn() {
    StartRoutine(ShowWarn());
}

// Suspends for kWarnTime between the two calls, so the panel keeps updating while the text is
// shown.
engine::Routine UpgradeMenu::ShowWarn() {
    ui::ShowObject(warnText, true);
    co_await engine::WaitForSeconds{kWarnTime};
    ui::ShowObject(warnText, false);
}
