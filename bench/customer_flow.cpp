// A store's customer flow in steady play: lines refilling, seats handed out,
// the desk checking in, customers walking to their seats and out through the
// exit. Time per frame, and heap allocations per frame counted by replacing
// every global operator new (reported as allocs_per_frame; the goal is 0).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "AllocCounter.h"
#include "content/CustomerTemplates.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "framework/AllPoolContainer.h"
#include "restaurant/characters/Customer.h"
#include "restaurant/flow/CheckInManager.h"
#include "restaurant/flow/CustomerManager.h"
#include "restaurant/flow/PlaceManager.h"
#include "restaurant/stations/PlaceToEat.h"

using alloc_count::allocations;
using alloc_count::counting;
using alloc_count::CountsAllocations;
namespace {

using engine::GameObject;
using engine::Vector3;

long long leftStore = 0;
long long served = 0;

// A seat that keeps its customer for a moment after arrival, then sends it
// out and frees itself, as a served order does.
class BenchSeat : public PlaceToEat {
  public:
    CustomPool<AllPool>* pool = nullptr;
    engine::Ref<Customer> seated;
    float left = 0.f;

    void Update() override {
        if (seated) {
            left -= engine::Time::deltaTime();
            if (left < 0.f) {
                // Freed as a served order frees it, so the flow hands it out again.
                seated->UpdateState(Customer::EXIT_STATE);
                seated->placeEat = nullptr;
                seated = nullptr;
                cus = nullptr;
                isHaveCus = false;
                haveCus = false;
                ++served;
            }
            return;
        }
        for (auto& r : pool->mActiveList) {
            auto* c = static_cast<Customer*>(r.get());
            if (!c || c->placeEat != this) continue;
            Vector3 d = c->transform().position() - transform().position();
            if (d.x * d.x + d.z * d.z < 0.01f) {
                seated = c;
                left = 0.5f;
                c->UpdateState(Customer::WAIT_TO_EAT);
            }
        }
    }
};

class BenchExit : public engine::Component {
  public:
    void OnTriggerEnter(engine::Collider& other) override {
        if (auto* c = other.GetComponent<Customer>()) {
            AllPoolContainer::Instance()->Release(c);
            ++leftStore;
        }
    }
};

struct Store {
    engine::World world;
    CustomerManager* lines = nullptr;

    GameObject* Point(const char* name, const Vector3& at, GameObject* parent) {
        GameObject* go = world.CreateGameObject(name, &parent->transform());
        go->transform().position(at);
        return go;
    }

    explicit Store(int seats) {
        engine::Log::SetEchoToStderr(false);
        RegisterCustomerTemplates(world);
        auto* pools = world.CreateGameObject("AllPoolContainer")->AddComponent<AllPoolContainer>();
        auto* prefab = world.TemplateAsset(CustomerTemplates::kCustomer)->GetComponent<Customer>();
        GameObject* store = world.CreateGameObject("Store");
        store->SetActive(false);
        lines = store->AddComponent<CustomerManager>();
        auto* places = store->AddComponent<PlaceManager>();
        auto* desk = store->AddComponent<CheckInManager>();
        lines->exitPos = Point("Exit", {-7.f, 0.f, -13.f}, store);
        lines->startPos = Point("Spawn", {0.f, 0.f, -16.f}, store);
        lines->checkInPos = Point("Desk", {0.f, 0.f, -5.f}, store);
        lines->customerPrefab = prefab;
        lines->indexCus = 8;
        lines->transformList = {Point("Left", {-2.f, 0.f, -9.f}, store),
                                Point("Right", {2.f, 0.f, -9.f}, store)};
        desk->transCheck = lines->checkInPos;
        desk->posQueue = Point("Queue", {0.f, 0.f, -6.f}, store);
        desk->maxCus = 2;
        desk->timeCheckIn = 0.2f;
        places->customerManager = lines;
        places->checkInManager = desk;
        for (int i = 0; i < seats; ++i) {
            GameObject* go = Point("Seat",
                                   {-6.f + 3.f * static_cast<float>(i % 5), 0.f,
                                    2.f + 3.f * static_cast<float>(i / 5)},
                                   store);
            auto* seat = go->AddComponent<BenchSeat>();
            seat->pool = pools->Get(prefab);
            seat->trans = Point("Food", go->transform().position() + Vector3(0.f, 0.8f, 1.f), go);
            places->places.emplace_back(seat);
        }
        GameObject* exit = Point("ExitZone", {-7.f, 0.f, -13.f}, store);
        auto* box = exit->AddComponent<engine::BoxCollider>();
        box->isTrigger = true;
        box->size = Vector3(7.f, 2.f, 7.f);
        exit->AddComponent<BenchExit>();
        store->SetActive(true);
        lines->SpawnCus();
        // A few minutes of play: every list and pool has reached its size.
        served = 0;
        for (int i = 0; i < 15000; ++i) world.Step(0.02f);
    }
    // Whether seats were handed out again and again in the warm-up: a store
    // whose seats never free measures a stalled flow.
    bool Flowing(int seats) const { return served > 2 * seats && leftStore > 2 * seats; }
};

void BM_CustomerFlowFrame(benchmark::State& state) {
    leftStore = 0;
    Store store(static_cast<int>(state.range(0)));
    if (!CountsAllocations()) return state.SkipWithError("operator new is not counted");
    if (!store.Flowing(static_cast<int>(state.range(0))))
        return state.SkipWithError("the warm-up served too few customers: the flow is stalled");
    leftStore = 0;
    counting = true;
    for (auto _ : state) store.world.Step(0.02f);
    counting = false;
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = static_cast<double>(allocations.load()) / frames;
    // Customers served per minute of play: shows the flow kept moving.
    state.counters["visits_per_min"] = static_cast<double>(leftStore) / (frames * 0.02 / 60.0);
}
BENCHMARK(BM_CustomerFlowFrame)->Arg(4)->Arg(20)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
