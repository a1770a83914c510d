// One frame of a fully unlocked store on the real game scene (store 0 of the
// shipped records, every station open): full lines, every seat taken, the
// stations at work. Time per frame, and heap allocations per frame counted by
// replacing every global operator new (allocs_per_frame; the goal is 0).
//
// Waiting: nobody carries, so the seated customers wait, the stacks stand full
// and only the per-frame steps run. Serving: the player makes its rounds of
// the pickup, drop and money zones, so customers are served, eat, pay, leave
// and are replaced.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "AllocCounter.h"
#include "content/FloorTemplates.h"
#include "content/GameScene.h"
#include "builder/DataManager.h"
#include "data/Storage.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "platform/KeyValueStore.h"
#include "restaurant/characters/Player.h"
#include "restaurant/flow/CustomerManager.h"
#include "restaurant/flow/GameManager.h"
#include "restaurant/flow/LevelManager.h"
#include "restaurant/flow/PlaceManager.h"
#include "restaurant/stations/CoinBuild.h"
#include "restaurant/stations/PlaceToEat.h"
#include "restaurant/stations/WaterBuild.h"

using alloc_count::allocations;
using alloc_count::counting;
using alloc_count::CountsAllocations;

namespace {

namespace fs = std::filesystem;
constexpr float kStep = 0.02f;

class FullStore {
  public:
    // A zone the serving player stands in.
    struct Stop {
        engine::Vector3 at;
        enum Kind { Bin, Drinks, Food, Drop, Money } kind;
    };

    explicit FullStore(const fs::path& dir) : dir_(dir) {
        engine::Log::SetEchoToStderr(false);
        engine::SetDataDir(dir_);
        platform::KeyValueStore::OpenInMemory();
        engine::Prefs::Open(dir_);
        engine::Random::InitState(1);
        Storage::Tutorial(true);
        Storage::CurrentTut(3);
        Storage::TutorialWater(true);
        Storage::CarTutorial(true);
        world = std::make_unique<engine::World>();
        RegisterFloorTemplates(*world);
        BuildGameScene(*world);
        world->Step(kStep);  // the game start
        gm = GameManager::Instance();
        DataManager* data = DataManager::Instance();
        if (!gm || !data || data->gameSave.dataSave.empty()) return;
        // Every station of store 0 bought, every group open.
        TestData& record = data->gameSave.dataSave[0];
        for (auto& entry : record.buildDatas) {
            entry.isLock = false;
            entry.coinUnlock = 0.f;
        }
        record.indexUnlockDone = GameScene::kUnlockGroups;
        gm->LoadLevel(0);
        store = gm->LevelAt(0);
        if (store) store->StartInGame();
        // Rounds: the bin, the drinks, the tables, the food, the tables, the money.
        std::vector<Stop> drinks, food, drops, money;
        for (auto& station : data->buildsToSave) {
            if (!station) continue;
            engine::Transform& t = station->transform();
            if (engine::Transform* z = t.Find("PickupZone")) {
                const bool can = dynamic_cast<WaterBuild*>(station.get()) != nullptr;
                (can ? drinks : food).push_back({z->position(), can ? Stop::Drinks : Stop::Food});
            }
            if (engine::Transform* z = t.Find("DropZone"))
                drops.push_back({z->position(), Stop::Drop});
            if (engine::Transform* z = t.Find("PlaceMoney/MoneyZone"))
                money.push_back({z->position(), Stop::Money});
        }
        if (store && store->garbageTrans)
            rounds.push_back({store->garbageTrans->transform().position(), Stop::Bin});
        for (auto* part : {&drinks, &drops, &food, &drops, &money})
            rounds.insert(rounds.end(), part->begin(), part->end());
    }
    ~FullStore() {
        world.reset();
        engine::Prefs::Close();
        platform::KeyValueStore::Close();
        engine::SetDataDir({});
    }

    bool ok() const { return gm && store && !rounds.empty(); }
    int Seats() const {
        return store && store->placeManager ? static_cast<int>(store->placeManager->places.size())
                                            : 0;
    }
    int SeatsTaken() const {
        int n = 0;
        if (store && store->placeManager)
            for (auto& seat : store->placeManager->places) n += seat && seat->isHaveCus;
        return n;
    }
    // One frame; with `serve` the player goes on to its next useful zone every 3 s.
    void Frame(bool serve) {
        if (serve && frame_++ % 150 == 0 && gm->player) {
            for (std::size_t tries = 0; tries < rounds.size(); ++tries) {
                next_ = (next_ + 1) % rounds.size();
                if (Useful(rounds[next_])) break;
            }
            gm->player->transform().position(rounds[next_].at);
        }
        world->Step(kStep);
    }

    std::unique_ptr<engine::World> world;
    GameManager* gm = nullptr;
    LevelManager* store = nullptr;
    std::vector<Stop> rounds;

  private:
    // A player who carries what nobody ordered empties it in the bin.
    bool Useful(const Stop& stop) const {
        int cans = 0, pizzas = 0;
        for (auto& table : store->coinBuildsActive) {
            if (!table) continue;
            cans += table->orderWater - static_cast<int>(table->cans.size());
            if (!table->listOrder.empty())
                pizzas += table->listOrder[0] - static_cast<int>(table->pizza.size());
        }
        const Player& p = *gm->player;
        switch (stop.kind) {
            case Stop::Bin:
                return p.objHave > 0 && (static_cast<int>(p.cans.size()) > cans ||
                                         static_cast<int>(p.pizzas.size()) > pizzas);
            case Stop::Drinks:
                return cans > static_cast<int>(p.cans.size());
            case Stop::Food:
                return pizzas > static_cast<int>(p.pizzas.size());
            default:
                return true;
        }
    }

    fs::path dir_;
    long long frame_ = 0;
    std::size_t next_ = 0;
};

void StoreFrame(benchmark::State& state, bool serve) {
    std::string tmpl = (fs::temp_directory_path() / "framebench-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) return state.SkipWithError("no temporary directory");
    const fs::path dir = tmpl;
    {
        FullStore s(dir);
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
BENCHMARK(BM_StoreFrameWaiting)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StoreFrameServing)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
