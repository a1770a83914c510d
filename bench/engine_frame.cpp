// Cost of one engine frame in steady play, and the heap allocations it makes
// (goal: none). Every global operator new is replaced to count calls.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <vector>

#include "AllocCounter.h"
#include "engine/Log.h"
#include "engine/NavAgent.h"
#include "engine/Physics.h"
#include "engine/World.h"

using alloc_count::allocations;

// ---------------------------------------------------------------- scene pieces

namespace {

using engine::Vector3;

constexpr float kStep = 0.02f;
constexpr float kHalfArea = 20.f;  // movers stay within [-20, 20] in x and z
constexpr int kWarmupFrames = 300;

struct Ticker : engine::Component {
    int ticks = 0;
    void Update() override { ++ticks; }
};

// Hears every trigger event of its object.
struct Listener : engine::Component {
    int events = 0;
    void OnTriggerEnter(engine::Collider&) override { ++events; }
    void OnTriggerStay(engine::Collider&) override { ++events; }
    void OnTriggerExit(engine::Collider&) override { ++events; }
};

// Keeps the moving bodies inside the area by bouncing them off its edges.
struct Bouncer : engine::Component {
    std::vector<engine::Rigidbody*> bodies;
    void Update() override {
        for (engine::Rigidbody* b : bodies) {
            Vector3 p = b->transform().position();
            Vector3 v = b->velocity();
            if ((p.x > kHalfArea && v.x > 0) || (p.x < -kHalfArea && v.x < 0)) v.x = -v.x;
            if ((p.z > kHalfArea && v.z > 0) || (p.z < -kHalfArea && v.z < 0)) v.z = -v.z;
            b->velocity(v);
        }
    }
};

// Sends each agent to the next corner of a square once it arrives.
struct Patrol : engine::Component {
    std::vector<engine::NavAgent*> agents;
    std::vector<int> leg;
    void Update() override {
        static const Vector3 corners[] = {{-15, 0, -15}, {15, 0, -15}, {15, 0, 15}, {-15, 0, 15}};
        for (std::size_t i = 0; i < agents.size(); ++i)
            if (agents[i]->arrived()) {
                leg[i] = (leg[i] + 1) % 4;
                agents[i]->SetDestination(corners[leg[i]]);
            }
    }
};

// A small deterministic generator, so every run builds the same scene.
struct Lcg {
    std::uint32_t state = 12345;
    float Next(float lo, float hi) {
        state = state * 1664525u + 1013904223u;
        return lo + (hi - lo) * static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    }
};

void AddTickers(engine::World& world, int count) {
    for (int i = 0; i < count; ++i) world.CreateGameObject("ticker")->AddComponent<Ticker>();
}

void AddMovers(engine::World& world, int count) {
    Lcg rng;
    auto* bouncer = world.CreateGameObject("bouncer")->AddComponent<Bouncer>();
    for (int i = 0; i < count; ++i) {
        engine::GameObject* go = world.CreateGameObject("mover");
        go->transform().position(
            {rng.Next(-kHalfArea, kHalfArea), 0, rng.Next(-kHalfArea, kHalfArea)});
        engine::Collider* c = nullptr;
        if (i % 2 == 0) {
            auto* s = go->AddComponent<engine::SphereCollider>();
            s->radius = rng.Next(0.3f, 0.8f);
            c = s;
        } else {
            auto* b = go->AddComponent<engine::BoxCollider>();
            b->size = Vector3(rng.Next(0.5f, 1.5f));
            c = b;
        }
        c->isTrigger = true;
        auto* body = go->AddComponent<engine::Rigidbody>();
        body->isKinematic = true;
        body->freezePositionY = true;
        body->velocity({rng.Next(-4, 4), 0, rng.Next(-4, 4)});
        go->AddComponent<Listener>();
        bouncer->bodies.push_back(body);
    }
}

void AddAgents(engine::World& world, int count) {
    Lcg rng;
    auto* patrol = world.CreateGameObject("patrol")->AddComponent<Patrol>();
    for (int i = 0; i < count; ++i) {
        engine::GameObject* go = world.CreateGameObject("agent");
        go->transform().position({rng.Next(-15, 15), 0, rng.Next(-15, 15)});
        auto* capsule = go->AddComponent<engine::CapsuleCollider>();
        capsule->radius = 0.4f;
        capsule->height = 1.8f;
        auto* agent = go->AddComponent<engine::NavAgent>();
        agent->speed = 3.f;
        agent->stoppingDistance = 0.5f;
        agent->SetDestination({15, 0, 15});
        go->AddComponent<Listener>();
        patrol->agents.push_back(agent);
        patrol->leg.push_back(2);
    }
}

void RunFrames(benchmark::State& state, engine::World& world) {
    for (int i = 0; i < kWarmupFrames; ++i) world.Step(kStep);
    alloc_count::counting = true;
    long long before = allocations.load(std::memory_order_relaxed);
    for (auto _ : state) world.Step(kStep);
    long long made = allocations.load(std::memory_order_relaxed) - before;
    alloc_count::counting = false;
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(made), benchmark::Counter::kAvgIterations);
    if (auto* physics = world.FindService<engine::Physics>())
        state.counters["contacts"] = static_cast<double>(physics->ContactCount());
}

// ---------------------------------------------------------------- cases

void BM_FrameUpdates(benchmark::State& state) {
    engine::World world;
    AddTickers(world, 2000);
    RunFrames(state, world);
}
BENCHMARK(BM_FrameUpdates)->Unit(benchmark::kMicrosecond);

void BM_FrameUpdatesPhysicsAgents(benchmark::State& state) {
    engine::World world;
    AddTickers(world, 2000);
    AddMovers(world, 300);
    AddAgents(world, 50);
    RunFrames(state, world);
}
BENCHMARK(BM_FrameUpdatesPhysicsAgents)->Unit(benchmark::kMicrosecond);

// A store-like mix: most components have no Update of their own (colliders,
// stacks, markers); the frame should cost what the few updaters do.
struct Quiet : engine::Component {};

void BM_FrameFewUpdatersManyQuiet(benchmark::State& state) {
    engine::World world;
    for (int i = 0; i < 2000; ++i) {
        engine::GameObject* go = world.CreateGameObject("quiet");
        go->AddComponent<Quiet>();
        if (i % 25 == 0) go->AddComponent<Ticker>();
    }
    RunFrames(state, world);
}
BENCHMARK(BM_FrameFewUpdatersManyQuiet)->Unit(benchmark::kMicrosecond);

// A trigger handler's GetComponent of a type the other object does not have,
// asked of an object with eight components (the common miss each contact).
void BM_GetComponentMiss(benchmark::State& state) {
    engine::World world;
    engine::GameObject* go = world.CreateGameObject("customer");
    for (int i = 0; i < 7; ++i) go->AddComponent<Quiet>();
    go->AddComponent<Ticker>();
    for (auto _ : state) benchmark::DoNotOptimize(go->GetComponent<Listener>());
}
BENCHMARK(BM_GetComponentMiss);

}  // namespace

int main(int argc, char** argv) {
    engine::Log::SetEchoToStderr(false);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
