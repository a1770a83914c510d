/*
 * Connects the two bonus buttons to the end of the fight and delays the decline choice. OnCreated
 * fills missing buttons and then wires them, while each showing plays a sound and starts the delay
 * routine. Both outcomes close the panel first and then pass through EndFight, which does nothing
 * when no fight manager exists.
 */
#include "ui/BonusWin.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "restaurant/flow/FightManager.h"
#include "restaurant/items/Feedback.h"
#include "services/AdsManager.h"

namespace {
void EndFight(bool ads) {
    if (FightManager* fight = FightManager::Instance()) fight->ShowBonus(ads);
}
}  // namespace

void BonusWin::OnCreated() {
    // A panel built without a template makes its own two buttons.
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        // Buttons assigned in the editor are kept; only empty slots are filled, and the index
        // decides the role.
        if (buttons[i]) continue;
        engine::GameObject* go = engine::World::Current().CreateGameObject(
            i == 0 ? "BonusAd" : "BonusDecline", &transform());
        buttons[i] = go->AddComponent<engine::Button>();
    }
    Wire();
}

// Wired once: OnPanelShown runs again each time the panel comes back on top.
void BonusWin::Wire() {
    if (wired_) return;
    wired_ = true;
    if (auto* decline = buttons[1].get())
        decline->onClick.AddListener([] {
            Feedback::Sound(kClickSound);
            BonusWin::Close();
            EndFight(false);
        });
    if (auto* ad = buttons[0].get())
        ad->onClick.AddListener([] {
            Feedback::Sound(kClickSound);
            AdsManager* ads = AdsManager::Ins.get();
            // With no manager the panel stays open, leaving decline as the way out.
            if (!ads) {
                engine::Log::Warning("BonusWin: no ads manager; the ad bonus is not offered");
                return;
            }
            // The panel is not closed on the click but in the reward callback, so the big bonus is
            // never given before the ad pays.
            ads->ShowRewardedAd(
                "bonus_thief",
                [] {
                    BonusWin::Close();
                    EndFight(true);
                },
                nullptr);
        });
}

void BonusWin::OnPanelShown() {
    Feedback::Sound(kOpenSound);
    StartRoutine(DelayShowButton());
}

engine::Routine BonusWin::DelayShowButton() {
    // The routine holds its own Ref across the wait and tests it again afterwards, because the
    // button may be destroyed in the meantime.
    engine::Ref<engine::Button> decline = buttons[1];
    if (decline) decline->gameObject().SetActive(false);
    co_await engine::WaitForSeconds{kDeclineDelay};
    if (decline) decline->gameObject().SetActive(true);
}
