#pragma once
// Tuning tables read by the upgrade system and panels (data asset "UpgradeData").
// A cost table is indexed by level - 1, except coinUpToHire, indexed by the
// number of staff already hired with coins.
#include <vector>

#include "engine/Json.h"

struct BaseUpgradeData {
    int maxLevel = 0;
    std::vector<int> coinUpPizza;
    int maxLevelEat = 0;
    std::vector<int> coinUpTableEat;
    int maxLevelExit = 0;
    std::vector<int> coinUpTableExit;
    int maxStaff = 0;
    std::vector<int> coinUpToHire;
    int maxLevelSpeed = 0;
    std::vector<int> coinUpSpeed;
    int maxLevelPizza = 0;
    std::vector<int> coinUpPlayerPizza;
    int maxLevelSpeedStaff = 0;
    std::vector<int> coinUpSpeedStaff;
    int maxlevelStaffPizza = 0;
    std::vector<int> coinUpStaffPizza;
    int maxLevelMoneyBuild = 0;
    std::vector<int> coinUpMoneyBuild;
    int maxLevelPrice = 0;
    std::vector<int> coinUpPrice;
    int maxLevelPizzaUpgrade = 0;
    std::vector<int> coinUpPizzaUpgrade;
    ENGINE_JSON_FIELDS(BaseUpgradeData, maxLevel, coinUpPizza, maxLevelEat, coinUpTableEat,
                       maxLevelExit, coinUpTableExit, maxStaff, coinUpToHire, maxLevelSpeed,
                       coinUpSpeed, maxLevelPizza, coinUpPlayerPizza, maxLevelSpeedStaff,
                       coinUpSpeedStaff, maxlevelStaffPizza, coinUpStaffPizza, maxLevelMoneyBuild,
                       coinUpMoneyBuild, maxLevelPrice, coinUpPrice, maxLevelPizzaUpgrade,
                       coinUpPizzaUpgrade)
};

struct UpgradeData {
    // The data asset every reader of the tables loads.
    static constexpr const char* kAsset = "UpgradeData";
    BaseUpgradeData data;
    ENGINE_JSON_FIELDS(UpgradeData, data)
};
