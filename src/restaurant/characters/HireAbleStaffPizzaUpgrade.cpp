/*
 * Walks a worker candidate to posToHire and then offers it for hire. Start sets the destination
 * once; Update watches the distance and sets isHire on arrival, which is never cleared here and is
 * what lets the trigger callbacks show and hide the panel. The price label and the button's check
 * both read build->indexMoneyHire, so they agree.
 */
#include "restaurant/characters/HireAbleStaffPizzaUpgrade.h"

#include <cstdio>

#include "engine/Animator.h"
#include "engine/Math.h"
#include "engine/Physics.h"
#include "restaurant/characters/Player.h"
#include "restaurant/characters/Wallet.h"
#include "restaurant/flow/GameManager.h"
#include "restaurant/stations/PizzaChangeBuild.h"

std::string HireAbleStaffPizzaUpgrade::PriceLabel(float price) {
    char buf[32];
    // "%g" drops trailing zeros: 2000 becomes "2K", 1500 "1.5K" and 250 "0.25K".
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(price) / 1000.0);
    return std::string(buf) + "K";
}

void HireAbleStaffPizzaUpgrade::Start() {
    if (!nav) nav = gameObject().GetComponent<engine::NavAgent>();
    if (nav && posToHire) nav->SetDestination(posToHire->transform().position());
}

void HireAbleStaffPizzaUpgrade::Update() {
    if (posToHire &&
        engine::Distance(posToHire->transform().position(), transform().position()) < kAtSpot) {
        isHire = true;
        if (hireUI) {
            hireUI->SetActive(true);
            static const engine::Quaternion tilt = engine::Euler(50.f, 0.f, 0.f);
            hireUI->transform().rotation(tilt);
        }
        GameManager* gm = GameManager::Instance();
        if (Player* player = gm ? gm->player.get() : nullptr) {
            const engine::Vector3 to = player->transform().position() - transform().position();
            // Skipped when both stand on the same point, as a zero vector gives no direction to
            // look along.
            if (engine::SqrMagnitude(to) > 0.f) transform().rotation(engine::LookRotation(to));
        }
    }
    ChangeAnim();
    // The balance can change while the panel is open, so the button is checked again each frame.
    RefreshButton();
}

void HireAbleStaffPizzaUpgrade::ChangeAnim() {
    if (!animator) return;
    const float speed = nav ? engine::Magnitude(nav->velocity()) : 0.f;
    animator->Play(speed > 0.f ? "Running" : "Idle");
}

void HireAbleStaffPizzaUpgrade::RefreshButton() {
    if (!UIHire || !UIHire->activeSelf() || !buttonHireMoney || !build) return;
    buttonHireMoney->interactable(Wallet::Balance() >= build->indexMoneyHire);
}

void HireAbleStaffPizzaUpgrade::OnTriggerEnter(engine::Collider& other) {
    if (!isHire || !other.GetComponent<Player>()) return;
    if (UIHire) UIHire->SetActive(true);
    if (hireMoney && build) hireMoney->text(PriceLabel(build->indexMoneyHire));
    // Has to follow SetActive(true), since RefreshButton does nothing while the panel is inactive.
    RefreshButton();
}

void HireAbleStaffPizzaUpgrade::OnTriggerExit(engine::Collider& other) {
    if (isHire && other.GetComponent<Player>() && UIHire) UIHire->SetActive(false);
}
