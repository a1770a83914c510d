/*
 * Both buttons call BonusWin, with true only for the bonus button, then hide the panel even
 * without a manager.
 */
#include "delivery/BonusDelivery.h"

#include "delivery/DeliveryManager.h"

void BonusDelivery::OnCreated() {
    auto pay = [](bool win) {
        return [win] {
            if (DeliveryManager* dm = DeliveryManager::Instance()) dm->BonusWin(win);
            Hide();
        };
    };
    if (bonusBtn) bonusBtn->onClick.AddListener(pay(true));
    if (noBtn) noBtn->onClick.AddListener(pay(false));
}
