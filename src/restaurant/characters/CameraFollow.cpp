/*
 * Moves the camera onto the current store, then keeps it at a fixed offset from its target. Start
 * places the camera, freezes the player, hides the HUD and starts the tween; EndOpening undoes the
 * freeze, captures the offset and lets Update follow. DelayFollow decides who moves the camera:
 * while it is true, Update leaves the position alone.
 */
#include "restaurant/characters/CameraFollow.h"

#include "data/Storage.h"
#include "engine/Log.h"
#include "framework/CounterHelper.h"
#include "platform/Tween.h"
#include "restaurant/characters/Player.h"
#include "restaurant/flow/GameManager.h"
#include "restaurant/flow/LevelManager.h"
#include "restaurant/flow/TutorialManager.h"
#include "services/AdsManager.h"

namespace {
const engine::Vector3 kStore0Camera{11.f, 25.4f, -28.f};
const engine::Vector3 kStore0End{10.95f, 14.23f, -18.8f};
// Store 1 uses the same framing 300 units along x: its camera starts at (311, 25.4, -28) and ends
// at (310.95, 14.23, -18.8).
const engine::Vector3 kStore1Shift{300.f, 0.f, 0.f};
}  // namespace

// Both positions are captured together, so the view does not jump when the target changes. With a
// null `g` the camera stays where it is, because Update returns without a target.
void CameraFollow::FollowTut(engine::GameObject* g) {
    player = g;
    if (g) startPlayerPosition = g->transform().position();
    startCameraPosition = transform().position();
    DelayFollow = false;
}

void CameraFollow::BackToPlayer() {
    // Falls back to the instance because _manager is empty until Start has run.
    GameManager* gm = _manager ? _manager.get() : GameManager::Instance();
    Player* p = gm ? gm->player.get() : nullptr;
    FollowTut(p ? &p->gameObject() : nullptr);
}

void CameraFollow::Start() {
    _manager = GameManager::Instance();
    lv1StartCameraPosition = kStore0Camera;
    lv1startPlayerPosition = kStore0End;
    lv2StartCameraPosition = kStore0Camera + kStore1Shift;
    lv2startPlayerPosition = kStore0End + kStore1Shift;
    int store = Storage::CurrentLevel();
    if (store == 0) {
        transform().position(lv1StartCameraPosition);
        movePos = lv1startPlayerPosition;
    } else if (store == 1) {
        transform().position(lv2StartCameraPosition);
        movePos = lv2startPlayerPosition;
    }
    // Keeps Update from overwriting the position that the opening tween is writing.
    DelayFollow = true;
    Player* p = _manager ? _manager->player.get() : nullptr;
    if (!p) engine::Log::Warning("CameraFollow: no player to hold for the opening move");
    if (p) {
        // Paired with RestoreSpeed in EndOpening.
        p->FreezeSpeed();
        // A target that was set before Start is kept.
        if (!player) player = &p->gameObject();
    }
    if (_manager && _manager->showHud) _manager->showHud(false);
    engine::Ref<CameraFollow> self(this);
    platform::DOMove(&transform(), movePos, kOpeningTime).OnComplete([self] {
        if (self) self->EndOpening();
    });
}

void CameraFollow::EndOpening() {
    DelayFollow = false;
    if (TutorialManager* tutorials = TutorialManager::Find()) tutorials->StartInGame();
    Player* p = _manager ? _manager->player.get() : nullptr;
    if (p) p->RestoreSpeed();
    // Captured after the tutorials have started, so the offset belongs to whichever target is set
    // by then.
    if (player) startPlayerPosition = player->transform().position();
    startCameraPosition = transform().position();
    if (p && p->levelManager) p->levelManager->CheckNextLevel();
    if (CounterHelper* queue = CounterHelper::Instance())
        queue->QueueAction(
            kBannerDelay,
            [] {
                if (AdsManager* ads = AdsManager::Ins.get()) ads->ShowBanner();
            },
            1);
    // Otherwise the opening tutorial's tour shows it.
    if (Storage::CurrentTut() != 0 && _manager && _manager->showHud) _manager->showHud(true);
    openingDone_ = true;
}

void CameraFollow::Update() {
    if (!player || DelayFollow) return;
    // Adds the target's total displacement to the captured position, so no error builds up over
    // frames. If the target has moved by (2, 0, 1), a camera captured at (10.95, 14.23, -18.8)
    // goes to (12.95, 14.23, -17.8).
    transform().position(startCameraPosition +
                         (player->transform().position() - startPlayerPosition));
}
