/*
 * Serves a queue of customers one by one at a desk. Each frame takes the front customer or keeps
 * the current one in the check-in state, then runs the countdown if that customer is near the
 * desk. When it runs out, the customer is sent to eat and the desk is free for the next frame. The
 * countdown is reloaded at that point, not when a customer arrives.
 */
#include "restaurant/flow/CheckInManager.h"

#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "restaurant/characters/Customer.h"

namespace {

// Height is ignored, so a desk point above the floor can still be reached.
float FlatDistance(const engine::Vector3& a, const engine::Vector3& b) {
    return engine::Magnitude(engine::Vector3(a.x - b.x, 0.f, a.z - b.z));
}

}  // namespace

void CheckInManager::Start() {
    cusIsCheckIn = nullptr;
    t = timeCheckIn;
    if (maxCus >= 0) listCustomer.reserve(static_cast<std::size_t>(maxCus) + 2);
    if (!transCheck)
        engine::Log::Error("CheckInManager '" + name() +
                           "': no desk point; check-in counts down wherever the customer stands");
    if (!posQueue)
        engine::Log::Error("CheckInManager '" + name() +
                           "': no queue front; the queue forms at the manager's own position");
}

void CheckInManager::Update() {
    CheckCusCheckIn();
}

void CheckInManager::CheckCusCheckIn() {
    if (!cusIsCheckIn) {
        // A queued customer destroyed meanwhile is skipped.
        while (!listCustomer.empty() && !listCustomer.front())
            listCustomer.erase(listCustomer.begin());
        if (listCustomer.empty()) return;
        cusIsCheckIn = listCustomer.front();
        listCustomer.erase(listCustomer.begin());
        cusIsCheckIn->UpdateState(Customer::CHECK_IN_STATE);
        ShortCus();
    } else {
        cusIsCheckIn->UpdateState(Customer::CHECK_IN_STATE);
    }
    // Without a desk point the countdown runs wherever the customer stands.
    if (!transCheck || FlatDistance(cusIsCheckIn->transform().position(),
                                    transCheck->transform().position()) < kAtDesk)
        t -= engine::Time::deltaTime();
    // With timeCheckIn 1 and frames of 0.25 seconds, t is 0 after the fourth frame and the
    // check-in ends on the fifth.
    if (t < 0.f) {
        t = timeCheckIn;
        cusIsCheckIn->UpdateState(Customer::MOVE_TO_EAT_STATE);
        cusIsCheckIn = nullptr;
    }
}

void CheckInManager::ShortCus() {
    const engine::Vector3 front =
        posQueue ? posQueue->transform().position() : transform().position();
    // The spot follows the index, so index 2 stands 1 unit behind the front, and a destroyed
    // customer still listed leaves its spot empty.
    for (std::size_t i = 0; i < listCustomer.size(); ++i)
        if (listCustomer[i])
            listCustomer[i]->StartUnlock(
                front + engine::Vector3(0.f, 0.f, -kSpacing * static_cast<float>(i)));
}

void CheckInManager::ResetLevel() {
    // Only the references are dropped; the customers themselves are not returned to a pool here.
    cusIsCheckIn = nullptr;
    listCustomer.clear();
}
