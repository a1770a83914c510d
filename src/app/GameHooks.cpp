/*
 * Connects the headless runner to the game: AddGameHooks fills a table of functions that build the
 * scenes, turn text targets into positions, apply upgrades and write the snapshot's JSON sections.
 * They reach the game through its manager singletons or a search of the world, and answer null, an
 * empty value or a message when what they need is not there yet. Stations are named by spawn
 * position, the index into the data manager's buildsToSave, and the customer, thief and tutorial
 * sections use that same number.
 */
#include "app/GameHooks.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string>
#include <vector>

#include "app/DeliverySection.h"
#include "builder/DataManager.h"
#include "builder/UpgradeManager.h"
#include "content/GameScene.h"
#include "content/LoadingScene.h"
#include "engine/Animator.h"
#include "engine/Json.h"
#include "restaurant/characters/AnimCharacter.h"
#include "restaurant/characters/Customer.h"
#include "restaurant/characters/Player.h"
#include "restaurant/characters/Staff.h"
#include "restaurant/characters/StaffPizzaUpgrade.h"
#include "restaurant/characters/Thief.h"
#include "restaurant/flow/FightManager.h"
#include "restaurant/flow/GameManager.h"
#include "platform/BezierPath.h"
#include "restaurant/characters/CarOrder.h"
#include "restaurant/flow/LevelManager.h"
#include "restaurant/flow/StartTutorial.h"
#include "restaurant/flow/TutorialManager.h"
#include "restaurant/flow/TakeAwayManager.h"
#include "restaurant/stations/BaseBuild.h"
#include "restaurant/stations/BuildMoney.h"
#include "restaurant/stations/BuildObject.h"
#include "restaurant/stations/CheckUnlock.h"
#include "restaurant/stations/CoinBuild.h"
#include "restaurant/stations/MoneyBuild.h"
#include "restaurant/stations/NormalBuild.h"
#include "restaurant/stations/PizzaChangeBuild.h"
#include "restaurant/stations/PlaceToEat.h"
#include "restaurant/stations/WaterBuild.h"

using nlohmann::ordered_json;

