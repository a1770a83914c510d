/*
 * Runs the opening steps as a state machine on currentTut: Update polls the store, the player and
 * the table, and moves on through EnterTut, which sets the step and its hint. The tour step hands
 * over to CameraMove, which finishes in EndTour, and EndTour sets the serve step itself. Delayed
 * hints go through CounterHelper and check the step again when they run. Once the balance passes
 * kCoinsToEnd, Update opens the store's unlock groups and calls End.
 */
#include "restaurant/flow/StartTutorial.h"

#include <cstdio>
#include <string>

#include "data/Storage.h"
#include "engine/Log.h"
#include "engine/UI.h"
#include "framework/CounterHelper.h"
#include "platform/Joystick.h"
#include "platform/Tween.h"
#include "restaurant/characters/CameraFollow.h"
#include "restaurant/characters/Player.h"
#include "restaurant/flow/GameManager.h"
#include "restaurant/flow/LevelManager.h"
#include "restaurant/flow/TutorialManager.h"
#include "restaurant/stations/BuildObject.h"
#include "restaurant/stations/CoinBuild.h"
#include "restaurant/stations/NormalBuild.h"

namespace {

Player* ThePlayer() {
    GameManager* gm = GameManager::Instance();
    return gm ? gm->player.get() : nullptr;
}

CameraFollow* TheCamera() {
    GameManager* gm = GameManager::Instance();
    return gm ? gm->camMain.get() : nullptr;
}

// A float as the default decimal form prints it: up to 7 significant digits.
std::string FloatText(float value) {
    char buffer[32];
    // At seven digits the longest results, such as -1.234567e-38, take 13 characters, well within
    // the buffer.
    std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(value));
    return buffer;
}

}  // namespace

// Exactly 1000 still prints as "1000"; 1001 gives "1.001K" and 12500 gives "12.5K".
std::string StartTutorial::CounterText(float balance) {
    return balance > 1000.f ? FloatText(balance / 1000.f) + "K" : FloatText(balance);
}

void StartTutorial::Start() {
    isBuildNoTut = false;
    if (TutorialManager* tm = TutorialManager::Find()) {
        pizzaTut = tm->pizzaTut;
        tableTut = tm->tableTut;
    }
    StartInGame();
}

void StartTutorial::StartInGame() {
    if (currentTut >= maxTut) {
        End();
        return;
    }
    LevelManager* store = TutorialManager::CurrentStore();
    // A restored store with a pizza station starts at step 1, so Update's move from step 0, with
    // its kFirstFill call on the oven, is passed over.
    if (currentTut <= 0 && store && !store->pizzaBuildsActive.empty()) currentTut = 1;
    if (TutorialManager* tm = TutorialManager::Find())
        tm->ShowStation(pizzaTut.get(), "opening tutorial's pizza station");
    EnterTut(currentTut);
}

void StartTutorial::HideHints() {
    for (auto& hint : tutUI1)
        if (hint) hint->SetActive(false);
}

void StartTutorial::ShowHint(int index) {
    // A missing hint is skipped: the step goes on without it.
    if (index < 0 || index >= static_cast<int>(tutUI1.size())) return;
    if (auto& hint = tutUI1[static_cast<std::size_t>(index)]) hint->SetActive(true);
}

void StartTutorial::EnterTut(int lvTut) {
    currentTut = lvTut;
    // In the first steps the hint index equals the step. The tour has no hint, so after it the
    // index trails by one: kServe (4) shows hint 3 and kCollect (5) shows hint 4.
    if (lvTut < maxTut - 2) {
        HideHints();
        ShowHint(lvTut);
    }
    if (lvTut == kTour) {
        HideHints();
        CameraFollow* camera = TheCamera();
        CameraMove(camera ? camera->transform().position() : engine::Vector3(0.f));
    } else if (lvTut == kServe) {
        HideHints();
        ShowHint(3);
    } else if (lvTut == kCollect) {
        HideHints();
        // The collect hint waits for the table's timeDelay, and the callback tests the step again
        // so that it cannot appear after the tutorial has moved on.
        const float eat = tableTut ? tableTut->timeDelay : 0.f;
        engine::Ref<StartTutorial> self(this);
        if (CounterHelper* queue = CounterHelper::Instance())
            queue->QueueAction(
                eat,
                [self] {
                    if (self && !self->isBuildNoTut && self->currentTut == kCollect)
                        self->ShowHint(4);
                },
                1);
    }
    // Must stay last: it takes back whatever hint was shown above while hints are turned off.
    if (isBuildNoTut) HideHints();
}

