/*
 * Runs a tap duel between the player and a thief, from freezing the store to the payout or the
 * loss. StartInGame refills both healths and starts the ThiefAttack routine; from then on Update
 * turns taps into the player's punches while the routine turns passing time into the thief's. The
 * side whose health reaches 0 first sets isDone, which stops both, and Win or Lose queues the
 * closing steps through After. A lost duel restores the store by itself, while a won one stays
 * frozen until ShowBonus gets its answer.
 */
#include "restaurant/flow/FightManager.h"

#include "data/Storage.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "framework/CounterHelper.h"
#include "restaurant/characters/AnimCharacter.h"
#include "restaurant/characters/CameraFollow.h"
#include "restaurant/characters/Player.h"
#include "restaurant/characters/Thief.h"
#include "restaurant/flow/GameManager.h"
#include "restaurant/flow/LevelManager.h"
#include "restaurant/items/Feedback.h"

bool FightManager::haveThief() {
    return Storage::HaveThief();
}
void FightManager::haveThief(bool value) {
    Storage::HaveThief(value);
}
bool FightManager::isFight() {
    return Storage::IsMinigame();
}
void FightManager::isFight(bool value) {
    Storage::IsMinigame(value);
}

namespace {
Player* ThePlayer() {
    GameManager* gm = GameManager::Instance();
    return gm ? gm->player.get() : nullptr;
}
// The fighters' triggers.
constexpr const char* kIdleFight = "IdleFight";
constexpr const char* kPunchRight = "PunchRight";
constexpr const char* kPunchLeft = "PunchLeft";

void Trigger(const engine::Ref<engine::Animator>& anim, const char* name) {
    if (anim) anim->SetTrigger(name);
}
void Clip(const engine::Ref<engine::Animator>& anim, const char* name) {
    if (anim) anim->Play(name);
}
void Shown(const engine::Ref<engine::GameObject>& go, bool shown) {
    if (go) go->SetActive(shown);
}
}  // namespace

// The action runs later, when another duel may have begun, so hit actions carry their duel number
// and compare it first. With no CounterHelper the action is dropped.
void FightManager::After(float seconds, std::function<void()> action) {
    if (CounterHelper* queue = CounterHelper::Instance())
        queue->QueueAction(seconds, std::move(action), 1);
}

void FightManager::ShowHud(bool shown) {
    hudShown = shown;
    if (hudButtons) hudButtons(shown);
}

void FightManager::Joystick(bool shown) {
    if (GameManager* gm = GameManager::Instance()) gm->EnableJoystick(shown);
}

void FightManager::Staff(bool frozen) {
    GameManager* gm = GameManager::Instance();
    if (LevelManager* store = gm ? gm->CurrentLevelManager() : nullptr) store->StopAllStaff(frozen);
}

void FightManager::ResumeCamera() {
    if (cameraExtra) cameraExtra->enabled(false);
    GameManager* gm = GameManager::Instance();
    if (CameraFollow* camera = gm ? gm->camMain.get() : nullptr) camera->DelayFollow = false;
}

void FightManager::PlayerCollider(bool enabled) {
    if (Player* player = ThePlayer())
        if (auto* capsule = player->GetComponent<engine::CapsuleCollider>())
            capsule->enabled(enabled);
}

// The cast keeps the division fractional: 3 of 5 health fills 0.6 of the bar, where whole numbers
// would give 0.
void FightManager::SetBars() {
    if (HPPlayerUI) HPPlayerUI->fillAmount(static_cast<float>(HPPlayer) / kPlayerHealth);
    if (HPEnemyUI) HPEnemyUI->fillAmount(static_cast<float>(HPEnemy) / kThiefHealth);
}

void FightManager::OnCreated() {
    SceneSingleton::OnCreated();
    // The duel's first moves then allocate nothing.
    for (auto& anim : animators)
        if (anim)
            for (const char* name : {kIdleFight, kPunchRight, kPunchLeft}) anim->KnowTrigger(name);
}

// The thief check precedes every change, so a refused call leaves staff, joystick and the stored
// flag alone. The HUD, the extra camera and the player's collider are not touched here, although
// both endings set them back.
void FightManager::StartInGame() {
    if (!thief) {
        engine::Log::Error("FightManager: a duel was asked for with no thief; none starts");
        return;
    }
    Joystick(false);
    Staff(true);
    isFight(true);
    isTap = false;
    Trigger(animators[0], kIdleFight);
    Trigger(animators[1], kIdleFight);
    HPPlayer = kPlayerHealth;
    HPEnemy = kThiefHealth;
    t = timeDelayTap;
    // Must be raised before the routine starts, because ThiefAttack copies the number on entry and
    // quits once it differs.
    duel_ += 1;
    StartRoutine(ThiefAttack());
    Shown(fightPlace, true);
    SetBars();
    isDone = false;
    r = engine::Random::value();
}

