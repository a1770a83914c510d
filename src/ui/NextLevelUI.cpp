/*
 * Turns the stored count of bought stores into the state of the map's buttons and marks, and turns
 * clicks back into purchases or store changes. Start draws that state and wires both sets of
 * buttons, each listener holding its own index. Purchase takes the money, stores the higher count
 * and lets CheckLevelUnlock redraw from storage, so the panel keeps no count of its own. SwitchTo
 * loads a store and closes the panel.
 */
#include "ui/NextLevelUI.h"

#include <algorithm>

#include "data/Storage.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "framework/AudioCollection.h"
#include "framework/AudioManager.h"
#include "restaurant/characters/Player.h"
#include "restaurant/characters/Wallet.h"
#include "restaurant/flow/GameManager.h"
#include "restaurant/flow/LevelManager.h"
#include "services/AdsManager.h"
#include "services/AnalyticsManager.h"
#include "ui/LoadingUI.h"

namespace {

// Gives null for an index outside the list as well as for an empty entry, so editor arrays of
// unequal length need no checks at the call; the setters below skip a null.
template <class T>
T* At(const std::vector<engine::Ref<T>>& list, int i) {
    return i >= 0 && i < static_cast<int>(list.size()) ? list[i].get() : nullptr;
}

template <class T>
void SetShown(T* widget, bool shown) {
    if (widget) widget->gameObject().SetActive(shown);
}

void SetShown(engine::GameObject* go, bool shown) {
    if (go) go->SetActive(shown);
}

void SetInteractable(engine::Button* button, bool on) {
    if (button) button->interactable(on);
}

}  // namespace

std::string NextLevelUI::PriceText(float price) {
    return engine::FormatFloat(price / 1000.f) + "K";
}

// Clamps the stored count to the last index of LoadMap: with 4 buttons a stored 7 gives 3, and an
// empty LoadMap gives 0.
int NextLevelUI::StoresBought() const {
    const int last = std::max(0, static_cast<int>(LoadMap.size()) - 1);
    return std::clamp(Storage::LevelUnlockDone(), 0, last);
}

void NextLevelUI::PlaySound(int sfx) const {
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlaySFX(AudioCollection::Instance().GetSFXClip(sfx), 1, false, 1.f);
}

void NextLevelUI::Start() {
    _manager = GameManager::Instance();
    if (_manager && _manager->player) levelManager = _manager->player->levelManager;
    if (!_manager) engine::Log::Error("NextLevelUI: there is no game controller");

    CheckLevelUnlock();
    for (int i = 0; i < static_cast<int>(unlockNewLevel.size()); ++i)
        BuyNewLevel(i, unlockNewLevel[i].get());
    PlaySound(kOpenSound);
    for (int s = 0; s < static_cast<int>(LoadMap.size()); ++s)
        if (engine::Button* button = LoadMap[s].get())
            button->onClick.AddListener([this, s] { SwitchTo(s); });
}

void NextLevelUI::Update() {
    // Checked every frame, since a thief can appear while the map is open.
    if (LevelManager::haveThief())
        for (auto& button : LoadMap) SetInteractable(button.get(), false);
    const int current = GameManager::currentLevel();
    for (int s = 0; s < static_cast<int>(cur.size()); ++s) SetShown(cur[s].get(), s == current);
}

void NextLevelUI::CheckLevelUnlock() {
    const int bought = StoresBought();
    for (auto& button : LoadMap) SetInteractable(button.get(), false);
    if (bought > 0) {
        // Store 0 needs no purchase, so the loop includes the count itself: with 2 bought, stores
        // 0, 1 and 2 open and buyable 0 and 1 disappear.
        for (int i = 0; i <= bought; ++i) {
            SetInteractable(At(LoadMap, i), true);
            SetShown(At(wellDone, i), true);
            if (i > 0) SetShown(At(buyable, i - 1), false);
        }
        // Has to follow the loop, which has just enabled this button too: the store being played
        // is not a destination.
        SetInteractable(At(LoadMap, GameManager::currentLevel()), false);
    }
    for (auto& button : unlockNewLevel) SetShown(button.get(), false);
    // The count is also the index of the next purchase: with 1 bought, entry 1 sells store 2.
    if (bought < static_cast<int>(unlockNewLevel.size())) {
        SetShown(At(unlockNewLevel, bought), true);
        engine::Text* label = At(textMoneyUnlock, bought);
        if (label && bought < static_cast<int>(moneyUnlock.size()))
            label->text(PriceText(moneyUnlock[bought]));
    }
}

void NextLevelUI::BuyNewLevel(int level, engine::Button* button) {
    if (!button) return;
    button->onClick.AddListener([this, level] { Purchase(level); });
    // The balance is compared once, when the button is wired; at the click TrySpend has the final
    // word.
    if (level >= static_cast<int>(moneyUnlock.size()) || Wallet::Balance() < moneyUnlock[level])
        button->interactable(false);
}

void NextLevelUI::Purchase(int level) {
    if (level < 0 || level >= static_cast<int>(moneyUnlock.size())) return;
    // Only the next store can be bought, and only once.
    const int bought = StoresBought();
    // With 4 stores and 1 bought only level 1 passes; with 3 bought nothing does, as 3 + 1 reaches
    // the size.
    if (level != bought || bought + 1 >= static_cast<int>(LoadMap.size())) return;
    // A payment that was not stored did not happen: the store stays for sale.
    if (!Wallet::TrySpend(moneyUnlock[level])) return;
    // Stored before CheckLevelUnlock runs, because that reads the count back from Storage.
    Storage::LevelUnlockDone(bought + 1);
    AnalyticsManager::buy_new_level("buy_new_level", bought + 1);
    CheckLevelUnlock();
}

void NextLevelUI::SwitchTo(int store) {
    // The buttons say so already; a thief that arrived this frame is caught here.
    if (LevelManager::haveThief()) return;
    GameManager* gm = _manager ? _manager.get() : GameManager::Instance();
    if (!gm) return;
    gm->LoadLevelInGame(store);
    Close();
    LoadingUI::Show();
    if (AdsManager::Ins) AdsManager::Ins->ShowInterAds();
    // Read after LoadLevelInGame, so the event carries what currentLevel holds once the load was
    // asked for.
    AnalyticsManager::level_swap(GameManager::currentLevel());
}

void NextLevelUI::OnClosed() {
    PlaySound(kClickSound);
}
