#pragma once
// A rising money pop-up: the amount followed by "$".
#include <string>

#include "engine/Object.h"
#include "engine/UI.h"
#include "restaurant/items/MaxUI.h"

class UICollectCoin : public MaxUI {
  public:
    engine::Ref<engine::Text> text;

    // "12$", "7.5$".
    void SetText(float money);
    static std::string AmountText(float money);
};
