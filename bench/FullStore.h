#pragma once
// A store on the real game scene (a store of the shipped records, every
// station open, or in normal progress with the next group's pads showing),
// stepped frame by frame; with `serve` the player makes its rounds of the
// pickup, drop and money zones, so customers are served, eat, pay, leave and
// are replaced. Shared by the benchmarks that measure a frame of it.
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "builder/DataManager.h"
#include "content/FloorTemplates.h"
#include "content/GameScene.h"
#include "data/Storage.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "platform/KeyValueStore.h"
#include "restaurant/characters/Player.h"
#include "restaurant/characters/Wallet.h"
#include "restaurant/flow/CustomerManager.h"
#include "restaurant/flow/GameManager.h"
#include "restaurant/flow/LevelManager.h"
#include "restaurant/flow/PlaceManager.h"
#include "restaurant/items/ObjectSpawn.h"
#include "restaurant/stations/BuildObject.h"
#include "restaurant/stations/CheckUnlock.h"
#include "restaurant/stations/CoinBuild.h"
#include "restaurant/stations/ILock.h"
#include "restaurant/stations/PlaceToEat.h"
#include "restaurant/stations/WaterBuild.h"

namespace full_store {

namespace fs = std::filesystem;
constexpr float kStep = 0.02f;

// A temporary data folder for one benchmark run, removed after it; empty
// when none could be made.
class TempDir {
  public:
    explicit TempDir(const std::string& prefix) {
        std::string tmpl = (fs::temp_directory_path() / (prefix + "-XXXXXX")).string();
        if (mkdtemp(tmpl.data())) path = tmpl;
    }
    ~TempDir() {
        if (!path.empty()) fs::remove_all(path);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    fs::path path;
};

class FullStore {
  public:
    // A zone the serving player stands in.
    struct Stop {
        engine::Vector3 at;
        enum Kind { Bin, Drinks, Food, Drop, Money } kind;
        ItemKind item = ItemKind::Count;  // what a pickup zone hands out
    };

    struct Options {
        int store = 0;  // 1 is bought first ("level_unlock_done" 1)
        // Every staff slot of the store hired, every pizza-upgrade station
        // with its worker.
        bool staffed = false;
        // Only the first groups bought: the next group's pads show and pulse.
        bool pads = false;
        // Both stores bought and fully open, for switching between them.
        bool bothStores = false;
        // Seats and customers in the lines times this: generated four-seat
        // tables stand in rows beside the store.
        int scale = 1;
    };
    // Groups bought in a store in normal progress.
    static constexpr int kGroupsInProgress = 2;

    explicit FullStore(const fs::path& dir, Options options) : dir_(dir), options_(options) {
        engine::Log::SetEchoToStderr(false);
        engine::SetDataDir(dir_);
        platform::KeyValueStore::OpenInMemory();
        engine::Prefs::Open(dir_);
        engine::Random::InitState(1);
        Storage::Tutorial(true);
        Storage::CurrentTut(3);
        Storage::TutorialWater(true);
        Storage::CarTutorial(true);
        if (options.store > 0 || options.bothStores) Storage::LevelUnlockDone(1);
        world = std::make_unique<engine::World>();
        RegisterFloorTemplates(*world);
        BuildGameScene(*world);
        world->Step(kStep);  // the game start
        gm = GameManager::Instance();
        DataManager* data = DataManager::Instance();
        const int stores = static_cast<int>(data ? data->gameSave.dataSave.size() : 0);
        if (!gm || options.store < 0 || options.store >= stores) return;
        Open(data->gameSave.dataSave[options.store]);
        if (options.bothStores && stores > 1) Open(data->gameSave.dataSave[1 - options.store]);
        if (options.store == 0) {
            gm->LoadLevel(0);
        } else {
            gm->LoadLevelInGame(options.store);
        }
        store = gm->LevelAt(options.store);
        if (store && store->customManager && options.scale > 1) {
            store->customManager->indexCus *= options.scale;
            store->StartInGame();  // the lines refilled to the new size
        } else if (store && options.store == 0) {
            store->StartInGame();
        }
        FindRounds();
    }
    ~FullStore() {
        world.reset();
        engine::Prefs::Close();
        platform::KeyValueStore::Close();
        engine::SetDataDir({});
    }

