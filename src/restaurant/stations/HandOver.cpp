/*
 * Keeps a carrier's general list and typed lists in step: filing appends to both, unfiling erases
 * one matching entry from both, and an item of none of the three types is in objectSpawns only.
 */
#include "restaurant/stations/HandOver.h"

#include <algorithm>
#include <vector>

#include "restaurant/characters/BaseActor.h"
#include "restaurant/items/ObjectSpawn.h"

namespace {

template <class T>
void EraseOne(std::vector<engine::Ref<T>>& list, const ObjectSpawn* item) {
    // The newest entry first: items leave a stack from its top.
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (it->get() == item) {
            // erase needs a forward iterator, and base() points one past the element: for a match
            // at index 2 of 3, it.base() is at 3 and next(it).base() at 2.
            list.erase(std::next(it).base());
            return;
        }
}

}  // namespace

void HandOver::File(BaseActor& carrier, ObjectSpawn* item) {
    if (!item) return;
    if (auto* pizza = dynamic_cast<Pizza*>(item))
        carrier.pizzas.emplace_back(pizza);
    else if (auto* sandwich = dynamic_cast<Sandwich*>(item))
        carrier.sandwiches.emplace_back(sandwich);
    else if (auto* can = dynamic_cast<Can*>(item))
        carrier.cans.emplace_back(can);
    carrier.objectSpawns.emplace_back(item);
}

void HandOver::Unfile(BaseActor& carrier, ObjectSpawn* item) {
    if (!item) return;
    EraseOne(carrier.objectSpawns, item);
    if (dynamic_cast<Pizza*>(item))
        EraseOne(carrier.pizzas, item);
    else if (dynamic_cast<Sandwich*>(item))
        EraseOne(carrier.sandwiches, item);
    else if (dynamic_cast<Can*>(item))
        EraseOne(carrier.cans, item);
}
