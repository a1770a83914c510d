// Spawning and releasing pooled objects once the pools are warm: time per
// spawn + release, and heap allocations counted by replacing every global
// operator new (reported as allocs_per_op; the goal is 0).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "AllocCounter.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "framework/AllPoolContainer.h"

using alloc_count::allocations;
using alloc_count::counting;
using alloc_count::CountsAllocations;

namespace {

class Item : public AllPool {
  public:
    int shown = 0;
    void OnEnable() override { ++shown; }
};

// A registry with `templates` templates whose pools were filled and emptied once.
struct Store {
    engine::World world;
    AllPoolContainer* registry = nullptr;
    std::vector<AllPool*> prefabs;
    std::vector<AllPool*> out;

    Store(int templates, int perTemplate) {
        engine::Log::SetEchoToStderr(false);
        engine::GameObject* go = world.CreateGameObject("AllPoolContainer");
        go->SetActive(false);
        registry = go->AddComponent<AllPoolContainer>();
        registry->container = world.CreateGameObject("Container", &go->transform());
        registry->mInitialNumber = perTemplate;
        go->SetActive(true);
        for (int t = 0; t < templates; ++t) {
            std::string name = "Item" + std::to_string(t);
            world.RegisterTemplate(name, [name](engine::World& w) {
                engine::GameObject* item = w.CreateGameObject(name);
                item->AddComponent<Item>();
                return item;
            });
            prefabs.push_back(world.TemplateAsset(name)->GetComponent<AllPool>());
        }
        out.reserve(static_cast<std::size_t>(templates * perTemplate));
        SpawnAll(templates * perTemplate);
        world.Step(0.02f);  // instances get their Start, as in play
        ReleaseInOrder();
        world.Step(0.02f);
    }
    // Templates in turn: item i comes from template i % count.
    void SpawnAll(int n) {
        const std::size_t count = prefabs.size();
        for (int i = 0; i < n; ++i)
            out.push_back(registry->Spawn(prefabs[static_cast<std::size_t>(i) % count],
                                          engine::Vector3(static_cast<float>(i), 0.f, 0.f)));
    }
    void ReleaseInOrder() {
        for (AllPool* item : out) registry->Release(item);
        out.clear();
    }
};

void Report(benchmark::State& state, long long allocs, int perIteration) {
    const double ops = static_cast<double>(state.iterations()) * perIteration;
    state.SetItemsProcessed(static_cast<int64_t>(ops));
    state.counters["allocs_per_op"] = static_cast<double>(allocs) / ops;
}

// One template, released oldest first: each release finds its entry at the
// front of the handed-out list.
void BM_SpawnRelease(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Store store(1, n);
    if (!CountsAllocations()) return state.SkipWithError("operator new is not counted");
    counting = true;
    for (auto _ : state) {
        store.SpawnAll(n);
        store.ReleaseInOrder();
    }
    counting = false;
    Report(state, allocations.load(), n);
}
BENCHMARK(BM_SpawnRelease)->Arg(10000)->Unit(benchmark::kMillisecond);

// The store reset: everything handed out goes back with one ReleaseAll.
void BM_SpawnReleaseAll(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Store store(1, n);
    if (!CountsAllocations()) return state.SkipWithError("operator new is not counted");
    counting = true;
    for (auto _ : state) {
        store.SpawnAll(n);
        store.registry->ReleaseAll();
        store.out.clear();
    }
    counting = false;
    Report(state, allocations.load(), n);
}
BENCHMARK(BM_SpawnReleaseAll)->Arg(10000)->Unit(benchmark::kMillisecond);

// Four templates spawned in turn: a release goes straight to the pool that
// handed the instance out instead of searching the others first.
void BM_SpawnReleaseFourTemplates(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Store store(4, n / 4);
    if (!CountsAllocations()) return state.SkipWithError("operator new is not counted");
    counting = true;
    for (auto _ : state) {
        store.SpawnAll(n);
        store.ReleaseInOrder();
    }
    counting = false;
    Report(state, allocations.load(), n);
}
BENCHMARK(BM_SpawnReleaseFourTemplates)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
