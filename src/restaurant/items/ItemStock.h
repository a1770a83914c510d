#pragma once
// The kinds of carried item, and the one stock every holder of items keeps
// (a carrier's back, a table, a station's input): items in the order they
// were filed, counted by kind.
//
// A new item kind: a value below (before Count), its class beside ObjectSpawn
// and, when customers order it, its food type in OrderSlot.
#include <array>
#include <cstddef>
#include <vector>

#include "engine/Object.h"

class ObjectSpawn;

// The food type of a station, and the order slot of a food item.
enum BuildFood : int { PIZZA = 0, SANDWICH = 1, HAMBURGER = 2, WATER = 3, DONUT = 4 };

enum class ItemKind : int { Pizza, Sandwich, Can, PizzaUpgrade, Donut, Hamburger, Count };

// The order slot a served item of `kind` lowers, or -1: drinks and boxed
// pizzas are not food orders.
constexpr int OrderSlot(ItemKind kind) {
    switch (kind) {
        case ItemKind::Pizza:
            return PIZZA;
        case ItemKind::Sandwich:
            return SANDWICH;
        default:
            return -1;
    }
}

// The food item of order slot `slot`, or ItemKind::Count when none is.
constexpr ItemKind FoodOfSlot(int slot) {
    for (int k = 0; k < static_cast<int>(ItemKind::Count); ++k)
        if (OrderSlot(static_cast<ItemKind>(k)) == slot) return static_cast<ItemKind>(k);
    return ItemKind::Count;
}

class ItemStock {
  public:
    struct Entry {
        engine::Ref<ObjectSpawn> item;
        ItemKind kind;
    };

    // Appends `item` (ignored when null).
    void File(ObjectSpawn* item);
    // Takes out the newest entry of `item`; false when it is not filed.
    bool Unfile(const ObjectSpawn* item);
    // Takes out the newest entry (of `kind`) and returns its item: null when
    // none is filed, or when the item no longer exists.
    ObjectSpawn* TakeTop();
    ObjectSpawn* TakeTop(ItemKind kind);
    // Takes out the oldest entry and returns its item (null as above).
    ObjectSpawn* TakeFirst();
    // The newest item, of any kind or of `kind` (null when none).
    ObjectSpawn* Top() const;
    ObjectSpawn* Top(ItemKind kind) const;

    int Count() const { return static_cast<int>(entries_.size()); }
    int Count(ItemKind kind) const { return counts_[Index(kind)]; }
    bool empty() const { return entries_.empty(); }
    // Every entry, oldest first.
    const std::vector<Entry>& entries() const { return entries_; }
    void Clear();
    // Room for `count` entries, so that filing up to that many allocates nothing.
    void Reserve(int count) {
        if (count > 0) entries_.reserve(static_cast<std::size_t>(count));
    }
    // Sends every filed item back to its pool (off whatever held it) and
    // empties the stock.
    void ReturnAll();

  private:
    static std::size_t Index(ItemKind kind) { return static_cast<std::size_t>(kind); }
    void EraseAt(std::size_t index);

    std::vector<Entry> entries_;
    std::array<int, static_cast<std::size_t>(ItemKind::Count)> counts_{};
};
