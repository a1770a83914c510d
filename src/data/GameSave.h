#pragma once
// The save document: one record per store, one entry per station. Field order
// is the order of the stored JSON members.
#include <vector>

#include "engine/Json.h"
#include "engine/Math.h"

// Station kind; also the index of the station template to spawn.
enum BuildType : int {
    BUILD_PIZZA = 0,
    BUILD_TABLE_1 = 1,
    BUILD_TABLE_2 = 2,
    BUILD_TABLE_4 = 3,
    BUILD_MONEY = 4,
    UPGRADE_BUILD = 5,
    SANWICH_BUILD = 6,
    BUILD_WATER = 7,
    BUILD_PIZZA_UPGRADE = 8,
    BUILD_DONUT = 9,
    BUILD_TABLE_LV2_1 = 10,
    BUILD_TABLE_LV2_2 = 11,
    BUILD_WATER_2 = 12,
    BUILD_DONUT_UPGRADE = 13,
    BUILD_NONE = 14,
};
constexpr int BuildTypeCount = 15;
inline bool IsValidBuildType(int t) {
    return t >= 0 && t < BuildTypeCount;
}

struct BaseBuildData {
    int IDUnlock = 0;
    bool isKey = false;
    BuildType type = BUILD_PIZZA;
    engine::Vector3 pos{0.f};
    engine::Quaternion rot{1.f, 0.f, 0.f, 0.f};
    bool unlockAds = false;
    bool isTutorial = false;
    bool isLock = false;
    float coinUnlock = 0.f;
    float defaultCoin = 0.f;
    bool isHaveStaffPizzaUpgrade = false;
    int levelPizzaUpgrade = 0;
    // An upgrade room's panel (TypeUpgrade); kNoUpgradeType in records written
    // before rooms said it: the store's first room is then the player room,
    // the others staff rooms.
    static constexpr int kNoUpgradeType = -1;
    int upgradeType = kNoUpgradeType;
    // Money lying on a money-earning station's pile, not yet collected.
    float moneyPile = 0.f;
    bool operator==(const BaseBuildData&) const = default;
    ENGINE_JSON_FIELDS(BaseBuildData, IDUnlock, isKey, type, pos, rot, unlockAds, isTutorial,
                       isLock, coinUnlock, defaultCoin, isHaveStaffPizzaUpgrade, levelPizzaUpgrade,
                       upgradeType, moneyPile)
};

struct TestData {
    int numberCusToUnlock = 0;
    int numberCusServed = 0;
    int CoinEarnInLevel = 0;
    int CoinEarnToUnlock = 0;
    int indexUnlockDone = 0;
    int LevelSpawn = 0;
    int level_staff_speed = 0;
    int level_staff_pizza = 0;
    int level_upgrade_pizza = 0;
    int numberStaff = 0;
    int numberStaffAds = 0;
    std::vector<BaseBuildData> buildDatas;
    bool operator==(const TestData&) const = default;
    ENGINE_JSON_FIELDS(TestData, numberCusToUnlock, numberCusServed, CoinEarnInLevel,
                       CoinEarnToUnlock, indexUnlockDone, LevelSpawn, level_staff_speed,
                       level_staff_pizza, level_upgrade_pizza, numberStaff, numberStaffAds,
                       buildDatas)

    // The record copy: every field but level_upgrade_pizza, which stays 0.
    static TestData CopyOf(const TestData& source) {
        TestData copy = source;
        copy.level_upgrade_pizza = 0;
        return copy;
    }
};

struct GameSave {
    std::vector<TestData> dataSave;
    bool operator==(const GameSave&) const = default;
    ENGINE_JSON_FIELDS(GameSave, dataSave)
};
