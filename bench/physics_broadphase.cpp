// Cost of one physics step as the store grows at constant density. One block
// is about what a full store holds: trigger zones and solid stations that
// stay put, customers and a player that walk. A store k times bigger is k
// blocks side by side, so the bodies per square metre never change and a
// step should cost k times one block's, no more.
//
//   physics_broadphase [benchmark flags]         times and allocations per step
//   physics_broadphase --instructions K [STEPS]  K blocks, steps counted by
//                                                callgrind (bench/physics_instructions.sh)
#include <benchmark/benchmark.h>
#include <valgrind/callgrind.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "AllocCounter.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/World.h"

using alloc_count::allocations;

namespace {

using engine::Vector3;

constexpr float kStep = 0.02f;
constexpr float kBlock = 24.f;  // metres a side
constexpr int kZones = 22, kStations = 12, kWalkers = 22;
constexpr int kWarmupSteps = 300;

struct Listener : engine::Component {
    long long events = 0;
    void OnTriggerEnter(engine::Collider&) override { ++events; }
    void OnTriggerStay(engine::Collider&) override { ++events; }
    void OnTriggerExit(engine::Collider&) override { ++events; }
};

struct Lcg {
    std::uint32_t state = 2024;
    float Next(float lo, float hi) {
        state = state * 1664525u + 1013904223u;
        return lo + (hi - lo) * static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    }
};

// A walker keeps to its own block, turning back at the edges.
struct Walker {
    engine::Rigidbody* body;
    float minX, maxX, minZ, maxZ;
};

class Store {
  public:
    explicit Store(int blocks) {
        engine::Log::SetEchoToStderr(false);
        const int cols = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(blocks))));
        for (int b = 0; b < blocks; ++b) {
            const float x0 = static_cast<float>(b % cols) * kBlock;
            const float z0 = static_cast<float>(b / cols) * kBlock;
            AddBlock(x0, z0);
        }
        physics = &world.Service<engine::Physics>();
    }

    void Step() {
        for (Walker& w : walkers_) {
            Vector3 p = w.body->transform().position();
            Vector3 v = w.body->velocity();
            if ((p.x > w.maxX && v.x > 0) || (p.x < w.minX && v.x < 0)) v.x = -v.x;
            if ((p.z > w.maxZ && v.z > 0) || (p.z < w.minZ && v.z < 0)) v.z = -v.z;
            w.body->velocity(v);
        }
        physics->Simulate(kStep);
    }

    engine::World world;
    engine::Physics* physics = nullptr;

  private:
    void AddBlock(float x0, float z0) {
        // Zones and stations on a loose lattice, as a store lays them out.
        for (int i = 0; i < kZones + kStations; ++i) {
            engine::GameObject* go = world.CreateGameObject(i < kZones ? "zone" : "station");
            const float x = x0 + 2.f + static_cast<float>(i % 6) * 4.f + rng_.Next(-0.5f, 0.5f);
            const float z = z0 + 2.f + static_cast<float>(i / 6) * 4.f + rng_.Next(-0.5f, 0.5f);
            go->transform().position({x, 0, z});
            auto* box = go->AddComponent<engine::BoxCollider>();
            box->size = i < kZones ? Vector3(2.f, 1.f, 2.f) : Vector3(1.6f, 1.f, 1.2f);
            box->center = {0, box->size.y * 0.5f, 0};
            box->isTrigger = i < kZones;
            go->AddComponent<Listener>();
        }
        for (int i = 0; i < kWalkers; ++i) {
            engine::GameObject* go = world.CreateGameObject("walker");
            go->transform().position(
                {x0 + rng_.Next(1, kBlock - 1), 0, z0 + rng_.Next(1, kBlock - 1)});
            auto* capsule = go->AddComponent<engine::CapsuleCollider>();
            capsule->radius = 0.4f;
            capsule->height = 1.8f;
            capsule->center = {0, 0.9f, 0};
            capsule->isTrigger = i % 2 == 0;
            auto* body = go->AddComponent<engine::Rigidbody>();
            body->isKinematic = true;
            body->freezePositionY = true;
            body->velocity({rng_.Next(-3, 3), 0, rng_.Next(-3, 3)});
            go->AddComponent<Listener>();
            walkers_.push_back(
                {body, x0 + 0.5f, x0 + kBlock - 0.5f, z0 + 0.5f, z0 + kBlock - 0.5f});
        }
    }

    Lcg rng_;
    std::vector<Walker> walkers_;
};

void BM_PhysicsStep(benchmark::State& state) {
    Store store(static_cast<int>(state.range(0)));
    for (int i = 0; i < kWarmupSteps; ++i) store.Step();
    alloc_count::counting = true;
    long long before = allocations.load(std::memory_order_relaxed);
    for (auto _ : state) store.Step();
    long long made = allocations.load(std::memory_order_relaxed) - before;
    alloc_count::counting = false;
    state.counters["colliders"] = static_cast<double>(store.physics->ColliderCount());
    state.counters["contacts"] = static_cast<double>(store.physics->ContactCount());
    state.counters["allocs_per_step"] =
        benchmark::Counter(static_cast<double>(made), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PhysicsStep)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Arg(10)->Unit(benchmark::kMicrosecond);

int CountInstructions(int blocks, int steps) {
    Store store(blocks);
    for (int i = 0; i < kWarmupSteps; ++i) store.Step();
    CALLGRIND_START_INSTRUMENTATION;
    CALLGRIND_ZERO_STATS;
    for (int i = 0; i < steps; ++i) store.Step();
    CALLGRIND_DUMP_STATS_AT("steps");
    CALLGRIND_STOP_INSTRUMENTATION;
    std::printf("blocks %d colliders %zu contacts %zu steps %d\n", blocks,
                store.physics->ColliderCount(), store.physics->ContactCount(), steps);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 2 && std::string_view(argv[1]) == "--instructions") {
        const int blocks = std::atoi(argv[2]);
        const int steps = argc > 3 ? std::atoi(argv[3]) : 200;
        if (blocks <= 0 || steps <= 0) {
            std::fprintf(stderr, "usage: %s --instructions BLOCKS [STEPS]\n", argv[0]);
            return 2;
        }
        return CountInstructions(blocks, steps);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
