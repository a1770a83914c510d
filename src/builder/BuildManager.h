#pragma once
// The older store builder over the per-store layout assets
// (GameManager::baseBuildsData). The game builds stores with DataManager; this
// one only sizes its lists at its first frame, and its build and save steps
// are kept for tools.
#include <vector>

#include "data/BuildData.h"
#include "engine/Object.h"
#include "framework/SceneSingleton.h"

class BaseBuild;
class BuildObject;
class CoinBuild;

class BuildManager : public SceneSingleton<BuildManager> {
  public:
    // The kinds this builder has templates for: BUILD_PIZZA to SANWICH_BUILD.
    static constexpr int kKinds = 7;

    int maxLevel = 0;
    std::vector<int> speed_staff;
    std::vector<int> pizza_staff;
    std::vector<engine::Ref<BaseBuild>> builds;  // editor: templates by kind, 0 to 6
    std::vector<engine::Ref<CoinBuild>> CoinBuilds;
    std::vector<engine::Ref<BuildObject>> allNormalBuild;
    engine::Ref<BaseBuild> Build;
    std::vector<std::vector<engine::Ref<BaseBuild>>> buildUnit;  // per store, spawn order
    std::vector<int> staffNumber;

    // "level_table_eat", "level_table_exit" and "level_pizza_build".
    static int level_table_eat();
    static void level_table_eat(int value);
    static int level_table_exit();
    static void level_table_exit(int value);
    static int level_pizza_spawn();
    static void level_pizza_spawn(int value);

    void Start() override;

    // Builds store `level` from its layout asset.
    void init(int level);
    // Null (logged) for a kind without a template.
    BaseBuild* Spawn(const BaseBuildData& data);
    // Writes lock states and prices back into store `level`'s asset.
    void SaveData(int level);

  private:
    BuildData* AssetOf(int level);
};
