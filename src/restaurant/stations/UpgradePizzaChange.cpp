/*
 * Opens a small shop panel after the player has stood in the trigger for a while, and buys machine
 * levels through the linked build. OnTriggerStay counts t down and opens the panel once,
 * ClickToBuy and Refresh keep it current, and CloseUI sets the wait for the next opening.
 */
#include "restaurant/stations/UpgradePizzaChange.h"

#include <string>

#include "engine/Physics.h"
#include "engine/Time.h"
#include "restaurant/characters/Player.h"
#include "restaurant/characters/Wallet.h"
#include "restaurant/stations/PizzaChangeBuild.h"

void UpgradePizzaChange::Start() {
    if (upgradeButton) upgradeButton->onClick.AddListener([this] { ClickToBuy(); });
    if (Close) Close->onClick.AddListener([this] { CloseUI(); });
}

void UpgradePizzaChange::OnTriggerStay(engine::Collider& other) {
    if (!other.GetComponent<Player>() || !build || build->isLock || isShow) return;
    t -= engine::Time::deltaTime();
    // t starts at 0.5 s and is 1 s after a close, so a player who closes the panel without leaving
    // sees it again after about a second.
    if (t >= 0.f) return;
    isShow = true;
    PizzaChangeBuild::Show(UIUpgrade, true);
    Refresh();
}

void UpgradePizzaChange::OnTriggerExit(engine::Collider& other) {
    if (other.GetComponent<Player>() && isShow) CloseUI();
}

void UpgradePizzaChange::Refresh() {
    if (!build) return;
    PizzaChangeBuild::Show(maxUI, false);
    if (level) level->text(std::to_string(build->levelUpgrade));
    if (build->CanLevelUp()) {
        const int cost = build->LevelCost(build->levelUpgrade);
        if (indexmoney) indexmoney->text(std::to_string(cost));
        if (upgradeButton)
            upgradeButton->interactable(cost >= 0 && Wallet::Balance() >= static_cast<float>(cost));
        PizzaChangeBuild::Show(UpgradeUI, true);
    } else {
        PizzaChangeBuild::Show(maxUI, true);
        PizzaChangeBuild::Show(UpgradeUI, false);
    }
}

void UpgradePizzaChange::ClickToBuy() {
    if (build) build->BuyLevel();
    Refresh();
}

void UpgradePizzaChange::CloseUI() {
    PizzaChangeBuild::Show(UIUpgrade, false);
    isShow = false;
    t = kReopen;
    if (build && !build->CanLevelUp()) gameObject().SetActive(false);
}
