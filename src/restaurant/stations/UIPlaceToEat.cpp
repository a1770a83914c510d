/*
 * Draws a table's order bubble from what is ordered minus what already lies in the table's stock,
 * so it has to be redrawn after either changes. The background shows while at least one icon does.
 */
#include "restaurant/stations/UIPlaceToEat.h"

#include <string>

#include "restaurant/stations/CoinBuild.h"

namespace {

// Shows `icon` with `count` when it is positive; true when shown.
bool ShowCount(const engine::Ref<engine::GameObject>& icon, const engine::Ref<engine::Text>& text,
               int count) {
    const bool open = count > 0;
    if (icon) icon->SetActive(open);
    if (open && text) text->text(std::to_string(count));
    return open;
}

}  // namespace

void UIPlaceToEat::Start() {
    Table();
}

CoinBuild* UIPlaceToEat::Table() {
    // The table may redraw the bubble before its first frame.
    if (!build) build = GetComponentInParent<CoinBuild>();
    return build.get();
}

void UIPlaceToEat::UpdateUI() {
    CoinBuild* table = Table();
    if (!table) return;
    bool any = ShowCount(waterUI, textWater, table->orderWater - table->stock.Count(ItemKind::Can));
    // Must keep the slot order of listOrder and foodUI: 0 is pizza, 1 is sandwich.
    const int stocked[] = {table->stock.Count(ItemKind::Pizza),
                           table->stock.Count(ItemKind::Sandwich)};
    for (std::size_t i = 0; i < 2; ++i) {
        if (i >= foodUI.size()) break;
        const bool ordered = static_cast<int>(i) <= table->level && i < table->listOrder.size();
        // Five ordered with two in stock shows 3; more stock than orders gives a negative number,
        // which hides the icon.
        const int open = ordered ? table->listOrder[i] - stocked[i] : 0;
        // |= does not short-circuit, so ShowCount() still runs when `any` is already true; with ||
        // the later icons would keep their old state.
        any |= ShowCount(foodUI[i], i < textFood.size() ? textFood[i] : engine::Ref<engine::Text>{},
                         open);
    }
    if (bg) bg->SetActive(any);
}

void UIPlaceToEat::ResetUI() {
    if (bg) bg->SetActive(false);
    for (auto& icon : foodUI)
        if (icon) icon->SetActive(false);
    if (waterUI) waterUI->SetActive(false);
}
