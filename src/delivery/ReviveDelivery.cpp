/*
 * Wires the panel's buttons: each looks up the manager at click time, and the panel hides even
 * when there is none.
 */
#include "delivery/ReviveDelivery.h"

#include "delivery/DeliveryManager.h"

void ReviveDelivery::OnCreated() {
    if (bonusBtn)
        bonusBtn->onClick.AddListener([] {
            if (DeliveryManager* dm = DeliveryManager::Instance()) dm->Revieve();
            Hide();
        });
    if (noBtn)
        noBtn->onClick.AddListener([] {
            if (DeliveryManager* dm = DeliveryManager::Instance()) dm->LoseMingame();
            Hide();
        });
}
