#pragma once
// Room for the most a store can have out at once, made when the store is
// built: pooled coins and items, the tables' stocks and pile anchors, tweens
// and routines. Play then never grows them, so a new peak (every pile full,
// every stack and bag full) allocates nothing. Every bound comes from a cap
// the game enforces; the room is kept across store switches, so a later
// build of a store that fits in it makes nothing.
#include <utility>
#include <vector>

class AllPool;
class LevelManager;

namespace store_room {

// Coin objects a table can have out: a full pile (the shown cap and one
// payment's coins) and a pile still flying to the player.
int CoinsPerTable();

// Kept by its store and filled again at each build: once its lists have
// their size, a later build allocates nothing.
struct Bounds {
    std::vector<std::pair<AllPool*, int>> pooled;  // by template: instances out at once
    int tweens = 0;
    int routines = 0;

    int& Of(AllPool* prefab);
};

// What `store` can have out at once, from its stations, seats and carriers.
void Measure(const LevelManager& store, Bounds& out);
// Makes the room `store` needs, measured into `room`; what is already there
// is kept and counted.
void Make(LevelManager& store, Bounds& room);

}  // namespace store_room
