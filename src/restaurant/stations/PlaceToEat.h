#pragma once
// One seat of a table. The table shows and starts its seats when it opens;
// ordering, eating and paying are the seat's own later work.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

class ObjectSpawn;

class PlaceToEat : public engine::Component {
  public:
    engine::Ref<ObjectSpawn> obj;           // the item in front of the customer
    engine::Ref<engine::GameObject> trans;  // where that item is put

    // The seat's start when its table opens or starts unlocked.
    virtual void StartInGame() {}
};
