#pragma once
// The order bubble above a table: background, one icon and count per food
// type, and the drinks icon and count.
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/UI.h"

class UIPlaceToEat : public engine::Component {
  public:
    engine::Ref<engine::GameObject> bg;
    std::vector<engine::Ref<engine::Text>> textFood;
    std::vector<engine::Ref<engine::GameObject>> foodUI;
    engine::Ref<engine::GameObject> waterUI;
    engine::Ref<engine::Text> textWater;

    // Hides the background, every food icon and the drinks icon.
    void ResetUI();
};
