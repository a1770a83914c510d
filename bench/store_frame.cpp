// One frame of a fully unlocked store on the real game scene (store 0 of the
// shipped records, every station open): full lines, every seat taken, the
// stations at work. Time per frame, and heap allocations per frame counted by
// replacing every global operator new (allocs_per_frame; the goal is 0).
//
// Waiting: nobody carries, so the seated customers wait, the stacks stand full
// and only the per-frame steps run. Serving: the player makes its rounds of
// the pickup, drop and money zones, so customers are served, eat, pay, leave
// and are replaced. Staffed: the player waits and every staff slot is hired
// and working (waiters on the tables, workers at the pizza-upgrade stations).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "AllocCounter.h"
#include "FullStore.h"
#include "restaurant/characters/Staff.h"
#include "restaurant/characters/StaffPizzaUpgrade.h"
#include "restaurant/stations/PizzaChangeBuild.h"

using alloc_count::allocations;
using alloc_count::counting;
using alloc_count::CountsAllocations;
using full_store::FullStore;
using full_store::kStep;

namespace {

namespace fs = std::filesystem;

void StoreFrame(benchmark::State& state, bool serve, bool staffed = false) {
    std::string tmpl = (fs::temp_directory_path() / "framebench-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) return state.SkipWithError("no temporary directory");
    const fs::path dir = tmpl;
    {
        FullStore s(dir, staffed);
        if (!s.ok()) return state.SkipWithError("the store did not start");
        if (!CountsAllocations()) return state.SkipWithError("operator new is not counted");
        // Two minutes of play: seats taken, stacks full, every list and pool at its size.
        for (int i = 0; i < 6000; ++i) s.Frame(serve);
        const int servedBefore = s.store->numberCusService;
        allocations = 0;
        counting = true;
        for (auto _ : state) s.Frame(serve);
        counting = false;
        const double frames = static_cast<double>(state.iterations());
        state.counters["allocs_per_frame"] = static_cast<double>(allocations.load()) / frames;
        state.counters["seats"] = s.Seats();
        state.counters["seats_taken"] = s.SeatsTaken();
        state.counters["in_lines"] =
            static_cast<double>(s.store->customManager->customerList.size());
        int working = 0;
        for (auto* list : {&s.store->staffInLevel, &s.store->staffAds})
            for (auto& staff : *list) working += staff && staff->gameObject().activeInHierarchy();
        state.counters["staff"] = working;
        int workers = 0;
        for (auto& station : s.store->pizzaUpgrades)
            workers +=
                station && station->staff && station->staff->gameObject().activeInHierarchy();
        state.counters["workers"] = workers;
        state.counters["served_per_min"] =
            static_cast<double>(s.store->numberCusService - servedBefore) / (frames * kStep / 60.0);
    }
    fs::remove_all(dir);
}

void BM_StoreFrameWaiting(benchmark::State& state) {
    StoreFrame(state, false);
}
void BM_StoreFrameServing(benchmark::State& state) {
    StoreFrame(state, true);
}
void BM_StoreFrameStaffed(benchmark::State& state) {
    StoreFrame(state, false, true);
}
BENCHMARK(BM_StoreFrameWaiting)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StoreFrameStaffed)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StoreFrameServing)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
