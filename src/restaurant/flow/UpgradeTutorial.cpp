/*
 * Shows one of two hints, for the panel closed or open, until isUpgradeDone reports a hire. Update
 * then marks the tutorial done, closes the panel, sends the camera on a tour and hides this
 * object. If the hire came before Start, the tutorial is only counted and closed. PanelShown and
 * PlayerTab switch the hints while HintsLive allows it.
 */
#include "restaurant/flow/UpgradeTutorial.h"

#include "framework/CounterHelper.h"
#include "platform/Joystick.h"
#include "platform/Tween.h"
#include "restaurant/characters/CameraFollow.h"
#include "restaurant/flow/GameManager.h"
#include "restaurant/flow/TutorialManager.h"

namespace {
void SetShown(const engine::Ref<engine::GameObject>& go, bool shown) {
    if (go) go->SetActive(shown);
}
}  // namespace

// The count has to rise before CheckTutDone, which reads it to decide whether tutorial mode ends.
void UpgradeTutorial::Finish() {
    currentTutInGame(currentTutInGame() + 1);
    if (TutorialManager* tm = TutorialManager::Find()) tm->CheckTutDone();
}

void UpgradeTutorial::Start() {
    TutorialManager* tm = TutorialManager::Find();
    if (!tm || !tm->isUpgradeDone) {
        SetShown(tutUIUpgadeNotShow, true);
        return;
    }
    // Guards the count: a tutorial already stored as done must not raise it a second time.
    if (!isDone()) {
        Finish();
        isDone(true);
    }
    End();
}

void UpgradeTutorial::Update() {
    TutorialManager* tm = TutorialManager::Find();
    if (!tm || !tm->isUpgradeDone || isDone()) return;
    // Stored first, so the steps below run once.
    isDone(true);
    SetShown(tutUIUpgadeNotShow, false);
    if (tm->hideUpgradePanel) tm->hideUpgradePanel();
    GameManager* gm = GameManager::Instance();
    CameraFollow* camera = gm ? gm->camMain.get() : nullptr;
    // Must come before Finish: when this is the last tutorial, Finish clears the flag that
    // CameraMoveFollowStaff checks on entry, and the tour would be skipped.
    if (camera) CameraMoveFollowStaff(camera->transform().position());
    Finish();
    End();
}

// `current` is the position the camera returns to. The callbacks capture the camera and the stick
// but not this tutorial, so the tour goes on after End hides it. It takes 2 s out, 2 s of stay and
// 2 s back.
void UpgradeTutorial::CameraMoveFollowStaff(engine::Vector3 current) {
    if (!isTutorial()) return;
    GameManager* gm = GameManager::Instance();
    CameraFollow* camera = gm ? gm->camMain.get() : nullptr;
    if (!gm || !camera) return;
    engine::Ref<engine::GameObject> stick;
    if (gm->joystick) {
        gm->joystick->Reset();
        stick = &gm->joystick->gameObject();
    }
    camera->DelayFollow = true;
    SetShown(stick, false);
    // The first hired waiter is held for the tour and followed here once
    // staff exist; until then the camera holds the tour spot.
    engine::Ref<CameraFollow> cam(camera);
    platform::DOMove(&camera->transform(), kTourSpot, kTourTime).OnComplete([cam, current, stick] {
        if (!cam) return;
        auto back = [cam, current, stick] {
            if (!cam) return;
            // Set again for the way back, as the flag is public and could have been cleared during
            // the stay.
            cam->DelayFollow = true;
            platform::DOMove(&cam->transform(), current, kTourTime).OnComplete([cam, stick] {
                if (cam) cam->BackToPlayer();
                SetShown(stick, true);
            });
        };
        if (CounterHelper* queue = CounterHelper::Instance())
            queue->QueueAction(kFollowTime, back, 1);
        else
            back();
    });
}

bool UpgradeTutorial::HintsLive() const {
    TutorialManager* tm = TutorialManager::Find();
    return tm && isTutorial() && !isDone() && !tm->isUpgradeDone && tm->isOnUpgrade;
}

void UpgradeTutorial::PanelShown(bool show) {
    if (!HintsLive()) return;
    // The two hints are opposites: opening the panel swaps one for the other.
    SetShown(tutUIUpgadeNotShow, !show);
    SetShown(tutUIUpgadeShow, show);
}

// Changes only the open panel's hint: shown on the player tab, hidden on the staff tab.
void UpgradeTutorial::PlayerTab(bool show) {
    if (!HintsLive()) return;
    SetShown(tutUIUpgadeShow, show);
}
