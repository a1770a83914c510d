/*
 * Formats an amount and writes it to the label, if one is set.
 */
#include "restaurant/items/UICollectCoin.h"

#include "engine/Text.h"

std::string UICollectCoin::AmountText(float money) {
    return engine::FormatFloat(money) + "$";
}

void UICollectCoin::SetText(float money) {
    if (text) text->text(AmountText(money));
}
