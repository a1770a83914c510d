/*
 * Offers a staff hire in exchange for a rewarded ad. OnCreated makes a button if none was assigned
 * and wires the click; Reward runs only from the ad's callback.
 */
#include "ui/HireAble.h"

#include "builder/UpgradeManager.h"
#include "data/Storage.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "services/AdsManager.h"

void HireAble::OnCreated() {
    if (!button)
        button = engine::World::Current()
                     .CreateGameObject("HireAd", &transform())
                     ->AddComponent<engine::Button>();
    // The ad may pay after this panel is gone, so the callback tests the Ref before calling
    // Reward.
    engine::Ref<HireAble> self = this;
    button->onClick.AddListener([self] {
        AdsManager* ads = AdsManager::Ins.get();
        if (!ads) {
            engine::Log::Warning("HireAble: no ads manager; the ad hire is not offered");
            return;
        }
        ads->ShowRewardedAd(
            "staff_hire_on_restaurent",
            [self] {
                if (self) self->Reward();
            },
            nullptr);
    });
}

void HireAble::Reward() {
    if (UpgradeManager* upgrades = UpgradeManager::Instance())
        upgrades->AddStaffAds(Storage::CurrentLevel());
    // The callback is optional, and the panel closes whether or not it is set.
    if (onHired) onHired();
    HireAble::Close();
}
