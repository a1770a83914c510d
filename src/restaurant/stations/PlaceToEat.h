#pragma once
// One seat of a table. The customer flow gives a free seat to a customer;
// once the customer sits the seat rolls its order, the table serves it one
// item at a time, each item is eaten for the table's eating time and paid
// into the table's pile, and a complete order frees the seat again.
//
// States: free (!isHaveCus) -> taken (isHaveCus) -> seated (haveCus), eating
// (haveFood) or waiting until the order is complete -> free.
#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/UI.h"

class CoinBuild;
class Customer;
class LevelManager;
class ObjectSpawn;

class PlaceToEat : public engine::Component {
  public:
    // A customer sits once within this of the seat on the ground plane.
    static constexpr float kArrival = 0.1f;
    static constexpr int kCoinValue = 5;           // money per pile coin
    static constexpr std::size_t kPileShown = 20;  // no coin added past this many
    static constexpr int kCansMin = 2;             // cans a drinks order asks for
    static constexpr int kCansMax = 3;

    engine::Ref<engine::GameObject> arrow;    // seat marker; nothing shows it
    engine::Ref<engine::GameObject> angryUI;  // angry marker; nothing shows it
    engine::Ref<engine::GameObject> trans;    // where the served item is put
    std::vector<int> listOrder;               // open order per food type
    int orderWater = 0;                       // cans ordered, not yet served
    int indexFood = 0;                        // items ordered, not yet served
    float t = 0.f;                            // waiting timer; nothing advances it
    engine::Ref<Customer> cus;
    engine::Ref<engine::Image> eBar;  // eating bar
    engine::Ref<engine::Image> aBar;  // patience bar, unused
    bool isHaveCus = false;           // taken
    bool haveCus = false;             // seated and ordered
    bool haveFood = false;            // eating
    engine::Ref<ObjectSpawn> obj;     // the item being eaten
    engine::Ref<CoinBuild> build;

    // Start of the seat when its table starts unlocked or unlocks: the seat
    // forgets any earlier visit and registers with its store.
    virtual void StartInGame();
    // The customer flow gives the seat to `customer`.
    void AddCus(Customer* customer);
    // Rolls the order; `level` is the table's level.
    void RadomFood(int level);
    // The most items of one food type an order can ask for.
    static int MostOrdered();
    // The table serves `item`.
    void AddFood(ObjectSpawn* item);
    // Waits `time` seconds of game time, then runs `action`.
    engine::Routine Eat(float time, std::function<void()> action);
    // Pays the eaten `item` into the table's pile and returns it to the pool.
    void SpawnObject(ObjectSpawn* item);

    void Update() override;

  private:
    void EatingDone();
    void OrderDone();
    // Counts the order toward the store's thief turn; true when it is due.
    bool ThiefTurn(LevelManager& store);
    // The thief that takes this customer's place; false when none comes.
    bool CallThief(LevelManager& store);
    void LeaveHappy();
    // Entry k of the order table, or a logged fallback.
    int OrderCount(int k);

    bool warnedTable_ = false;
};
