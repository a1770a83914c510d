/*
 * Sets up a world in which the data manager can build stations without the game's own assets.
 * SetUp registers the templates under "Test" plus the kind's number, then creates the pool
 * container, the stores and the controller that lists them. Builder comes after that: it launches
 * a manager, finds the templates by the same names and makes the station pools. Tests read the
 * built stations back through Stations, filtered by class.
 */
#pragma once
// A game controller with two bare store controllers, the station registry and
// plain station templates (one per kind, no children), for the store builder
// and the store controller. Nothing is stepped: the game start never runs.
#include <string>
#include <vector>

#include "DataTestSupport.h"
#include "content/GameScene.h"
#include "restaurant/flow/GameManager.h"
#include "restaurant/flow/LevelManager.h"
#include "restaurant/stations/BaseBuild.h"
#include "restaurant/stations/BuildNone.h"
#include "restaurant/stations/BuildUnitPoolContainer.h"
#include "restaurant/stations/CoinBuild.h"
#include "restaurant/stations/MoneyBuild.h"
#include "restaurant/stations/NormalBuild.h"
#include "restaurant/stations/PizzaChangeBuild.h"
#include "restaurant/stations/UpgradeBuid.h"
#include "restaurant/stations/WaterBuild.h"

namespace data_test {

class StoreTest : public DataTest {
  protected:
    static constexpr int kGroups = 3;

    void SetUp() override {
        DataTest::SetUp();
        FinishOpeningTutorial();
        RegisterStationTemplates();
        world().CreateGameObject("Stations")->AddComponent<BuildUnitPoolContainer>();
        for (int i = 0; i < 2; ++i) {
            engine::GameObject* go = world().CreateGameObject("Store" + std::to_string(i));
            // Inactive while it is filled in, as in DataTest::Launch, so that indexUnlock is set
            // before activation.
            go->SetActive(false);
            auto* lm = go->AddComponent<LevelManager>();
            lm->indexUnlock = kGroups;
            go->SetActive(true);
            stores.push_back(lm);
        }
        engine::GameObject* go = world().CreateGameObject("GameManager");
        go->SetActive(false);
        gm = go->AddComponent<GameManager>();
        for (auto* lm : stores) gm->levelManagers.emplace_back(lm);
        go->SetActive(true);
    }

    // The builder over `defaults`, with a template for every kind.
    DataManager* Builder(const GameSave& defaults) {
        DataManager* dm = Launch(defaults);
        // The list is indexed by kind, so templates go in by rising number: kind 8,
        // BUILD_PIZZA_UPGRADE, comes from "Test8" and is a PizzaChangeBuild. A new kind needs its
        // own Register line, since the asset is dereferenced at once.
        for (int t = 0; t < BuildTypeCount; ++t) {
            engine::GameObject* asset = world().TemplateAsset("Test" + std::to_string(t));
            dm->builds.emplace_back(asset->GetComponent<BaseBuild>());
        }
        // Has to follow the loop: the pools are made from the filled list.
        AddStationPools(world(), *BuildUnitPoolContainer::Instance(), dm->builds);
        return dm;
    }

    template <class T>
    std::vector<T*> Stations(DataManager& dm) {
        std::vector<T*> out;
        // The cast also accepts classes derived from T, and an empty slot casts to null and is
        // skipped.
        for (auto& s : dm.buildsToSave)
            if (auto* t = dynamic_cast<T*>(s.get())) out.push_back(t);
        return out;
    }

    GameManager* gm = nullptr;
    std::vector<LevelManager*> stores;

  private:
    template <class T>
    void Register(int type) {
        // The kind is captured by value because the factory outlives this call.
        world().RegisterTemplate("Test" + std::to_string(type), [type](engine::World& w) {
            engine::GameObject* go = w.CreateGameObject("Station" + std::to_string(type));
            go->AddComponent<T>();
            return go;
        });
    }
    void RegisterStationTemplates() {
        Register<NormalBuild>(BUILD_PIZZA);
        Register<CoinBuild>(BUILD_TABLE_1);
        Register<CoinBuild>(BUILD_TABLE_2);
        Register<CoinBuild>(BUILD_TABLE_4);
        Register<MoneyBuild>(BUILD_MONEY);
        Register<UpgradeBuid>(UPGRADE_BUILD);
        Register<NormalBuild>(SANWICH_BUILD);
        Register<WaterBuild>(BUILD_WATER);
        Register<PizzaChangeBuild>(BUILD_PIZZA_UPGRADE);
        Register<NormalBuild>(BUILD_DONUT);
        Register<CoinBuild>(BUILD_TABLE_LV2_1);
        Register<CoinBuild>(BUILD_TABLE_LV2_2);
        Register<WaterBuild>(BUILD_WATER_2);
        Register<PizzaChangeBuild>(BUILD_DONUT_UPGRADE);
        Register<BuildNone>(BUILD_NONE);
    }
};

}  // namespace data_test
