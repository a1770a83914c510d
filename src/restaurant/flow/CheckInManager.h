#pragma once
// A store's check-in desk: customers who own a seat queue here and are checked
// in one at a time; the countdown runs only while the customer stands at the
// desk, and a checked-in customer walks on to its seat.
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"

class Customer;

class CheckInManager : public engine::Component {
  public:
    // Queue spot i = posQueue + (0, 0, -kSpacing * i).
    static constexpr float kSpacing = 0.5f;
    // The countdown runs while the customer is this close to the desk (x and z).
    static constexpr float kAtDesk = 0.1f;

    // ---- editor ----
    engine::Ref<engine::GameObject> transCheck;  // the desk point
    engine::Ref<engine::GameObject> posQueue;    // the front spot of the queue
    // Seats are handed out while the queue holds at most this many.
    int maxCus = 2;
    float timeCheckIn = 1.f;

    // ---- run state ----
    std::vector<engine::Ref<Customer>> listCustomer;  // front first; each owns its seat
    engine::Ref<Customer> cusIsCheckIn;               // at the desk, out of the queue
    float t = 0.f;                                    // the current check-in's countdown

    // The per-frame desk step.
    void CheckCusCheckIn();
    // Sends every queued customer to its queue spot.
    void ShortCus();
    // Nobody at the desk and an empty queue; the countdown keeps its value.
    void ResetLevel();

    void Start() override;
    void Update() override;
};
