// Gathering what one window frame shows from a full store in play: every
// station, seated customers, stacks and coins. Time per gather and heap
// allocations per gather (allocs_per_gather; the goal is 0: the picture's
// buffers are kept from frame to frame). Drawing itself needs a GL context
// and is measured in the window (F3, and the closing line of a --screenshot run).
#include <benchmark/benchmark.h>

#include "../AllocCounter.h"
#include "../FullStore.h"
#include "window/Picture.h"

namespace {

namespace fs = std::filesystem;

void BM_GatherFullStore(benchmark::State& state) {
    std::string tmpl = (fs::temp_directory_path() / "gatherbench-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) return state.SkipWithError("no temporary directory");
    const fs::path dir = tmpl;
    {
        full_store::FullStore s(dir, {});
        if (!s.ok()) return state.SkipWithError("the store did not start");
        if (!alloc_count::CountsAllocations())
            return state.SkipWithError("operator new is not counted");
        for (int i = 0; i < 6000; ++i) s.Frame(true);
        window::Picture picture;
        window::Gather(*s.world, picture);  // the buffers grow once
        alloc_count::allocations = 0;
        alloc_count::counting = true;
        for (auto _ : state) {
            window::Gather(*s.world, picture);
            benchmark::DoNotOptimize(picture.opaque.data());
        }
        alloc_count::counting = false;
        state.counters["allocs_per_gather"] = static_cast<double>(alloc_count::allocations.load()) /
                                              static_cast<double>(state.iterations());
        state.counters["solids"] =
            static_cast<double>(picture.opaque.size() + picture.translucent.size());
        state.counters["labels"] = static_cast<double>(picture.labels.size());
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_GatherFullStore)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
