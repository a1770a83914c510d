/*
 * Asks StoreGate for the store after the stored current one when the player walks in, and plays
 * the door and camera-tour tweens. TutorialWin starts the tour only while the stored flag isTut()
 * is true; EndTour clears that flag, and while it stays clear TutorialWin just shows the pad.
 */
#include "restaurant/flow/NextLevel.h"

#include "data/Storage.h"
#include "engine/Physics.h"
#include "engine/Transform.h"
#include "framework/CounterHelper.h"
#include "platform/Tween.h"
#include "restaurant/characters/CameraFollow.h"
#include "restaurant/characters/Player.h"
#include "restaurant/flow/GameManager.h"
#include "restaurant/flow/StoreGate.h"
#include "restaurant/stations/UnlockNextLevel.h"

int NextLevel::level() {
    return Storage::CurrentLevel();
}
void NextLevel::level(int value) {
    Storage::CurrentLevel(value);
}
bool NextLevel::isTut() {
    return Storage::TutorialWin();
}
void NextLevel::isTut(bool value) {
    Storage::TutorialWin(value);
}

void NextLevel::OnTriggerEnter(engine::Collider& other) {
    // At the last store bought the target lies past StoreGate's bound, so nothing is loaded: with
    // stores 0 to 2 open, store 2 asks for 3 and is refused.
    if (StoreGate::IsPlayer(other)) StoreGate::SwitchTo(level() + 1, "NextLevel");
}

void NextLevel::OpenDoor() {
    if (door[0]) platform::DOLocalMoveZ(door[0]->transform(), -kDoorDepth, kDoorTime);
    if (door[1]) platform::DOLocalMoveZ(door[1]->transform(), kDoorDepth, kDoorTime);
    if (door[3]) platform::DOLocalRotate(door[3]->transform(), {0.f, kDoorTurn, 0.f}, kDoorTime);
    if (door[2]) door[2]->SetActive(false);
}

void NextLevel::TutorialWin(engine::Transform& camera) {
    // Read before the tween moves the camera, since this is where the tour must return to.
    const engine::Vector3 back = camera.position();
    if (checkUnlock) checkUnlock->gameObject().SetActive(true);
    if (!isTut()) return;
    if (tutWin) tutWin->SetActive(true);
    GameManager* gm = GameManager::Instance();
    if (gm && gm->camMain) gm->camMain->DelayFollow = true;
    if (gm && gm->player) gm->player->FreezeSpeed();

    engine::Ref<NextLevel> self(this);
    engine::Ref<engine::GameObject> cam(&camera.gameObject());
    platform::DOMove(camera, kTourPoint, kTourMove).OnComplete([self, cam, back] {
        auto goBack = [self, cam, back] {
            if (!self || !cam) return;
            platform::DOMove(cam->transform(), back, kTourMove).OnComplete([self] {
                if (self) self->EndTour();
            });
        };
        // Without the counter helper the camera turns back at once, with no pause.
        if (CounterHelper* queue = CounterHelper::Instance())
            queue->QueueAction(kTourPause, goBack, 1);
        else
            goBack();
    });
}

void NextLevel::EndTour() {
    if (tutWin) tutWin->SetActive(false);
    GameManager* gm = GameManager::Instance();
    if (gm && gm->camMain) gm->camMain->DelayFollow = false;
    if (gm && gm->player) gm->player->RestoreSpeed();
    // Cleared only when the tour has ended, so one that was cut short plays again at the next
    // call.
    isTut(false);
}