namespace {

GameManager* Game() {
    return GameManager::Instance();
}

// Null both before the game manager exists and while it has no current store, so callers test the
// result once for either case.
LevelManager* Store() {
    GameManager* gm = Game();
    return gm ? gm->CurrentLevelManager() : nullptr;
}

// Never makes one: a snapshot taken before the game exists must not build it.
// A walk to a station asks every frame, so the search is kept until
// components change (a store switch, a scene load, a destroy).
DataManager* Data(engine::World& world) {
    static engine::FoundComponents<DataManager> found;
    return found.First(world);
}

ordered_json Vec(const engine::Vector3& v) {
    return ordered_json::array(
        {engine::JsonFloat(v.x), engine::JsonFloat(v.y), engine::JsonFloat(v.z)});
}

// The whole text must be one non-negative number: "12" gives 12, while "", "-1", "12a", " 3" and a
// number too large for int give nothing.
std::optional<int> Index(std::string_view text) {
    int n = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (ec != std::errc() || end != text.data() + text.size() || n < 0) return std::nullopt;
    return n;
}

// The station at spawn position n of the current store, and its record entry.
BaseBuild* StationAt(engine::World& world, int n, const BaseBuildData** entry = nullptr) {
    DataManager* data = Data(world);
    // An out-of-range n returns before `entry` is touched, so callers must start their pointer at
    // null.
    if (!data || n < 0 || n >= static_cast<int>(data->buildsToSave.size())) return nullptr;
    if (entry) {
        *entry = nullptr;
        const int level = GameManager::currentLevel();
        // The save record has its own index for a station, so it is looked up and not taken to
        // equal n.
        const std::size_t record = data->RecordIndexOf(static_cast<std::size_t>(n));
        // The level is checked before it indexes dataSave. If the level or the record lies outside
        // the save, `entry` stays null but the station itself is still returned.
        if (level >= 0 && level < static_cast<int>(data->gameSave.dataSave.size()) &&
            record < data->gameSave.dataSave[level].buildDatas.size())
            *entry = &data->gameSave.dataSave[level].buildDatas[record];
    }
    return data->buildsToSave[static_cast<std::size_t>(n)].get();
}

// Depth first, and `at` itself is not tested. A match deep under the first child wins over a
// direct child that comes later: with children A (holding X) and X, the X inside A is returned.
const engine::Transform* FindByName(const engine::Transform& at, std::string_view name) {
    for (const engine::Transform* child : at.children()) {
        if (child->gameObject().name() == name) return child;
        if (const engine::Transform* deeper = FindByName(*child, name)) return deeper;
    }
    return nullptr;
}

// The kind's code name, as the save document's enum spells it.
const char* KindName(BuildType type) {
    // Indexed by the enum's value, so the order here must follow BuildType: value 4 reads
    // BUILD_MONEY. A kind added to the enum needs its name at the same place; a missing name at
    // the end would leave a null pointer.
    static constexpr std::array<const char*, BuildTypeCount> kNames = {
        "BUILD_PIZZA",         "BUILD_TABLE_1",       "BUILD_TABLE_2",     "BUILD_TABLE_4",
        "BUILD_MONEY",         "UPGRADE_BUILD",       "SANWICH_BUILD",     "BUILD_WATER",
        "BUILD_PIZZA_UPGRADE", "BUILD_DONUT",         "BUILD_TABLE_LV2_1", "BUILD_TABLE_LV2_2",
        "BUILD_WATER_2",       "BUILD_DONUT_UPGRADE", "BUILD_NONE"};
    return IsValidBuildType(type) ? kNames[static_cast<std::size_t>(type)] : "unknown";
}

// Names of the objects under `at`, depth first, each once.
void ChildNames(const engine::Transform& at, std::vector<std::string>& out) {
    for (const engine::Transform* child : at.children()) {
        const std::string& name = child->gameObject().name();
        // Searches all names gathered so far, at every depth. The recursion below still runs for a
        // repeated name, because that object's children may have new ones.
        if (std::find(out.begin(), out.end(), name) == out.end()) out.push_back(name);
        ChildNames(*child, out);
    }
}

// Names a and b give "a, b"; an empty list gives "nothing", so the sentence it ends still reads
// well.
std::string Joined(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
    return out.empty() ? "nothing" : out;
}

// What a station:N or point:NAME target could have been.
std::string KnownTargets(engine::World& world, const std::string& kind, const std::string& arg) {
    // Must list the same names PointTarget accepts. Any kind other than point is answered as if it
    // were a station.
    if (kind == "point") return "the points are start, desk, exit and bin";
    DataManager* data = Data(world);
    const int count = data ? static_cast<int>(data->buildsToSave.size()) : 0;
    const auto slash = arg.find('/');
    // For "3/Door" this parses "3". Without a slash, find gives npos and substr takes the whole
    // text.
    auto n = Index(std::string_view(arg).substr(0, slash));
    BaseBuild* station = n ? StationAt(world, *n) : nullptr;
    // Covers a malformed number, one out of range and an empty slot. With five stations the range
    // reads 0 to 4.
    if (!station)
        return count == 0 ? "the store has no stations yet"
                          : "the store has stations 0 to " + std::to_string(count - 1);
    std::vector<std::string> names;
    ChildNames(station->transform(), names);
    // Reached when the number was good, so the part after the slash is what failed; the names
    // listed are those FindByName can match.
    return "station:" + std::to_string(*n) + " has " + Joined(names);
}

// Takes "N" or "N/NAME". A named child is looked up first and its absence is a failure, with no
// fall back to the station's own position.
std::optional<engine::Vector3> StationTarget(engine::World& world, const std::string& arg) {
    const auto slash = arg.find('/');
    auto n = Index(std::string_view(arg).substr(0, slash));
    BaseBuild* station = n ? StationAt(world, *n) : nullptr;
    if (!station) return std::nullopt;
    if (slash != std::string::npos) {
        const engine::Transform* child = FindByName(station->transform(), arg.substr(slash + 1));
        if (!child) return std::nullopt;
        return child->position();
    }
    // A locked station answers with the position of its unlock pad, hidden or not. One without a
    // pad falls through to its own position.
    if (station->isLock)
        if (CheckUnlock* pad = station->gameObject().GetComponentInChildren<CheckUnlock>(true))
            return pad->transform().position();
    return station->transform().position();
}

std::optional<engine::Vector3> PointTarget(const std::string& name) {
    LevelManager* store = Store();
    if (!store) return std::nullopt;
    // The start is stored as a position, while exit and bin are objects whose transform is read at
    // the end.
    if (name == "start") return store->posStart;
    engine::GameObject* point = nullptr;
    if (name == "exit") point = store->exitPos.get();
    if (name == "bin") point = store->garbageTrans.get();
    if (name == "desk") {
        // The desk is found by its scene name anywhere under the store, so renaming that object in
        // the scene without changing kDesk breaks this target.
        const engine::Transform* desk = FindByName(store->transform(), GameScene::kDesk.name);
        if (desk) return desk->position();
    }
    // Unknown names, unset objects and a desk that was not found all end here.
    if (!point) return std::nullopt;
    return point->transform().position();
}

ordered_json Carried(const BaseActor& actor) {
    // The total comes from objHave and the other counts from `carried`, so it is the actor's own
    // figure and not a sum made here.
    return {{"total", actor.objHave},
            {"pizza", actor.carried.Count(ItemKind::Pizza)},
            {"sandwich", actor.carried.Count(ItemKind::Sandwich)},
            {"can", actor.carried.Count(ItemKind::Can)}};
}

// The shown staff of every store: waiters by store and number, then workers.
ordered_json StaffSection(engine::World& world) {
    ordered_json out = ordered_json::array();
    for (StaffActor* s : world.FindObjectsOfType<StaffActor>()) {
        ordered_json one;
        one["name"] = s->gameObject().name();
        // The kind is decided by the dynamic type: whatever is not a Staff is listed as a worker.
        const auto* waiter = dynamic_cast<const Staff*>(s);
        one["kind"] = waiter ? "waiter" : "worker";
        if (waiter) one["id"] = waiter->ID;
        if (const auto* worker = dynamic_cast<const StaffPizzaUpgrade*>(s)) one["id"] = worker->ID;
        one["state"] = s->StateName();
        one["carried"] = Carried(*s);
        one["capacity"] = s->maxCollectObj;
        one["speed"] = engine::JsonFloat(s->speed);
        const engine::GameObject* target = s->Target();
        one["target"] = target ? ordered_json(target->name()) : ordered_json(nullptr);
        // Workers have no "table" key at all, while a waiter without a table has it as null.
        if (waiter)
            one["table"] = waiter->tableService ? ordered_json(waiter->tableService->name())
                                                : ordered_json(nullptr);
        one["position"] = Vec(s->transform().position());
        out.push_back(std::move(one));
    }
    return out;
}

// The script's `upgrade KIND [STORE] [ads]`, through the upgrade manager as
// the panels call it.
std::optional<std::string> Upgrade(engine::World& world, const std::string& kind, int store,
                                   bool ads) {
    // Looked up on each call, and every kind below needs it to exist, even worker, which does not
    // call it.
    UpgradeManager* um = world.FindObjectOfType<UpgradeManager>();
    if (!um) return "there is no upgrade manager yet";
    // The first four kinds ignore `store`, and hire_visitor ignores `ads`. A new kind must also be
    // added to the list in the error text below.
    if (kind == "player_speed") {
        um->UpgradePlayerSpeed(ads);
    } else if (kind == "player_pizza") {
        um->UpgradePlayerPizza(ads);
    } else if (kind == "price") {
        um->UpgradePrice(ads);
    } else if (kind == "food") {
        um->UpgradeNormal(ads);
    } else if (kind == "staff_speed") {
        um->UpgradeStaffSpeed(store, ads);
    } else if (kind == "staff_pizza") {
        um->UpgradeStaffPizza(store, ads);
    } else if (kind == "hire") {
        um->AddStaff(store, ads);
    } else if (kind == "hire_visitor") {
        um->AddStaffAds(store);
    } else if (kind == "worker") {
        // The worker of the store's first pizza-upgrade station.
        LevelManager* lm = Game() ? Game()->LevelAt(store) : nullptr;
        // Tests in this order so that the first slot is read only when the store exists and its
        // list is not empty.
        if (!lm || lm->pizzaUpgrades.empty() || !lm->pizzaUpgrades[0])
            return "store " + std::to_string(store) + " has no pizza-upgrade station";
        lm->pizzaUpgrades[0]->HireStaff(ads);
    } else {
        return "unknown upgrade \"" + kind +
               "\" (kinds: player_speed, player_pizza, price, food, staff_speed, staff_pizza, "
               "hire, hire_visitor, worker)";
    }
    // An empty result means the request was handed on, not that the upgrade took effect: nothing
    // the calls return is looked at.
    return std::nullopt;
}

// The world is not needed here, but the parameter keeps the signature the same as the other
// sections'.
ordered_json PlayerSection(engine::World&) {
    GameManager* gm = Game();
    Player* player = gm ? gm->player.get() : nullptr;
    // Null until the game manager exists and has its player.
    if (!player) return nullptr;
    ordered_json out;
    out["position"] = Vec(player->transform().position());
    out["coins"] = engine::JsonFloat(Player::coinValue());
    out["carried"] = Carried(*player);
    const AnimCharacter* look = player->gameObject().GetComponent<AnimCharacter>();
    out["animator"] = look && look->anim ? ordered_json(look->anim->CurrentState()) : nullptr;
    out["speed"] = engine::JsonFloat(player->speed);
    out["state"] = player->STATE_PLAYER;
    return out;
}

// The store's take-away lanes and the cars on them, front of the queue first.
ordered_json TakeAwaySection(const LevelManager& store) {
    ordered_json lanes = ordered_json::array();
    for (const auto& lane : store.awayManagers) {
        // Empty slots are skipped, so a lane should be recognised by its "id" and not by its place
        // in the array.
        if (!lane) continue;
        ordered_json cars = ordered_json::array();
        for (const auto& car : lane->carOrders) {
            if (!car) continue;
            // A car without a path follower, or with one at speed 0, is reported as not moving.
            const platform::PathFollower* follower = car->pathFollower.get();
            cars.push_back({{"order", car->indexOrder},
                            {"waiting", car->isWait},
                            {"waited", engine::JsonFloat(car->t)},
                            {"moving", follower && follower->speed > 0.f},
                            {"position", Vec(car->transform().position())}});
        }
        lanes.push_back({{"id", lane->ID},
                         {"onLane", lane->indexCarSpawm},
                         {"held", lane->isStop},
                         {"queue", std::move(cars)}});
    }
    // carTut is static, so "toured" is one value for the game and not one per store.
    return {{"toured", TakeAwayManager::carTut()}, {"lanes", std::move(lanes)}};
}

ordered_json StoreSection(engine::World& world) {
    LevelManager* store = Store();
    // Null while there is no current store. A store whose data manager is not found still gets its
    // section, with an empty station list.
    if (!store) return nullptr;
    ordered_json out;
    out["index"] = GameManager::currentLevel();
    out["served"] = store->numberCusService;
    out["unlockStep"] = store->indexUnlockDone;
    ordered_json stations = ordered_json::array();
    DataManager* data = Data(world);
    const int count = data ? static_cast<int>(data->buildsToSave.size()) : 0;
    for (int i = 0; i < count; ++i) {
        const BaseBuildData* entry = nullptr;
        BaseBuild* station = StationAt(world, i, &entry);
        if (!station) continue;
        ordered_json s;
        // A station without a save record is still listed, with kind "unknown" and number -1.
        s["kind"] = entry ? KindName(entry->type) : "unknown";
        s["kindNumber"] = entry ? static_cast<int>(entry->type) : -1;
        s["name"] = station->gameObject().name();
        s["group"] = station->IDUnlock;
        s["locked"] = station->isLock;
        s["priceLeft"] = engine::JsonFloat(station->coinUnlock);
        s["shown"] = station->gameObject().activeInHierarchy();
        s["position"] = Vec(station->transform().position());
        // Starts as an object so that a station matching none of the casts shows {} and not null.
        // The casts are separate tests, not a chain, so a station that passes several gets the
        // keys of each.
        ordered_json counters = ordered_json::object();
        if (auto* producer = dynamic_cast<BuildObject*>(station))
            counters["stock"] = producer->valueObject;
        if (auto* earner = dynamic_cast<BuildMoney*>(station))
            counters["money"] = engine::JsonFloat(earner->indexMoney);
        if (auto* generator = dynamic_cast<MoneyBuild*>(station))
            counters["coins"] = generator->indexMoney;
        if (auto* upgrade = dynamic_cast<PizzaChangeBuild*>(station)) {
            counters["input"] = upgrade->listPizza.Count();
            counters["output"] = upgrade->listPizzaUpgrade.size();
            counters["level"] = upgrade->levelUpgrade;
            counters["productionTime"] = engine::JsonFloat(upgrade->timeDelay);
            counters["worker"] = upgrade->isHaveStaff;
            counters["pileCoins"] = upgrade->coins.size();
        }
        // Moved into place last, after every counter has been added.
        s["counters"] = std::move(counters);
        stations.push_back(std::move(s));
    }
    out["stations"] = std::move(stations);
    out["takeAway"] = TakeAwaySection(*store);
    return out;
}

// The spawn position of a station, or null.
ordered_json StationIndexOf(engine::World& world, const BaseBuild* station) {
    DataManager* data = Data(world);
    // The test for a null station matters: without it, null would match the first empty slot in
    // buildsToSave and give a false index.
    if (!data || !station) return nullptr;
    // Compares addresses, so the cost grows with the number of stations for each customer or thief
    // looked up.
    for (std::size_t i = 0; i < data->buildsToSave.size(); ++i)
        if (data->buildsToSave[i].get() == station) return i;
    return nullptr;
}

ordered_json CustomersSection(engine::World& world) {
    ordered_json out = ordered_json::array();
    for (Customer* c : world.FindObjectsOfType<Customer>()) {
        // Both stay null for a customer with no place. A place without haveCus set gives a seat
        // but no order.
        ordered_json seat = nullptr;
        ordered_json order = nullptr;
        if (const PlaceToEat* place = c->placeEat.get()) {
            seat = {{"station", StationIndexOf(world, place->build.get())},
                    {"name", place->gameObject().name()}};
            if (place->haveCus) {
                auto open = [place](BuildFood food) {
                    const auto k = static_cast<std::size_t>(food);
                    // The list may be shorter than the food's number, which then reads as 0: with
                    // one entry, the food numbered 1 is outside it.
                    return k < place->listOrder.size() ? place->listOrder[k] : 0;
                };
                // Cans are counted apart from the other foods, in orderWater, and do not go
                // through the list.
                order = {{"pizza", open(PIZZA)},
                         {"sandwich", open(SANDWICH)},
                         {"can", place->orderWater},
                         {"left", place->indexFood}};
            }
        }
        out.push_back({{"name", c->gameObject().name()},
                       {"state", c->STATE_CUSTOMER},
                       {"position", Vec(c->transform().position())},
                       {"seat", std::move(seat)},
                       {"order", std::move(order)}});
    }
    return out;
}

// The tutorials: which run, the opening tutorial's step, the hints shown,
// the coin counter and the flagged stations (their spawn positions).
ordered_json TutorialsSection(engine::World& world) {
    TutorialManager* tm = TutorialManager::Find();
    if (!tm) return nullptr;
    ordered_json out;
    ordered_json running = ordered_json::array();
    ordered_json hints = ordered_json::array();
    for (const auto& tutorial : tm->listTut) {
        // A tutorial hidden by itself or by a parent counts as not running, and its hints are
        // skipped with it.
        if (!tutorial || !tutorial->gameObject().activeInHierarchy()) continue;
        running.push_back(tutorial->gameObject().name());
        // Looks at direct children only, and depends on their names starting with "Hint". An
        // active Hint1 under a running tutorial Opening is listed as "Opening/Hint1".
        for (engine::Transform* child : tutorial->transform().children())
            if (child->gameObject().activeInHierarchy() &&
                child->gameObject().name().starts_with("Hint"))
                hints.push_back(tutorial->gameObject().name() + "/" + child->gameObject().name());
    }
    out["running"] = std::move(running);
    // The opening tutorial is fetched whether or not it is running, so "step" can hold a number
    // while "running" does not name it.
    const StartTutorial* opening = tm->Get<StartTutorial>(TutorialManager::kOpening);
    out["step"] = opening ? ordered_json(opening->currentTut) : nullptr;
    out["hints"] = std::move(hints);
    const engine::Text* counter = opening && opening->text
                                      ? opening->text->GetComponentInChildren<engine::Text>(true)
                                      : nullptr;
    // A counter that is not null proves that `opening` and its text object exist, which is why
    // both can be used after that test alone.
    out["counter"] = counter && opening->text->activeInHierarchy() ? ordered_json(counter->text())
                                                                   : ordered_json(nullptr);
    // A station that is not set gives null here.
    out["pizzaStation"] = StationIndexOf(world, tm->pizzaTut.get());
    out["table"] = StationIndexOf(world, tm->tableTut.get());
    out["drinksStation"] = StationIndexOf(world, tm->waterTut.get());
    return out;
}

ordered_json FightOf(const Thief& thief) {
    FightManager* fight = FightManager::Instance();
    // The fight manager holds one thief at a time, so any other thief gets null even if its own
    // isFight is set.
    if (!fight || fight->thief.get() != &thief || !thief.isFight) return nullptr;
    return {{"running", !fight->isDone},
            {"playerHealth", fight->HPPlayer},
            {"thiefHealth", fight->HPEnemy},
            {"hudShown", fight->hudShown}};
}

ordered_json ThievesSection(engine::World& world) {
    ordered_json out = ordered_json::array();
    for (Thief* t : world.FindObjectsOfType<Thief>()) {
        // Null while the thief has no table picked; otherwise it has the same station and name
        // keys as a customer's seat.
        ordered_json target = nullptr;
        if (const CoinBuild* table = t->coinToThief.get())
            target = {{"station", StationIndexOf(world, table)},
                      {"name", table->gameObject().name()}};
        out.push_back({{"name", t->gameObject().name()},
                       {"state", t->STATE_THIEF},
                       {"position", Vec(t->transform().position())},
                       {"loot", engine::JsonFloat(t->indexMoney)},
                       {"coins", t->coinList.size()},
                       {"target", std::move(target)},
                       {"seeking", engine::JsonFloat(t->t)},
                       {"fighting", t->isFight},
                       {"beaten", t->isDie},
                       {"won", t->isWin},
                       {"fight", FightOf(*t)}});
    }
    return out;
}

}  // namespace

