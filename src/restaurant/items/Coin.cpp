/*
 * Each flight is one tween with linear easing. Flights to the player or a pad end in Landing,
 * which returns the coin to the pool, while a coin sent to a thief stays on the stack. Targets are
 * read once at the start, so a flight does not follow a player who moves on.
 */
#include "restaurant/items/Coin.h"

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "platform/Tween.h"
#include "restaurant/characters/Player.h"
#include "restaurant/items/Feedback.h"

namespace {
constexpr float kJumpPower = 2.5f;
constexpr float kToPlayerTime = 0.4f;
constexpr float kToThiefTime = 0.2f;
constexpr float kThiefStep = 0.03f;
constexpr float kJitter = 0.05f;
}  // namespace

// Stops the tween when the coin itself is hidden, so an old flight cannot move it in its next use.
void Coin::OnDisable() {
    if (gameObject().activeSelf()) return;  // a hidden parent: the flight goes on
    platform::KillTweensOf(transform());
}

// ForThisUse ties the callback to the coin's present use. A negative sound or a vibration of 0
// means none.
platform::TweenCallback Coin::Landing(int vibrateMs, int sound) {
    return ForThisUse([this, vibrateMs, sound] {
        ReturnToPool();
        if (sound >= 0) Feedback::Sound(sound);
        if (vibrateMs > 0) Feedback::Vibrate(vibrateMs);
    });
}

void Coin::MoveToPlayerSpeed(Player* player) {
    if (!player) return;
    transform().rotation(engine::IdentityRotation());
    platform::DOJump(&transform(), player->transform().position(), kJumpPower, 1, kToPlayerTime)
        .SetEase(platform::Ease::Linear)
        .OnComplete(Landing(25, 4));
}

void Coin::MoveToThief(engine::Transform& backPos, std::vector<engine::Ref<Coin>>& coinList) {
    float r1 = engine::Random::Range(-kJitter, kJitter);
    float r2 = engine::Random::Range(-kJitter, kJitter);
    transform().SetParent(&backPos, true);
    transform().localRotation(engine::IdentityRotation());
    // Added before the height is worked out, so the size counts this coin: the first lands at
    // 0.03, the tenth at 0.3, each shifted sideways by up to 0.05. The end point is local to
    // backPos, so the stack moves with it.
    coinList.emplace_back(this);
    engine::Vector3 end = engine::vec3::up * (static_cast<float>(coinList.size()) * kThiefStep) +
                          engine::vec3::right * r1 + engine::vec3::forward * r2;
    platform::DOLocalJump(&transform(), end, kJumpPower, 1, kToThiefTime)
        .SetEase(platform::Ease::Linear);
}

void Coin::MoveToBuildLock(const engine::Vector3& trans, float time) {
    platform::DOMove(&transform(), trans, time)
        .SetEase(platform::Ease::Linear)
        .OnComplete(Landing(20, -1));
}

void Coin::MoveToPlayer(Player* player, float time) {
    if (!player) return;
    // Aims one unit above the player's position.
    platform::DOMove(&transform(), player->transform().position() + engine::vec3::up, time)
        .SetEase(platform::Ease::Linear)
        .OnComplete(Landing(25, -1));
}
