/*
 * Runs the per-frame step that hired staff share: the base update, then the animation, then one
 * state decision left to the subclass. Walking goes through the nav agent, and the agent's
 * measured velocity in turn picks the clip and the facing. The stock count objHave selects the
 * carrying clips. Upgrades may come before creation, so the speed path looks the agent up on
 * demand.
 */
#include "restaurant/characters/StaffActor.h"

#include "data/Storage.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

// Level 1 gives the plain base and each further level adds a tenth of it: base 2 at level 3 is 2 x
// 1.2 = 2.4.
float StaffActor::SpeedFor(float base, int level) {
    return base * (1.f + 0.1f * static_cast<float>(level - 1));
}

// Level 1 gives 3 and level 4 gives 9; level 0 still gives 1.
int StaffActor::CapacityFor(int level) {
    return 2 * level + 1;
}

bool StaffActor::isFight() {
    return Storage::IsMinigame();
}
void StaffActor::isFight(bool value) {
    Storage::IsMinigame(value);
}

engine::NavAgent* StaffActor::Agent() {
    // A staff member not hired yet has not been created: find it here.
    if (!nav) nav = gameObject().GetComponent<engine::NavAgent>();
    return nav.get();
}

void StaffActor::UpgradeSpeed(int level) {
    tmpspeed = BaseSpeed();
    if (level > 0) speed = SpeedFor(tmpspeed, level);
    if (engine::NavAgent* agent = Agent()) agent->speed = speed;
}

void StaffActor::UpgradePizza(int level) {
    maxCollectObj = CapacityFor(level);
}

void StaffActor::ApplyLevels(int speedLevel, int pizzaLevel) {
    UpgradeSpeed(speedLevel);
    UpgradePizza(pizzaLevel);
}

void StaffActor::OnCreated() {
    if (!nav) nav = gameObject().GetComponent<engine::NavAgent>();
    if (!anim) anim = gameObject().GetComponentInChildren<engine::Animator>(true);
}

void StaffActor::Update() {
    BaseActor::Update();
    CheckAnim();
    SwitchState();
}

void StaffActor::DropAll() {
    carried.ReturnAll();
    // Zeroed together with the items, since the animation step reads this count and not the
    // carried list.
    objHave = 0;
}

engine::Vector3 StaffActor::PositionOf(const engine::Ref<engine::GameObject>& point) {
    const engine::GameObject* go = point.get();
    return go ? go->transform().position() : engine::Vector3(0.f);
}

// The handles are checked once per call below: these run for every staff
// member every frame.
void StaffActor::WalkTo(const engine::Vector3& target, float stopping) {
    engine::NavAgent* agent = nav.get();
    if (!agent) return;
    agent->stoppingDistance = stopping;
    // A path is asked for only when the goal has moved or no path is left, so calling this every
    // frame does not restart the search.
    if (agent->destination() != target || !agent->hasPath()) agent->SetDestination(target);
}

float StaffActor::AgentSpeed() const {
    const engine::NavAgent* agent = nav.get();
    return agent ? engine::Magnitude(agent->velocity()) : 0.f;
}

void StaffActor::FaceForward() {
    // Standing still frame after frame: already facing forward.
    engine::Transform& t = transform();
    if (t.rotation() != engine::IdentityRotation()) t.rotation(engine::IdentityRotation());
}

void StaffActor::FaceForwardWhenStill() {
    if (AgentSpeed() < kStandingSpeed) FaceForward();
}

void StaffActor::CheckAnim() {
    const float v = AgentSpeed();
    const bool carrying = objHave > 0;
    engine::Animator* animator = anim.get();
    // Walking at the agent's speed or standing, the value mostly repeats.
    if (animator && (animator != speedSetOn_ || v != speedSet_)) {
        animator->SetFloat("Speed", v);
        speedSetOn_ = animator;
        speedSet_ = v;
    }
    if (v < kStandingSpeed) {
        FaceForward();
        if (animator) PlayClip(*animator, carrying ? "IdleCarring" : "Idle");
    } else if (animator) {
        PlayClip(*animator, carrying ? "RunningWithObject" : "Running");
    }
}

// Clips are compared by address, which is enough for literals: a mismatch only plays the clip
// again.
void StaffActor::PlayClip(engine::Animator& animator, const char* clip) {
    // A recording animator sees every call.
    if (animator.GetInstanceID() == playedOn_ && clip == played_ &&
        animator.StateSerial() == playedSerial_ && !animator.RecordingCalls())
        return;
    animator.Play(clip);
    playedOn_ = animator.GetInstanceID();
    played_ = clip;
    // Read after Play, so the switch made by this very call is not taken for a later one.
    playedSerial_ = animator.StateSerial();
}

void StaffActor::Request(const std::string& state) {
    if (STATE_PLAYER != state) UpdateState(state);
}
