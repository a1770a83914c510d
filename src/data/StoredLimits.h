#pragma once
// Bounds that stored levels and counts are held to when they are read, taken
// from the tuning tables: a hostile or damaged value can then never index
// past a table or overflow what is computed from it.
#include <string_view>

#include "data/GameSave.h"

namespace stored_limits {

// The value of a level setting ("speed_player", "level_price", ...) within
// [1, max + 1] of its upgrade table; the value of any other key unchanged.
int Level(std::string_view key, int value);

// A store record's levels, counts and store number (within the order
// table) held to their tables;
// returns how many values were changed.
int Clamp(TestData& record);

}  // namespace stored_limits
