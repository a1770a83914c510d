#pragma once
// The HUD: coin balance, served-customers counter, the upgrade notification
// dot, the buttons to the settings, the store map and the upgrade panel, and
// the two rewarded boosts (double coins, extra speed) on game time. The fight
// and the delivery run hide `gameObjects` through DisableButton.
//
// The balance and the counter are rewritten only when their values change,
// so a steady frame allocates nothing.
#include <string>
#include <utility>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/UI.h"
#include "platform/PanelStack.h"
#include "ui/CoinText.h"

class GameManager;
class LevelManager;
class UpgradeManager;

class MainMenu : public platform::PanelBase<MainMenu> {
  public:
    static constexpr const char* kX2Placement = "x2_coins";
    static constexpr const char* kSpeedPlacement = "bonus_speed";
    static constexpr const char* kSpeedAnalyticsPlacement = "speed_up";

    // ---- editor ----
    std::vector<engine::Ref<engine::GameObject>> gameObjects;
    float delayX2 = 30.f;
    float delayBonusSpeed = 30.f;
    engine::Ref<engine::Text> text;
    std::vector<engine::Ref<engine::Text>> textCheck;
    engine::Ref<engine::Button> settings, upgrade, nextLv, x2Coin, bonusSpeed;
    engine::Ref<engine::Image> noti;  // shown through its object
    engine::Ref<engine::Text> x2Coint_text, bonusSpeed_text;

    // ---- set when the HUD starts ----
    engine::Ref<LevelManager> levelManager;
    engine::Ref<GameManager> _gManager;
    engine::Ref<UpgradeManager> _manager;

    MainMenu() { destroyOnClose = false; }

    void DisableButton(bool check);
    void X2Coin();
    void BonusSpeed();
    void UpdateUI();

    // The store-map and settings buttons land here; the store map and the
    // settings panel are wired into these once they exist.
    static void OpenStoreMap();
    static void OpenSettings();

    void Start() override;
    void Update() override;

  private:
    void RunBoost(const engine::Ref<engine::Button>& button, const engine::Ref<engine::Text>& label,
                  float duration, bool speed);
    void ApplyButtonRule();

    ui::ValueText<float> coins_;
    ui::ValueText<std::pair<int, int>> served_;
};

// The coins earned in the store against the coins needed; hides itself once
// the target is reached.
class UILevelCheck : public engine::Component {
  public:
    std::vector<engine::Ref<engine::Text>> text;
    engine::Ref<LevelManager> levelManager;

    void Start() override;
    void Update() override;

  private:
    void Write();
    ui::ValueText<std::pair<int, int>> shown_;
};