// Only fills the table: no game object is made or looked up until a hook is called.
void AddGameHooks(headless::GameHooks& hooks) {
    hooks.buildGame = [](engine::World& world) {
        RegisterContent(world);
        // Both registrations come before the load, which asks for its scene by name.
        RegisterLoadingScene(world);
        world.LoadScene(LoadingScene::kSceneName);
    };
    hooks.playerPosition = [](engine::World&) -> std::optional<engine::Vector3> {
        GameManager* gm = Game();
        // Tells the caller that there is no player yet, so that a made-up origin is not mistaken
        // for a position.
        if (!gm || !gm->player) return std::nullopt;
        return gm->player->transform().position();
    };
    hooks.resolveTarget = [](engine::World& world, const std::string& kind,
                             const std::string& arg) -> std::optional<engine::Vector3> {
        if (kind == "station") return StationTarget(world, arg);
        if (kind == "point") return PointTarget(arg);
        // An unknown kind looks the same to the caller as a target that was not found;
        // KnownTargets supplies the wording.
        return std::nullopt;
    };
    hooks.knownTargets = KnownTargets;
    hooks.player = PlayerSection;
    hooks.store = StoreSection;
    hooks.customers = CustomersSection;
    hooks.staff = StaffSection;
    hooks.upgrade = Upgrade;
    hooks.thieves = ThievesSection;
    hooks.tutorials = TutorialsSection;
    hooks.delivery = DeliverySection;
}
