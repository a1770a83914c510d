/*
 * Runs an upgrade room from its locked look to its opened panel. StartInGame sets the look for the
 * current lock state, UnLock raises the model and queues the panel, and later visits reach
 * OpenPanel through the door's tween. isOpen links these paths: while it is set, entering the
 * trigger does nothing, and leaving clears it.
 */
#include "restaurant/stations/UpgradeBuid.h"

#include "engine/Physics.h"
#include "framework/CounterHelper.h"
#include "platform/Tween.h"
#include "restaurant/characters/Player.h"
#include "restaurant/stations/CheckUnlock.h"

namespace {
constexpr float kRaiseFrom = 1.f;
constexpr float kRestHeight = -0.1f;
constexpr float kStartDrop = -2.f;
}  // namespace

void UpgradeBuid::StartInGame() {
    if (checkUnlock) checkUnlock->UpdateUI();
    // A pooled room may come back with the other lock state: set its look
    // here, not only at its first frame.
    isOpen = false;
    if (isLock) {
        Show(model, false);
        if (checkUnlock) checkUnlock->gameObject().SetActive(true);
        return;
    }
    Show(model, true);
    if (model) {
        // Drop the model below the floor first, so that the tween has a rise to show: from -2 to
        // -0.1 in 0.1 s.
        SetWorldY(model, kStartDrop);
        platform::DOMoveY(&model->transform(), kRestHeight, 0.1f);
    }
    if (checkUnlock) checkUnlock->gameObject().SetActive(false);
}

void UpgradeBuid::Start() {
    isOpen = false;
}

void UpgradeBuid::UnLock() {
    isLock = false;
    Show(model, true);
    engine::Ref<Player> player(CurrentPlayer());
    if (player) player->FreezeSpeed();
    // The freeze ends with the speed of the stored level, never a remembered one.
    PlayUnlockShow(model, true, kRaiseFrom, kRestHeight, nullptr, [player] {
        if (player) player->RestoreSpeed();
    });
    if (checkUnlock) checkUnlock->gameObject().SetActive(false);
    // Set before the queued panel opens, so that a trigger entry during the wait does not start a
    // second opening through the door.
    isOpen = true;
    FillRing();
    if (CounterHelper* queue = CounterHelper::Instance()) {
        engine::Ref<UpgradeBuid> self(this);
        queue->QueueAction(kPanelDelay, ForThisUse([self] { self->OpenPanel(); }), 1);
    }
}

void UpgradeBuid::FillRing() {
    if (!delay) return;
    engine::Ref<engine::Image> ring(delay);
    platform::DOFillAmount(delay.get(), 1.f, kPanelDelay).OnComplete([ring] {
        // Empty the ring once full, ready for the next visit.
        if (ring) ring->fillAmount(0.f);
    });
}

void UpgradeBuid::OnTriggerEnter(engine::Collider& other) {
    if (!other.GetComponent<Player>() || isOpen) return;
    if (!isLock) FillRing();
    if (!door) return;
    engine::Ref<UpgradeBuid> self(this);
    platform::DOLocalRotate(&door->transform(), engine::Vector3(0.f, kDoorOpenAngle, 0.f),
                            kPanelDelay)
        .OnComplete(ForThisUse([self] {
            // The lock is tested when the swing ends, not when it starts, so a room that is locked
            // at that moment opens no panel.
            if (self->isLock) return;
            self->OpenPanel();
            self->isOpen = true;
        }));
}

void UpgradeBuid::OnTriggerExit(engine::Collider& other) {
    if (!other.GetComponent<Player>()) return;
    isOpen = false;
    if (door) platform::DOLocalRotate(&door->transform(), engine::Vector3(0.f), kDoorCloseTime);
}

void UpgradeBuid::OpenPanel() {
    // Table and machine types have no panel here and end quietly.
    if (types != PLAYER_UPGRADE && types != STAFF_UPGRADE) return;
    if (panelOpener) panelOpener(types, level);
}
