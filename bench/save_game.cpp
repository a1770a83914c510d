// Writing the whole save document of the two shipped stores: serializing it
// and storing it under "GameSave" (on disk, each write durable; and in memory,
// the serializer alone plus the table update). The goal is under 2 ms.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "builder/DataManager.h"
#include "data/GameSave.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "platform/KeyValueStore.h"

namespace {

namespace fs = std::filesystem;

void Save(benchmark::State& state, bool onDisk) {
    engine::Log::SetEchoToStderr(false);
    platform::KeyValueStore::OpenInMemory();
    fs::path dir;
    if (onDisk) {
        std::string tmpl = (fs::temp_directory_path() / "savebench-XXXXXX").string();
        if (!mkdtemp(tmpl.data())) {
            state.SkipWithError("no temporary directory");
            return;
        }
        dir = tmpl;
        engine::Prefs::Open(dir);
    } else {
        engine::Prefs::OpenInMemory();
    }
    {
        auto world = std::make_unique<engine::World>();
        engine::GameObject* go = world->CreateGameObject("DataManager");
        go->SetActive(false);
        auto* dm = go->AddComponent<DataManager>();
        if (!engine::Resources::Load("baseGameSave", dm->baseGameSave)) {
            state.SkipWithError("no baseGameSave asset");
            return;
        }
        go->SetActive(true);
        state.counters["bytes"] = static_cast<double>(engine::ToJson(dm->gameSave).size());
        int i = 0;
        for (auto _ : state) {
            // A new value each time, so every write reaches the store.
            dm->gameSave.dataSave[0].CoinEarnInLevel = ++i;
            if (!dm->SaveGame()) state.SkipWithError("the write failed");
        }
    }
    engine::Prefs::Close();
    platform::KeyValueStore::Close();
    if (onDisk) fs::remove_all(dir);
}

void BM_SaveGameOnDisk(benchmark::State& state) {
    Save(state, true);
}
void BM_SaveGameInMemory(benchmark::State& state) {
    Save(state, false);
}

void BM_SerializeDocument(benchmark::State& state) {
    GameSave doc;
    if (!engine::Resources::Load("baseGameSave", doc)) {
        state.SkipWithError("no baseGameSave asset");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(engine::ToJson(doc));
}

}  // namespace

BENCHMARK(BM_SaveGameOnDisk)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveGameInMemory)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SerializeDocument)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
