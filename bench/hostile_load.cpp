// Hostile sizes through the reader and the store load: a document of 20,000
// stations, a record of 100,000 unknown members, and 20,000 stations built on
// the real game scene. The goal is well under a second each (no lookup may
// be quadratic).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "content/FloorTemplates.h"
#include "content/GameScene.h"
#include "builder/DataManager.h"
#include "data/GameSave.h"
#include "data/Storage.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "platform/KeyValueStore.h"
#include "restaurant/flow/GameManager.h"

namespace {

// The shipped document with store 0's stations repeated up to `count`.
GameSave ManyStations(std::size_t count) {
    GameSave doc;
    engine::Resources::Load("baseGameSave", doc);
    auto& stations = doc.dataSave[0].buildDatas;
    const auto base = stations;
    stations.clear();
    while (stations.size() < count) stations.push_back(base[stations.size() % base.size()]);
    return doc;
}

void BM_ReadManyStations(benchmark::State& state) {
    engine::Log::SetEchoToStderr(false);
    const std::string text = engine::ToJson(ManyStations(static_cast<std::size_t>(state.range(0))));
    for (auto _ : state) {
        GameSave read;
        benchmark::DoNotOptimize(engine::FromJson(text, read, "GameSave"));
    }
    state.counters["bytes"] = static_cast<double>(text.size());
}

void BM_ReadManyMembers(benchmark::State& state) {
    engine::Log::SetEchoToStderr(false);
    std::string text = R"({"dataSave":[{"indexUnlockDone":3)";
    for (long i = 0; i < state.range(0); ++i)
        text += ",\"m" + std::to_string(i) + "\":" + std::to_string(i);
    text += "}]}";
    for (auto _ : state) {
        GameSave read;
        benchmark::DoNotOptimize(engine::FromJson(text, read, "GameSave"));
    }
}

// The game start, whose first store load builds every station of the record.
void BM_BuildManyStations(benchmark::State& state) {
    engine::Log::SetEchoToStderr(false);
    const std::string text = engine::ToJson(ManyStations(static_cast<std::size_t>(state.range(0))));
    std::size_t built = 0;
    for (auto _ : state) {
        state.PauseTiming();
        platform::KeyValueStore::OpenInMemory();
        engine::Prefs::OpenInMemory();
        engine::Random::InitState(1);
        Storage::Tutorial(false);
        Storage::CurrentTut(3);
        engine::Prefs::SetString(DataManager::kSaveKey, text);
        auto world = std::make_unique<engine::World>();
        RegisterFloorTemplates(*world);
        BuildGameScene(*world);
        state.ResumeTiming();
        world->Step(0.02f);
        state.PauseTiming();
        if (DataManager* dm = DataManager::Instance())
            built = dm->CoinBuilds.size() + dm->allNormalBuild.size();
        world.reset();
        engine::Prefs::Close();
        platform::KeyValueStore::Close();
        state.ResumeTiming();
    }
    state.counters["tables_and_food"] = static_cast<double>(built);
}

}  // namespace

BENCHMARK(BM_ReadManyStations)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadManyMembers)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildManyStations)->Arg(20000)->Iterations(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
