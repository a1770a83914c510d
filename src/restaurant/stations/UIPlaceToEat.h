#pragma once
// The order bubble above a table: how many items of each kind are still to
// be brought, and the cans. Shown while at least one count is open.
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/UI.h"

class CoinBuild;

class UIPlaceToEat : public engine::Component {
  public:
    engine::Ref<engine::GameObject> bg;
    engine::Ref<CoinBuild> build;  // the table above it
    std::vector<engine::Ref<engine::Text>> textFood;
    std::vector<engine::Ref<engine::GameObject>> foodUI;
    engine::Ref<engine::GameObject> waterUI;
    engine::Ref<engine::Text> textWater;

    void Start() override;
    // Redraws the counts from the table's orders and stock.
    void UpdateUI();
    // Hides the background, every food icon and the drinks icon.
    void ResetUI();

  private:
    CoinBuild* Table();
};
