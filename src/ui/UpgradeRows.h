#pragma once
// The upgrade rows every upgrade panel shows: each row's level, whether it
// is at its MAX, the price of its next step and the step itself. The panels
// differ only in where a row stops (`maxAtLevel`: the upgrade panel lets a
// player row take the last paid step, the pad panels do not) and in how the
// price is shown.
#include <array>
#include <string>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/UI.h"

class UpgradeManager;

namespace ui {

enum class UpgradeRow { PlayerSpeed, PlayerPizza, Price, Production, StaffSpeed, StaffPizza, Hire };

// Whether the row is at MAX when its level equals the maximum (else only above it).
enum class MaxRule { AboveMax, AtMax };

struct RowState {
    bool atMax = true;
    int price = 0;  // the cost-table entry of the next step
};

// The row's state for `store`; a row whose table has no entry for the next
// step counts as MAX, so bad data never offers a step.
RowState StateOf(UpgradeManager& manager, UpgradeRow row, int store, MaxRule rule);

// One step of the row through the manager.
void Step(UpgradeManager& manager, UpgradeRow row, int store, bool ads);

// A row's widgets: its buttons (ad or free first, then coins), price text
// and MAX marker.
struct RowWidgets {
    std::array<engine::Ref<engine::Button>, 3> buttons;
    engine::Ref<engine::Text> priceText;
    engine::Ref<engine::GameObject> maxMarker;
};

// At MAX, buttons 0 and 1 hidden and the marker shown; otherwise the price
// text shows `shownPrice`. Coin buttons (1 and 2) follow the balance when
// `gateCoins`.
void ShowRow(const RowWidgets& w, const RowState& s, int shownPrice, bool gateCoins, float coins);

}  // namespace ui