    // Builds store `index` in play, as the store map's buttons do, and
    // follows it.
    void SwitchTo(int index) {
        gm->LoadLevelInGame(index);
        Follow(index);
    }
    // Takes store `index`, just built, as the one played, with its rounds.
    void Follow(int index) {
        store = gm->LevelAt(index);
        FindRounds();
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
    void Open(TestData& record) const {
        const int groups = options_.pads ? kGroupsInProgress : GameScene::kUnlockGroups;
        for (auto& entry : record.buildDatas) {
            if (entry.IDUnlock >= groups) continue;
            entry.isLock = false;
            entry.coinUnlock = 0.f;
        }
        record.indexUnlockDone = groups;
        if (options_.scale > 1) AddTables(record);
        if (options_.staffed) {
            record.numberStaff = GameScene::kCoinStaff;
            record.numberStaffAds = GameScene::kAdStaff;
            for (auto& entry : record.buildDatas) entry.isHaveStaffPizzaUpgrade = true;
        }
    }

    static int SeatsOf(BuildType type) {
        switch (type) {
            case BUILD_TABLE_1:
                return 1;
            case BUILD_TABLE_2:
                return 2;
            case BUILD_TABLE_4:
                return 4;
            default:
                return 0;
        }
    }
    // Four-seat tables in rows to the store's side, 5 m apart, until the
    // store seats `scale` times what its record seats.
    void AddTables(TestData& record) const {
        int seats = 0;
        for (const auto& entry : record.buildDatas) seats += SeatsOf(entry.type);
        const int extra = seats * (options_.scale - 1);
        for (int i = 0; i * SeatsOf(BUILD_TABLE_4) < extra; ++i) {
            BaseBuildData table;
            table.type = BUILD_TABLE_4;
            table.IDUnlock = 0;
            table.pos = engine::Vector3(16.f + 5.f * static_cast<float>(i % 6), 0.f,
                                        -4.f + 5.f * static_cast<float>(i / 6));
            record.buildDatas.push_back(table);
        }
    }

    void FindRounds() {
        rounds.clear();
        next_ = 0;
        DataManager* data = DataManager::Instance();
        if (!data) return;
        // Rounds: the bin, the drinks, the tables, the food, the tables, the money.
        std::vector<Stop> drinks, food, drops, money;
        for (auto& station : data->buildsToSave) {
            if (!station) continue;
            engine::Transform& t = station->transform();
            if (engine::Transform* z = t.Find("PickupZone")) {
                const bool can = dynamic_cast<WaterBuild*>(station.get()) != nullptr;
                auto* maker = dynamic_cast<BuildObject*>(station.get());
                const ItemKind item =
                    maker && maker->objectPrefabs ? maker->objectPrefabs->kind : ItemKind::Count;
                (can ? drinks : food)
                    .push_back({z->position(), can ? Stop::Drinks : Stop::Food, item});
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

    // A player who carries what nobody ordered empties it in the bin.
    bool Useful(const Stop& stop) const {
        constexpr int kKinds = static_cast<int>(ItemKind::Count);
        int open[kKinds] = {};  // items ordered and not on the tables yet, by kind
        for (auto& table : store->coinBuildsActive) {
            if (!table) continue;
            open[static_cast<int>(ItemKind::Can)] +=
                table->orderWater - table->stock.Count(ItemKind::Can);
            const int slots = std::min(table->level + 1, static_cast<int>(table->listOrder.size()));
            for (int i = 0; i < slots; ++i) {
                const ItemKind food = FoodOfSlot(i);
                if (food == ItemKind::Count) continue;
                open[static_cast<int>(food)] +=
                    table->listOrder[static_cast<std::size_t>(i)] - table->stock.Count(food);
            }
        }
        const Player& p = *gm->player;
        bool spare = false;
        for (int k = 0; k < kKinds; ++k)
            spare = spare || p.carried.Count(static_cast<ItemKind>(k)) > std::max(open[k], 0);
        switch (stop.kind) {
            case Stop::Bin:
                return p.objHave > 0 && spare;
            case Stop::Drinks:
                return open[static_cast<int>(ItemKind::Can)] > p.carried.Count(ItemKind::Can);
            case Stop::Food:
                return stop.item != ItemKind::Count &&
                       open[static_cast<int>(stop.item)] > p.carried.Count(stop.item);
            default:
                return true;
        }
    }

    fs::path dir_;
    Options options_;
    long long frame_ = 0;
    std::size_t next_ = 0;
};

// Frames after a store switch that count as the switch's: the loading
// overlay's time and a little more.
constexpr int kSwitchFrames = 60;

// The player of a store in progress pays into the first coin pad that shows,
// priced so that it never fills: on the pad until just before the rest of
// the balance would go in at once, off it for a few frames, on again.
class PadPayer {
  public:
    static constexpr float kFunds = 1e6f;

    explicit PadPayer(FullStore& s) : s_(s) {
        DataManager* data = DataManager::Instance();
        if (!data || !s.store || !s.gm->player) return;
        for (auto& station : data->buildsToSave) {
            if (!station) continue;
            auto* pad = station->gameObject().GetComponentInChildren<CheckUnlock>();
            auto* lock = dynamic_cast<ILock*>(station.get());
            if (!pad || !lock || !lock->IsLock() || station->unlockAds) continue;
            lock->CurrentCoin(kFunds);
            on_ = pad->transform().position();
            off_ = s.store->posStart;
            found_ = true;
            break;
        }
        Wallet::Set(kFunds);
    }
    bool ok() const { return found_; }
    void Frame() {
        const int inVisit = static_cast<int>(frame_++ % kVisit);
        if (inVisit == 0) s_.gm->player->transform().position(on_);
        if (inVisit == kOnPad) s_.gm->player->transform().position(off_);
        s_.Frame(false);
    }

  private:
    static constexpr int kOnPad = static_cast<int>(CheckUnlock::kQuickStart / kStep) - 5;
    static constexpr int kVisit = kOnPad + 10;

    FullStore& s_;
    engine::Vector3 on_{0.f}, off_{0.f};
    bool found_ = false;
    long long frame_ = 0;
};

}  // namespace full_store
