/*
 * Works out what an upgrade row shows and carries out its next step. StateOf reads the row's level
 * from the UpgradeManager, pairs it with the row's maximum and cost table, and Entry turns these
 * into a price or MAX. ShowRow puts that state on the widgets, and Step maps a row to its manager
 * call. Nothing is kept between calls, so a state read before a step is stale after it.
 */
#include "ui/UpgradeRows.h"

#include <string>
#include <vector>

#include "builder/UpgradeManager.h"
#include "ui/CoinText.h"

namespace ui {

namespace {

// The level is tested against the maximum and the index against the table separately. With max 5
// and level 5, AtMax stops the row, while AboveMax still offers costs[4] if the table has a fifth
// entry.
RowState Entry(int level, int max, const std::vector<int>& costs, int index, MaxRule rule) {
    RowState s;
    s.atMax = rule == MaxRule::AtMax ? level >= max : level > max;
    // Must come before the lookup below. A level of 0 gives index -1 and ends here too.
    if (index < 0 || index >= static_cast<int>(costs.size())) s.atMax = true;
    if (!s.atMax) s.price = costs[static_cast<std::size_t>(index)];
    return s;
}

}  // namespace

RowState StateOf(UpgradeManager& m, UpgradeRow row, int store, MaxRule rule) {
    const BaseUpgradeData& d = m.upgradeData.data;
    switch (row) {
        case UpgradeRow::PlayerSpeed: {
            const int l = UpgradeManager::level_speed_player();
            return Entry(l, d.maxLevelSpeed, d.coinUpSpeed, l - 1, rule);
        }
        case UpgradeRow::PlayerPizza: {
            const int l = UpgradeManager::level_pizza_player();
            return Entry(l, d.maxLevelPizza, d.coinUpPlayerPizza, l - 1, rule);
        }
        case UpgradeRow::Price: {
            const int l = UpgradeManager::level_price();
            return Entry(l, d.maxLevelPrice, d.coinUpPrice, l - 1, rule);
        }
        case UpgradeRow::Production: {
            const int l = UpgradeManager::level_pizza_spawn();
            return Entry(l, d.maxLevel, d.coinUpPizza, l - 1, rule);
        }
        // The staff rows stop at their maximum on every panel.
        case UpgradeRow::StaffSpeed: {
            const int v = m.StaffSpeedLevel(store);
            return Entry(v, d.maxLevelSpeedStaff, d.coinUpSpeedStaff, v - 1, MaxRule::AtMax);
        }
        case UpgradeRow::StaffPizza: {
            const int v = m.StaffPizzaLevel(store);
            return Entry(v, d.maxlevelStaffPizza, d.coinUpStaffPizza, v - 1, MaxRule::AtMax);
        }
        case UpgradeRow::Hire: {
            // The count itself is the index: with nobody hired the first hire costs entry 0, which
            // the level rows reach at level 1 through `l - 1`.
            const int n = m.StaffHired(store);
            return Entry(n, d.maxStaff, d.coinUpToHire, n, MaxRule::AtMax);
        }
    }
    // Reached only by a value outside the enum; the default state is MAX.
    return {};
}

void Step(UpgradeManager& m, UpgradeRow row, int store, bool ads) {
    switch (row) {
        case UpgradeRow::PlayerSpeed:
            m.UpgradePlayerSpeed(ads);
            break;
        case UpgradeRow::PlayerPizza:
            m.UpgradePlayerPizza(ads);
            break;
        case UpgradeRow::Price:
            m.UpgradePrice(ads);
            break;
        case UpgradeRow::Production:
            m.UpgradeNormal(ads);
            break;
        case UpgradeRow::StaffSpeed:
            m.UpgradeStaffSpeed(store, ads);
            break;
        case UpgradeRow::StaffPizza:
            m.UpgradeStaffPizza(store, ads);
            break;
        case UpgradeRow::Hire:
            m.AddStaff(store, ads);
            break;
    }
}

void ShowRow(const RowWidgets& w, const RowState& s, int shownPrice, bool gateCoins, float coins) {
    if (s.atMax) {
        ShowObject(w.buttons[0], false);
        ShowObject(w.buttons[1], false);
        ShowObject(w.maxMarker, true);
        return;
    }
    if (w.priceText) {
        std::string price = std::to_string(shownPrice);
        if (w.priceText->text() != price) w.priceText->text(std::move(price));
    }
    if (!gateCoins) return;
    // Compares with the table price, not `shownPrice`, so the number on display has no say in
    // which buttons work.
    const bool affordable = coins >= static_cast<float>(s.price);
    // Starts at 1 because button 0, the ad or free step, does not depend on coins.
    for (std::size_t i = 1; i < w.buttons.size(); ++i)
        if (w.buttons[i]) w.buttons[i]->interactable(affordable);
}

}  // namespace ui
