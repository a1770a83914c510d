#include "restaurant/flow/PlaceManager.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "restaurant/characters/Customer.h"
#include "restaurant/flow/CheckInManager.h"
#include "restaurant/flow/CustomerManager.h"
#include "restaurant/stations/PlaceToEat.h"

namespace {

// A seat that keeps its own customer has the taken flag, and AddCus sets the
// seat's customer, the customer's placeEat and the flag.
template <class Seat>
concept KeepsCustomer = requires(Seat& seat) {
    seat.isHaveCus;
};

// A bare seat is given through the customer's placeEat alone, and counts as
// taken while that customer is out of the pool and still holds it.
template <class Seat>
bool Taken(const Seat& seat, const engine::Ref<Customer>& holder) {
    if constexpr (KeepsCustomer<Seat>)
        return seat.isHaveCus;
    else
        return holder && holder->gameObject().activeInHierarchy() && holder->placeEat == &seat;
}

template <class Seat>
void Give(Seat& seat, Customer& c, engine::Ref<Customer>& holder) {
    if constexpr (KeepsCustomer<Seat>)
        seat.AddCus(&c);
    else
        c.placeEat = &seat;
    holder = &c;
}

}  // namespace

void PlaceManager::Update() {
    CheckPlaceEmpty();
}

void PlaceManager::CheckPlaceEmpty() {
    if (!customerManager || !checkInManager) {
        if (!warnedWiring_)
            engine::Log::Error("PlaceManager '" + name() +
                               "': no customer manager or desk; no seat is given out");
        warnedWiring_ = true;
        return;
    }
    auto& waiting = customerManager->customerList;
    auto& queue = checkInManager->listCustomer;
    // The bound admits a customer while the queue holds maxCus or fewer.
    auto full = [&] { return static_cast<int>(queue.size()) > checkInManager->maxCus; };
    if (places.empty() || waiting.empty() || full()) return;
    // Grows only when seats have registered since the last frame.
    if (holders_.size() < places.size()) holders_.resize(places.size());
    for (std::size_t i = 0; i < places.size(); ++i) {
        PlaceToEat* seat = places[i].get();
        if (!seat || Taken(*seat, holders_[i])) continue;
        // A waiting customer destroyed meanwhile is dropped.
        while (!waiting.empty() && !waiting.front()) waiting.erase(waiting.begin());
        if (waiting.empty()) return;
        Customer* c = waiting.front().get();
        Give(*seat, *c, holders_[i]);
        queue.emplace_back(c);
        checkInManager->ShortCus();
        customerManager->GotoEat(c);
        if (full()) return;
    }
}

void PlaceManager::ResetLevel() {
    places.clear();
    holders_.clear();
    if (checkInManager) checkInManager->ResetLevel();
}
