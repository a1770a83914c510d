/*
 * Keeps entries in filing order beside a tally per kind, so counting a kind needs no search.
 * Filing raises the tally and EraseAt, which the single removals share, lowers it. The kind is
 * copied into the entry, so the tally can still be corrected when the item itself is gone.
 */
#include "restaurant/items/ItemStock.h"

#include "engine/Transform.h"
#include "restaurant/items/ObjectSpawn.h"

void ItemStock::File(ObjectSpawn* item) {
    if (!item) return;
    entries_.push_back({engine::Ref<ObjectSpawn>(item), item->kind});
    counts_[Index(item->kind)] += 1;
}

// Needs an index below the entry count. The tally is lowered first, because after the erase the
// index names another entry or none.
void ItemStock::EraseAt(std::size_t index) {
    counts_[Index(entries_[index].kind)] -= 1;
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(index));
}

bool ItemStock::Unfile(const ObjectSpawn* item) {
    if (!item) return false;
    // The newest entry first: items leave a stack from its top.
    for (std::size_t i = entries_.size(); i-- > 0;)
        if (entries_[i].item.get() == item) {
            EraseAt(i);
            return true;
        }
    return false;
}

ObjectSpawn* ItemStock::TakeTop() {
    if (entries_.empty()) return nullptr;
    ObjectSpawn* item = entries_.back().item.get();
    EraseAt(entries_.size() - 1);
    return item;
}

ObjectSpawn* ItemStock::TakeFirst() {
    if (entries_.empty()) return nullptr;
    ObjectSpawn* item = entries_.front().item.get();
    EraseAt(0);
    return item;
}

// Entries above the taken one move down and keep their order: taking the can from pizza, can,
// sandwich leaves pizza, sandwich.
ObjectSpawn* ItemStock::TakeTop(ItemKind kind) {
    for (std::size_t i = entries_.size(); i-- > 0;)
        if (entries_[i].kind == kind) {
            ObjectSpawn* item = entries_[i].item.get();
            EraseAt(i);
            return item;
        }
    return nullptr;
}

ObjectSpawn* ItemStock::Top() const {
    return entries_.empty() ? nullptr : entries_.back().item.get();
}

ObjectSpawn* ItemStock::Top(ItemKind kind) const {
    for (std::size_t i = entries_.size(); i-- > 0;)
        if (entries_[i].kind == kind) return entries_[i].item.get();
    return nullptr;
}

void ItemStock::Clear() {
    entries_.clear();
    counts_.fill(0);
}

void ItemStock::ReturnAll() {
    for (auto& entry : entries_) {
        ObjectSpawn* item = entry.item.get();
        if (!item) continue;
        item->transform().SetParent(nullptr, true);
        item->ReturnToPool();
    }
    Clear();
}
