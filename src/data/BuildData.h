/*
 * Holds one store's unlock counters, staff levels and station list as plain data; the
 * ENGINE_JSON_FIELDS lists name the members that take part in JSON.
 */
#pragma once
// The older per-store layout asset; only the older store builder reads it.
#include <vector>

#include "data/GameSave.h"
#include "engine/Json.h"

struct BuildData {
    // Wraps each station record in a buildData member, unlike TestData, whose buildDatas list
    // holds the records directly, so the two JSON layouts differ.
    struct Build {
        BaseBuildData buildData;
        ENGINE_JSON_FIELDS(Build, buildData)
    };

    int numberCusToUnlock = 0;
    int numberCusServed = 0;
    int CoinEarnInLevel = 0;
    int CoinEarnToUnlock = 0;
    int LevelSpawn = 0;
    int level_staff_speed = 0;
    int level_staff_pizza = 0;
    int numberStaff = 0;
    std::vector<Build> Builds;
    ENGINE_JSON_FIELDS(BuildData, numberCusToUnlock, numberCusServed, CoinEarnInLevel,
                       CoinEarnToUnlock, LevelSpawn, level_staff_speed, level_staff_pizza,
                       numberStaff, Builds)
};
