// A store grown to many times today's seats and customers: store 0 fully
// open with its staff at work, generated four-seat tables beside it and the
// lines lengthened to match (FullStore's `scale`). Time and heap allocations
// per frame at 1x, 2x, 5x and 10x; the frame should grow no worse than
// linearly with the scale. Instructions per frame: bench/instructions.sh
// BUILD_DIR stressN.
#include <benchmark/benchmark.h>

#include "AllocCounter.h"
#include "FullStore.h"

using alloc_count::allocations;
using alloc_count::counting;
using alloc_count::CountsAllocations;
using full_store::FullStore;
using full_store::kStep;
using full_store::TempDir;

namespace {

void BM_StressStoreFrame(benchmark::State& state) {
    TempDir dir("stressbench");
    if (dir.path.empty()) return state.SkipWithError("no temporary directory");
    const int scale = static_cast<int>(state.range(0));
    FullStore s(dir.path, {.staffed = true, .scale = scale});
    if (!s.ok()) return state.SkipWithError("the store did not start");
    if (!CountsAllocations()) return state.SkipWithError("operator new is not counted");
    // Two minutes of play: every seat handed out, every list and pool near its size.
    for (int i = 0; i < 6000; ++i) s.Frame(false);
    const int servedBefore = s.store->numberCusService;
    allocations = 0;
    counting = true;
    for (auto _ : state) s.Frame(false);
    counting = false;
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = static_cast<double>(allocations.load()) / frames;
    state.counters["seats"] = s.Seats();
    state.counters["seats_taken"] = s.SeatsTaken();
    state.counters["in_lines"] = static_cast<double>(s.store->customManager->customerList.size());
    state.counters["served_per_min"] =
        static_cast<double>(s.store->numberCusService - servedBefore) / (frames * kStep / 60.0);
}
BENCHMARK(BM_StressStoreFrame)->Arg(1)->Arg(2)->Arg(5)->Arg(10)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
