// Cost of a frame of path followers: cars driving along a lane, and cars
// standing in a queue (speed 0), which should cost next to nothing. Each car
// sits under a lane object, as the store's cars do.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "platform/BezierPath.h"

namespace {

void BM_PathFollowers(benchmark::State& state) {
    engine::Log::SetEchoToStderr(false);
    const bool moving = state.range(0) != 0;
    const auto n = static_cast<int>(state.range(1));
    engine::World world;
    engine::GameObject* lane = world.CreateGameObject("lane");
    lane->transform().position(engine::Vector3(2.f, 0.f, 3.f));
    auto path = std::make_shared<const platform::BezierPath>(platform::BezierPath::FromPoints(
        {engine::Vector3(0.f), engine::Vector3(10.f, 0.f, 2.f), engine::Vector3(20.f, 0.f, -1.f),
         engine::Vector3(30.f, 0.f, 0.f)}));
    for (int i = 0; i < n; ++i) {
        engine::GameObject* car = world.CreateGameObject("car", &lane->transform());
        auto* follower = car->AddComponent<platform::PathFollower>();
        follower->path = path;
        follower->distanceTravelled = static_cast<float>(i);
        // Slow enough that a moving car stays on the lane for the whole run.
        follower->speed = moving ? 1e-4f : 0.f;
    }
    world.Step(0.02f);
    for (auto _ : state) world.Step(0.02f);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_PathFollowers)
    ->ArgNames({"moving", "cars"})
    ->Args({0, 4})
    ->Args({1, 4})
    ->Args({0, 100})
    ->Args({1, 100});

}  // namespace

BENCHMARK_MAIN();
