/*
 * Runs the hire visit as a cycle of phases held in three flags. With none set, Update puts the
 * visitor at startPos and sends it to firstPos; arriving there trades isMove for isWait, a spent
 * wait calls Leave, and reaching exitPos clears the flags, lets the store call again and hides the
 * object. The branches are tested in the order move, wait, exit, so a transition has to clear the
 * flag of the phase it ends. Hired cuts the cycle short and resets through StartInGame.
 */
#include "restaurant/characters/HideAbleStaff.h"

#include "data/Storage.h"
#include "engine/Animator.h"
#include "engine/Math.h"
#include "engine/Physics.h"
#include "engine/Time.h"
#include "restaurant/characters/Player.h"
#include "restaurant/flow/GameManager.h"
#include "restaurant/flow/LevelManager.h"

namespace {
const engine::Vector3 kBubbleTurn{50.f, 0.f, 0.f};

// An unset marker yields `keep`, so a position already held survives TakePoints.
engine::Vector3 At(const engine::Ref<engine::GameObject>& point, const engine::Vector3& keep) {
    return point ? point->transform().position() : keep;
}

Player* ThePlayer() {
    GameManager* gm = GameManager::Instance();
    return gm ? gm->player.get() : nullptr;
}
}  // namespace

bool HideAbleStaff::haveThief() {
    return Storage::HaveThief();
}
void HideAbleStaff::haveThief(bool value) {
    Storage::HaveThief(value);
}
int HideAbleStaff::currentLevel() {
    return Storage::CurrentLevel();
}
void HideAbleStaff::currentLevel(int value) {
    Storage::CurrentLevel(value);
}

void HideAbleStaff::TakePoints() {
    // A stored level other than 0 or 1 leaves all three points as they are.
    const int store = currentLevel();
    if (store == 1) {
        startPos = At(startPos2, startPos);
        firstPos = At(firstPos2, firstPos);
        exitPos = At(exitPos2, exitPos);
    } else if (store == 0) {
        startPos = At(startPos1, startPos);
        firstPos = At(firstPos1, firstPos);
        exitPos = At(exitPos1, exitPos);
    }
}

void HideAbleStaff::StartInGame() {
    isMove = false;
    isExit = false;
    isWait = false;
    t = kWaitTime;
    clock_ = 0.f;
    transform().position(startPos);
}

void HideAbleStaff::Start() {
    if (hideUI) hideUI->SetActive(false);
    if (!anim) anim = gameObject().GetComponentInChildren<engine::Animator>(true);
    if (!nav) nav = gameObject().GetComponent<engine::NavAgent>();
    BaseCustomer::Start();
    TakePoints();
}

void HideAbleStaff::MoveToPos(const engine::Vector3& tarPos) {
    transform().LookAt(tarPos);
    if (!nav) return;
    nav->stoppingDistance = 0.f;
    nav->SetDestination(tarPos);
    if (engine::Magnitude(nav->velocity()) < kStill) transform().rotation(engine::IdentityRotation());
}

void HideAbleStaff::ClearCall() {
    // The player's store is the store shown now.
    GameManager* gm = GameManager::Instance();
    if (LevelManager* lm = gm ? gm->CurrentLevelManager() : nullptr) lm->isCallStaff = false;
}

void HideAbleStaff::Hired() {
    // Resets before hiding, so the visitor is already at startPos with a full wait when it is
    // shown again.
    StartInGame();
    // Without this the store would never call the visitor again this run.
    ClearCall();
    gameObject().SetActive(false);
}

void HideAbleStaff::Leave() {
    // Both functions are tested because the seam may be unfilled, and calling an empty
    // std::function throws.
    if (prompt.isOpen && prompt.isOpen() && prompt.hide) prompt.hide();
    isExit = true;
    isWait = false;
    MoveToPos(exitPos);
}

void HideAbleStaff::Update() {
    BaseCustomer::Update();
    const float speed = nav ? engine::Magnitude(nav->velocity()) : 0.f;
    if (anim) {
        anim->SetFloat("Speed", speed);
        anim->Play(speed < kStill ? "Idle" : "Running");
    }
    // The wait counts in whole seconds of game time, thief or not.
    if (isWait) {
        clock_ += engine::Time::deltaTime();
        // A loop, since one long frame can cover several seconds: 0.4 on the clock plus a frame of
        // 1.7 makes 2.1, so t drops by 2 and 0.1 is carried over.
        while (clock_ >= 1.f) {
            clock_ -= 1.f;
            t -= 1.f;
        }
    }
    // A thief freezes the phases but not the countdown above, so a wait that ran out meanwhile
    // ends on the first frame after the thief is gone.
    if (haveThief()) return;
    const engine::Vector3 here = transform().position();
    if (isMove) {
        // Both sides are squared: 0.01 means within 0.1 units of the point.
        if (engine::SqrMagnitude(here - firstPos) < kArrived) {
            isWait = true;
            isMove = false;
            clock_ = 0.f;
        }
    } else if (isWait) {
        if (Player* player = ThePlayer()) transform().LookAt(player->transform().position());
        if (hideUI) {
            if (!hideUI->activeSelf()) hideUI->SetActive(true);
            hideUI->transform().rotation(engine::Euler(kBubbleTurn));
        }
        if (t <= 0.f) Leave();
    } else if (isExit) {
        if (hideUI && hideUI->activeSelf()) hideUI->SetActive(false);
        if (engine::SqrMagnitude(here - exitPos) < kArrived) {
            ClearCall();
            isExit = false;
            isMove = false;
            isWait = false;
            if (hideUI) hideUI->SetActive(false);
            // t is not refilled here. StartInGame does that and has to run before the next visit,
            // or its wait would end as soon as it began.
            gameObject().SetActive(false);
        }
    } else {
        // Read again for each visit, because the stored level may have changed since Start.
        TakePoints();
        transform().position(startPos);
        isMove = true;
        MoveToPos(firstPos);
    }
}

void HideAbleStaff::OnTriggerEnter(engine::Collider& other) {
    if (!other.GetComponent<Player>()) return;
    if (isWait && !isMove && !isExit && prompt.show) prompt.show();
}
