#pragma once
// The store map: shows the stores, buys the next one for its fixed coin price
// and switches between the stores bought. Entry i of the arrays belongs to
// store i (LoadMap, wellDone, cur) or to the purchase of store i + 1
// (moneyUnlock, unlockNewLevel, textMoneyUnlock, buyable). Close it (rather
// than Hide) so that each opening is a fresh instance that sets itself up
// from the stored progress at its first frame.
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/UI.h"
#include "platform/PanelStack.h"

class GameManager;
class LevelManager;

class NextLevelUI : public platform::PanelBase<NextLevelUI> {
  public:
    static constexpr int kOpenSound = 8;
    static constexpr int kClickSound = 7;

    // ---- editor ----
    std::vector<float> moneyUnlock;
    std::vector<engine::Ref<engine::Button>> unlockNewLevel;
    std::vector<engine::Ref<engine::Text>> textMoneyUnlock;
    std::vector<engine::Ref<engine::Button>> LoadMap;
    std::vector<engine::Ref<engine::Image>> wellDone;
    std::vector<engine::Ref<engine::GameObject>> buyable;
    std::vector<engine::Ref<engine::Text>> cur;

    // ---- set when the map starts ----
    engine::Ref<LevelManager> levelManager;
    engine::Ref<GameManager> _manager;

    void Start() override;
    void Update() override;

    // Buttons and marks as "level_unlock_done" says.
    void CheckLevelUnlock();
    // Wires `button` to the purchase of store level + 1; not interactable
    // while the balance is short of its price.
    void BuyNewLevel(int level, engine::Button* button);
    // The click sound, for the panel's own controls.
    void OnClosed();

    // A price in thousands: 50000 -> "50K", 2500 -> "2.5K".
    static std::string PriceText(float price);

  private:
    void Purchase(int level);
    void SwitchTo(int store);
    void PlaySound(int sfx) const;
    // "level_unlock_done" within the stores this map shows.
    int StoresBought() const;
};
