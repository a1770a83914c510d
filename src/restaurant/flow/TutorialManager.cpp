/*
 * Keeps the tutorials' progress in stored settings and turns tutorial objects and their stations
 * on or off. StartInGame opens the first tutorial, EnableTutLevel shows one by its index in
 * listTut, and CheckTutDone ends tutorial mode once enough have been counted. The upgrade panel's
 * events are passed on to the upgrade tutorial. Stations go through OfCurrentStore first, which
 * ties them to the store the player is in.
 */
#include "restaurant/flow/TutorialManager.h"

#include <string>

#include "data/Storage.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "restaurant/characters/Player.h"
#include "restaurant/flow/GameManager.h"
#include "restaurant/flow/LevelManager.h"
#include "restaurant/flow/StartTutorial.h"
#include "restaurant/flow/UpgradeTutorial.h"
#include "restaurant/stations/BaseBuild.h"

using engine::Log;

int TutorialManager::currentTut() {
    return Storage::CurrentTut();
}
void TutorialManager::currentTut(int value) {
    Storage::CurrentTut(value);
}
bool TutorialManager::isTutorial() {
    return Storage::Tutorial();
}
void TutorialManager::isTutorial(bool value) {
    Storage::Tutorial(value);
}
bool TutorialManager::isWaterDone() {
    return Storage::TutorialWater();
}
void TutorialManager::isWaterDone(bool value) {
    Storage::TutorialWater(value);
}
bool TutorialManager::isDoneUpgrade() {
    return Storage::TutorialUpgrade();
}
void TutorialManager::isDoneUpgrade(bool value) {
    Storage::TutorialUpgrade(value);
}

// The reference is kept across calls and looked up again once it is empty. A failed search is not
// remembered, so calls keep searching until a manager exists.
TutorialManager* TutorialManager::Find() {
    static engine::Ref<TutorialManager> cached;
    if (cached) return cached.get();
    engine::World* world = engine::World::CurrentOrNull();
    if (!world) return nullptr;
    cached = world->FindObjectOfType<TutorialManager>(true);
    return cached.get();
}

LevelManager* TutorialManager::CurrentStore() {
    GameManager* gm = GameManager::Instance();
    Player* player = gm ? gm->player.get() : nullptr;
    return player ? player->levelManager.get() : nullptr;
}

// A null station returns quietly, since a store need not have one flagged. When there is no
// current store, a given station is refused and logged like one from another store.
BaseBuild* TutorialManager::OfCurrentStore(BaseBuild* station, std::string_view what) const {
    if (!station) return nullptr;
    LevelManager* store = CurrentStore();
    if (store && station->levelManager.get() == store) return station;
    Log::Warning("TutorialManager: the " + std::string(what) + " '" + station->gameObject().name() +
                 "' is not a station of the current store; " + "it is not shown");
    return nullptr;
}

void TutorialManager::ShowStation(BaseBuild* station, std::string_view what) const {
    if (BaseBuild* s = OfCurrentStore(station, what)) s->gameObject().SetActive(true);
}

void TutorialManager::ShowHud() const {
    if (showHud) showHud();
}

void TutorialManager::StartInGame() {
    LevelManager* store = CurrentStore();
    // Staff already hired count as the upgrade step done, so UpgradeTutorial::Start then closes
    // itself without a camera tour.
    if (store && store->numberStaff > 0) isUpgradeDone = true;
    if (isTutorial() && currentTut() == 0) EnableTutLevel(kOpening);
}

void TutorialManager::EnableTutLevel(int level) {
    // The limit is on stored progress, not on `level`: with maxTutInGame 2, progress 0 or 1 lets
    // each level through and progress 2 lets none.
    if (!isTutorial() || currentTut() >= maxTutInGame) return;
    Tutorial* tutorial = Get<Tutorial>(level);
    if (!tutorial) {
        Log::Warning("TutorialManager: there is no tutorial " + std::to_string(level));
        return;
    }
    tutorial->gameObject().SetActive(true);
}

// WaterTutorial and UpgradeTutorial each raise the count by one before calling this. Starting from
// 0 with maxTutInGame 2, the first to finish leaves the flag true and the second clears it, in
// either order.
void TutorialManager::CheckTutDone() {
    if (currentTut() >= maxTutInGame) isTutorial(false);
}

void TutorialManager::UIUpgrade(bool show) {
    // Get also returns null when the entry is of another type, so a list in the wrong order makes
    // this do nothing.
    if (auto* upgrade = Get<UpgradeTutorial>(kUpgrade)) upgrade->PanelShown(show);
}

void TutorialManager::UpgradeAction(bool show) {
    if (auto* upgrade = Get<UpgradeTutorial>(kUpgrade)) upgrade->PlayerTab(show);
}

// The opening tutorial gets both values of `a`; false also hides the drinks tutorial.
void TutorialManager::DisableTUT(bool a) {
    if (auto* opening = Get<StartTutorial>(kOpening)) opening->DisableTut(a);
    if (a) return;
    if (Tutorial* drinks = Get<Tutorial>(kDrinks)) drinks->gameObject().SetActive(false);
}