// Affects the display only; Update does not look at isBuildNoTut, so the steps still advance.
void StartTutorial::DisableTut(bool a) {
    isBuildNoTut = a;
    if (text) text->SetActive(!a);
    if (a) HideHints();
}

void StartTutorial::UpdateUI() {
    if (!text) return;
    if (auto* label = text->GetComponentInChildren<engine::Text>(true))
        label->text(CounterText(Storage::PlayerCoins()));
}

void StartTutorial::CameraMove(engine::Vector3 current) {
    GameManager* gm = GameManager::Instance();
    if (gm) gm->EnableJoystick(false);
    CameraFollow* camera = TheCamera();
    if (!camera) {
        engine::Log::Warning("StartTutorial: no follow camera for the tour; it is skipped");
        // Update has no way out of kTour, so the tour must be ended here or the tutorial would
        // stay on that step.
        EndTour();
        return;
    }
    camera->DelayFollow = true;
    engine::Ref<StartTutorial> self(this);
    engine::Ref<CameraFollow> cam(camera);
    platform::DOMove(&camera->transform(), kTourSpot, kTourOut).OnComplete([self, cam, current] {
        CounterHelper* queue = CounterHelper::Instance();
        auto back = [self, cam, current] {
            if (!cam) return;
            platform::DOMove(&cam->transform(), current, kTourBack).OnComplete([self] {
                if (self) self->EndTour();
            });
        };
        if (queue)
            queue->QueueAction(kTourStay, back, 1);
        else
            back();
    });
}

void StartTutorial::EndTour() {
    if (text) text->SetActive(false);
    // Set directly and not through EnterTut, so that serving counts from now on while its hint
    // waits kServeHintDelay.
    currentTut = kServe;
    GameManager* gm = GameManager::Instance();
    if (CameraFollow* camera = TheCamera()) camera->DelayFollow = false;
    if (gm) {
        if (gm->joystick) gm->joystick->Reset();
        // The joystick returns to the player's setting, which may be off, and is not simply
        // switched on.
        gm->EnableJoystick(GameManager::settingJoystick());
    }
    if (Player* player = ThePlayer()) player->RestoreSpeed();
    if (!isBuildNoTut)
        if (TutorialManager* tm = TutorialManager::Find()) tm->ShowHud();
    engine::Ref<StartTutorial> self(this);
    if (CounterHelper* queue = CounterHelper::Instance())
        queue->QueueAction(
            kServeHintDelay,
            [self] {
                // Unless the player served in the meantime.
                if (self && self->currentTut == kServe) self->EnterTut(kServe);
            },
            1);
}

void StartTutorial::Update() {
    if (currentTut < kTour) UpdateUI();
    if (!isTutorial()) return;
    if (currentTut >= maxTut) {
        End();
        return;
    }
    LevelManager* store = TutorialManager::CurrentStore();
    if (!store) return;
    Player* player = ThePlayer();
    // The step tests run in order within one frame, so a restored store with an open table goes
    // from step 1 through 2 into the tour in a single Update.
    if (currentTut == 0 && !store->pizzaBuildsActive.empty()) {
        if (auto* oven = dynamic_cast<NormalBuild*>(pizzaTut.get())) oven->Tutorial(kFirstFill);
        EnterTut(1);
    }
    // An open table also passes this step, as a restored player may be carrying nothing.
    if (currentTut == 1 && ((player && player->objHave >= 1) || !store->coinBuildsActive.empty())) {
        if (TutorialManager* tm = TutorialManager::Find())
            tm->ShowStation(tableTut.get(), "opening tutorial's table");
        EnterTut(2);
    }
    if (currentTut == 2 && !store->coinBuildsActive.empty()) EnterTut(kTour);
    if (currentTut == kTour && player) {
        // Repeated each frame of the tour; EndTour restores the speed.
        player->FreezeSpeed();
        player->animSpd = 0.f;
    }
    if (currentTut == kServe && tableTut && tableTut->CheckTut()) EnterTut(kCollect);
    // A balance of exactly 50 does not end the tutorial; 51 does.
    if (currentTut == kCollect && Storage::PlayerCoins() > kCoinsToEnd) {
        currentTut = maxTut;
        currentTutInGame(currentTutInGame() + 1);
        store->StartTut();
        End();
    }
}
