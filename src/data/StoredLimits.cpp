/*
 * Holds stored levels and counts inside ranges taken from the upgrade and order tables. Level
 * bounds a single setting by its key, and Clamp bounds a whole record in place through Hold,
 * adding up the changes. Both get their upper ends from Top, which reads tables loaded once and
 * cached for the life of the program.
 */
#include "data/StoredLimits.h"

#include <algorithm>
#include <climits>
#include <string>

#include "data/DataOrder.h"
#include "data/UpgradeData.h"
#include "engine/Resources.h"

namespace stored_limits {
namespace {

constexpr std::string_view kOrderAsset = "DataOrder";

// The tables, read once; without them only the ends of int bound a level.
const BaseUpgradeData* Tables() {
    static const auto tables = [] {
        UpgradeData data;
        // make_pair takes data.data by reference and copies it inside the call, so the copy holds
        // what Load filled in, whichever argument is evaluated first.
        return std::make_pair(engine::Resources::Load(UpgradeData::kAsset, data), data.data);
    }();
    return tables.first ? &tables.second : nullptr;
}

// The highest store number a record may build: a seat orders one food kind
// per store number, each drawn from the order table.
int TopStore() {
    static const int top = [] {
        DataOrder order;
        if (!engine::Resources::Load(kOrderAsset, order)) return 0;
        // The longer of the two lists decides: sizes 3 and 5 give a top store of 4. With both
        // empty or no asset, only store 0 is left.
        const std::size_t n =
            std::max(order.Data.indexPizza.size(), order.Data.indexSanwich.size());
        return n == 0 ? 0 : static_cast<int>(std::min<std::size_t>(n, INT_MAX) - 1);
    }();
    return top;
}

// A maximum of 5 gives 6, and a negative one counts as 0 and gives 1.
int Top(int BaseUpgradeData::*max) {
    const BaseUpgradeData* t = Tables();
    if (!t) return INT_MAX;
    return std::max(t->*max, 0) + 1;
}

struct LevelKey {
    std::string_view key;
    int BaseUpgradeData::*max;
};
constexpr LevelKey kLevels[] = {
    {"speed_player", &BaseUpgradeData::maxLevelSpeed},
    {"pizza_player", &BaseUpgradeData::maxLevelPizza},
    {"level_pizza_build", &BaseUpgradeData::maxLevel},
    {"level_table_eat", &BaseUpgradeData::maxLevelEat},
    {"level_table_exit", &BaseUpgradeData::maxLevelExit},
    {"level_price", &BaseUpgradeData::maxLevelPrice},
};

int Hold(int& value, int lo, int hi) {
    const int held = std::clamp(value, lo, std::max(lo, hi));
    const int changed = held != value ? 1 : 0;
    value = held;
    return changed;
}

}  // namespace

int Level(std::string_view key, int value) {
    for (const LevelKey& k : kLevels)
        if (k.key == key) return std::clamp(value, 1, Top(k.max));
    return value;
}

int Clamp(TestData& r) {
    int n = 0;
    n += Hold(r.LevelSpawn, 0, TopStore());
    n += Hold(r.level_staff_speed, 0, Top(&BaseUpgradeData::maxLevelSpeedStaff));
    n += Hold(r.level_staff_pizza, 0, Top(&BaseUpgradeData::maxlevelStaffPizza));
    // The - 1 takes back the one Top adds, since these are head counts and not levels: a maxStaff
    // of 3 allows 3.
    n += Hold(r.numberStaff, 0, Top(&BaseUpgradeData::maxStaff) - 1);
    n += Hold(r.numberStaffAds, 0, Top(&BaseUpgradeData::maxStaff) - 1);
    for (int* count : {&r.numberCusToUnlock, &r.numberCusServed, &r.CoinEarnInLevel,
                       &r.CoinEarnToUnlock, &r.indexUnlockDone})
        n += Hold(*count, 0, INT_MAX);
    for (BaseBuildData& b : r.buildDatas)
        n += Hold(b.levelPizzaUpgrade, 0, Top(&BaseUpgradeData::maxLevelPizzaUpgrade));
    return n;
}

}  // namespace stored_limits