engine::Routine FightManager::ThiefAttack() {
    // The routine runs to its first wait inside StartInGame, before the duel
    // is marked running: the decision is read only after each wait.
    const int duel = duel_;
    for (;;) {
        // The wait comes before the strike, so a player with 7 health who never wins loses on the
        // seventh strike, about 7 seconds in.
        co_await engine::WaitForSeconds{kStrikeEvery};
        if (duel != duel_) co_return;
        ThiefPunch();
        if (isDone) co_return;
    }
}

// Health drops at once, while the bar, sound and hit effect follow kHitDelay later through
// HitFeedback. The effect is hidden first so that the later call shows it anew.
void FightManager::ThiefPunch() {
    Shown(hit[1], false);
    if (isDone) return;
    Trigger(animators[1], r > 0.5f ? kPunchRight : kPunchLeft);
    HPPlayer -= 1;
    const int duel = duel_;
    After(kHitDelay, [this, duel] {
        if (duel == duel_) HitFeedback(1);
    });
    if (HPPlayer <= 0) {
        isDone = true;
        Lose();
    }
}

void FightManager::HitFeedback(int index) {
    SetBars();
    Shown(hit[static_cast<std::size_t>(index)], true);
    Feedback::Sound(kHitSound);
    Feedback::Vibrate(kHitVibrateMs);
}

void FightManager::Update() {
    if (isDone) return;
    if (engine::Input::GetMouseButtonDown(0) && !isTap) {
        Shown(hit[0], false);
        const bool left = r > 0.5f;
        Trigger(animators[0], left ? kPunchLeft : kPunchRight);
        isTap = true;
        // The hands alternate: r = 0.8 punches left and becomes 0.4, so the next tap punches right
        // and sets 0.6. ThiefPunch reads the same r, so the thief's hand depends on the player's
        // last tap.
        r = left ? 0.4f : 0.6f;
        HPEnemy -= 1;
        const int duel = duel_;
        After(kHitDelay, [this, duel] {
            if (duel == duel_) HitFeedback(0);
        });
        if (HPEnemy <= 0 && HPPlayer > 0 && !isDone) Win();
    }
    if (isTap) {
        // The cool-down starts counting in the frame of the tap itself and is refilled in full
        // when it runs out, ready for the next tap.
        t -= engine::Time::deltaTime();
        if (t < 0.f) {
            isTap = false;
            t = timeDelayTap;
        }
    }
}

// Staff stay frozen and the stored fight flag stays set after these steps; ShowBonus lifts both.
void FightManager::Win() {
    isDone = true;
    After(kFallAt, [this] { Clip(animators[1], "Falling"); });
    After(kWinClipAt, [this] {
        Clip(animators[0], "Win");
        Shown(fightPlace, false);
    });
    After(kEndAt, [this] {
        haveThief(false);
        if (Thief* beaten = thief.get()) beaten->incidentOpen = false;
        // Set before the prompt opens, because ShowBonus refuses to pay without it, also when it
        // is called directly a few lines below.
        waitBonus_ = true;
        if (showBonus)
            showBonus();
        else {
            engine::Log::Warning("FightManager: no bonus prompt; the fight ends without the ad");
            ShowBonus(false);
        }
    });
}

void FightManager::ShowBonus(bool ads) {
    Thief* beaten = thief.get();
    if (!waitBonus_ || !beaten) {
        engine::Log::Warning("FightManager: no beaten thief waits for its bonus; nothing is paid");
        return;
    }
    // Cleared before paying, so a second answer to the same prompt ends in the warning above and
    // adds no money.
    waitBonus_ = false;
    // The bonus has to be in indexMoney before DIE_STATE, the point where the thief gives up its
    // loot.
    beaten->indexMoney += ads ? kBonusAd : kBonusDecline;
    isFight(false);
    ResumeCamera();
    if (Player* player = ThePlayer()) player->isFight = false;
    Staff(false);
    beaten->UpdateState(Thief::DIE_STATE);
    PlayerCollider(true);
    ShowHud(true);
    Joystick(GameManager::settingJoystick());
}

// No prompt is involved, so the last queued step does the whole clean-up, and the thief leaves in
// WIN_STATE with indexMoney unchanged.
void FightManager::Lose() {
    After(kFallAt, [this] { Clip(animators[0], "Fall"); });
    After(kWinClipAt, [this] {
        Clip(animators[1], "Win");
        Shown(fightPlace, false);
    });
    After(kEndAt, [this] {
        Joystick(GameManager::settingJoystick());
        isFight(false);
        haveThief(false);
        if (Player* player = ThePlayer())
            if (auto* anim = player->GetComponent<AnimCharacter>()) anim->StunPlayer(true);
        ShowHud(true);
        ResumeCamera();
        Staff(false);
        if (Thief* winner = thief.get()) {
            winner->incidentOpen = false;
            winner->UpdateState(Thief::WIN_STATE);
        }
        PlayerCollider(true);
    });
}
