#pragma once
// Room for the most a store can have out at once, made when the store is
// built: pooled coins and items, the tables' stocks and pile anchors, tweens
// and routines. Play then never grows them, so a new peak (every pile full,
// every stack and bag full) allocates nothing. Every bound comes from a cap
// the game enforces; the room is kept across store switches, so a later
// build of a store that fits in it makes nothing.
#include <map>

class AllPool;
class LevelManager;

namespace store_room {

// Coin objects a table can have out: a full pile (the shown cap and one
// payment's coins) and a pile still flying to the player.
int CoinsPerTable();

struct Bounds {
    std::map<AllPool*, int> pooled;  // by template: instances out at once
    int tweens = 0;
    int routines = 0;
};

// What `store` can have out at once, from its stations, seats and carriers.
Bounds Measure(const LevelManager& store);
// Makes the room `store` needs; what is already there is kept and counted.
void Make(LevelManager& store);

}  // namespace store_room
