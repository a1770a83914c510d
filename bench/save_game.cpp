// Writing the whole save document of the two shipped stores: serializing it
// and storing it under "GameSave" (on disk between frames, the file copy
// handed to its worker; on disk inside frames, where three saves asked for
// in one frame write once at its commit, with the heap allocations of each
// frame counted; in memory; and the serializer alone). The goal is under
// 0.5 ms, and no allocation in a frame's save.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "AllocCounter.h"
#include "builder/DataManager.h"
#include "data/GameSave.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/Sqlite.h"
#include "engine/World.h"
#include "platform/KeyValueStore.h"

namespace {

namespace fs = std::filesystem;

enum class Where { Memory, Disk, DiskInFrame };

void Save(benchmark::State& state, Where where) {
    const bool onDisk = where != Where::Memory;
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
        if (where == Where::DiskInFrame) {
            // Warm: the buffers reach their size, and the file copy's worker
            // (whose allocations are its own thread's) is idle.
            for (int w = 0; w < 10; ++w) {
                engine::SqliteKv::BeginFrame();
                dm->gameSave.dataSave[0].CoinEarnInLevel = ++i;
                dm->SaveSoon();
                engine::SqliteKv::EndFrame();
            }
            dm->WaitForCopy();
            if (!alloc_count::CountsAllocations()) state.SkipWithError("operator new is not counted");
            alloc_count::allocations = 0;
            alloc_count::counting = true;
            for (auto _ : state) {
                engine::SqliteKv::BeginFrame();
                dm->gameSave.dataSave[0].CoinEarnInLevel = ++i;
                for (int ask = 0; ask < 3; ++ask) dm->SaveSoon();
                if (!engine::SqliteKv::EndFrame()) state.SkipWithError("the commit failed");
            }
            alloc_count::counting = false;
            state.counters["allocs_per_frame"] =
                static_cast<double>(alloc_count::allocations.load()) /
                static_cast<double>(state.iterations());
        } else {
            for (auto _ : state) {
                // A new value each time, so every write reaches the store.
                dm->gameSave.dataSave[0].CoinEarnInLevel = ++i;
                if (!dm->SaveGame()) state.SkipWithError("the write failed");
            }
        }
        dm->WaitForCopy();
    }
    engine::Prefs::Close();
    platform::KeyValueStore::Close();
    if (onDisk) fs::remove_all(dir);
}

void BM_SaveGameOnDisk(benchmark::State& state) {
    Save(state, Where::Disk);
}
void BM_SaveGameInFrame(benchmark::State& state) {
    Save(state, Where::DiskInFrame);
}
void BM_SaveGameInMemory(benchmark::State& state) {
    Save(state, Where::Memory);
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
BENCHMARK(BM_SaveGameInFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveGameInMemory)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SerializeDocument)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
