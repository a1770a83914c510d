/*
 * Walks agents straight to their goals on the floor plane. An enabled agent registers with the
 * world's Navigation service, whose frame hook calls Advance on each registered agent. Advance
 * measures the distance left, ramps the speed, moves the transform and turns it. The arrival
 * result is kept in reach_ and shared by Advance, arrived() and velocity(), and it holds only for
 * one transform version, stopping distance and destination.
 */
#include "engine/NavAgent.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"

namespace engine {

namespace {

bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

Vector3 Flat(const Vector3& v) {
    return Vector3(v.x, 0.f, v.z);
}

// Landing exactly on the stopping circle leaves float dust; closer than this counts.
constexpr float kArriveSlack = 1e-4f;

}  // namespace

// ---------------------------------------------------------------- agent

bool NavAgent::SetDestination(const Vector3& target) {
    if (!Finite(target)) {
        Log::Warning("NavAgent.SetDestination on '" + name() + "': refused a non-finite point");
        return false;
    }
    destination_ = target;
    hasPath_ = true;
    // ReachFor compares the transform version and stopping distance but not the goal, so a new
    // goal must drop the kept result here.
    reach_.valid = false;
    return true;
}

void NavAgent::ResetPath() {
    hasPath_ = false;
    currentSpeed_ = 0.f;
    velocity_ = Vector3(0.f);
}

float NavAgent::remainingDistance() const {
    if (!hasPath_) return 0.f;
    return glm::length(Flat(destination_ - transform().position()));
}

const NavAgent::Reach& NavAgent::Measure(const Transform& t, std::uint32_t version) const {
    reach_.version = version;
    const float dist = glm::length(Flat(destination_ - t.position()));
    const float stopping = std::max(stoppingDistance, 0.f);
    // Keeps the raw field, not the clamped one, because ReachFor compares it bit for bit with
    // stoppingDistance.
    reach_.stopping = stoppingDistance;
    reach_.distance = dist;
    reach_.arrived = dist <= stopping + kArriveSlack;
    // Written as a subtraction, to match the reach Advance computes; in floats it can differ from
    // the sum above right at the edge.
    reach_.atGoal = dist - stopping <= kArriveSlack;
    reach_.valid = true;
    return reach_;
}

bool NavAgent::arrived() const {
    if (!hasPath_) return false;
    const Transform& t = transform();
    // The version first: it brings the world pose up to date.
    return ReachFor(t, t.worldVersion()).arrived;
}

Vector3 NavAgent::velocity() const {
    // velocity_ is only refreshed by Advance, so changes to these fields since the last step are
    // checked here.
    if (!isActiveAndEnabled() || !hasPath_ || isStopped || speed <= 0.f) return Vector3(0.f);
    const Transform& t = transform();
    return ReachFor(t, t.worldVersion()).arrived ? Vector3(0.f) : velocity_;
}

bool NavAgent::Warp(const Vector3& position) {
    if (!Finite(position)) {
        Log::Warning("NavAgent.Warp on '" + name() + "': refused a non-finite point");
        return false;
    }
    transform().position(position);
    ResetPath();
    return true;
}

void NavAgent::OnEnable() {
    world().Service<Navigation>().Add(this);
}

void NavAgent::OnDisable() {
    // Looks the service up without requiring it, and copes with there being none. The path is
    // kept, so the agent walks on once enabled again.
    if (auto* nav = world().FindService<Navigation>()) nav->Remove(this);
    currentSpeed_ = 0.f;
    velocity_ = Vector3(0.f);
}

void NavAgent::Advance(float dt) {
    // Written as a negation so that a NaN step is refused too.
    if (!(dt > 0.f)) return;
    if (!hasPath_ || isStopped || !(speed > 0.f)) {
        currentSpeed_ = 0.f;
        velocity_ = Vector3(0.f);
        return;
    }
    Transform& t = transform();
    // At the goal, as measured or as kept while it has not moved.
    const Reach& at = ReachFor(t, t.worldVersion());
    // Past this test the distance exceeds the slack, which also makes the division by dist below
    // sound.
    if (at.atGoal) {
        currentSpeed_ = 0.f;
        velocity_ = Vector3(0.f);
        return;
    }
    const Vector3 pos = t.position();
    const Vector3 to = Flat(destination_ - pos);
    const float dist = at.distance;
    const float reach = dist - std::max(stoppingDistance, 0.f);
    // With the defaults and steps of 0.1 s the speed goes 0.8, 1.6, 2.4, 3.2, then 3.5, where it
    // is capped.
    currentSpeed_ = acceleration > 0.f ? std::min(speed, currentSpeed_ + acceleration * dt) : speed;
    const Vector3 dir = to / dist;
    // Capped at what is left: at speed 3.5 and dt 0.1 a step would cover 0.35, but with 0.1 left
    // it covers 0.1 and the reported velocity is 1.
    const float travel = std::min(currentSpeed_ * dt, reach);
    t.position(Vector3(pos.x + dir.x * travel, pos.y, pos.z + dir.z * travel));
    velocity_ = dir * (travel / dt);
    if (updateRotation) {
        // Walking straight, the direction often repeats bit for bit.
        if (!facingValid_ || !SameBits(dir, facingDir_)) {
            facingDir_ = dir;
            facing_ = LookRotation(dir);
            facingValid_ = true;
        }
        t.rotation(facing_);
    }
}

// ---------------------------------------------------------------- service

Navigation::Navigation(World& world) {
    agents_.reserve(64);
    world.SetFrameHook(FramePhase::Navigation, [this](float dt) { Step(dt); });
}

void Navigation::Add(NavAgent* agent) {
    // A second entry for the same agent would advance it twice per step.
    if (std::find(agents_.begin(), agents_.end(), agent) == agents_.end()) agents_.push_back(agent);
}

void Navigation::Remove(NavAgent* agent) {
    std::erase(agents_, agent);
}

void Navigation::Step(float dt) {
    if (!(dt > 0.f)) return;
    // Moving an agent runs no callbacks, so the list cannot change under us.
    for (std::size_t i = 0; i < agents_.size(); ++i) agents_[i]->Advance(dt);
}

}  // namespace engine
