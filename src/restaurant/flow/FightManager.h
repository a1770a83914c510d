#pragma once
// The tap duel with a caught thief: the player punches by tapping (with a
// cool-down), the thief strikes back once a second, first to 0 health loses.
// A win waits for the bonus prompt (ShowBonus); a loss stuns the player and
// lets the thief walk out with its loot. "is_fight" is set for the duel.
#include <array>
#include <functional>

#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/UI.h"
#include "framework/SceneSingleton.h"

class Thief;

class FightManager : public SceneSingleton<FightManager> {
  public:
    static constexpr int kPlayerHealth = 7;
    static constexpr int kThiefHealth = 5;
    static constexpr float kStrikeEvery = 1.f;
    static constexpr float kHitDelay = 0.2f;
    static constexpr float kFallAt = 0.5f;
    static constexpr float kWinClipAt = 0.7f;
    static constexpr float kEndAt = 1.5f;
    static constexpr float kBonusAd = 750.f;
    static constexpr float kBonusDecline = 150.f;
    static constexpr int kHitSound = 9;
    static constexpr int kHitVibrateMs = 25;

    // ---- editor ----
    std::array<engine::Ref<engine::Animator>, 2> animators;  // 0 player, 1 thief
    std::array<engine::Ref<engine::GameObject>, 2> hit;      // 0 on the thief, 1 on the player
    engine::Ref<engine::Image> HPPlayerUI;
    engine::Ref<engine::Image> HPEnemyUI;
    engine::Ref<engine::GameObject> fightPlace;
    engine::Ref<engine::Camera> cameraExtra;
    float timeDelayTap = 0.15f;
    // Opens the bonus prompt (a panel, wired by the scene).
    std::function<void()> showBonus;
    // Hides (false) or shows the HUD buttons when the HUD exists.
    std::function<void(bool)> hudButtons;

    // ---- duel ----
    bool isDone = true;
    int HPPlayer = kPlayerHealth;
    int HPEnemy = kThiefHealth;
    float t = 0.f;
    bool isTap = false;
    engine::Ref<Thief> thief;
    float r = 0.f;
    bool hudShown = true;  // what the last ShowHud asked for

    // The stored "have_thief" and "is_fight".
    static bool haveThief();
    static void haveThief(bool value);
    static bool isFight();
    static void isFight(bool value);

    // Starts a duel with `thief`; none starts without one.
    void OnCreated() override;
    void StartInGame();
    // Ends a won duel: the bonus joins the loot and the thief drops it.
    void ShowBonus(bool ads);
    // The HUD buttons hidden or shown again.
    void ShowHud(bool shown);

    void Update() override;

  private:
    engine::Routine ThiefAttack();
    void ThiefPunch();
    void HitFeedback(int index);
    void SetBars();
    void Win();
    void Lose();
    void Joystick(bool shown);
    void Staff(bool frozen);
    void ResumeCamera();
    void PlayerCollider(bool enabled);
    static void After(float seconds, std::function<void()> action);

    int duel_ = 0;
    bool waitBonus_ = false;  // a won duel waits for the prompt's answer  // counts duels, so a
                              // late step of an old one does nothing
};
