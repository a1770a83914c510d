#pragma once
// A store's seat registry and the per-frame seat assignment: each free seat
// goes to the customer who has waited longest, who then queues at the desk.
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

class CheckInManager;
class Customer;
class CustomerManager;
class PlaceToEat;

class PlaceManager : public engine::Component {
  public:
    // Every seat of the store's started tables, in registration order; a seat
    // adds itself when its table starts.
    std::vector<engine::Ref<PlaceToEat>> places;
    // ---- editor ----
    engine::Ref<CustomerManager> customerManager;
    engine::Ref<CheckInManager> checkInManager;

    // The per-frame seat assignment.
    void CheckPlaceEmpty();
    // Forgets every seat and resets the desk.
    void ResetLevel();

    void Update() override;

  private:
    // Who was given seat i, index for index with `places`.
    std::vector<engine::Ref<Customer>> holders_;
    bool warnedWiring_ = false;
};
