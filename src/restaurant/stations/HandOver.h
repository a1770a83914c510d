#pragma once
// Filing a carried item in a carrier's lists, and taking it out again: every
// item is in objectSpawns, pizzas, sandwiches and cans also in their own list.
class BaseActor;
class ObjectSpawn;

class HandOver {
  public:
    HandOver() = delete;
    // Appends `item` to the carrier's general list and to its typed list.
    static void File(BaseActor& carrier, ObjectSpawn* item);
    // Takes `item` out of the carrier's general list and of its typed list.
    static void Unfile(BaseActor& carrier, ObjectSpawn* item);
};
