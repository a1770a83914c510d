#pragma once
// The level trigger of a pizza-upgrade station: standing in it opens a small
// panel that buys machine levels; at the top level, closing the panel
// removes the trigger for good.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/UI.h"

namespace engine {
class Collider;
}
class PizzaChangeBuild;

class UpgradePizzaChange : public engine::Component {
  public:
    static constexpr float kFirstOpen = 0.5f;
    static constexpr float kReopen = 1.f;

    engine::Ref<PizzaChangeBuild> build;  // editor
    float t = kFirstOpen;
    bool isShow = false;
    engine::Ref<engine::GameObject> UIUpgrade;
    engine::Ref<engine::Text> level;
    engine::Ref<engine::Text> indexmoney;
    engine::Ref<engine::Button> upgradeButton;
    engine::Ref<engine::Button> Close;
    engine::Ref<engine::GameObject> maxUI;
    engine::Ref<engine::GameObject> UpgradeUI;

    void Start() override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    void ClickToBuy();
    void CloseUI();
    // The panel redrawn from the station's level and the coins.
    void Refresh();
};
