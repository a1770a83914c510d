/*
 * Drives the HUD and its two timed boosts. Start looks up the managers and wires the buttons;
 * after that every Update refreshes the texts and the notification dot, then decides which buttons
 * show. A paid ad reaches RunBoost through X2Coin or BonusSpeed, which sets a flag on the player,
 * runs a countdown and fills the button, and clears the flag when the fill completes. UILevelCheck
 * is a separate component that shows store progress until its target is met.
 */
#include "ui/MainMenu.h"

#include <memory>

#include "builder/UpgradeManager.h"
#include "framework/CounterHelper.h"
#include "platform/UITweens.h"
#include "restaurant/characters/Player.h"
#include "restaurant/flow/GameManager.h"
#include "restaurant/flow/LevelManager.h"
#include "restaurant/items/Feedback.h"
#include "services/AdsManager.h"
#include "services/AnalyticsManager.h"
#include "ui/UpgradeMenu.h"

namespace {

constexpr int kClickSound = 7;

std::string Counter(const std::pair<int, int>& v) {
    return std::to_string(v.first) + "/" + std::to_string(v.second);
}

// Looked up on each use instead of being stored, so callbacks that run much later get the current
// player or null.
Player* ThePlayer() {
    GameManager* gm = GameManager::Instance();
    return gm ? gm->player.get() : nullptr;
}

}  // namespace

void MainMenu::OpenStoreMap() {
    // The store map opens here once it exists.
}

void MainMenu::OpenSettings() {
    // The settings panel opens here once it exists.
}

void MainMenu::Start() {
    _gManager = GameManager::Instance();
    _manager = UpgradeManager::Instance();
    if (noti && _manager) ui::ShowObject(noti, _manager->CheckUpgrade(GameManager::currentLevel()));

    if (settings) settings->onClick.AddListener([] { OpenSettings(); });
    if (nextLv) nextLv->onClick.AddListener([] { OpenStoreMap(); });
    if (upgrade) upgrade->onClick.AddListener([] { UpgradeMenu::Show(); });
    engine::Ref<MainMenu> self(this);
    if (x2Coin)
        x2Coin->onClick.AddListener([self] {
            Feedback::Sound(kClickSound);
            AdsManager* ads = AdsManager::Ins.get();
            if (!ads) return;
            ads->ShowRewardedAd(
                kX2Placement,
                [self] {
                    // If the menu is gone when the ad pays, the boost is skipped but the analytics
                    // event is still sent.
                    if (self) self->X2Coin();
                    AnalyticsManager::ads_reward_double_gold(kX2Placement);
                },
                nullptr);
        });
    if (bonusSpeed)
        bonusSpeed->onClick.AddListener([self] {
            Feedback::Sound(kClickSound);
            AdsManager* ads = AdsManager::Ins.get();
            if (!ads) return;
            ads->ShowRewardedAd(
                kSpeedPlacement,
                [self] {
                    if (self) self->BonusSpeed();
                    // Analytics gets a different placement name, "speed_up", from the
                    // "bonus_speed" used to request the ad.
                    AnalyticsManager::ads_reward_speed_up(kSpeedAnalyticsPlacement);
                },
                nullptr);
        });

    if (Player* p = ThePlayer()) levelManager = p->levelManager;
    if (levelManager && !textCheck.empty())
        served_.Set(textCheck[0], {levelManager->numberCusService, levelManager->cusToUnlock},
                    Counter);
}

void MainMenu::Update() {
    UpdateUI();
    ApplyButtonRule();
}

void MainMenu::UpdateUI() {
    coins_.Set(text, Player::coinValue(), ui::HudCoins);
    if (levelManager && !textCheck.empty())
        served_.Set(textCheck[0], {levelManager->numberCusService, levelManager->cusToUnlock},
                    Counter);
    if (noti && _manager) ui::ShowObject(noti, _manager->CheckUpgrade(GameManager::currentLevel()));
}

