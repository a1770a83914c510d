// Cost of the tween update with many live tweens, and of making and ending
// tweens. The update must not allocate once tweens are running: the counter
// "allocs_per_update" must read 0.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>
#include <vector>

#include "AllocCounter.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/UI.h"
#include "engine/World.h"
#include "platform/Tween.h"

using alloc_count::allocations;

namespace {

// Live tweens of every common kind, far from their end.
void BM_TweenUpdate(benchmark::State& state) {
    engine::Log::SetEchoToStderr(false);
    engine::World world;
    auto& tweens = world.Service<platform::Tweens>();
    const auto n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        engine::GameObject* go = world.CreateGameObject("t");
        switch (i % 4) {
            case 0:
                platform::DOMove(go->transform(), engine::Vector3(1.f), 100.f);
                break;
            case 1:
                platform::DOJump(go->transform(), engine::Vector3(1.f), 2.f, 1, 100.f);
                break;
            case 2:
                platform::DOShakePosition(go->transform(), 100.f, 0.5f, 10, 0.f);
                break;
            default:
                platform::DOFillAmount(go->AddComponent<engine::Image>(), 1.f, 100.f).OnUpdate([] {
                });
                break;
        }
    }
    tweens.Update(0.02f, 0.02f);  // every tween started
    alloc_count::counting = true;
    const long long before = allocations.load();
    std::int64_t updates = 0;
    for (auto _ : state) {
        tweens.Update(1e-6f, 1e-6f);
        ++updates;
    }
    alloc_count::counting = false;
    state.counters["allocs_per_update"] =
        static_cast<double>(allocations.load() - before) / static_cast<double>(updates);
    state.SetItemsProcessed(updates * n);
}
BENCHMARK(BM_TweenUpdate)->Arg(100)->Arg(1000)->Arg(10000);

// A tween made, run and completed within one update: the churn of coin flights.
void BM_TweenChurn(benchmark::State& state) {
    engine::Log::SetEchoToStderr(false);
    engine::World world;
    auto& tweens = world.Service<platform::Tweens>();
    engine::Transform& t = world.CreateGameObject("coin")->transform();
    int done = 0;
    for (auto _ : state) {
        platform::DOMove(t, engine::Vector3(1.f), 0.f).OnComplete([&done] { ++done; });
        tweens.Update(0.02f, 0.02f);
    }
    benchmark::DoNotOptimize(done);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TweenChurn);

}  // namespace

BENCHMARK_MAIN();
