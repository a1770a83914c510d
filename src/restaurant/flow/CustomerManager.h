#pragma once
// A store's two waiting lines. The lines hold indexCus customers together;
// every customer who gets a seat leaves its line and is replaced at once by a
// newcomer who joins the back of the same line, so seats go to the two lines
// in turn.
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"

class Customer;

class CustomerManager : public engine::Component {
  public:
    // Line spot i = the line's front spot + (0, 0, -kSpacing * i).
    static constexpr float kSpacing = 0.5f;

    // ---- editor ----
    engine::Ref<engine::GameObject> exitPos;     // copied into each customer's transExit
    engine::Ref<engine::GameObject> startPos;    // where newcomers appear
    engine::Ref<engine::GameObject> checkInPos;  // copied into each customer's transCheckIn
    engine::Ref<Customer> customerPrefab;
    int indexCus = 0;  // customers in the two lines together
    // Front spots: 0 the left line, 1 the right line.
    std::vector<engine::Ref<engine::GameObject>> transformList;

    // ---- run state ----
    std::vector<engine::Ref<Customer>> customersLeft;   // front first
    std::vector<engine::Ref<Customer>> customersRight;  // front first
    // Everyone waiting, in joining order: the front entry gets the next seat.
    std::vector<engine::Ref<Customer>> customerList;

    // Fills both lines afresh for a store start.
    void SpawnCus();
    // Sends every waiting customer back to the pool and empties the lines.
    void ResetCur();
    // The customer of initial position `index`: line index % 2, row index / 2.
    void SpawnCusFromPool(int index);
    // A newcomer at startPos, in "idle_state"; null when the pool fails.
    Customer* ShortCus();
    // `c` got a seat: it leaves its line, which is refilled and moves up.
    void GotoEat(Customer* c);

    // World position of spot `row` of line `line`; false when the line has no front spot.
    bool LineSpot(int line, int row, engine::Vector3& out) const;

  private:
    Customer* SpawnAt(const engine::Vector3& position);
    void ReleaseWaiting();
    void LayOut(int line);
    std::vector<engine::Ref<Customer>>& Line(int line) {
        return line == 0 ? customersLeft : customersRight;
    }

    bool warnedLines_ = false;
};