void MainMenu::ApplyButtonRule() {
    const int store = GameManager::currentLevel();
    LevelManager* current = _gManager ? _gManager->LevelAt(store) : nullptr;
    // Store 1 always shows the four buttons; another store needs at least one entry in
    // coinBuildsActive, and a store with no level manager hides them. As this runs every frame, it
    // overrides visibility set on these buttons elsewhere.
    const bool show = store == 1 || (current && !current->coinBuildsActive.empty());
    for (const auto* button : {&upgrade, &x2Coin, &bonusSpeed, &nextLv})
        ui::ShowObject(*button, show);
    // The button stays visible during a theft but cannot be pressed, so the store map is not
    // opened from it then.
    if (nextLv) nextLv->interactable(!LevelManager::haveThief());
}

void MainMenu::DisableButton(bool check) {
    // The argument is the active state itself: false hides the objects and true brings them back.
    for (const auto& go : gameObjects)
        if (go) go->SetActive(check);
}

void MainMenu::X2Coin() {
    RunBoost(x2Coin, x2Coint_text, delayX2, false);
}

void MainMenu::BonusSpeed() {
    RunBoost(bonusSpeed, bonusSpeed_text, delayBonusSpeed, true);
}

void MainMenu::RunBoost(const engine::Ref<engine::Button>& button,
                        const engine::Ref<engine::Text>& label, float duration, bool speed) {
    // The remaining time belongs to this run of the boost.
    auto remaining = std::make_shared<float>(duration);
    ui::ShowObject(label, true);
    if (CounterHelper* counter = CounterHelper::Instance()) {
        engine::Ref<engine::Text> shown(label);
        // Each tick takes 1 off the shared count, so a 30 second boost shows 29 after the first
        // tick. The shared pointer keeps the count alive after this method returns and common to
        // all copies of the callback.
        counter->CountTime(
            duration, 0.f,
            [remaining, shown] {
                *remaining -= 1.f;
                if (shown) shown->text(ui::PlainNumber(*remaining));
            },
            nullptr);
    }
    if (Player* p = ThePlayer()) {
        if (speed) {
            // The flag changes before the player's method is called, here and at the end of the
            // boost, so that the call sees the new state.
            p->bonusSpeed = true;
            p->BonusSpeed();
        } else {
            p->X2Coin = true;
        }
    }
    if (!button) return;
    // Locking the button until the end callback keeps a second press from starting an overlapping
    // run, whose flag the first run's end would clear too early.
    button->interactable(false);
    auto* fill = button->gameObject().GetComponent<engine::Image>();
    engine::Ref<engine::Button> pressed(button);
    engine::Ref<engine::Text> shown(label);
    // Shared by both ways of ending below. It undoes the flag, the label and the lock, and tests
    // each object because any of them may have gone during the boost.
    auto end = [pressed, shown, speed] {
        if (Player* p = ThePlayer()) {
            if (speed) {
                p->bonusSpeed = false;
                p->BonusSpeed();
            } else {
                p->X2Coin = false;
            }
        }
        ui::ShowObject(shown, false);
        if (pressed) pressed->interactable(true);
    };
    if (!fill) {
        // No fill to wait for: the boost still ends after its duration.
        if (CounterHelper* counter = CounterHelper::Instance())
            counter->QueueAction(duration, end, 1);
        return;
    }
    // The fill restarts from empty, and its completion is what ends the boost, so the bar and the
    // effect finish together.
    fill->fillAmount(0.f);
    platform::DOFillAmount(fill, 1.f, duration).OnComplete(end);
}

void UILevelCheck::Start() {
    GameManager* gm = GameManager::Instance();
    if (gm && gm->player) levelManager = gm->player->levelManager;
    Write();
}

void UILevelCheck::Update() {
    if (!levelManager) return;
    // This is tested before Write, so the object hides as soon as the target is met, for example
    // at 500 of 500, without first showing the full count.
    if (levelManager->CoinEarnInLevel >= levelManager->CoinEarnToUnlock) {
        gameObject().SetActive(false);
        return;
    }
    Write();
}

void UILevelCheck::Write() {
    // Start calls this whether or not it found a level manager, so the check is needed here as
    // well as in Update.
    if (!levelManager || text.empty()) return;
    shown_.Set(text[0], {levelManager->CoinEarnInLevel, levelManager->CoinEarnToUnlock}, Counter);
}
