// One store load on the real game scene with the shipped stores: the reset
// (pools emptied, store shown and reset, player placed), the restore of every
// station from the store's record, and the save. The goal is under 0.5 ms.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "content/FloorTemplates.h"
#include "content/GameScene.h"
#include "builder/DataManager.h"
#include "data/Storage.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "platform/KeyValueStore.h"
#include "restaurant/flow/GameManager.h"

namespace {

namespace fs = std::filesystem;

void Load(benchmark::State& state, bool switchStores) {
    engine::Log::SetEchoToStderr(false);
    std::string tmpl = (fs::temp_directory_path() / "loadbench-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) {
        state.SkipWithError("no temporary directory");
        return;
    }
    const fs::path dir = tmpl;
    engine::SetDataDir(dir);
    platform::KeyValueStore::OpenInMemory();
    engine::Prefs::Open(dir);
    engine::Random::InitState(1);
    Storage::Tutorial(false);
    Storage::CurrentTut(3);
    {
        auto world = std::make_unique<engine::World>();
        RegisterFloorTemplates(*world);
        BuildGameScene(*world);
        world->Step(0.02f);  // the game start
        GameManager* gm = GameManager::Instance();
        if (!gm) {
            state.SkipWithError("no game controller");
            return;
        }
        int store = 0;
        int i = 0;
        for (auto _ : state) {
            // A changed record each time, so every save reaches the disk.
            ++i;
            for (auto& record : DataManager::Instance()->gameSave.dataSave)
                record.CoinEarnInLevel = i;
            if (switchStores) {
                store = 1 - store;
                gm->LoadLevelInGame(store);
            } else {
                gm->LoadLevel(0);
            }
        }
        state.counters["stations"] =
            static_cast<double>(DataManager::Instance()->buildsToSave.size());
    }
    engine::Prefs::Close();
    platform::KeyValueStore::Close();
    engine::SetDataDir({});
    fs::remove_all(dir);
}

void BM_StoreLoad(benchmark::State& state) {
    Load(state, false);
}
void BM_StoreSwitch(benchmark::State& state) {
    Load(state, true);
}

}  // namespace

BENCHMARK(BM_StoreLoad)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StoreSwitch)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
