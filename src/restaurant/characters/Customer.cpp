/*
 * Turns the customer's state into navigation targets, facing and an animation clip. The state
 * overrides send the agent to transCheckIn, transExit or the seat in placeEat, and those that need
 * a seat ask HasSeat first, so a customer without one gets no new destination. Update lets the
 * base class step first and then reads the agent's speed, so the clip follows the real movement
 * and not just the state. OnEnable picks the look whose animator Update plays.
 */
#include "restaurant/characters/Customer.h"

#include <cstddef>
#include <string>

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "restaurant/stations/PlaceToEat.h"

void Customer::HideIcons() {
    for (auto& icon : UIEmoji)
        if (icon) icon->SetActive(false);
}

// Standing customers face +z, toward the counter.
void Customer::FaceStore() {
    if (speed() >= kStandingSpeed) return;
    // Already facing it (standing in line, frame after frame): nothing to set.
    engine::Transform& t = transform();
    if (t.rotation() != engine::IdentityRotation()) t.rotation(engine::IdentityRotation());
}

float Customer::speed() const {
    return agent ? engine::Magnitude(agent->velocity()) : 0.f;
}

void Customer::Face(const engine::Vector3& from, const engine::Vector3& target) {
    engine::Transform& t = transform();
    // The rotation is compared as well as the two points: another turn in between, such as the
    // LookAt in StartUnlock, leaves the points equal but the facing wrong.
    if (facing_.valid && from == facing_.from && target == facing_.target &&
        t.rotation() == facing_.rotation)
        return;
    t.LookAt(target);
    facing_ = {true, from, target, t.rotation()};
}

bool Customer::HasSeat() {
    if (placeEat) {
        // Re-arms the warning, so each loss of a seat is logged once and not on every call.
        warnedNoSeat_ = false;
        return true;
    }
    if (!warnedNoSeat_) {
        engine::Log::Warning("Customer '" + name() + "' is in " + STATE_CUSTOMER +
                             " without a seat; it stays where it is");
        warnedNoSeat_ = true;
    }
    return false;
}

void Customer::ResetCus() {
    placeEat = nullptr;
    HideIcons();
    UpdateState(IDLE_STATE);
}

void Customer::StartUnlock(const engine::Vector3& pos) {
    HideIcons();
    if (agent) {
        agent->stoppingDistance = 0.f;
        agent->SetDestination(pos);
    }
    transform().LookAt(pos);
}

void Customer::Idle() {
    FaceStore();
}

void Customer::MoveToCheckIn() {
    FaceStore();
    if (!agent) return;
    agent->stoppingDistance = 0.f;
    agent->SetDestination(transCheckIn);
}

void Customer::MoveToExit() {
    // Walking all the way: its position moves every frame.
    transform().LookAt(transExit);
    if (!agent) return;
    // The agent keeps this distance, which is why the other walking methods set it back to 0;
    // otherwise a reused customer would halt 3 units short of its line or seat.
    agent->stoppingDistance = kExitStoppingDistance;
    agent->SetDestination(transExit);
}

void Customer::MoveToEat() {
    if (!HasSeat()) return;
    // Two different points are in play: the customer faces placeEat->trans but walks to the
    // position of placeEat itself.
    if (speed() < kStandingSpeed && placeEat->trans)
        Face(transform().position(), placeEat->trans->transform().position());
    if (!agent) return;
    agent->stoppingDistance = 0.f;
    agent->SetDestination(placeEat->transform().position());
}

void Customer::Eat() {
    if (!HasSeat() || !placeEat->trans) return;
    // Faces the table in the floor plane: the item sits higher than the eyes.
    const engine::Vector3 from = transform().position();
    engine::Vector3 target = placeEat->trans->transform().position();
    target.y = from.y;
    Face(from, target);
}

std::string_view Customer::ChooseClip() const {
    // Speed outranks the state: a customer asked to eat but still moving at 2 shows "Running", and
    // "Eating" starts once it is down to 0.1 or less.
    if (speed() > kStandingSpeed) return "Running";
    switch (requested()) {
        case Requested::CheckIn:
            return "CheckIn";
        case Requested::WaitToEat:
            return "Wait";
        case Requested::Eat:
            return "Eating";
        default:
            return "Idle";
    }
}

void Customer::OnCreated() {
    if (!agent) agent = GetComponent<engine::NavAgent>();
    if (!agent)
        engine::Log::Warning("Customer '" + name() + "' has no navigation agent; it cannot walk");
}

void Customer::OnEnable() {
    // A new visit starts where the pool put it, not on the last visit's path.
    if (agent) agent->ResetPath();
    const int look = engine::Random::Range(0, kLookVariants);
    for (std::size_t i = 0; i < animators.size(); ++i) {
        engine::Animator* variant = animators[i].get();
        if (!variant) continue;
        // Switching the others off in the same pass clears the look left on by an earlier visit.
        const bool chosen = static_cast<int>(i) == look;
        variant->gameObject().SetActive(chosen);
        if (chosen) animator = variant;
    }
}

void Customer::Update() {
    BaseCustomer::Update();
    if (animator) animator->Play(ChooseClip());
    static const engine::Quaternion tilt = engine::Euler(kIconTilt);
    // Set after the base update, so a turn of the body in this frame does not swing the icons
    // away.
    for (auto& icon : UIEmoji)
        if (icon && icon->activeSelf()) icon->transform().rotation(tilt);
}
