#pragma once
// A carried item (a pizza, a sandwich, a can, a boxed pizza...): its kind,
// its sale price and the short flights of every hand-over. Items only fly:
// whoever hands one over files it in the receiver's stock. The classes below
// only set the kind.

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "framework/AllPool.h"
#include "restaurant/items/ItemStock.h"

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

    ItemKind kind = ItemKind::Pizza;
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
    // Onto the table's pile of its kind (the table filed it already).
    void MoveToBuildCoin(CoinBuild* build, bool isPlayer);
    // Into a bin, then back to the pool.
    void MoveToGarbage(engine::Component* gar, bool isPlayer);
    // Onto the pizza-upgrade input stack; the station takes it in on landing.
    void MoveToBuildUpgrade(PizzaChangeBuild* build, bool isPlayer);
    // To a delivery checkpoint's collect point, then back to the pool.
    void MoveToCheckPoint(engine::Transform* pizzaCollectPos);

    // Ends flights of the use that is over (a release hides the item itself).
    void OnDisable() override;

  private:
    static engine::Vector3 Jitter();
    static void Feedback(int vibrateMs, int sound);

};

template <ItemKind K>
class ItemOfKind : public ObjectSpawn {
  public:
    ItemOfKind() { kind = K; }
};
class Pizza : public ItemOfKind<ItemKind::Pizza> {};
class Sandwich : public ItemOfKind<ItemKind::Sandwich> {};
class Can : public ItemOfKind<ItemKind::Can> {};
class PizzaUpgrade : public ItemOfKind<ItemKind::PizzaUpgrade> {};
class Donut : public ItemOfKind<ItemKind::Donut> {};
class Hamburger : public ItemOfKind<ItemKind::Hamburger> {};
