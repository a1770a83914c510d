#pragma once
// The drop zone of a table: a carrier standing in it hands over, one item per
// catch, what the table has ordered and not yet stocked, a can before food.
#include "engine/Component.h"
#include "engine/Object.h"
#include "restaurant/items/ItemStock.h"

namespace engine {
class Collider;
}
class BaseActor;
class CoinBuild;

class CoinSpawn : public engine::Component {
  public:
    engine::Ref<CoinBuild> build;  // the table on this object or a parent

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;

  private:
    // Bound on first use: contacts can come before Start.
    CoinBuild* Table();
    // Hands the top item of `kind` from `carrier` to the table.
    void Drop(BaseActor& carrier, CoinBuild& table, ItemKind kind);
    bool warnedNoTable_ = false;
};
