#pragma once
// A carried item (a pizza, a sandwich, a can, a boxed pizza...): its sale
// price and the short flights of every hand-over. The item kinds below add
// nothing: only the class decides which typed list an item joins.
#include <cstdint>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "framework/AllPool.h"

namespace engine {
class Transform;
}
class BaseActor;
class CoinBuild;
class PizzaChangeBuild;
class PlaceToEat;

class ObjectSpawn : public AllPool {
  public:
    static constexpr float kJumpPower = 0.75f;
    static constexpr float kJumpTime = 0.2f;
    static constexpr float kJitter = 0.05f;

    int indexMoney = 10;      // base price, fixed when the item is made (see ItemPrice)
    float posToShort = 0.1f;  // stacking step of this kind

    // The stored selling-price level "level_price".
    static int level_price();
    static void level_price(int value);

    // indexMoney + 2 x level - 2; indexMoney is not changed.
    int UpgradePrice(int level) const;

    // Station stack onto the carrier's back (the zone already counted it).
    void MoveToPlayerJump(BaseActor* baseActor);
    // Table stock to a seat.
    void MovetoPlace(PlaceToEat* place);
    // Into the table's stock, then onto its pile `lv` (0 pizzas, 1 sandwiches, 2 cans).
    void MoveToBuildCoin(CoinBuild* build, int lv, bool isPlayer);
    // Into a bin, then back to the pool.
    void MoveToGarbage(engine::Component* gar, bool isPlayer);
    // Onto the pizza-upgrade input stack, then into its input list.
    void MoveToBuildUpgrade(PizzaChangeBuild* build, bool isPlayer);
    // To a delivery checkpoint's collect point, then back to the pool.
    void MoveToCheckPoint(engine::Transform* pizzaCollectPos);

    // Ends flights of the use that is over (a release hides the item itself).
    void OnDisable() override;

    // Bumped whenever the item leaves its use, so that late flight steps
    // cannot act on its next use.
    std::uint32_t useGeneration() const { return useGeneration_; }

  private:
    static engine::Vector3 Jitter();
    static void Feedback(int vibrateMs, int sound);
    void ReleaseToPool();
    // `step` only if the item is still in the use that started the flight.
    template <class F>
    auto Guarded(F step);

    std::uint32_t useGeneration_ = 0;
};

class Pizza : public ObjectSpawn {};
class Sandwich : public ObjectSpawn {};
class Can : public ObjectSpawn {};
class PizzaUpgrade : public ObjectSpawn {};
class Donut : public ObjectSpawn {};
class Hamburger : public ObjectSpawn {};
