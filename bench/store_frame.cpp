// One frame of a store on the real game scene, in each phase of play. Time per
// frame, and heap allocations per frame counted by replacing every global
// operator new (allocs_per_frame; the goal is 0 after the warm-up).
//
// Waiting: a fully unlocked store (store 0 or 1 of the shipped records, every
// station open), full lines, every seat taken; nobody carries, so the seated
// customers wait, the stacks stand full and only the per-frame steps run.
// Serving: the player makes its rounds of the pickup, drop and money zones, so
// customers are served, eat, pay, leave and are replaced. Staffed: the player
// waits and every staff slot is hired and working (waiters on the tables,
// workers at the pizza-upgrade stations). Pads: a store in normal progress,
// the next group's pads locked and pulsing. PadPayment: the player stands on
// such a pad and pays coin after coin, steps off before the rest would go in
// at once, and steps on again. Switch: both stores open, the player switches
// between them as the store map does; allocations of the switch itself and of
// the frames that follow it are counted apart. Two run with the HUD hidden,
// to show what the HUD's own frame step costs.
#include <benchmark/benchmark.h>

#include "AllocCounter.h"
#include "FullStore.h"
#include "restaurant/characters/Staff.h"
#include "restaurant/characters/StaffPizzaUpgrade.h"
#include "restaurant/characters/Wallet.h"
#include "restaurant/stations/CheckUnlock.h"
#include "restaurant/stations/PizzaChangeBuild.h"
#include "ui/MainMenu.h"

using alloc_count::allocations;
using alloc_count::counting;
using alloc_count::CountsAllocations;
using full_store::FullStore;
using full_store::kStep;
using full_store::kSwitchFrames;
using full_store::PadPayer;
using full_store::TempDir;

namespace {

// Ten minutes of play: seats taken, stacks full, every list and pool at its
// size. The pools grow to the most coins and items out at once, which in a
// staffed store (nobody collects) takes several minutes of piles filling.
constexpr int kWarmUp = 30000;

// Starts the store and warms it up; false (with the benchmark skipped) when
// something is missing.
bool Ready(benchmark::State& state, FullStore& s, bool hud) {
    if (!s.ok()) return state.SkipWithError("the store did not start"), false;
    if (!CountsAllocations()) return state.SkipWithError("operator new is not counted"), false;
    if (!MainMenu::Instance()) return state.SkipWithError("the HUD did not open"), false;
    if (!hud) MainMenu::Hide();
    return true;
}

void StoreCounters(benchmark::State& state, FullStore& s, double frames, int servedBefore) {
    state.counters["allocs_per_frame"] = static_cast<double>(allocations.load()) / frames;
    state.counters["seats"] = s.Seats();
    state.counters["seats_taken"] = s.SeatsTaken();
    state.counters["in_lines"] = static_cast<double>(s.store->customManager->customerList.size());
    int working = 0;
    for (auto* list : {&s.store->staffInLevel, &s.store->staffAds})
        for (auto& staff : *list) working += staff && staff->gameObject().activeInHierarchy();
    state.counters["staff"] = working;
    int workers = 0;
    for (auto& station : s.store->pizzaUpgrades)
        workers += station && station->staff && station->staff->gameObject().activeInHierarchy();
    state.counters["workers"] = workers;
    state.counters["served_per_min"] =
        static_cast<double>(s.store->numberCusService - servedBefore) / (frames * kStep / 60.0);
}

void StoreFrame(benchmark::State& state, bool serve, bool hud, FullStore::Options options) {
    TempDir dir("framebench");
    if (dir.path.empty()) return state.SkipWithError("no temporary directory");
    FullStore s(dir.path, options);
    if (!Ready(state, s, hud)) return;
    for (int i = 0; i < kWarmUp; ++i) s.Frame(serve);
    const int servedBefore = s.store->numberCusService;
    allocations = 0;
    counting = true;
    for (auto _ : state) s.Frame(serve);
    counting = false;
    StoreCounters(state, s, static_cast<double>(state.iterations()), servedBefore);
    int pads = 0;
    for (auto& station : DataManager::Instance()->buildsToSave)
        if (station)
            if (auto* pad = station->gameObject().GetComponentInChildren<CheckUnlock>())
                pads += pad->gameObject().activeInHierarchy();
    state.counters["pads_shown"] = pads;
}

void PadPayment(benchmark::State& state) {
    TempDir dir("framebench");
    if (dir.path.empty()) return state.SkipWithError("no temporary directory");
    FullStore s(dir.path, {.pads = true});
    if (!Ready(state, s, true)) return;
    PadPayer payer(s);
    if (!payer.ok()) return state.SkipWithError("no coin pad shows");
    for (int i = 0; i < kWarmUp; ++i) payer.Frame();
    Wallet::Set(PadPayer::kFunds);
    const float before = Wallet::Balance();
    allocations = 0;
    counting = true;
    for (auto _ : state) payer.Frame();
    counting = false;
    const double frames = static_cast<double>(state.iterations());
    StoreCounters(state, s, frames, s.store->numberCusService);
    state.counters["coins_per_s"] =
        static_cast<double>(before - Wallet::Balance()) / (frames * kStep);
}

void StoreSwitch(benchmark::State& state) {
    TempDir dir("framebench");
    if (dir.path.empty()) return state.SkipWithError("no temporary directory");
    FullStore s(dir.path, {.bothStores = true});
    if (!Ready(state, s, true)) return;
    int at = 0;
    for (int i = 0; i < kWarmUp; ++i) s.Frame(false);
    // Each store built and played once before counting.
    for (int round = 0; round < 2; ++round) {
        at = 1 - at;
        s.SwitchTo(at);
        for (int i = 0; i < kWarmUp / 2; ++i) s.Frame(false);
    }
    // Then a few switches in the measured rhythm: the fades of the store left
    // still run while the next one starts, so the tween pool reaches its size
    // only after quick switches.
    for (int round = 0; round < 10; ++round) {
        at = 1 - at;
        s.SwitchTo(at);
        for (int i = 0; i < kSwitchFrames; ++i) s.Frame(false);
    }
    long long inSwitch = 0, inFrames = 0;
    for (auto _ : state) {
        at = 1 - at;
        allocations = 0;
        counting = true;
        s.gm->LoadLevelInGame(at);
        counting = false;
        inSwitch += allocations.exchange(0);
        s.Follow(at);
        counting = true;
        for (int i = 0; i < kSwitchFrames; ++i) s.Frame(false);
        counting = false;
        inFrames += allocations.load();
    }
    if (!s.ok()) return state.SkipWithError("a switch left no store to play");
    const double switches = static_cast<double>(state.iterations());
    state.counters["allocs_per_switch"] = static_cast<double>(inSwitch) / switches;
    state.counters["allocs_per_frame"] = static_cast<double>(inFrames) / (switches * kSwitchFrames);
    state.counters["frames_per_switch"] = kSwitchFrames;
}

void BM_StoreFrameWaiting(benchmark::State& state) {
    StoreFrame(state, false, true, {});
}
void BM_StoreFrameServing(benchmark::State& state) {
    StoreFrame(state, true, true, {});
}
void BM_StoreFrameWaitingNoHud(benchmark::State& state) {
    StoreFrame(state, false, false, {});
}
void BM_StoreFrameServingNoHud(benchmark::State& state) {
    StoreFrame(state, true, false, {});
}
void BM_StoreFrameStaffed(benchmark::State& state) {
    StoreFrame(state, false, true, {.staffed = true});
}
void BM_StoreFramePads(benchmark::State& state) {
    StoreFrame(state, false, true, {.pads = true});
}
void BM_StoreFramePadPayment(benchmark::State& state) {
    PadPayment(state);
}
void BM_StoreSwitch(benchmark::State& state) {
    StoreSwitch(state);
}
void BM_Store1FrameWaiting(benchmark::State& state) {
    StoreFrame(state, false, true, {.store = 1});
}
void BM_Store1FrameServing(benchmark::State& state) {
    StoreFrame(state, true, true, {.store = 1});
}
void BM_Store1FrameStaffed(benchmark::State& state) {
    StoreFrame(state, false, true, {.store = 1, .staffed = true});
}
BENCHMARK(BM_StoreFrameWaiting)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StoreFrameStaffed)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StoreFrameServing)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StoreFramePads)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StoreFramePadPayment)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StoreSwitch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Store1FrameWaiting)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Store1FrameServing)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Store1FrameStaffed)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StoreFrameWaitingNoHud)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StoreFrameServingNoHud)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
